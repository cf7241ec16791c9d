#pragma once

#include "common/controls/MyFontDialog.h"
#include "common/controls/ZentButton.h"

// Button "&Font..." that opens the font dialog on the font it holds and
// describes that font in words ("Arial 10 pt, bold, Red").
class TzentFontPicker : public TzentButton
{
    Q_OBJECT
public:
    explicit TzentFontPicker(QWidget *parent = nullptr);

    TzentFont SelectedFont() const { return m_font; }
    void SetSelectedFont(const TzentFont &font) { m_font = font; }
    // 7 German, any other value English.
    void SetLanguage(int language);
    int Language() const { return m_bLanguage; }
    QString CustomColorCaption() const { return m_strCustomColorCaption; }
    QString GetSelectedFontDescription() const;
    static QString FontDescription(const TzentFont &font, int language);

    // Opens the dialog; on OK takes its font and raises OnChange.
    void Pick();

signals:
    void OnChange(TzentFontPicker *sender);

protected:
    // The dialog is made here, so a test can answer it.
    virtual bool RunDialog(TzentFont &font);

private:
    TzentFont m_font;
    int m_bLanguage = 0;
    QString m_strCustomColorCaption = QStringLiteral("Custom");
};
