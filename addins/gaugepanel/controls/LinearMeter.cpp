/*
 * Runs, measures and paints the linear meters. Changed options and hooked settings raise
 * m_generation and set m_calcLayout; the next Paint first settles the size, then builds one key
 * for both the cached layout and the cached static picture. The value text and the pointer are
 * drawn on top at every paint, because the key does not contain the measured value. Overflow and
 * limit notifications end in UpdateFlashing, which joins or leaves the blink timer, and Flash then
 * sets the pointer colour.
 */
#include "addins/gaugepanel/controls/LinearMeter.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "common/controls/ZentColors.h"

#include "addins/gaugepanel/controls/NumberText.h"

#include <QFontMetrics>
#include <QPainter>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {
constexpr int BlinkRate = 4;
// The constructors pass the same numbers to SetOptions in decimal (0x73F is 1855, 0x71F is 1823),
// so a new meter starts with its whole mask switched on.
constexpr int VerticalMask = 0x73F, HorizontalMask = 0x71F;

QSize TextSize(const TGaugeFont &font, const QString &text) { return TNumberText::Measure(font.Font(), text); }
} // namespace

TLinearMeter::TLinearMeter(bool vertical, int optionMask, QWidget *parent)
    : TAnalogGControl(parent), m_vertical(vertical), m_optionMask(optionMask)
{
}

TLinearMeter::~TLinearMeter()
{
    // The timer holds a plain pointer to this meter while m_flashing is true, so it must be taken
    // back before the object goes.
    if (m_timer && m_flashing)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
}

TVerticalMeter::TVerticalMeter(QWidget *parent) : TLinearMeter(true, VerticalMask, parent)
{
    resize(98, 273);
    BevelValue.SetStyle(TControlBevel::bsLowered);
    BevelValue.SetColor(0x000000);
    BevelValue.SetSpacing(0);
    // BevelValue and FontValue are built after the base class, so their addresses can only be
    // handed over here. They are also destroyed before it, so the base destructor must not use
    // these pointers.
    m_valueBevel = &BevelValue;
    m_valueFont = &FontValue;
    SetOptions(TControlOptions(1855));
}

THorizontalMeter::THorizontalMeter(QWidget *parent) : TLinearMeter(false, HorizontalMask, parent)
{
    resize(263, 118);
    SignalSettings.HasDecimalPlaces = false;
    SetOptions(TControlOptions(1823));
}

void TLinearMeter::SetAutoSize(bool on)
{
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    if (!m_state.Loading)
        Invalidate();
}

void TLinearMeter::SetOptions(TControlOptions options)
{
    // Masking comes before the comparison, so a forbidden option alone is no change: on a new
    // horizontal meter 0x73F is cut to 0x71F, equals m_options and returns.
    options &= TControlOptions(m_optionMask);
    if (options == m_options)
        return;
    m_options = options;
    m_calcLayout = true;
    ++m_generation;
    // The new options may have switched opOverflow or opLimit, which decide whether a present
    // violation flashes.
    UpdateFlashing();
    if (!m_state.Loading)
        Invalidate();
}

void TLinearMeter::SetCaption(const QString &caption)
{
    SignalSettings.SetName1(caption);
    m_calcLayout = true;
}

void TLinearMeter::Loaded()
{
    TAnalogGControl::Loaded();
    // ParamChange hears of changes in these objects only from here on. The value box joins the
    // list only where the meter has one.
    std::vector<TPanelPersistent *> hooked{&FontUnit, &BevelInner, &BevelOuter, &ScaleSettings};
    if (m_valueBevel)
        hooked.push_back(m_valueBevel), hooked.push_back(m_valueFont);
    for (TPanelPersistent *s : hooked)
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    // A transparent meter does not paint its outer bevel, but the option still makes the layout
    // keep the bevel's margin free.
    if (IsTransparent() && !Has(opBevelOuter))
        SetOptions(m_options | opBevelOuter);
}

void TLinearMeter::ParamChange(QObject *sender)
{
    TAnalogGControl::ParamChange(sender);
    m_calcLayout = true;
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

// One sum stands for all settings that shape the layout or the static picture, which works as long
// as the counters only go up. MinMax is left out because its markers are drawn live. Paint doubles
// the sum and adds the log flag: 7 gives 14 or 15, and 8 starts at 16, so the two never mix.
std::uint64_t TLinearMeter::SettingsGeneration() const
{
    std::uint64_t g = m_generation + FontUnit.Generation() + BevelInner.Generation() + BevelOuter.Generation() +
                      ScaleSettings.Generation() + Font.Generation() + SignalSettings.Generation() +
                      SectorSettings.Generation();
    if (m_valueBevel)
        g += m_valueBevel->Generation() + m_valueFont->Generation();
    return g;
}

BarLayout::TTexts TLinearMeter::MeasureTexts() const
{
    BarLayout::TTexts t{TextSize(Font, SignalSettings.Name1()), TextSize(Font, SignalSettings.Name2()), {0, 0},
                        TextSize(FontUnit, SignalSettings.ValueUnit())};
    if (m_valueFont) {
        // Measures ValueSizeStr and not the current value, so the box keeps its size while the
        // value changes. Switching value or unit off clears the width but keeps the height.
        t.Value = TextSize(*m_valueFont, SignalSettings.ValueSizeStr);
        if (!Has(opValue))
            t.Value.setWidth(0);
        if (!Has(opUnit))
            t.Unit.setWidth(0);
    }
    return t;
}

MeterLayout::TParts TLinearMeter::Parts() const
{
    return {BevelOuter, BevelInner, m_valueBevel, ScaleSettings, m_options, IsTransparent()};
}

void TLinearMeter::MeasureScale() const
{
    // The scale measures with its own font; any painter gives the metrics.
    TAbCanvas &c = TAbCanvas::Measuring();
    // The scale keeps its measurements in itself, hence the cast in a const method. The
    // MeterLayout functions read them, so this has to run before any of them.
    auto &scale = const_cast<TScaleSettings &>(ScaleSettings);
    scale.LogScale = LogScale();
    if (m_vertical)
        scale.CalcSize(c, SignalSettings.ValueFrom(), SignalSettings.ValueTo());
    else
        scale.CalcHSize(c, SignalSettings.ValueFrom(), SignalSettings.ValueTo());
}

MeterLayout::TLayout TLinearMeter::Layout() const
{
    MeasureScale();
    const BarLayout::TTexts t = MeasureTexts();
    return m_vertical ? MeterLayout::VMeter(size(), Parts(), t) : MeterLayout::HMeter(size(), Parts(), t);
}

void TLinearMeter::CalcLayout()
{
    if (!m_calcLayout)
        return;
    // Cleared before the resize below, whose resize event sets it again. The next pass then finds
    // the size equal to the minimum and stops.
    m_calcLayout = false;
    MeasureScale();
    const BarLayout::TTexts t = MeasureTexts();
    const QSize min = m_vertical ? MeterLayout::VMinSize(Parts(), t) : MeterLayout::HMinSize(Parts(), t);
    // Auto size works both ways: it shrinks a meter that is too large as well as enlarging a small
    // one.
    if (m_autoSize && min != size())
        resize(min);
}

void TLinearMeter::resizeEvent(QResizeEvent *event)
{
    TAnalogGControl::resizeEvent(event);
    m_calcLayout = true;
}

void TLinearMeter::showEvent(QShowEvent *event)
{
    TAnalogGControl::showEvent(event);
    CalcLayout();
}

void TLinearMeter::PaintStatic(QPainter &painter, const MeterLayout::TLayout &l)
{
    TAbCanvas c(painter);
    TRectEdges r;
    if (l.PaintOuter) {
        r = l.Outer;
        BevelOuter.PaintFilledBevel(c, r);
    } else if (!IsTransparent()) {
        // Without a painted outer bevel an opaque meter must fill its whole area itself.
        c.BrushColor = ZentColors::clBtnFace;
        c.FillRect({0, 0, width(), height()});
    }
    if (l.HasName1) {
        const QRect box(l.Name1.Left, l.Name1.Top, l.Name1.Right - l.Name1.Left, l.Name1.Bottom - l.Name1.Top);
        painter.setFont(Font.Font());
        painter.setPen(TAbCanvas::ToQColor(Font.Color()));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                         QFontMetrics(Font.Font()).elidedText(SignalSettings.Name1(), Qt::ElideRight, box.width()));
    }
    if (l.HasValue) {
        r = l.ValueBox;
        m_valueBevel->PaintFilledBevel(c, r);
    }
    if (l.HasUnit) {
        c.SetFont(FontUnit.Font());
        c.FontColor = FontUnit.Color();
        const QString unit = SignalSettings.ValueUnit();
        const QSize s = c.TextExtent(unit);
        const QPoint o = AbProc::AlignedOrigin(l.UnitPos.x(), l.UnitPos.y(), s.width(), s.height(), l.UnitAnchor);
        c.TextOut(o.x(), o.y(), unit);
    }
    if (l.HasInner) {
        r = l.Inner;
        BevelInner.PaintFilledBevel(c, r);
    }
    // A meter that is too small still shows its frame, caption and unit, but no sectors or scale.
    if (l.TooSmall)
        return;
    // Bands go first so that the scale is drawn over them.
    if (l.HasSectors)
        for (const MeterLayout::TBand &band : MeterLayout::SectorBands(l.Sectors, SectorSettings, m_vertical)) {
            c.BrushColor = band.Color;
            c.FillRect(band.Rect);
        }
    if (m_vertical)
        ScaleSettings.VerticalScala(c, l.Scale);
    else
        ScaleSettings.HorizScala(c, l.Scale);
}

void TLinearMeter::PaintPointer(TAbCanvas &c, const MeterLayout::TLayout &l) const
{
    if (l.TooSmall || l.Buffer.Right - l.Buffer.Left < 2)
        return;
    c.PenColor = isEnabled() ? ScaleSettings.PointerBorderColor() : TColor(0);
    c.PenWidth = 1;
    c.BrushClear = false;
    auto draw = [&](const MeterLayout::TTriangle &t) { c.Polygon(t.data(), 3); };
    // With UseSectorCol a marker takes the colour of the sector it stands in; own is restored if
    // the lookup fails, whatever that left in colour.
    auto marker = [&](int ppt, bool maximum, TColor own) {
        TColor colour = own;
        if (!MinMax.UseSectorCol() || !SectorSettings.CheckSectorColor(ppt, colour))
            colour = own;
        c.BrushColor = colour;
        draw(m_vertical ? MeterLayout::VMarker(l, ScaleSettings, ppt, maximum)
                        : MeterLayout::HMarker(l, ScaleSettings, ppt, maximum));
    };
    // Markers come before the pointer, which therefore covers them where they overlap.
    if (MinMax.MinVisible())
        marker(Mapping().MinPPT(), false, MinMax.MinColor());
    if (MinMax.MaxVisible())
        marker(Mapping().MaxPPT(), true, MinMax.MaxColor());
    // Disabled wins over flashing, and the designer shows the normal pointer colour even during a
    // violation.
    c.BrushColor = !isEnabled() ? ZentColors::clBtnShadow
                   : !m_flashing || Designing() ? ScaleSettings.PointerColor()
                                                : m_flashColor;
    const int ppt = Mapping().PPT();
    draw(m_vertical ? MeterLayout::VPointer(l, ScaleSettings, ppt) : MeterLayout::HPointer(l, ScaleSettings, ppt));
}

void TLinearMeter::Paint(QPainter &painter)
{
    // Must come before the key is built, since it may resize the widget and the size is part of
    // the key.
    CalcLayout();
    // The scale's labels follow the log flag too.
    const TPaintCache::TKey key{size(), SettingsGeneration() * 2 + LogScale(), isEnabled(), Designing(),
                                palette().cacheKey()};
    const MeterLayout::TLayout &l = m_layout.Get(key, [this] { return Layout(); });
    m_tooSmall = l.TooSmall;
    m_cache.Draw(painter, key, !IsTransparent(), [&](QPainter &q) { PaintStatic(q, l); });
    TAbCanvas c(painter);
    // HasValue is set only when the layout was given a value bevel, so m_valueBevel and
    // m_valueFont are not null here.
    if (l.HasValue) {
        c.SetFont(m_valueFont->Font());
        c.FontColor = isEnabled() ? m_valueFont->Color() : ZentColors::clBtnHighlight;
        c.BrushColor = m_valueBevel->Color();
        c.FillRect(l.ValueText);
        const QString text = Mapping().ValueStr();
        // Right aligned: with the right edge at 80, a text 30 wide starts at 50.
        c.TextOut(l.ValueText.Right - c.TextExtent(text).width(), l.ValueText.Top, text);
    }
    PaintPointer(c, l);
}

void TLinearMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

void TLinearMeter::SetBlinkTimer(TBlinkTimer *timer)
{
    // Leaves the old timer first; with m_flashing reset, UpdateFlashing registers again at the new
    // one if a violation still holds. A null timer falls back to the shared instance at that
    // point.
    if (m_timer && m_flashing)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    m_flashing = false;
    m_timer = timer;
    UpdateFlashing();
}

void TLinearMeter::UpdateFlashing()
{
    // A vertical meter found too small at its last paint keeps its flash state unchanged.
    if (m_vertical && m_tooSmall)
        return;
    const TAnalogMapping &m = Mapping();
    const bool on = (Has(opOverflow) && (m.LowerOverflow() || m.UpperOverflow())) ||
                    (Has(opLimit) && (m.LowerLimit() || m.UpperLimit()));
    if (on) {
        // The shared timer is fetched only when there is something to flash, so a meter without
        // violations needs none.
        if (!m_timer)
            m_timer = &TBlinkTimer::Instance();
        m_timer->RegisterFlash(static_cast<IFlashTarget *>(this), BlinkRate);
    } else if (m_timer && m_flashing) {
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    }
    m_flashing = on;
}

void TLinearMeter::OverflowChanged(int)
{
    UpdateFlashing();
}

void TLinearMeter::LimitStateChanged(bool, bool)
{
    UpdateFlashing();
}

void TLinearMeter::Flash(std::int64_t, std::int64_t value)
{
    if (m_tooSmall || !Has(opOverflow) || !isVisible())
        return;
    // PaintPointer ignores the flash colour in these two states, so a repaint would change
    // nothing.
    if (m_vertical && (!isEnabled() || Designing()))
        return;
    m_flashColor = value != 0 ? cAlarm1 : cAlarm0;
    Invalidate();
}
