/*
 * Holds the look of a value bar and paints it. Changed settings are notified to the owner, with
 * Bevel and Font forwarding theirs through ChangeObject. For a paint, PaintFrame narrows a
 * rectangle to the bar's area, the instrument fills the public fields with that area and the value
 * state, and PaintBar turns the permille position into pixels of BarRect. The value text goes on
 * last because it is XORed with what is already drawn. Painting is const and changes no setting;
 * it rewrites just the scratch picture m_text.
 */
#include "addins/gaugepanel/controls/BarSettings.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "common/controls/ZentColors.h"

#include <algorithm>

using namespace GaugeTypes;

TBarSettings::TBarSettings(const QString &propName, const TControlState *state, QObject *parent)
    : TPanelPersistent(propName, state, parent)
{
    // The defaults go in before the handlers are attached, so they raise no ChangeObject during
    // construction.
    Bevel.SetStyle(TControlBevel::bsLowered);
    Bevel.SetSpacing(0);
    Bevel.SetWidth(1);
    Bevel.SetOnChange([this](QObject *sender) { ChangeObject(sender); });
    Font.SetOnChange([this](QObject *sender) { ChangeObject(sender); });
}

void TBarSettings::Assign(const TBarSettings &o)
{
    // The setters below may call Change several times; the update bracket makes them count as one.
    // The per-paint fields such as BarRect and Value are not copied.
    BeginUpdate();
    SetColor(o.m_color);
    SetBkColor(o.m_bkColor);
    Font.Assign(o.Font);
    SetOptions(o.m_options);
    SetStyle(o.m_style);
    Bevel.Assign(o.Bevel);
    m_minWidth = o.m_minWidth;
    m_minHeight = o.m_minHeight;
    EndUpdate();
}

void TBarSettings::SetStyle(TBarStyle style)
{
    if (style != m_style)
        m_style = style, Change();
}

void TBarSettings::SetOptions(TControlOptions options)
{
    if (options != m_options)
        m_options = options, Change();
}

void TBarSettings::SetColor(TColor color)
{
    if (color != m_color)
        m_color = color, Change();
}

void TBarSettings::SetBkColor(TColor color)
{
    if (color != m_bkColor)
        m_bkColor = color, Change();
}

void TBarSettings::SetMinHeight(int v)
{
    // 40000 becomes 32767, while 0 or -5 keeps the previous height and notifies nobody.
    if (v > 0)
        m_minHeight = std::min(v, MaxPixels), Change();
}

void TBarSettings::SetMinWidth(int v)
{
    if (v > 0)
        m_minWidth = std::min(v, MaxPixels), Change();
}

void TBarSettings::SetOption(TControlOption option, bool on)
{
    m_options.setFlag(option, on);
    Change();
}

namespace {

// Fills the area between two positions whatever their order.
void FillBetween(TAbCanvas &canvas, int x1, int y1, int x2, int y2)
{
    // A bar running below its zero point arrives with its ends swapped, for example from 72 back
    // to 32.
    canvas.FillRect({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

// Truncating remainder, so x - x mod 4 rounds toward zero.
int Mod(int x, int m) { return x % m; }

} // namespace

void TBarSettings::PaintFrame(TAbCanvas &canvas, AbMath::TRectEdges &r) const
{
    Bevel.PaintBevel(canvas, r);
    if (Bevel.Spacing() <= 0 || Bevel.Color() == ZentColors::clNone)
        return;
    canvas.PenColor = Bevel.Color();
    canvas.PenWidth = 1;
    canvas.BrushClear = true;
    // r is already the bar's area here, so the ring grows outward from it: a spacing of 2 draws
    // outlines 1 and 2 pixels outside r. Working on a copy leaves r as the caller needs it.
    AbMath::TRectEdges ring = r;
    for (int i = 0; i < Bevel.Spacing(); ++i) {
        AbMath::ShrinkRect(ring, -1);
        canvas.Rectangle(ring);
    }
    canvas.BrushClear = false;
}

void TBarSettings::PaintBar(TAbCanvas &canvas, int ppt, bool enabled) const
{
    const AbMath::TRectEdges &r = BarRect;
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w < 1 || h < 1)
        return;
    // The longer side sets the direction; a square counts as vertical.
    const bool horizontal = h < w;
    if (m_bkColor != ZentColors::clNone) {
        canvas.BrushColor = m_bkColor;
        canvas.FillRect(r);
    }
    // Disabled wins over the sector colour, which wins over the bar's own.
    canvas.BrushColor = !enabled ? ZentColors::clBtnShadow : m_options.testFlag(opUseSectorCol) ? SectorCol : m_color;

    const int length = horizontal ? w : h;
    const double k = length / 1000.0;
    // At a length of 150, ppt 500 gives offset 75. Offsets count from the left, or from the bottom
    // in a vertical bar.
    int end = AbMath::Round(ppt * k);
    int start = m_options.testFlag(opBiDir) ? AbMath::Round(Ppt0 * k) : 0;
    auto fill = [&](int a, int b) {
        if (horizontal)
            FillBetween(canvas, r.Left + a, r.Top, r.Left + b, r.Bottom);
        else
            FillBetween(canvas, r.Left, r.Bottom - b, r.Right, r.Bottom - a);
    };
    switch (m_style) {
    case bsBar:
        fill(start, end);
        break;
    case bsLED_Bar: {
        // Both ends snap to the 4-pixel pitch, the end relative to the start: 0 to 75 becomes 0 to
        // 72, and 72 to 30 becomes 72 to 32, since -42 leaves a remainder of -2.
        start -= Mod(start, 4);
        end -= Mod(end - start, 4);
        fill(start, end);
        canvas.PenColor = m_bkColor;
        canvas.PenWidth = 1;
        // One-pixel separators in the background colour: segments of 3.
        if (horizontal) {
            if (end > start)
                for (int s = start + 3; s <= end; s += 4)
                    canvas.Line(r.Left + s, r.Top, r.Left + s, r.Bottom);
            else
                for (int s = start - 4; s >= end; s -= 4)
                    canvas.Line(r.Left + s, r.Top, r.Left + s, r.Bottom);
        } else {
            // Rows are counted up from Bottom, so the fourth row is at Bottom - 4, whereas the
            // fourth column is at Left + 3. These loops therefore start one higher than the
            // horizontal ones.
            if (end > start)
                for (int t = start + 4; t <= end; t += 4)
                    canvas.Line(r.Left, r.Bottom - t, r.Right, r.Bottom - t);
            else
                for (int t = start - 3; t >= end; t -= 4)
                    canvas.Line(r.Left, r.Bottom - t, r.Right, r.Bottom - t);
        }
        break;
    }
    case bsPoint: {
        // The point is 3 pixels long, so its travel is 3 shorter than the bar: at length 103, ppt
        // 1000 gives 100 and the point ends flush at 103.
        const int p = AbMath::Round(ppt * ((length - 3) / 1000.0));
        if (horizontal)
            FillBetween(canvas, r.Left + p, r.Top, r.Left + p + 3, r.Bottom);
        else
            FillBetween(canvas, r.Left, r.Bottom - p, r.Right, r.Bottom - p - 3);
        break;
    }
    }
    if (m_options.testFlag(opValue))
        PaintValueText(canvas, w, h, horizontal);
}

void TBarSettings::PaintValueText(TAbCanvas &canvas, int w, int h, bool horizontal) const
{
    if (m_text.width() != w || m_text.height() != h)
        m_text = QImage(w, h, QImage::Format_RGB32);
    QImage &text = m_text;
    // Black is zero in the XOR and leaves the bar unchanged around the letters.
    text.fill(Qt::black);
    {
        // The enclosing block ends this painter before the picture is drawn onto the canvas.
        QPainter p(&text);
        TAbCanvas c(p);
        c.SetFont(Font.Font());
        c.FontColor = ZentColors::clBtnHighlight;
        const bool unit = m_options.testFlag(opUnit);
        if (horizontal) {
            AbProc::TextOutAligned(c, w / 2, h / 2, unit ? Value + QLatin1Char(' ') + ValueUnit : Value, 4);
        } else if (unit) {
            AbProc::TextOutAligned(c, w / 2, h / 2, Value, 7);
            AbProc::TextOutAligned(c, w / 2, h / 2, ValueUnit, 1);
        } else {
            AbProc::TextOutAligned(c, w / 2, h / 2, Value, 4);
        }
    }
    // XOR: the text shows inverted over bar and background alike.
    QPainter &p = canvas.Painter();
    // The painter belongs to the caller, so its mode is put back afterwards; later drawing would
    // otherwise be XORed too.
    const QPainter::CompositionMode mode = p.compositionMode();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(BarRect.Left, BarRect.Top, text);
    p.setCompositionMode(mode);
}
