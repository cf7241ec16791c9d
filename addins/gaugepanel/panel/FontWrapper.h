#pragma once
// An instrument's font as scripts see it (the host's IVTFont). The wrapper
// is kept in the font's automation slot like the settings faces, so a
// script holding meter.ScaleFont after the meter went is disconnected.
// Puts keep the new value in the wrapper and write it to the font on the
// main thread; between BeginUpdate and the matching EndUpdate they only
// change the wrapper's copy and the font changes once, at the end.
//
// In the properties window the wrapper is one font row of its instrument
// (FontString<n>, the font as "name,size pt,styles") with the name, colour,
// size and style rows below it. Those rows bind to the same members as the
// script, on the main thread, so an edit there is one change of the font.

#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/InstrumentProperties.h"
#include "addins/gaugepanel/panel/SettingsAutomation.h"

class TProperties;
class TProperty;

namespace SettingsFaces {
ComPtr<IVTFont> Of(TGaugeFont &font, QWidget *owner);
} // namespace SettingsFaces

class TFontWrapper final : public TSettingsFace<IVTFont, TGaugeFont>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTFont")
    Q_CLASSINFO("DispId:Name", "1")
    Q_CLASSINFO("DispId:Color", "2")
    Q_CLASSINFO("DispId:Size", "3")
    Q_CLASSINFO("DispId:Bold", "4")
    Q_CLASSINFO("DispId:Italic", "5")
    Q_CLASSINFO("DispId:Underline", "6")
    Q_CLASSINFO("DispId:Strikeout", "7")
    Q_CLASSINFO("DispId:BeginUpdate", "10")
    Q_CLASSINFO("DispId:EndUpdate", "11")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int32_t Color READ Color WRITE setColor)
    Q_PROPERTY(int32_t Size READ Size WRITE setSize)
    Q_PROPERTY(bool Bold READ Bold WRITE setBold)
    Q_PROPERTY(bool Italic READ Italic WRITE setItalic)
    Q_PROPERTY(bool Underline READ Underline WRITE setUnderline)
    Q_PROPERTY(bool Strikeout READ Strikeout WRITE setStrikeout)
    // All five read and write the one font; a row offers the one of the
    // wrapper's instance, so each font of an instrument has its own name.
    Q_PROPERTY(QString FontString1 READ FontString WRITE setFontString)
    Q_PROPERTY(QString FontString2 READ FontString WRITE setFontString)
    Q_PROPERTY(QString FontString3 READ FontString WRITE setFontString)
    Q_PROPERTY(QString FontString4 READ FontString WRITE setFontString)
    Q_PROPERTY(QString FontString5 READ FontString WRITE setFontString)

public:
    // Call on the main thread: copies the font's current values.
    TFontWrapper(TGaugeFont *font, QWidget *owner);

    // Getters read the font itself, so an open update shows the old values.
    QString Name() override;
    void setName(const QString &value) override;
    int32_t Color() override;
    void setColor(int32_t value) override;
    int32_t Size() override;
    void setSize(int32_t value) override;
    bool Bold() override;
    void setBold(bool value) override;
    bool Italic() override;
    void setItalic(bool value) override;
    bool Underline() override;
    void setUnderline(bool value) override;
    bool Strikeout() override;
    void setStrikeout(bool value) override;
    Q_INVOKABLE void BeginUpdate() override;
    // An EndUpdate without a BeginUpdate leaves the count at 0.
    Q_INVOKABLE void EndUpdate() override;

    // "Arial,10pt" or "Arial,10pt,Bold+Underline" (the localized style
    // words, in the order bold, italic, underline, strikeout).
    QString FontString();
    // Name, size (leading digits; 0 or none keep the size) and the style
    // words, compared without case. The style is always written.
    void setFontString(const QString &text);

    // The font row of the wrapper's instance (1 to 5) with its children,
    // into the instrument's set, each child bound to this wrapper.
    void EnumProperties(TProperties &props, const PropertyRows::TFontRow &listing);

private:
    void setStyle(TGaugeFont::TFontStyle flag, bool on);
    // Writes the copy to the font (main thread) unless an update is open.
    void applyUnlessUpdating(TGaugeFont &font);
    // Outside an update the copy follows the font, which undo, a loaded
    // file or another row may have changed since the last put.
    void followFont(const TGaugeFont &font);

    QString m_name;
    int m_size;
    TColor m_color;
    TGaugeFont::TFontStyles m_style;
    int m_updateCount = 0; // touched on the main thread only
    // The font row that lists this wrapper: a change the properties window
    // makes through the wrapper itself (its font dialog) is that row's.
    QPointer<TProperty> m_listedRow;
};
