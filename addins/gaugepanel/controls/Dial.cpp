/*
 * Draws the dial in two layers and turns mouse positions into digits. Paint has the cache draw the
 * static layer through PaintStatic, which also records in m_layout where the value box and knob
 * lie, then puts the value text and pointer on top from that layout. MouseSlide reads the same
 * layout, so hit testing matches what was last painted. A change of a setting reaches ParamChange,
 * which raises m_generation; that count is part of the cache key, so the static layer is drawn
 * anew.
 */
#include "addins/gaugepanel/controls/Dial.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/ActorMath.h"
#include "common/controls/ZentColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {
// The result is negative when the edges have crossed, which happens once borders and scale need
// more room than there is. Callers therefore test it before using a knob.
int Width(const TRectEdges &r) { return r.Right - r.Left; }
} // namespace

TDial::TDial(QWidget *parent) : TAnalogCControl(parent)
{
    resize(113, 161);
    m_options = TControlOptions(0xFE);
    IsCircle = true;
    BevelValue.SetStyle(TControlBevel::bsLowered);
    BevelValue.SetColor(ZentColors::clBlack);
    BevelValue.SetSpacing(0);
    BevelDial.SetColorShadowFrom(ZentColors::clBtnHighlight);
    BevelDial.SetColorShadowTo(ZentColors::clBtnShadow);
    BevelDial.SetBevelLine(TControlBevel::blOuter);
    BevelDial.SetPenColor(ZentColors::clBtnShadow);
    BevelDial.SetSpacing(1);
    ScaleSettings.Font.SetSize(8);
    SetSignalFeedback(true);
}

void TDial::SetOptions(TControlOptions options)
{
    // Bits outside the mask are dropped before the comparison, so 0xFF becomes 0xFE and, against
    // the initial options, counts as no change.
    options &= TControlOptions(OptionMask);
    if (options != m_options)
        m_options = options, ParamChange(this);
}

void TDial::SetPointerType(TDialPointer type)
{
    if (type != m_pointerType)
        m_pointerType = type, ParamChange(this);
}

void TDial::PutPointerType(int type)
{
    // The range is checked while the value is still an int, so an unknown number never becomes a
    // TDialPointer that PaintPointer has no case for.
    if (type >= dpRound && type <= dpTriangle)
        SetPointerType(TDialPointer(type));
}

void TDial::SetPointerSize(int size)
{
    if (size == m_pointerSize)
        return;
    m_pointerSize = ActorMath::ClampPointerSize(size);
    ParamChange(this);
}

void TDial::SetKnobGradient(bool on)
{
    // Asking for the state already in force returns here, so colours and widths set by hand since
    // then are kept.
    if (on == BevelDial.SurfaceGrad.Visible())
        return;
    if (on) {
        // With both shading colours equal to the pen colour, the disc in PaintKnob gets the same
        // colour at both ends of its gradient and shows as a plain one pixel rim around the
        // gradient face.
        BevelDial.SetColorShadowFrom(BevelDial.PenColor());
        BevelDial.SetColorShadowTo(BevelDial.PenColor());
        BevelDial.SetWidth(1);
        BevelDial.SurfaceGrad.SetColorFrom(ZentColors::clBtnFace);
        BevelDial.SurfaceGrad.SetColorTo(ZentColors::clBtnShadow);
        BevelDial.SurfaceGrad.SetStyle(AbProc::gsElliptic3);
    } else {
        // Brings back the shading colours given in the constructor and the default width of 2. The
        // pen colour and the gradient's own colours are left alone.
        BevelDial.SetColor(ZentColors::clBtnFace);
        BevelDial.SetColorShadowFrom(ZentColors::clBtnHighlight);
        BevelDial.SetColorShadowTo(ZentColors::clBtnShadow);
        BevelDial.SetWidth(2);
    }
    BevelDial.SurfaceGrad.SetVisible(on);
}

void TDial::Loaded()
{
    TAnalogCControl::Loaded();
    // From here on, a change in one of these objects arrives at ParamChange. The lambda may hold
    // this because the objects are members of the dial and don't outlive it.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&FontValue, &Font, &BevelOuter, &BevelValue,
                                                                        &BevelDial, &ScaleSettings})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

void TDial::ParamChange(QObject *sender)
{
    // Counted even while loading, when the repaint below is held back, so the first paint
    // afterwards has a new cache key.
    ++m_generation;
    TAnalogCControl::ParamChange(sender);
    if (!m_state.Loading)
        update();
}

void TDial::AdjustDigit(int &digit)
{
    // Digit is changed in place; without snapping it stays as it came.
    if (m_snapToScale)
        digit = ActorMath::SnapDial(digit, SignalSettings.DigitalFrom(), SignalSettings.DigitalTo(),
                                    ScaleSettings.Steps(), ScaleSettings.SubSteps());
}

void TDial::MouseSlide(Qt::KeyboardModifiers modifiers, int x, int y, QPoint &old)
{
    TAnalogCControl::MouseSlide(modifiers, x, y, old);
    const TRectEdges &k = m_layout.Knob;
    if (Width(k) <= 0)
        return;
    // DialAngle takes the point relative to the knob's corner, because m_layout.Centre is kept in
    // knob coordinates.
    const QPoint p(x - k.Left, y - k.Top);
    const double angle = ActorMath::DialAngle(m_layout.Centre, p);
    int digit = 0;
    // When DialDigit finds no digit for this angle, the value stays where it is.
    if (!ActorMath::DialDigit(angle, Digit(), SignalSettings.DigitalFrom(), SignalSettings.TotalDigit, digit))
        return;
    // With tracking the drag moves the real digit, otherwise a temporary one that the pointer and
    // value box show while the button is down. The digit is read back after the setter, not taken
    // from the argument, so a repaint is asked for only if the stored digit moved.
    const int before = TrackValue() ? Digit() : TempDigit();
    if (TrackValue())
        SetDigit(digit);
    else
        SetTempDigit(digit);
    if ((TrackValue() ? Digit() : TempDigit()) != before)
        Invalidate();
}

double TDial::PointerAngle() const
{
    const double v = ShowsTemp() ? TempValue() : Value();
    // GetPPT gives thousandths of the range. With a sweep of 270 degrees, a result of 500 gives
    // 500 * 270 / 1000 = 135 degrees, the middle of the arc.
    return SignalSettings.GetPPT(v) * double(ActorMath::DialSweep) / 1000.0;
}

std::uint64_t TDial::SettingsGeneration() const
{
    // One sum stands for the state of all settings objects plus the dial's own options and
    // pointer. A settings object that affects the static layer must be in this list, or its
    // changes may leave an old picture in the cache.
    std::uint64_t g = m_generation;
    for (const TPanelPersistent *s : std::initializer_list<const TPanelPersistent *>{
             &Font, &FontValue, &BevelOuter, &BevelValue, &BevelDial, &ScaleSettings, &ScaleSettings.Font,
             &SignalSettings})
        g += s->Generation();
    return g;
}

void TDial::PaintKnob(QPainter &painter, const TRectEdges &knob) const
{
    // The knob is a round bevel: a shaded disc (light upper left, dark lower
    // right, turned for a lowered bevel), the face inside its width.
    const int d = Width(knob);
    QImage img(d, d, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter lives in this inner block so that it has finished with img before the image
        // is drawn on the control.
        QPainter q(&img);
        TAbCanvas c(q);
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 0, d, d));
        q.setClipPath(disc);
        const bool lowered = BevelDial.Style() == TControlBevel::bsLowered;
        // A lowered bevel swaps the two colours, which turns the light side around without a
        // second gradient style.
        AbProc::GradientFill(c, {0, 0, d, d}, lowered ? BevelDial.ColorShadowTo() : BevelDial.ColorShadowFrom(),
                             lowered ? BevelDial.ColorShadowFrom() : BevelDial.ColorShadowTo(), AbProc::gsTopLeft);
        q.setClipping(false);
        TRectEdges face{0, 0, d, d};
        AbMath::ShrinkRect(face, BevelDial.Width());
        const auto line = BevelDial.BevelLine();
        if (line == TControlBevel::blOuter || line == TControlBevel::blBoth) {
            c.BrushClear = true;
            c.PenColor = BevelDial.PenColor();
            c.Ellipse({0, 0, d, d});
            c.BrushClear = false;
            AbMath::ShrinkRect(face, 1);
        }
        const bool inner = line == TControlBevel::blInner || line == TControlBevel::blBoth;
        c.BrushColor = BevelDial.Color();
        c.PenColor = inner ? BevelDial.PenColor() : BevelDial.Color();
        if (BevelDial.SurfaceGrad.Visible()) {
            QPainterPath f;
            f.addEllipse(QRectF(face.Left, face.Top, Width(face), face.Bottom - face.Top));
            q.setClipPath(f);
            // The gradient fills a rectangle, so the clip path cuts it to the round face. The
            // inner line is drawn afterwards with a clear brush, so as not to cover the gradient.
            AbProc::GradientFill(c, face, BevelDial.SurfaceGrad.ColorFrom(), BevelDial.SurfaceGrad.ColorTo(),
                                 BevelDial.SurfaceGrad.Style());
            q.setClipping(false);
            if (inner) {
                c.BrushClear = true;
                c.Ellipse(face);
            }
        } else {
            c.Ellipse(face);
        }
    }
    painter.drawImage(knob.Left, knob.Top, img);
}

void TDial::PaintStatic(QPainter &painter)
{
    TAbCanvas c(painter);
    TRectEdges r{0, 0, width(), height()};
    if (Has(opBevelOuter)) {
        BevelOuter.PaintFilledBevel(c, r);
    } else {
        c.BrushColor = BevelOuter.Color();
        c.PenColor = BevelOuter.Color();
        c.FillRect({-1, -1, width() + 1, height() + 1});
    }
    // Must come before the opScaleText branch below, which overwrites some of the scale's
    // measurements when the texts are switched off.
    ScaleSettings.CalcRSize(c, SignalSettings.ValueFrom(), SignalSettings.ValueTo());
    c.SetFont(FontValue.Font());
    const QSize value = c.TextExtent(SignalSettings.ValueSizeStr);
    const QSize unit = c.TextExtent(SignalSettings.ValueUnit());
    m_layout.ValueBox = {};
    if (Has(opValue)) {
        const int g = value.height() / 3, u = Has(opUnit) ? unit.width() : 0, tw = BevelValue.TotalWidth();
        TRectEdges box;
        // Example with r.Left 0, width 113, value text 60 by 15, unit 20, g 5 and tw 2: Left is
        // (113 - 60 - 20 - 5) / 2 - 5 = 9 and Right is 9 + 60 + 4 + 10 = 83. Once bevel and
        // padding are off, 60 pixels remain, just the value text.
        box.Left = r.Left + (Width(r) - value.width() - u - g) / 2 - g;
        box.Top = r.Top;
        box.Right = box.Left + value.width() + 2 * tw + 2 * g;
        box.Bottom = r.Top + value.height() + 2 * tw;
        // Taken before PaintFilledBevel, which shrinks box to its content; the room reserved below
        // needs the full height.
        const int boxHeight = box.Bottom - box.Top;
        BevelValue.PaintFilledBevel(c, box);
        if (Has(opUnit)) {
            c.FontColor = Font.Color();
            c.TextOut(box.Right + g, box.Top, SignalSettings.ValueUnit());
        }
        box.Left += g;
        box.Right -= g;
        m_layout.ValueBox = box;
        r.Top += BevelOuter.Spacing() + boxHeight;
    }
    if (!Has(opScaleText)) {
        ScaleSettings.PenW1 = 2;
        ScaleSettings.Spacing = 0;
        ScaleSettings.TextW = 0;
        ScaleSettings.TextH = 0;
        ScaleSettings.Text.clear();
    } else {
        ScaleSettings.PenW1 = 2;
    }
    if (Has(opName1)) {
        const QFontMetrics fm(Font.Font());
        const QRect band(r.Left, r.Bottom - fm.height(), Width(r), fm.height());
        painter.setFont(Font.Font());
        painter.setPen(TAbCanvas::ToQColor(Font.Color()));
        painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine,
                         fm.elidedText(SignalSettings.Name1(), Qt::ElideRight, band.width()));
    }
    TRectEdges knob;
    if (Has(opScale)) {
        ScaleSettings.DialScala(c, r, ActorMath::DialStartAngle, ActorMath::DialSweep);
        knob = r;
        AbMath::ShrinkRect(knob, ScaleSettings.sl1 + 4);
    } else {
        knob = {r.Left, r.Top, r.Right, r.Top + Width(r)};
    }
    m_layout.Knob = knob;
    SlideRect = QRect(knob.Left, knob.Top, Width(knob), knob.Bottom - knob.Top);
    // A thirteenth of the knob, held between 2 and 6: a knob of 65 gives 5, one of 100 gives 7 and
    // is cut to 6.
    m_layout.PointWidth = std::clamp(Width(knob) / 13, 2, MaxPointWidth);
    if (Width(knob) > 10)
        PaintKnob(painter, knob);
    // The floor of 0 keeps the centre from turning negative when no room is left for a knob.
    const int d = std::max(Width(knob), 0);
    m_layout.Centre = {d / 2, d / 2};
}

void TDial::PaintPointer(TAbCanvas &c) const
{
    const TRectEdges &k = m_layout.Knob;
    const QPoint centre = m_layout.Centre + QPoint(k.Left, k.Top);
    const double a = ActorMath::DialStartAngle + PointerAngle();
    auto turned = [&](int dx, int dy) { return AbMath::RotatePoint(centre + QPoint(dx, dy), centre, true, a); };
    // Shapes at 12 o'clock relative to the centre, then turned.
    const int cy = -m_layout.Centre.y(), half = m_pointerSize / 2;
    const TColor colour = !isEnabled() ? ZentColors::clBtnShadow : hasFocus() ? ColorFocus() : ColorNonFocus();
    switch (m_pointerType) {
    case dpRound:
        // The round pointer takes its size from the knob through PointWidth and ignores
        // m_pointerSize.
        AbProc::DrawRoundKnob(c, turned(0, cy + m_layout.PointWidth), m_layout.PointWidth, colour);
        break;
    case dpLine: {
        const QPoint tip = turned(0, cy), end = turned(0, cy + m_pointerSize);
        c.PenColor = colour;
        c.PenWidth = 2;
        c.Line(tip.x(), tip.y(), end.x(), end.y());
        c.PenWidth = 1;
        break;
    }
    case dpTriangle: {
        const QPoint pts[4] = {turned(0, cy), turned(half, cy + m_pointerSize), turned(-half, cy + m_pointerSize),
                               turned(0, cy)};
        c.PenColor = ZentColors::clBlack;
        c.BrushColor = colour;
        c.Polygon(pts, 4);
        break;
    }
    }
}

void TDial::Paint(QPainter &painter)
{
    // Holds what the static layer depends on. Focus is left out because it only changes the
    // pointer's colour, and the pointer is painted live.
    const TPaintCache::TKey key{size(), SettingsGeneration(), isEnabled(), m_state.Designing, palette().cacheKey()};
    // Must run before the code below, which reads the m_layout that PaintStatic fills.
    m_cache.Draw(painter, key, true, [&](QPainter &q) { PaintStatic(q); });
    TAbCanvas c(painter);
    if (Has(opValue)) {
        const TRectEdges &box = m_layout.ValueBox;
        c.BrushColor = BevelValue.Color();
        c.FillRect(box);
        const bool temp = ShowsTemp();
        const TColor colour = !isEnabled() ? ZentColors::clBtnHighlight : temp ? ZentColors::clYellow : FontValue.Color();
        m_valueText.Draw(painter, box.Right, box.Top, temp ? TempValueStr() : ValueStr(), FontValue.Font(), colour,
                         BevelValue.Color());
    }
    if (Width(m_layout.Knob) > 0)
        PaintPointer(c);
}

void TDial::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
