#pragma once

#include "common/controls/ZentColors.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;

// A font together with the colour it is drawn in.
struct TzentFont {
    QFont Font;
    TColor Color = ZentColors::clBlack;
    bool operator==(const TzentFont &) const = default;
};

// The font dialog of the suite: family, size, styles and a colour list of
// the 16 standard colours followed by one custom entry, whose choice opens
// the colour dialog. The custom entry starts with the font's colour when
// that is none of the listed ones.
class TMyFontDialog : public QDialog
{
    Q_OBJECT
public:
    TMyFontDialog(const TzentFont &font, const QString &customColorCaption, int language, QWidget *parent = nullptr);

    TzentFont Font() const;
    void SetFont(const TzentFont &font);

    QString FCustomColorCaption;
    int FCustomColorIndex = -1;

    QFontComboBox *FamilyBox;
    QSpinBox *SizeEdit;
    QCheckBox *BoldBox, *ItalicBox, *UnderlineBox, *StrikeOutBox;
    QComboBox *ColorList;
    QLabel *Sample;

protected:
    // Asks for the custom colour; a test answers in place of the colour dialog.
    virtual bool PickCustomColor(TColor &color);

private:
    void colorChosen(int index);
    void setCustomColor(TColor color);
    void updateSample();

    QString m_givenFamily, m_shownFamily;
};
