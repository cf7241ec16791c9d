#pragma once

#include "common/controls/ZentControls.h"

#include <QListWidget>

#include <functional>

// List box whose entries may show a colour swatch before their text (the
// owner decides per entry through OnGetData) and whose change event tells
// the previous selection, so an owner can store the fields of the entry the
// user leaves. Entries may carry objects: DeleteSelectedObject frees them.
class TzentListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TzentListBox(QWidget *parent = nullptr);
    ~TzentListBox() override;

    // For the entry at index: whether a swatch is drawn (true by default), its
    // colour (red by default) and the text (the entry's text by default).
    using GetDataHandler = std::function<void(int index, bool &drawColorBox, TColor &color, QString &text)>;
    void SetOnGetData(GetDataHandler handler) { m_onGetData = std::move(handler); }

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TzentViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TzentViewStyle style);

    // Adds an entry that owns object (freed by DeleteSelectedObject and with the list).
    void AddObject(const QString &text, QObject *object);
    QObject *Object(int index) const;

    void SelectLast();
    // Deletes the selected entry with its object and selects the same
    // position, or the last entry when the deleted one was the last.
    void DeleteSelectedObject();
    // Selects; OnChange gets the previous index when the selection changed.
    void SetItemIndex(int index);
    // Deletes an entry; the next change reports -1 as the previous index.
    void DeleteString(int index);
    int OldItemIndex() const { return m_oldItemIndex; }

    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    // Where an entry's swatch and text go inside its rectangle.
    static QRect SwatchRect(const QRect &item);
    static QRect TextRect(const QRect &item, bool swatch);
    // The swatch, colour and text an entry is drawn with.
    void ItemData(int index, bool &drawColorBox, TColor &color, QString &text) const;

signals:
    void OnChange(TzentListBox *sender, int oldItemIndex);

protected:
    void changeEvent(QEvent *event) override;

private:
    void selectionMoved(int index);
    void applyLook();

    GetDataHandler m_onGetData;
    int m_oldItemIndex = -1;
    bool m_deleting = false;
    TColor m_borderColor = ZentColors::clBtnShadow;
    TzentViewStyle m_viewStyle = vsStandard;
};
