/*
 * Lets the user choose a font in a modal dialog and puts the choice into words. Pick copies the
 * held font, hands the copy to RunDialog and stores it only after OK, so a cancelled dialog leaves
 * the held font as it was. The language number reaches both the dialog and the description.
 */
#include "common/controls/ZentFontPicker.h"

#include "common/controls/ZentColorBox.h"

TzentFontPicker::TzentFontPicker(QWidget *parent) : TzentButton(QStringLiteral("&Font..."), parent)
{
    setFixedHeight(23);
    connect(this, &QPushButton::clicked, this, &TzentFontPicker::Pick);
}

void TzentFontPicker::SetLanguage(int language)
{
    m_bLanguage = language;
    if (language == 7) {
        setText(QStringLiteral("&Schriftart..."));
        m_strCustomColorCaption = QStringLiteral("Benutzerdefiniert");
    } else {
        m_strCustomColorCaption = QStringLiteral("Custom");
    }
}

QString TzentFontPicker::FontDescription(const TzentFont &font, int language)
{
    const bool german = language == 7;
    QString words;
    // Each word brings its own leading comma, so the list can follow "pt" directly whatever its
    // length.
    auto add = [&words](const QString &word) { words += QStringLiteral(", ") + word; };
    if (font.Font.bold())
        add(german ? QStringLiteral("fett") : QStringLiteral("bold"));
    if (font.Font.italic())
        add(german ? QStringLiteral("kursiv") : QStringLiteral("italic"));
    if (font.Font.underline())
        add(german ? QStringLiteral("unterstrichen") : QStringLiteral("underline"));
    if (font.Font.strikeOut())
        add(german ? QStringLiteral("durchgestrichen") : QStringLiteral("strikeout"));
    const QString colorName = TzentColorBox::ColorName(font.Color, language);
    // A colour word closes the list even when the colour has no name: bold Arial at 10 points then
    // reads "Arial 10 pt, bold, Custom".
    add(!colorName.isEmpty() ? colorName : german ? QStringLiteral("Benutzerdefiniert") : QStringLiteral("Custom"));
    return QStringLiteral("%1 %2 pt%3").arg(font.Font.family()).arg(font.Font.pointSize()).arg(words);
}

QString TzentFontPicker::GetSelectedFontDescription() const { return FontDescription(m_font, m_bLanguage); }

bool TzentFontPicker::RunDialog(TzentFont &font)
{
    TMyFontDialog dialog(font, m_strCustomColorCaption, m_bLanguage, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.Font();
    return true;
}

void TzentFontPicker::Pick()
{
    TzentFont font = m_font;
    if (!RunDialog(font))
        return;
    m_font = font;
    // Raised after m_font is stored, so a handler that calls SelectedFont reads the new font.
    emit OnChange(this);
}
