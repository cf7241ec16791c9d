/*
 * Lays out, paints and blinks the vertical and horizontal bars, which share one class and differ
 * by a flag and their constructor defaults. A change of settings raises a generation count and a
 * layout flag; the next paint fits the size if AutoSize is on, takes the layout from a cache and
 * draws the static picture through another. Triangles, markers, bar and value text are drawn over
 * that picture at each paint. Overflow registers the bar with a blink timer, whose ticks swap the
 * triangle colours and ask for a repaint.
 */
#include "addins/gaugepanel/controls/HVBar.h"

#include "common/controls/ZentColors.h"

#include "addins/gaugepanel/controls/NumberText.h"

#include <QFontMetrics>
#include <QPainter>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {
constexpr int BlinkRate = 4;

QSize TextSize(const TGaugeFont &font, const QString &text) { return TNumberText::Measure(font.Font(), text); }
} // namespace

THVBar::THVBar(bool vertical, QWidget *parent)
    : TAnalogGControl(parent), m_vertical(vertical), m_lowColor(ZentColors::clBtnFace), m_highColor(ZentColors::clBtnFace)
{
    BevelValue.SetStyle(TControlBevel::bsLowered);
    BevelValue.SetColor(0x000000);
    BevelValue.SetSpacing(0);
    BarSettings.Bevel.SetSpacing(1);
    BarSettings.Bevel.SetColor(0x000000);
}

THVBar::~THVBar()
{
    // The timer is handed a plain pointer to this bar, so the registration has to end before the
    // object does.
    StopBlinking();
}

TVerticalBar::TVerticalBar(QWidget *parent) : THVBar(true, parent)
{
    resize(67, 165);
    setMinimumSize(15, 71);
    // These flags add up to 4 + 8 + 16 + 32 + 512 = 572, the number published as default:Options
    // for this class; change both together.
    SetOptions(opName1 | opName2 | opUnit | opValue | opOverflow);
    BarSettings.SetMinWidth(9);
    BarSettings.SetMinHeight(100);
}

THorizontalBar::THorizontalBar(QWidget *parent) : THVBar(false, parent)
{
    resize(115, 74);
    setMinimumSize(35, 15);
    SetOptions(opBevelInner | opBevelOuter | opName1 | opName2 | opUnit | opValue | opOverflow);
    BevelInner.SetStyle(TControlBevel::bsLowered);
    BevelInner.SetSpacing(0);
    BevelInner.SetBevelLine(TControlBevel::blInner);
    BarSettings.SetMinWidth(100);
    BarSettings.SetMinHeight(9);
}

void THVBar::SetAutoSize(bool on)
{
    m_autoSize = on;
    m_calcLayout = true;
    if (!m_state.Loading)
        Invalidate();
}

void THVBar::SetOptions(TControlOptions options)
{
    // The mask 0x23F keeps bits 0 to 5 and bit 9, so opScale (0x40) is dropped here. Masking comes
    // before the comparison, so a call that differs in dropped bits alone changes nothing.
    options &= TControlOptions(OptionMask);
    if (options == m_options)
        return;
    m_options = options;
    // Has to follow the assignment, because UpdateBlinking reads opOverflow from m_options.
    UpdateBlinking();
    m_calcLayout = true;
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

void THVBar::SetCaption(const QString &caption)
{
    SignalSettings.SetName1(caption);
    m_calcLayout = true;
}

void THVBar::Loaded()
{
    // The base loads first; then the handlers are attached, and the closing ParamChange(nullptr)
    // brings Ppt0, the layout flag and the generation up to date once for everything that was
    // read.
    TAnalogGControl::Loaded();
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&FontUnit, &FontValue, &BevelOuter,
                                                                         &BevelInner, &BevelValue, &BarSettings})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    // A transparent bar keeps the room of its outer bevel.
    if (IsTransparent() && !m_options.testFlag(opBevelOuter))
        SetOptions(m_options | opBevelOuter);
    ParamChange(nullptr);
}

void THVBar::ParamChange(QObject *sender)
{
    TAnalogGControl::ParamChange(sender);
    // The position of the value zero depends on the signal range, so it is worked out again after
    // any change of settings.
    BarSettings.Ppt0 = SignalSettings.GetPPT(0.0);
    m_calcLayout = true;
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

std::uint64_t THVBar::SettingsGeneration() const
{
    // Adds up all the counters, so a rise in any one of them gives a new cache key. This relies on
    // the counters never running backwards, as a fall in one could cancel a rise in another.
    std::uint64_t g = m_generation;
    for (const TPanelPersistent *s : std::initializer_list<const TPanelPersistent *>{
             &FontUnit, &FontValue, &BevelOuter, &BevelInner, &BevelValue, &BarSettings, &Font, &SignalSettings})
        g += s->Generation();
    return g;
}

BarLayout::TTexts THVBar::MeasureTexts() const
{
    BarLayout::TTexts t;
    t.Name1 = TextSize(Font, SignalSettings.Name1());
    t.Name2 = TextSize(Font, SignalSettings.Name2());
    // Measures ValueSizeStr and not the current value, so the layout does not move while the
    // signal changes.
    t.Value = TextSize(FontValue, SignalSettings.ValueSizeStr);
    t.Unit = TextSize(FontUnit, SignalSettings.ValueUnit()); // the font it is written in
    // Without the unit its width is zero, but its height still takes part in the layout.
    if (!m_options.testFlag(opUnit))
        t.Unit.setWidth(0);
    return t;
}

BarLayout::TParts THVBar::Parts() const
{
    return {BevelOuter, BevelInner, BevelValue, BarSettings, m_options, MinMax.MinVisible() || MinMax.MaxVisible(),
            IsTransparent()};
}

BarLayout::THVBarLayout THVBar::Layout() const
{
    const BarLayout::TTexts t = MeasureTexts();
    return m_vertical ? BarLayout::VBar(size(), Parts(), t) : BarLayout::HBar(size(), Parts(), t);
}

void THVBar::CalcLayout()
{
    if (!m_calcLayout)
        return;
    // Lowered before the resize, because resizeEvent raises it again. The next pass then compares
    // sizes once more and ends when the minimum size has been reached.
    m_calcLayout = false;
    BarSettings.ValueUnit = SignalSettings.ValueUnit();
    const BarLayout::TTexts t = MeasureTexts();
    const QSize min = m_vertical ? BarLayout::VBarMinSize(Parts(), t) : BarLayout::HBarMinSize(Parts(), t);
    if (m_autoSize && min != size())
        resize(min);
}

void THVBar::resizeEvent(QResizeEvent *event)
{
    TAnalogGControl::resizeEvent(event);
    m_calcLayout = true;
}

void THVBar::showEvent(QShowEvent *event)
{
    TAnalogGControl::showEvent(event);
    CalcLayout();
}

void THVBar::PaintStatic(QPainter &painter, const BarLayout::THVBarLayout &l) const
{
    // Draws what depends on settings and size but not on the signal value, since the result is
    // kept between paints. Rectangles are copied out of the layout before painting, so the cached
    // layout stays as it was.
    TAbCanvas c(painter);
    TRectEdges r;
    if (l.PaintOuter) {
        r = l.Outer;
        BevelOuter.PaintFilledBevel(c, r);
    } else if (!IsTransparent()) {
        c.BrushColor = ZentColors::clBtnFace;
        c.FillRect({0, 0, width(), height()});
    }
    c.SetFont(Font.Font());
    c.FontColor = Font.Color();
    if (l.HasName1) {
        const QRect box(l.Name1.Left, l.Name1.Top, l.Name1.Right - l.Name1.Left, l.Name1.Bottom - l.Name1.Top);
        const QString text = QFontMetrics(Font.Font()).elidedText(SignalSettings.Name1(), Qt::ElideRight, box.width());
        painter.setPen(TAbCanvas::ToQColor(Font.Color()));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    auto inner = [&] {
        if (l.HasInner) {
            TRectEdges ri = l.Inner;
            BevelInner.PaintFilledBevel(c, ri);
        }
    };
    auto valueBox = [&] {
        if (!l.HasValue)
            return;
        TRectEdges rv = l.ValueBox;
        BevelValue.PaintFilledBevel(c, rv);
        if (m_options.testFlag(opUnit)) {
            c.SetFont(FontUnit.Font());
            c.FontColor = FontUnit.Color();
            c.TextOut(l.UnitPos.x(), l.UnitPos.y(), SignalSettings.ValueUnit());
        }
    };
    // The horizontal bar's value box sits inside its inner bevel.
    if (m_vertical)
        valueBox(), inner();
    else
        inner(), valueBox();
    r = l.BarFrame;
    BarSettings.PaintFrame(c, r);
}

void THVBar::PaintMarkers(TAbCanvas &c, const BarLayout::THVBarLayout &l)
{
    c.PenColor = BarSettings.Bevel.PenColor();
    c.PenWidth = 1;
    c.BrushClear = false;
    auto marker = [&](int ppt, bool maximum, TColor own) {
        TColor colour = own;
        // CheckSectorColor gets the colour by reference, so the marker's own colour is put back
        // when no sector applies.
        if (!MinMax.UseSectorCol() || !SectorSettings.CheckSectorColor(ppt, colour))
            colour = own;
        c.BrushColor = colour;
        const auto t = m_vertical ? BarLayout::VMarker(l, ppt, maximum) : BarLayout::HMarker(l, ppt, maximum);
        c.Polygon(t.data(), int(t.size()));
    };
    if (MinMax.MinVisible())
        marker(Mapping().MinPPT(), false, MinMax.MinColor());
    if (MinMax.MaxVisible())
        marker(Mapping().MaxPPT(), true, MinMax.MaxColor());
}

void THVBar::Paint(QPainter &painter)
{
    CalcLayout();
    // Everything the static picture or layout depends on must show in this key, or an old picture
    // stays on screen. The current value is left out on purpose, as it is painted below.
    const TPaintCache::TKey key{size(), SettingsGeneration(), isEnabled(), Designing(), palette().cacheKey()};
    const BarLayout::THVBarLayout &l = m_layout.Get(key, [this] { return Layout(); });
    m_cache.Draw(painter, key, !IsTransparent(), [&](QPainter &q) { PaintStatic(q, l); });
    TAbCanvas c(painter);
    if (l.HasOverflow) {
        c.PenColor = ZentColors::clBtnShadow;
        c.PenWidth = 1;
        c.BrushClear = false;
        c.BrushColor = m_highColor;
        c.Polygon(l.High.data(), 4);
        c.BrushColor = m_lowColor;
        c.Polygon(l.Low.data(), 4);
    }
    PaintMarkers(c, l);
    const bool sector = Mapping().InSector(0) || Mapping().InSector(1) || Mapping().InSector(2);
    // The sector colour is taken when the option is set and the value lies in one of the three
    // sectors; otherwise the bar uses its own colour.
    BarSettings.SectorCol = BarSettings.Options().testFlag(opUseSectorCol) && sector ? Mapping().SectorColor()
                                                                                      : BarSettings.Color();
    BarSettings.Value = Mapping().ValueStr();
    BarSettings.BarRect = l.Bar;
    BarSettings.PaintBar(c, Mapping().PPT(), isEnabled());
    if (l.HasValue) {
        c.BrushColor = BevelValue.Color();
        c.FillRect(l.ValueText);
        c.SetFont(FontValue.Font());
        c.FontColor = isEnabled() ? FontValue.Color() : ZentColors::clBtnHighlight;
        const QString text = Mapping().ValueStr();
        // Aligns the text to the right edge: with Right at 60 and a text 22 wide it starts at 38.
        c.TextOut(l.ValueText.Right - c.TextExtent(text).width(), l.ValueText.Top, text);
    }
}

void THVBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

void THVBar::SetBlinkTimer(TBlinkTimer *timer)
{
    // Must come before the swap, so that the old timer and not the new one drops this bar.
    StopBlinking();
    m_timer = timer;
    UpdateBlinking();
}

void THVBar::UpdateBlinking()
{
    const bool overflow = Mapping().LowerOverflow() || Mapping().UpperOverflow();
    if (m_options.testFlag(opOverflow) && overflow) {
        // The shared timer is fetched on first need, so a timer given through SetBlinkTimer is
        // kept.
        if (!m_timer)
            m_timer = &TBlinkTimer::Instance();
        m_timer->RegisterFlash(static_cast<IFlashTarget *>(this), BlinkRate);
        m_blinking = true;
        return;
    }
    StopBlinking();
}

void THVBar::StopBlinking()
{
    // Unregisters just when a registration was made, so repeated calls do nothing. The triangle
    // colours are left to the caller.
    if (m_timer && m_blinking)
        m_timer->UnregisterFlash(static_cast<IFlashTarget *>(this));
    m_blinking = false;
}

void THVBar::OverflowChanged(int)
{
    if (!m_options.testFlag(opOverflow))
        return;
    UpdateBlinking();
    if (!m_blinking) {
        // Blinking may end on an alarm colour, so both triangles go back to the button face when
        // the value returns to its range.
        m_lowColor = m_highColor = ZentColors::clBtnFace;
        if (isVisible() || Designing())
            update();
    }
}

void THVBar::Flash(std::int64_t, std::int64_t value)
{
    if (!isVisible() || Designing() || !isEnabled())
        return;
    const TColor alarm = value != 0 ? cAlarm1 : cAlarm0;
    // Below the range the low end blinks, above it the high end.
    const bool low = Mapping().PPT() < 1000;
    m_lowColor = low ? alarm : TColor(ZentColors::clBtnFace);
    m_highColor = low ? TColor(ZentColors::clBtnFace) : alarm;
    update();
}
