#include "addins/gaugepanel/panel/FontWrapper.h"

#include "typelibs/Veltrix6/TypeLib.h"

ComPtr<IVTFont> SettingsFaces::Of(TGaugeFont &font, QWidget *owner)
{
    TAutomationSlot &slot = font.AutomationFace();
    if (!slot)
        (new TFontWrapper(&font, owner))->adoptInto(slot);
    return ComPtr<IVTFont>(static_cast<TFontWrapper *>(slot.get()));
}

TFontWrapper::TFontWrapper(TGaugeFont *font, QWidget *owner)
    : TSettingsFace(font, owner, Veltrix6TypeLib()), m_name(font->Name()), m_size(font->Size()),
      m_color(font->Color()), m_style(font->Style())
{
}

QString TFontWrapper::Name() { return call([](TGaugeFont &f) { return f.Name(); }); }
int32_t TFontWrapper::Color() { return call([](TGaugeFont &f) { return int32_t(f.Color()); }); }
int32_t TFontWrapper::Size() { return call([](TGaugeFont &f) { return int32_t(f.Size()); }); }
bool TFontWrapper::Bold() { return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsBold); }); }
bool TFontWrapper::Italic() { return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsItalic); }); }
bool TFontWrapper::Underline()
{
    return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsUnderline); });
}
bool TFontWrapper::Strikeout()
{
    return call([](TGaugeFont &f) { return f.Style().testFlag(TGaugeFont::fsStrikeOut); });
}

void TFontWrapper::setName(const QString &value)
{
    // The name compares with the copy: a name put during an update counts.
    call([&](TGaugeFont &f) {
        if (value == m_name)
            return;
        m_name = value;
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::setColor(int32_t value)
{
    call([&](TGaugeFont &f) {
        if (TColor(value) == f.Color())
            return;
        m_color = TColor(value);
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::setSize(int32_t value)
{
    call([&](TGaugeFont &f) {
        if (value == f.Size())
            return;
        m_size = value;
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::setStyle(TGaugeFont::TFontStyle flag, bool on)
{
    call([&](TGaugeFont &f) {
        if (f.Style().testFlag(flag) == on)
            return;
        m_style.setFlag(flag, on);
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::setBold(bool value) { setStyle(TGaugeFont::fsBold, value); }
void TFontWrapper::setItalic(bool value) { setStyle(TGaugeFont::fsItalic, value); }
void TFontWrapper::setUnderline(bool value) { setStyle(TGaugeFont::fsUnderline, value); }
void TFontWrapper::setStrikeout(bool value) { setStyle(TGaugeFont::fsStrikeOut, value); }

void TFontWrapper::BeginUpdate()
{
    call([this](TGaugeFont &) { ++m_updateCount; });
}

void TFontWrapper::EndUpdate()
{
    call([this](TGaugeFont &f) {
        m_updateCount = std::max(0, m_updateCount - 1);
        applyUnlessUpdating(f);
    });
}

void TFontWrapper::applyUnlessUpdating(TGaugeFont &f)
{
    if (m_updateCount > 0)
        return;
    // One notification for the whole font, so the owner lays out once.
    f.BeginUpdate();
    f.SetName(m_name);
    if (m_size != f.Size())
        f.SetSize(m_size);
    f.SetColor(m_color);
    f.SetStyle(m_style);
    f.EndUpdate();
}
