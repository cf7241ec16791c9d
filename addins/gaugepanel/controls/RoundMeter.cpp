/*
 * Lays out and paints the round needle meters and makes their needle flash on an alarm. Setters
 * and settings objects raise a generation counter or the layout flag; the next Paint settles the
 * size, takes the layout and the static picture from caches keyed by that counter, and draws
 * markers and needle fresh on top. Positions are in permille of the range, so a new value moves
 * the needle without touching the caches. Flashing is decided in one place from the options and
 * the mapping's overflow and limit states, and the blink timer then calls back with the phase.
 */
#include "addins/gaugepanel/controls/RoundMeter.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "common/controls/ZentColors.h"

#include "addins/gaugepanel/controls/NumberText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

using namespace GaugeTypes;
using AbMath::Round;
using AbMath::TRectEdges;
using BarLayout::Inside;

namespace {
constexpr int BlinkRate = 4;

QSize TextSize(const TGaugeFont &font, const QString &text) { return TNumberText::Measure(font.Font(), text); }

int Width(const TRectEdges &r) { return r.Right - r.Left; }
} // namespace

TRoundMeter::TRoundMeter(TMeterType type, int startAngle, int rotAngle, QSize size, int steps, QWidget *parent)
    : TAnalogGControl(parent), m_type(type), m_startAngle(startAngle), m_rotAngle(rotAngle)
{
    resize(size);
    ScaleSettings.SetSteps(steps);
    // 1823 is 0x71F, the whole of OptionMask, so a new meter starts with all options it supports.
    // The default:Options class info holds the same number and has to change with it.
    SetOptions(TControlOptions(1823));
    connect(this, &TAnalogGControl::OnMinMaxChange, this, [this] { UpdateFlashing(); });
}

// The timer holds a plain pointer to this object, which must be taken back before the object goes.
// m_flashing tells whether a registration is open.
TRoundMeter::~TRoundMeter()
{
    if (m_timer && m_flashing)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
}

// Angles run clockwise from 12 o'clock. 300 plus 120 ends at 420, which is 60, so the scale lies
// evenly around the top; 270 plus 180 and 225 plus 270 do the same. The full circle starts at 180,
// the bottom.
TAnalog120Meter::TAnalog120Meter(QWidget *parent) : TRoundMeter(Ab120Meter, 300, 120, {252, 155}, 5, parent) {}
TAnalog180Meter::TAnalog180Meter(QWidget *parent) : TRoundMeter(Ab180Meter, 270, 180, {252, 174}, 5, parent) {}
TAnalog270Meter::TAnalog270Meter(QWidget *parent) : TRoundMeter(Ab270Meter, 225, 270, {252, 252}, 10, parent) {}
TAnalog360Meter::TAnalog360Meter(QWidget *parent) : TRoundMeter(Ab360Meter, 180, 360, {252, 252}, 10, parent) {}

void TRoundMeter::SetStartAngleValue(int angle)
{
    if (angle == m_startAngle)
        return;
    m_startAngle = angle;
    // No settings object counts the angle, so the meter's own counter has to move, or Paint would
    // reuse the static picture drawn for the old angle.
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

void TRoundMeter::SetAutoSize(bool on)
{
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    if (!m_state.Loading)
        Invalidate();
}

void TRoundMeter::SetOptions(TControlOptions options)
{
    // Masking comes before the comparison, so a call that differs only in unsupported bits changes
    // nothing and returns early.
    options &= TControlOptions(OptionMask);
    if (options == m_options)
        return;
    m_options = options;
    ++m_generation;
    // The overflow and limit options switch the two alarms, so a changed option can start or end
    // the flashing at once.
    UpdateFlashing();
    if (!m_state.Loading)
        Invalidate();
}

// The caption is the first signal name, not a separate text. Its size enters the minimum size,
// hence the new layout pass.
void TRoundMeter::SetCaption(const QString &caption)
{
    SignalSettings.SetName1(caption);
    m_calcLayout = true;
}

void TRoundMeter::Loaded()
{
    TAnalogGControl::Loaded();
    // From here on a change in one of these five objects reaches ParamChange. The lambdas capture
    // this, which holds because the objects are members of the meter.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&PointerSettings, &FontUnit, &BevelInner,
                                                                         &BevelOuter, &ScaleSettings})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    // A transparent meter gets the outer bevel forced on after loading. ComputeLayout then still
    // insets the content by the bevel but leaves PaintOuter false, so it takes up room without
    // being drawn.
    if (IsTransparent() && !Has(opBevelOuter))
        SetOptions(m_options | opBevelOuter);
}

void TRoundMeter::ParamChange(QObject *sender)
{
    TAnalogGControl::ParamChange(sender);
    m_calcLayout = true;
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

// A sum serves as the key: as long as the counters only grow, a change in one of them changes the
// total. A new settings object that affects the static picture has to be added here, or its
// changes would not show.
std::uint64_t TRoundMeter::SettingsGeneration() const
{
    return m_generation + PointerSettings.Generation() + FontUnit.Generation() + BevelInner.Generation() +
           BevelOuter.Generation() + ScaleSettings.Generation() + Font.Generation() + SignalSettings.Generation() +
           SectorSettings.Generation();
}

BarLayout::TTexts TRoundMeter::MeasureTexts() const
{
    // The third size stays zero; ComputeLayout reads only the two names and the unit.
    return {TextSize(Font, SignalSettings.Name1()), TextSize(Font, SignalSettings.Name2()), {0, 0},
            TextSize(FontUnit, SignalSettings.ValueUnit())};
}

BarLayout::TParts TRoundMeter::Parts() const
{
    // Static, so it outlives the returned TParts however that holds it.
    static const TBarSettings noBar; // the round meter has no bar
    return {BevelOuter, BevelInner, BevelOuter, noBar, m_options, false, IsTransparent()};
}

// Writes the measured sizes into the scale settings although the method is const. LogScale is
// passed on first so that the measurement sees the current kind of scale.
void TRoundMeter::MeasureScale() const
{
    TAbCanvas &c = TAbCanvas::Measuring();
    auto &scale = const_cast<TScaleSettings &>(ScaleSettings);
    scale.LogScale = LogScale();
    scale.CalcRSize(c, SignalSettings.ValueFrom(), SignalSettings.ValueTo());
}

TRoundMeter::TLayout TRoundMeter::ComputeLayout(QSize size, const BarLayout::TParts &p, const BarLayout::TTexts &t,
                                                const TScaleSettings &scale, const TSectorSettings &sectors,
                                                const TMetrics &m)
{
    TLayout l;
    const bool outer = p.Options & opBevelOuter, inner = p.Options & opBevelInner;
    const int o = outer ? 2 * p.Outer.TotalWidth() : 0, i = inner ? 2 * p.Inner.TotalWidth() : 0;
    // An auto-sized meter derives its width from the text height alone, which makes the result
    // independent of the present size. Otherwise the present width counts, but at least seven text
    // heights.
    int w = m.AutoSize ? scale.TextH * 10 : std::max(size.width() - o - i, scale.TextH * 7);
    // Only the part without labels is divided by the factor. With w 160, TextW 24 and TextH 16, a
    // factor of 2 gives 136 / 2 + 16 = 84, and a factor of 1 gives 152.
    int h = Round((w - scale.TextW) / m.HeightFactor + scale.TextH);
    if (outer)
        h += o, w += o;
    for (auto [option, name] : {std::pair{opName1, t.Name1}, std::pair{opName2, t.Name2}})
        if (p.Options & option)
            h += name.height(), w = std::max(w, o + i + name.width());
    if (inner)
        h += i, w += i;
    l.MinSize = {w, h};

    TRectEdges r{0, 0, size.width(), size.height()};
    int dy = 0;
    if (outer) {
        l.PaintOuter = !p.Transparent;
        l.Outer = r;
        r = Inside(p.Outer, r);
        dy = p.Outer.Spacing() / 2;
    }
    // The caption is cut off the bottom before the inner bevel is applied, so it lies outside that
    // bevel. dy lowers the text into the outer bevel's spacing: with bottom 150, height 16 and
    // spacing 4 it covers 136 to 152, while the rest ends at 134.
    if (p.Options & opName1) {
        l.HasName1 = true;
        l.Name1 = {r.Left, r.Bottom - t.Name1.height() + dy, r.Right, r.Bottom + dy};
        r.Bottom -= t.Name1.height();
    }
    if (inner) {
        l.HasInner = true;
        l.Inner = r;
        r = Inside(p.Inner, r);
    }
    l.TooSmall = Width(r) < 2 || r.Bottom - r.Top < 2;
    if (m.Type == Ab120Meter) {
        // Only the upper arc of the wider circle falls inside the meter.
        r.Left -= Width(r) / 20;
        r.Right += Width(r) / 20;
    }
    l.ScaleRect = r;
    const TScaleSettings::TRoundGeometry g = scale.RoundGeometry(r);
    l.Dial = g.Inner;
    l.Sl1 = g.Sl1;
    l.Pointer = l.Dial;
    // In these two kinds the needle area ends at the bottom of the meter rather than of the dial,
    // lowered by the inner bevel's spacing.
    if (m.Type == Ab180Meter || m.Type == Ab120Meter)
        l.Pointer.Bottom = r.Bottom + p.Inner.Spacing();
    l.Ring = l.Dial;
    // A positive sector offset moves the ring inwards. A negative one moves it out towards the
    // scale, which is why PaintStatic then draws the scale a second time.
    AbMath::ShrinkRect(l.Ring, l.Sl1 + sectors.Offset());
    // The 270 degree meter places the unit low in the dial: width 252, TextW 24 and TextH 16 give
    // 228 / 1.18 - 16, about 177. The others place it a third of the dial's width below its top.
    const int y = m.Type == Ab270Meter ? Round((size.width() - scale.TextW) / 1.18 - scale.TextH)
                                       : Round(Width(l.Dial) / 3.0 - scale.TextH / 2.0) + l.Dial.Top;
    l.UnitPos = {l.Dial.Left + (Width(l.Dial) - t.Unit.width()) / 2, y};
    return l;
}

TRoundMeter::TLayout TRoundMeter::Layout() const
{
    // Has to come first, since ComputeLayout reads the text sizes that this call leaves in
    // ScaleSettings.
    MeasureScale();
    return ComputeLayout(size(), Parts(), MeasureTexts(), ScaleSettings, SectorSettings, Metrics());
}

TArrow TRoundMeter::Needle(const TLayout &l, int ppt) const
{
    TArrow a = MakeArrow(PointerSettings.Shape(), PointerSettings.Width(), PointerSettings.Length(), l.Pointer);
    // MakeArrow's points are shifted by the corner of the needle area to become control
    // coordinates. On the 270 degree meter at 500 permille the turns are 225 and 135 degrees,
    // together a full turn, so the needle ends as it was made.
    for (int i = 0; i < a.Count; ++i)
        a.Points[i] += QPoint(l.Pointer.Left, l.Pointer.Top);
    // Turned to the start first, then by the value: two roundings, as
    // the position-0 needle is kept between paints.
    return a.Turned(m_startAngle).Turned(m_rotAngle / 1000.0 * ppt);
}

std::array<QPoint, 3> TRoundMeter::Marker(const TLayout &l, int ppt, bool maximum) const
{
    const QPoint pivot = Needle(l, 0).Pivot();
    // With Sl1 at 10 the flat side is 6 wide and the tip lies 16 below the area's top. The maximum
    // marker extends to the right of the pivot line and the minimum marker to the left, so both
    // stay visible at the same value.
    const int a = Round(l.Sl1 * 0.6), b = a + l.Sl1, top = l.Pointer.Top + 1;
    std::array<QPoint, 3> t{QPoint(pivot.x(), l.Pointer.Top + b), QPoint(pivot.x(), top),
                            QPoint(maximum ? pivot.x() + a : pivot.x() - a, top)};
    for (QPoint &p : t)
        p = AbMath::RotatePoint(AbMath::RotatePoint(p, pivot, true, m_startAngle), pivot, true,
                                m_rotAngle / 1000.0 * ppt);
    return t;
}

std::vector<TRoundMeter::TRingSector> TRoundMeter::RingSectors(const TSectorSettings &sectors, int startAngle,
                                                               int rotAngle)
{
    std::vector<TRingSector> out;
    const double k = rotAngle / 1000.0;
    for (int i = 0; i < TSectorSettings::Count; ++i) {
        const TSectorSettings::TSector &s = sectors.Sector(i);
        // The width test uses the unclipped limits; sectors wholly outside 0..1000 are dropped as
        // well.
        if (s.To - s.From <= 4 || s.To <= 0 || s.From >= 1000)
            continue;
        const int to = std::min(1000, s.To);
        // On the 270 degree meter k is 0.27. A sector from 800 to 1200 is cut at 1000 and gives
        // start 225 + 216 = 441 and sweep 54; the start is not brought back below 360. One from
        // -100 to 200 begins at the start angle with sweep 54.
        if (s.From < 0)
            out.push_back({startAngle, Round(k * to), s.Color});
        else
            out.push_back({startAngle + Round(k * s.From), Round(k * (to - s.From)), s.Color});
    }
    return out;
}

void TRoundMeter::CalcLayout()
{
    if (!m_calcLayout)
        return;
    // Cleared before resize, because resizeEvent raises it again. The next paint then checks once
    // more, finds the size equal to the minimum and stops.
    m_calcLayout = false;
    const TLayout l = Layout();
    if (m_autoSize && l.MinSize != size())
        resize(l.MinSize);
}

void TRoundMeter::resizeEvent(QResizeEvent *event)
{
    TAnalogGControl::resizeEvent(event);
    m_calcLayout = true;
}

void TRoundMeter::PaintRing(QPainter &painter, const TLayout &l) const
{
    const TRectEdges &q = l.Ring;
    // The ring is a tenth of its diameter wide plus the set offset: a diameter of 180 with offset
    // 0 gives 18 pixels.
    const int w = SectorSettings.WidthOffset() + Width(q) / 10;
    const int bw = BevelOuter.Width();
    QPainterPath ring;
    ring.addEllipse(QRectF(q.Left, q.Top, q.Right - q.Left, q.Bottom - q.Top));
    QPainterPath hole;
    hole.addEllipse(QRectF(q.Left + w, q.Top + w, q.Right - q.Left - 2 * w, q.Bottom - q.Top - 2 * w));
    QPainterPath clip;
    clip.addRect(QRectF(bw, bw, width() - 2 * bw, height() - 2 * bw));
    painter.save();
    // DrawPie fills whole slices, and this clip leaves only the band between the two ellipses. The
    // rectangle also keeps the ring off the outer bevel's edge.
    painter.setClipPath(ring.subtracted(hole).intersected(clip));
    TAbCanvas c(painter);
    for (const TRingSector &s : RingSectors(SectorSettings, m_startAngle, m_rotAngle)) {
        c.BrushColor = s.Color;
        c.PenColor = s.Color;
        c.BrushClear = false;
        AbProc::DrawPie(c, q, s.Start, s.Sweep);
    }
    painter.restore();
}

// Draws what does not depend on the measured value, so that Paint can keep it in the cache.
// Something that follows the value belongs in PaintPointer, or it would freeze at its first state.
void TRoundMeter::PaintStatic(QPainter &painter, const TLayout &l)
{
    TAbCanvas c(painter);
    TRectEdges r;
    if (l.PaintOuter) {
        r = l.Outer;
        BevelOuter.PaintFilledBevel(c, r);
    } else if (!IsTransparent()) {
        c.BrushColor = ZentColors::clBtnFace;
        c.FillRect({0, 0, width(), height()});
    }
    if (l.HasName1) {
        const QRect box(l.Name1.Left, l.Name1.Top, Width(l.Name1), l.Name1.Bottom - l.Name1.Top);
        painter.setFont(Font.Font());
        painter.setPen(TAbCanvas::ToQColor(Font.Color()));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetrics(Font.Font()).elidedText(SignalSettings.Name1(), Qt::ElideRight, box.width()));
    }
    if (l.HasInner) {
        r = l.Inner;
        BevelInner.PaintFilledBevel(c, r);
    }
    // A meter too small for a dial still shows its background, caption and inner bevel.
    if (l.TooSmall)
        return;
    r = l.ScaleRect;
    ScaleSettings.RoundScala(c, r, m_startAngle, m_rotAngle);
    if (Has(opSector))
        PaintRing(painter, l);
    if (ScaleSettings.DrawLine() && ScaleSettings.Color() != ZentColors::clNone) {
        c.PenColor = ScaleSettings.Color();
        c.PenWidth = ScaleSettings.PenW1;
        c.BrushClear = true;
        const TRectEdges box{ScaleSettings.LinePos[0].x(), ScaleSettings.LinePos[0].y(), ScaleSettings.LinePos[1].x(),
                             ScaleSettings.LinePos[1].y()};
        // The sweep is negative because Qt counts angles counterclockwise while the meter turns
        // clockwise.
        if (m_type == Ab360Meter)
            c.Ellipse(box);
        else
            c.Arc(box, AbProc::ToQtDegrees(m_startAngle), -m_rotAngle);
        c.BrushClear = false;
    }
    if (SectorSettings.Offset() < 0) { // the scale over the sectors
        r = l.ScaleRect;
        ScaleSettings.RoundScala(c, r, m_startAngle, m_rotAngle);
    }
    if (Has(opUnit)) {
        c.SetFont(FontUnit.Font());
        c.FontColor = FontUnit.Color();
        c.TextOut(l.UnitPos.x(), l.UnitPos.y(), SignalSettings.ValueUnit());
    }
}

void TRoundMeter::PaintPointer(TAbCanvas &c, const TLayout &l) const
{
    if (l.TooSmall || Width(l.Pointer) < 2)
        return;
    c.PenWidth = 1;
    c.BrushClear = false;
    c.PenColor = 0;
    auto marker = [&](int ppt, bool maximum, TColor own) {
        TColor colour = own;
        // The colour is set back to the marker's own when no sector matches, so whatever the
        // lookup left in it has no effect.
        if (!MinMax.UseSectorCol() || !SectorSettings.CheckSectorColor(ppt, colour))
            colour = own;
        c.BrushColor = colour;
        const auto t = Marker(l, ppt, maximum);
        c.Polygon(t.data(), 3);
    };
    if (MinMax.MinVisible())
        marker(Mapping().MinPPT(), false, MinMax.MinColor());
    if (MinMax.MaxVisible())
        marker(Mapping().MaxPPT(), true, MinMax.MaxColor());
    const TArrow a = Needle(l, Mapping().PPT());
    // Disabled wins over flashing. In design mode the needle keeps its normal colours even during
    // an alarm.
    if (!isEnabled()) {
        c.PenColor = 0;
        c.BrushColor = ZentColors::clBtnShadow;
    } else if (!m_flashing || Designing()) {
        c.PenColor = PointerSettings.ColorPen();
        c.BrushColor = PointerSettings.ColorBrush();
    } else {
        c.BrushColor = m_flashColor;
        c.PenColor = a.FlashOutline ? m_flashColor : PointerSettings.ColorPen();
    }
    // Point 0 is turned along with the others but is not a corner of the outline.
    c.Polygon(a.Points.data() + 1, a.Count - 1);
    const QPoint p = a.Pivot();
    // A radius of 0 means the shape has no such cap. The second cap is drawn over the first.
    for (auto [radius, pen, brush] : {std::tuple{a.Cap1, PointerSettings.ColorCP1Pen(), PointerSettings.ColorCP1Brush()},
                                      std::tuple{a.Cap2, PointerSettings.ColorCP2Pen(), PointerSettings.ColorCP2Brush()}})
        if (radius != 0) {
            c.PenColor = pen;
            c.BrushColor = brush;
            c.Ellipse({p.x() - radius, p.y() - radius, p.x() + radius, p.y() + radius});
        }
}

void TRoundMeter::Paint(QPainter &painter)
{
    // Runs before the key is built because it may resize the meter, and the size is part of the
    // key.
    CalcLayout();
    // Doubling the counter leaves the lowest bit for the kind of scale: generation 7 gives 14 for
    // linear and 15 for logarithmic, which no other generation can produce.
    const TPaintCache::TKey key{size(), SettingsGeneration() * 2 + LogScale(), isEnabled(), Designing(),
                                palette().cacheKey()};
    const TLayout &l = m_layout.Get(key, [this] { return Layout(); });
    m_tooSmall = l.TooSmall;
    m_cache.Draw(painter, key, !IsTransparent(), [&](QPainter &q) { PaintStatic(q, l); });
    TAbCanvas c(painter);
    PaintPointer(c, l);
}

void TRoundMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

void TRoundMeter::SetBlinkTimer(TBlinkTimer *timer)
{
    // The registration is withdrawn from the old timer before the pointer is replaced. With
    // m_flashing reset, UpdateFlashing then registers with the new timer if the alarm still holds;
    // given null, it falls back to the shared instance.
    if (m_timer && m_flashing)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    m_flashing = false;
    m_timer = timer;
    UpdateFlashing();
}

void TRoundMeter::UpdateFlashing()
{
    const TAnalogMapping &m = Mapping();
    // Each option enables its own alarm, so an overflow does not flash the needle when only the
    // limit option is set.
    const bool on = (Has(opOverflow) && (m.LowerOverflow() || m.UpperOverflow())) ||
                    (Has(opLimit) && (m.LowerLimit() || m.UpperLimit()));
    if (on) {
        if (!m_timer)
            m_timer = &TBlinkTimer::Instance();
        m_timer->RegisterFlash(static_cast<IFlashTarget *>(this), BlinkRate);
    } else if (m_timer && m_flashing) {
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    }
    m_flashing = on;
}

// The arguments here and in LimitStateChanged are not needed, as UpdateFlashing reads the current
// state from the mapping.
void TRoundMeter::OverflowChanged(int)
{
    UpdateFlashing();
}

void TRoundMeter::LimitStateChanged(bool, bool)
{
    UpdateFlashing();
}

void TRoundMeter::Flash(std::int64_t, std::int64_t value)
{
    if (!isEnabled() || !isVisible() || m_tooSmall)
        return;
    // The flash colour is not part of the paint key, so each blink redraws markers and needle over
    // the kept static picture.
    m_flashColor = value != 0 ? cAlarm1 : cAlarm0;
    Invalidate();
}
