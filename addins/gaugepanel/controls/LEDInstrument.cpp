/*
 * Draws a lamp and its caption, and decides from the status and the blink phase which lamp colour
 * shows. Setters that change the look go through ParamChange, which repaints unless a load is
 * running. StatusChanged and Flash maintain the blink phase that Lit reads, and Paint places the
 * caption relative to the rectangle from LampRect.
 */
#include "addins/gaugepanel/controls/LEDInstrument.h"

#include "common/controls/ZentColors.h"

#include <QPainter>

using AbMath::TRectEdges;

TLEDInstrument::TLEDInstrument(QWidget *parent) : TBinGControl(parent)
{
    resize(73, 33);
    SetIsTransparent(true);
    m_caption = objectName();
}

void TLEDInstrument::SetCaption(const QString &caption)
{
    if (caption != m_caption)
        m_caption = caption, ParamChange(this);
}

void TLEDInstrument::SetPosition(TLEDPos position)
{
    if (position != m_position)
        m_position = position, ParamChange(this);
}

void TLEDInstrument::PutOrientation(int orientation)
{
    // The range is checked before the cast, so m_position stays a declared enumerator.
    if (orientation >= lpLeft && orientation <= lpBottom)
        SetPosition(TLEDPos(orientation));
}

void TLEDInstrument::SetSpacing(int spacing)
{
    if (spacing != m_spacing)
        m_spacing = spacing, ParamChange(this);
}

int TLEDInstrument::StatusFor(double value) const
{
    // A binary signal ignores the threshold; otherwise reaching it is enough. With the threshold
    // at 0, a value of 0 gives 1, but 0 for a binary signal.
    return (m_binarySignal ? value > 0 : value >= m_threshold) ? 1 : 0;
}

bool TLEDInstrument::Lit() const
{
    return Checked() && isEnabled() && (!Flashing() || m_flashPhase);
}

void TLEDInstrument::Loaded()
{
    TBinGControl::Loaded();
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&LED, &Font})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

void TLEDInstrument::ParamChange(QObject *)
{
    if (!m_state.Loading)
        update();
}

void TLEDInstrument::StatusChanged()
{
    // Back to the on phase, so that the next flashing starts lit instead of in a leftover off
    // phase.
    if (!Checked() || !Flashing())
        m_flashPhase = true;
    if (isVisible() || Designing())
        UpdateView();
    TBinGControl::StatusChanged();
}

void TLEDInstrument::Flash(bool on)
{
    // The phase is stored even when no repaint follows, so a later paint shows the current one.
    m_flashPhase = on;
    if (isEnabled() && isVisible() && !Designing())
        update();
}

TRectEdges TLEDInstrument::LampRect() const
{
    int w = LED.Width(), h = LED.Height();
    // A round lamp takes the larger side for both: 10 x 14 becomes 14 x 14.
    if (LED.Shape() == AbProc::sRound)
        w = h = std::max(w, h);
    const int W = width(), H = height();
    switch (m_position) {
    // Adding h after halving keeps the full height for odd sizes: H = 33 and h = 15 give 9 to 24.
    case lpLeft: return {0, H / 2 - h / 2, w, H / 2 - h / 2 + h};
    case lpRight: return {W - w, H / 2 - h / 2, W, H / 2 - h / 2 + h};
    case lpTop: return {W / 2 - w / 2, 0, W / 2 - w / 2 + w, h};
    case lpBottom: return {W / 2 - w / 2, H - h, W / 2 - w / 2 + w, H};
    }
    return {0, 0, w, h};
}

void TLEDInstrument::Paint(QPainter &painter)
{
    TAbCanvas c(painter);
    c.SetFont(Font.Font());
    const TRectEdges lamp = LampRect();
    const int W = width(), H = height();
    QPoint anchor;
    int align = 3; // middle left
    switch (m_position) {
    case lpLeft: anchor = {lamp.Right + m_spacing, H / 2}; break;
    case lpRight: anchor = {lamp.Left - m_spacing, H / 2}, align = 5; break;
    case lpTop: anchor = {W / 2, lamp.Bottom + m_spacing}, align = 1; break;
    case lpBottom: anchor = {W / 2, lamp.Top - m_spacing}, align = 7; break;
    }
    c.BrushClear = true;
    if (isEnabled()) {
        c.FontColor = Font.Color();
    } else {
        // Disabled captions look engraved: a highlight copy one pixel right and down, then the
        // shadow-coloured text over it, so this order matters.
        c.FontColor = ZentColors::clBtnHighlight;
        AbProc::TextOutLines(c, anchor.x() + 1, anchor.y() + 1, 0, m_caption, align);
        c.FontColor = ZentColors::clBtnShadow;
    }
    AbProc::TextOutLines(c, anchor.x(), anchor.y(), 0, m_caption, align);
    c.BrushClear = false;
    const_cast<TLED &>(LED).Rect = lamp;
    LED.Draw(c, Lit());
}

void TLEDInstrument::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
