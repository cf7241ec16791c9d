/*
 * Edits a font and its colour through a modal dialog. SetFont writes a TzentFont into the widgets
 * and Font() reads one back out of them, so the widgets themselves hold the edited state; only the
 * two family names are kept beside them. Widget changes lead to updateSample, which asks Font()
 * for the current result and shows it on the sample label. The custom colour lives as item data of
 * the last list entry, which colorChosen and SetFont both replace through setCustomColor.
 */
#include "common/controls/MyFontDialog.h"

#include "common/controls/ColorSwatch.h"
#include "common/controls/ZentColorBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Upper limit for the listed colours; the custom entry comes right after them.
constexpr int StandardColors = 16;

// The list is passed in only for its palette, whose text colour goes into the pixmap.
QIcon swatch(TColor color, const QWidget &list)
{
    return QIcon(ColorSwatch::Pixmap(color, 14, list.palette().color(QPalette::Text)));
}

// Language 7 selects the German text, any other number the English one.
QString text(int language, const char *english, const char *german)
{
    return QString::fromUtf8(language == 7 ? german : english);
}

} // namespace

TMyFontDialog::TMyFontDialog(const TzentFont &font, const QString &customColorCaption, int language, QWidget *parent)
    : QDialog(parent), FCustomColorCaption(customColorCaption)
{
    setObjectName(QStringLiteral("MyFontDialog"));
    setWindowTitle(text(language, "Font", "Schriftart"));
    FamilyBox = new QFontComboBox(this);
    SizeEdit = new QSpinBox(this);
    SizeEdit->setRange(1, 400);
    BoldBox = new QCheckBox(text(language, "&Bold", "&Fett"), this);
    ItalicBox = new QCheckBox(text(language, "&Italic", "&Kursiv"), this);
    UnderlineBox = new QCheckBox(text(language, "&Underline", "&Unterstrichen"), this);
    StrikeOutBox = new QCheckBox(text(language, "S&trikeout", "&Durchgestrichen"), this);
    ColorList = new QComboBox(this);
    ColorList->setObjectName(QStringLiteral("ColorList"));
    const QList<TColor> &colors = TzentColorBox::StandardColorList();
    for (int i = 0; i < StandardColors && i < colors.size(); ++i)
        ColorList->addItem(swatch(colors[i], *ColorList), TzentColorBox::ColorName(colors[i], language), QVariant::fromValue(colors[i]));
    // Taken before the custom entry is added, so the count is that entry's index: 16 after 16
    // listed colours. SetFont and setCustomColor depend on it.
    FCustomColorIndex = ColorList->count();
    ColorList->addItem(FCustomColorCaption.isEmpty() ? QStringLiteral("Custom") : FCustomColorCaption,
                       QVariant::fromValue(font.Color));
    Sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    Sample->setObjectName(QStringLiteral("Sample"));
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setMinimumSize(240, 60);
    Sample->setFrameShape(QFrame::StyledPanel);

    auto *form = new QFormLayout;
    form->addRow(text(language, "&Font:", "&Schriftart:"), FamilyBox);
    form->addRow(text(language, "&Size:", "&Größe:"), SizeEdit);
    auto *styles = new QHBoxLayout;
    for (QCheckBox *box : {BoldBox, ItalicBox, UnderlineBox, StrikeOutBox})
        styles->addWidget(box);
    form->addRow(styles);
    form->addRow(text(language, "&Color:", "&Farbe:"), ColorList);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(text(language, "Cancel", "Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Sample);
    layout->addWidget(buttons);

    // Needs all widgets and FCustomColorIndex in place. It runs before the connections, so filling
    // the widgets updates the sample once, at its end.
    SetFont(font);
    connect(FamilyBox, &QFontComboBox::currentFontChanged, this, &TMyFontDialog::updateSample);
    connect(SizeEdit, &QSpinBox::valueChanged, this, &TMyFontDialog::updateSample);
    for (QCheckBox *box : {BoldBox, ItalicBox, UnderlineBox, StrikeOutBox})
        connect(box, &QCheckBox::toggled, this, &TMyFontDialog::updateSample);
    // activated comes only from a user's choice, also when the current entry is chosen again. So
    // the custom colour can be changed repeatedly, and SetFont can select an entry without opening
    // the colour dialog.
    connect(ColorList, &QComboBox::activated, this, &TMyFontDialog::colorChosen);
}

void TMyFontDialog::SetFont(const TzentFont &font)
{
    const QSignalBlocker blockFamily(FamilyBox), blockSize(SizeEdit);
    FamilyBox->setCurrentFont(font.Font);
    // A family the desktop lacks shows as its substitute; unless the user
    // picks another, the font keeps its own name.
    m_givenFamily = font.Font.family();
    // Read back after setCurrentFont, as the box may show another family than it was given. Font()
    // compares against this name.
    m_shownFamily = FamilyBox->currentFont().family();
    // A font sized in pixels reports a point size of -1; it is shown as 8 and comes back from
    // Font() as 8 points.
    SizeEdit->setValue(font.Font.pointSize() > 0 ? font.Font.pointSize() : 8);
    BoldBox->setChecked(font.Font.bold());
    ItalicBox->setChecked(font.Font.italic());
    UnderlineBox->setChecked(font.Font.underline());
    StrikeOutBox->setChecked(font.Font.strikeOut());
    const int listed = ColorList->findData(QVariant::fromValue(font.Color));
    // The custom entry carries a colour too and may be the match, so only an index below it counts
    // as a listed colour; -1 means no match.
    if (listed >= 0 && listed < FCustomColorIndex) {
        ColorList->setCurrentIndex(listed);
    } else {
        setCustomColor(font.Color);
        ColorList->setCurrentIndex(FCustomColorIndex);
    }
    updateSample();
}

TzentFont TMyFontDialog::Font() const
{
    TzentFont result;
    result.Font = FamilyBox->currentFont();
    // If "A" was given and the box shows "B", an untouched box returns "A". Choosing another
    // family and then "B" again also returns "A", since only the names are compared.
    if (result.Font.family() == m_shownFamily)
        result.Font.setFamily(m_givenFamily);
    result.Font.setPointSize(SizeEdit->value());
    result.Font.setBold(BoldBox->isChecked());
    result.Font.setItalic(ItalicBox->isChecked());
    result.Font.setUnderline(UnderlineBox->isChecked());
    result.Font.setStrikeOut(StrikeOutBox->isChecked());
    // Listed and custom entries store their colour the same way, so no case distinction is needed
    // here.
    result.Color = ColorList->currentData().value<TColor>();
    return result;
}

// The colour passed in is the dialog's starting colour; it is overwritten only when the result is
// true.
bool TMyFontDialog::PickCustomColor(TColor &color)
{
    const QColor chosen = QColorDialog::getColor(ZentColors::ToQColor(color), this, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid QColor.
    if (!chosen.isValid())
        return false;
    color = ZentColors::FromQColor(chosen);
    return true;
}

// Cancelling the colour dialog leaves the custom entry selected with its former colour.
void TMyFontDialog::colorChosen(int index)
{
    if (index == FCustomColorIndex) {
        TColor color = ColorList->itemData(index).value<TColor>();
        if (PickCustomColor(color))
            setCustomColor(color);
    }
    updateSample();
}

// Data and icon must change together: Font() reads the data, the user sees the icon. The selection
// is left to the caller.
void TMyFontDialog::setCustomColor(TColor color)
{
    ColorList->setItemData(FCustomColorIndex, QVariant::fromValue(color));
    ColorList->setItemIcon(FCustomColorIndex, swatch(color, *ColorList));
}

void TMyFontDialog::updateSample()
{
    const TzentFont font = Font();
    Sample->setFont(font.Font);
    QPalette palette = Sample->palette();
    // QLabel draws its text in the WindowText role.
    palette.setColor(QPalette::WindowText, ZentColors::ToQColor(font.Color));
    Sample->setPalette(palette);
}
