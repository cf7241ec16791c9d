#pragma once

#include "common/controls/ZentColors.h"

#include <QComboBox>

// The suite's colour picker: a drop-down list of colour swatches with their
// English or German names, headed by a "Custom..." entry that opens the
// colour dialog. Item data (Qt::UserRole) is the TColor of the entry.
class TzentColorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TzentColorBox(QWidget *parent = nullptr);

    // Selected() when no entry is selected: a value of its own, no colour
    // of the list (FF000000 is the system colour "Scroll Bar").
    static constexpr TColor NoSelection = 0x7FFFFFFFu;
    // The colour of the selected entry; NoSelection when none is selected.
    TColor Selected() const;
    // Selects the entry of that colour; a colour the list lacks becomes the
    // "Custom..." entry's colour (except NoSelection, which selects nothing).
    void SetSelected(TColor color);

    bool SystemColors() const { return m_systemColors; }
    void SetSystemColors(bool on);
    bool IncludeDefault() const { return m_includeDefault; }
    void SetIncludeDefault(bool on);
    bool IncludeNone() const { return m_includeNone; }
    void SetIncludeNone(bool on);
    // 7 shows German names, any other value English.
    int Language() const { return m_language; }
    void SetLanguage(int language);

    TColor ItemColor(int index) const;
    // Builds the list anew (for instance after connecting OnGetColors), keeping the selection.
    void Rebuild() { rebuildKeepingSelection(); }
    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    // The name of one of the 52 listed colours in English or German (language 7);
    // an empty text for any other value.
    static QString ColorName(TColor color, int language);
    // The 52 colours in list order (20 standard colours first).
    static const QList<TColor> &StandardColorList();

    // Draws one entry: a swatch of the item height, then the name.
    void DrawItem(QPainter &painter, const QRect &rect, int index, bool selected) const;

signals:
    // The user chose an entry (a cancelled custom colour raises nothing).
    void OnSelect();
    // Lets the owner change the list after it is built (add, remove or rename entries).
    void OnGetColors(TzentColorBox *sender);

protected:
    // Opens the colour dialog for the custom entry; true when the user chose a colour.
    virtual bool PickCustomColor();
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

public:
    void hidePopup() override;

private:
    void rebuild();
    void rebuildKeepingSelection();
    void onActivated(int index);
    void applyColors();

    bool m_systemColors = false;
    bool m_includeDefault = false;
    bool m_includeNone = false;
    int m_language = 0;
    TColor m_kept = 0;
    bool m_fromList = false;
    bool m_building = false;
};
