/*
 * Keeps the settings of a bevel border and paints it. Setters and the nested offset and gradient
 * report through Change, which refreshes the cached total width before passing the notification
 * on. The paint methods draw from the outside in and shrink the caller's rectangle as they go, so
 * on return it is the area left for content, with the offset applied.
 */
#include "addins/gaugepanel/controls/ControlBevel.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "common/controls/ZentColors.h"

TControlBevel::TControlBevel(const QString &propName, const TControlState *state, QObject *parent)
    : TPanelPersistent(propName, state, parent)
{
    Offset.SetOnChange([this](QObject *) { Change(); });
    SurfaceGrad.SetOnChange([this](QObject *) { Change(); });
    // Layout reads TotalWidth before any change could have computed it.
    ComputeTotalWidth();
}

// Flatness is not stored but read from the colours: a bevel is flat when all four edge colours are
// equal, whatever that colour is.
bool TControlBevel::IsFlat() const
{
    return m_highFrom == m_highTo && m_highTo == m_shadowFrom && m_shadowFrom == m_shadowTo;
}

void TControlBevel::SetFlat(bool flat)
{
    BeginUpdate();
    if (flat) {
        SetColorHighLightFrom(m_penColor), SetColorHighLightTo(m_penColor);
        SetColorShadowFrom(m_penColor), SetColorShadowTo(m_penColor);
    } else {
        // Leaving flat sets the four default colours; earlier custom ones are not restored.
        SetColorHighLightFrom(ZentColors::clBtnFace), SetColorHighLightTo(ZentColors::clBtnHighlight);
        SetColorShadowFrom(ZentColors::clBtnShadow), SetColorShadowTo(ZentColors::clBlack);
    }
    EndUpdate();
}

void TControlBevel::SetBorderColor(TColor v)
{
    if (v == m_penColor)
        return;
    const bool flat = IsFlat();
    m_penColor = v;
    // SetFlat copies m_penColor, so the new colour must be stored before this call. This keeps a
    // flat bevel in the colour of its border line.
    if (flat)
        SetFlat(true);
    Change();
}

void TControlBevel::SetBorderStyle(int v)
{
    if (v == BorderStyle() || v < 0 || v > 2)
        return;
    // Style 2 means flat and exists only as equal colours; m_style keeps its last value. 0 and 1
    // are stored as TBevelStyle.
    if (v == 2) {
        SetFlat(true);
    } else {
        m_style = TBevelStyle(v);
        SetFlat(false);
    }
    Change();
}

// Spacing, bevel width and one pixel per border line. Spacing 3, width 2 and both lines give 7.
void TControlBevel::ComputeTotalWidth()
{
    m_totalWidth = m_spacing + m_width + (m_bevelLine == blBoth ? 2 : m_bevelLine == blNone ? 0 : 1);
}

void TControlBevel::Change()
{
    // Must precede the base call, so that whatever it triggers already sees the new width.
    ComputeTotalWidth();
    TPanelPersistent::Change();
}

// Draws m_width nested one-pixel rings and leaves r at the inner edge of the last one. With fill,
// the area inside r is painted in m_color first.
void TControlBevel::Frame(TAbCanvas &canvas, AbMath::TRectEdges &r, bool fill) const
{
    if (fill) {
        canvas.BrushColor = m_color;
        canvas.FillRect(r);
    }
    const TColor high = ZentColors::ColorToRGB(m_highFrom), highTo = ZentColors::ColorToRGB(m_highTo);
    const TColor shadow = ZentColors::ColorToRGB(m_shadowFrom), shadowTo = ZentColors::ColorToRGB(m_shadowTo);
    for (int i = 1; i <= m_width; ++i) {
        // A lowered bevel swaps the sides and also runs each colour pair backwards.
        const bool raised = m_style != bsLowered;
        const TColor top = raised ? AbMath::BlendColor(high, highTo, m_width, i)
                                  : AbMath::BlendColor(shadowTo, shadow, m_width, i);
        const TColor bottom = raised ? AbMath::BlendColor(shadow, shadowTo, m_width, i)
                                     : AbMath::BlendColor(highTo, high, m_width, i);
        // A rectangle too small for the full width ends the rings early.
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            break;
        canvas.BrushColor = top;
        canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
        canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
        // Painted after top and left, so the top right and bottom left corner pixels take this
        // colour.
        canvas.BrushColor = bottom;
        canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
        canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
        AbMath::ShrinkRect(r, 1);
    }
}

void TControlBevel::PaintFilledBevel(TAbCanvas &canvas, AbMath::TRectEdges &r) const
{
    const AbMath::TRectEdges r0 = r;
    canvas.BrushColor = m_color;
    canvas.FillRect(r);
    const int o = m_bevelLine == blOuter || m_bevelLine == blBoth ? 1 : 0;
    AbMath::TRectEdges g = r0;
    // Total width without spacing is the bevel plus its lines, so the gradient starts just inside
    // the inner line and also covers the spacing. With the 7 above, g is inset by 4.
    AbMath::ShrinkRect(g, m_totalWidth - m_spacing);
    AbMath::ShrinkRect(r, o);
    Frame(canvas, r, true);
    if (SurfaceGrad.Visible())
        AbProc::GradientFill(canvas, g, SurfaceGrad.ColorFrom(), SurfaceGrad.ColorTo(), SurfaceGrad.Style());
    canvas.PenColor = m_penColor;
    canvas.PenWidth = 1;
    // Lets Rectangle draw outlines without covering the surface; it is reset below because the
    // canvas belongs to the caller.
    canvas.BrushClear = true;
    if (m_bevelLine == blInner || m_bevelLine == blBoth) {
        canvas.Rectangle(r);
        AbMath::ShrinkRect(r, 1);
    }
    if (o)
        canvas.Rectangle(r0);
    canvas.BrushClear = false;
    AbMath::ShrinkRect(r, m_spacing);
    r = Offset.SetOffset(r);
}

// Same geometry as PaintFilledBevel, but without surface colour or gradient, so what is already
// inside the frame stays visible.
void TControlBevel::PaintBevel(TAbCanvas &canvas, AbMath::TRectEdges &r) const
{
    const AbMath::TRectEdges r0 = r;
    const int o = m_bevelLine == blOuter || m_bevelLine == blBoth ? 1 : 0;
    AbMath::ShrinkRect(r, o);
    Frame(canvas, r, false);
    canvas.PenColor = m_penColor;
    canvas.PenWidth = 1;
    canvas.BrushClear = true;
    if (m_bevelLine == blInner || m_bevelLine == blBoth) {
        canvas.Rectangle(r);
        AbMath::ShrinkRect(r, 1);
    }
    if (o)
        canvas.Rectangle(r0);
    canvas.BrushClear = false;
    AbMath::ShrinkRect(r, m_spacing);
    r = Offset.SetOffset(r);
}

void TControlBevel::Assign(const TControlBevel &o)
{
    BeginUpdate(); // the offset and gradient notify through Change
    // Fields are copied directly, as setters such as SetBorderColor may change the edge colours as
    // a side effect.
    m_style = o.m_style, m_spacing = o.m_spacing, m_bevelLine = o.m_bevelLine, m_width = o.m_width;
    m_color = o.m_color, m_penColor = o.m_penColor;
    m_shadowFrom = o.m_shadowFrom, m_shadowTo = o.m_shadowTo, m_highFrom = o.m_highFrom, m_highTo = o.m_highTo;
    Offset.Assign(o.Offset);
    SurfaceGrad.Assign(o.SurfaceGrad);
    EndUpdate();
}
