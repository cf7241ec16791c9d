/*
 * Paints a numeric read-out: a bevelled value box with its unit and an optional name below. A
 * changed setting raises m_generation and sets m_calcLayout; the next Paint then fits the size if
 * auto-sizing is on, and takes the layout and the fixed parts from caches keyed by size and
 * settings. Only the value itself is drawn anew on each paint. MinSize and ComputeLayout share the
 * same measures and must be changed together.
 */
#include "addins/gaugepanel/controls/ValueIndicator.h"

#include "common/controls/ZentColors.h"

#include "addins/gaugepanel/controls/NumberText.h"

#include <QFontMetrics>
#include <QPainter>

using namespace GaugeTypes;
using AbMath::TRectEdges;
using BarLayout::Inside;

TValueIndicator::TValueIndicator(QWidget *parent) : TAnalogGControl(parent)
{
    resize(67, 48);
    BevelInner.SetStyle(TControlBevel::bsLowered);
    BevelInner.SetBevelLine(TControlBevel::blInner);
    BevelValue.SetStyle(TControlBevel::bsLowered);
    BevelValue.SetColor(0x000000);
    BevelValue.SetSpacing(0);
}

void TValueIndicator::SetAutoSize(bool on)
{
    m_autoSize = on;
    ParamsChanged();
}

void TValueIndicator::SetOptions(TControlOptions options)
{
    options &= TControlOptions(OptionMask);
    if (options == m_options)
        return;
    m_options = options;
    ParamsChanged();
}

void TValueIndicator::SetCaption(const QString &caption)
{
    SignalSettings.SetName1(caption);
    // Only marks the size as stale; CalcLayout does the fitting at the next paint or show.
    m_calcLayout = true;
}

void TValueIndicator::Loaded()
{
    TAnalogGControl::Loaded();
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&FontValue, &BevelInner, &BevelOuter, &BevelValue})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
    // A transparent control still needs the outer bevel option: ComputeLayout then reserves its
    // margin but leaves PaintOuter false, so the bevel takes room without being drawn.
    if (IsTransparent() && !m_options.testFlag(opBevelOuter))
        SetOptions(m_options | opBevelOuter);
}

void TValueIndicator::ParamChange(QObject *sender)
{
    TAnalogGControl::ParamChange(sender);
    m_calcLayout = true;
    ++m_generation;
    if (!m_state.Loading)
        Invalidate();
}

// Font and SignalSettings aren't hooked in Loaded above, so their own counters are added here. The
// sum serves as a change mark as long as each counter only grows.
std::uint64_t TValueIndicator::SettingsGeneration() const
{
    std::uint64_t g = m_generation;
    for (const TPanelPersistent *s : std::initializer_list<const TPanelPersistent *>{
             &FontValue, &BevelInner, &BevelOuter, &BevelValue, &Font, &SignalSettings})
        g += s->Generation();
    return g;
}

QSize TValueIndicator::MinSize(const BarLayout::TParts &p, const BarLayout::TTexts &t)
{
    const TControlOptions o = p.Options;
    const int outer = o & opBevelOuter ? 2 * p.Outer.TotalWidth() : 0;
    const int inner = o & opBevelInner ? 2 * p.Inner.TotalWidth() : 0, v = 2 * p.ValueBevel.TotalWidth();
    int w = outer, h = outer + inner + t.Value.height() + v;
    if (o & opName1)
        w = std::max(w, outer + t.Name1.width()), h += t.Name1.height();
    // The second name is never drawn but counts for the size.
    if (o & opName2)
        w = std::max(w, outer + t.Name2.width()), h += t.Name2.height();
    // The last value height is room for three gaps of a third each: one on either side of the
    // number inside its box and one before the unit. With bevel sums of 4, 4 and 2, a 40 by 15
    // value and a 10 wide unit, the width is 4 + 4 + 40 + 10 + 2 + 15 = 75.
    w = std::max(w, outer + inner + t.Value.width() + t.Unit.width() + v + t.Value.height());
    return {w, h};
}

// Cuts r down from the outside in: outer bevel, name at the bottom, inner bevel, then the value
// box. Each step works on what the one before left, so the order decides the picture.
TValueIndicator::TLayout TValueIndicator::ComputeLayout(QSize size, const BarLayout::TParts &p,
                                                        const BarLayout::TTexts &t)
{
    TLayout l;
    l.MinSize = MinSize(p, t);
    TRectEdges r{0, 0, size.width(), size.height()};
    int dy = 0;
    if (p.Options & opBevelOuter) {
        l.PaintOuter = !p.Transparent;
        l.Outer = r;
        r = Inside(p.Outer, r);
        // Half the bevel's spacing pushes the name down into the margin. r.Bottom shrinks by the
        // text height alone, so the parts above don't move with it.
        dy = p.Outer.Spacing() / 2;
    }
    if (p.Options & opName1) {
        l.HasName1 = true;
        l.Name1 = {r.Left, r.Bottom - t.Name1.height() + dy, r.Right, r.Bottom + dy};
        r.Bottom -= t.Name1.height();
    }
    if (p.Options & opBevelInner) {
        l.HasInner = true;
        l.Inner = r;
        r = Inside(p.Inner, r);
    }
    const int g = t.Value.height() / 3, tv = p.ValueBevel.TotalWidth();
    const int free = r.Right - r.Left - t.Value.width() - t.Unit.width();
    // Centres number and unit together, then steps back over the gap and bevel to find the box
    // edge. For r from 4 to 71, a 40 by 15 value, a 10 wide unit and tv = 1: g = 5, free = 17,
    // left = 4 + 8 - 5 - 1 = 6, and the box ends at 6 + 40 + 2 + 10 = 58.
    const int left = r.Left + free / 2 - g - tv;
    l.ValueBox = {left, r.Top, left + t.Value.width() + 2 * tv + 2 * g, r.Top + t.Value.height() + 2 * tv};
    TRectEdges b = Inside(p.ValueBevel, l.ValueBox);
    l.UnitPos = {b.Right + g, b.Top};
    b.Left += g, b.Right -= g;
    l.ValueText = b;
    return l;
}

// The value is measured by ValueSizeStr, not by the current reading, so the box doesn't change
// size as the reading does. A hidden unit counts with zero width.
BarLayout::TTexts TValueIndicator::MeasureTexts() const
{
    auto size = [](const TGaugeFont &font, const QString &text) { return TNumberText::Measure(font.Font(), text); };
    BarLayout::TTexts t{size(Font, SignalSettings.Name1()), size(Font, SignalSettings.Name2()),
                        size(FontValue, SignalSettings.ValueSizeStr), size(FontValue, SignalSettings.ValueUnit())};
    if (!ShowUnit())
        t.Unit.setWidth(0);
    return t;
}

BarLayout::TParts TValueIndicator::Parts() const
{
    // The bar parts of the layout types are not used here.
    static const TBarSettings noBar;
    return {BevelOuter, BevelInner, BevelValue, noBar, m_options, false, IsTransparent()};
}

TValueIndicator::TLayout TValueIndicator::Layout() const
{
    return ComputeLayout(size(), Parts(), MeasureTexts());
}

void TValueIndicator::CalcLayout()
{
    if (!m_calcLayout)
        return;
    // Cleared before resize(), whose resizeEvent may set it again. The next call then finds the
    // size already equal to the minimum and stops, so there is no endless resizing.
    m_calcLayout = false;
    const QSize min = MinSize(Parts(), MeasureTexts());
    if (m_autoSize && min != size())
        resize(min);
}

void TValueIndicator::resizeEvent(QResizeEvent *event)
{
    TAnalogGControl::resizeEvent(event);
    m_calcLayout = true;
}

void TValueIndicator::showEvent(QShowEvent *event)
{
    TAnalogGControl::showEvent(event);
    CalcLayout();
}

// The result is cached, so whatever is drawn here must depend only on the key built in Paint. The
// current value must stay out, or it would freeze until a setting changed.
void TValueIndicator::PaintStatic(QPainter &painter, const TLayout &l) const
{
    TAbCanvas c(painter);
    TRectEdges r;
    if (l.PaintOuter) {
        r = l.Outer;
        // Works on the copy in r because the layout is const and shared through the cache.
        BevelOuter.PaintFilledBevel(c, r);
    } else if (!IsTransparent()) {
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
    if (l.HasInner) {
        r = l.Inner;
        BevelInner.PaintFilledBevel(c, r);
    }
    r = l.ValueBox;
    BevelValue.PaintFilledBevel(c, r);
    if (ShowUnit()) {
        c.SetFont(FontValue.Font());
        c.FontColor = Font.Color();
        c.TextOut(l.UnitPos.x(), l.UnitPos.y(), SignalSettings.ValueUnit());
    }
}

void TValueIndicator::Paint(QPainter &painter)
{
    // Has to run before the key is built, since it may change size(), which is part of the key.
    CalcLayout();
    const TPaintCache::TKey key{size(), SettingsGeneration(), isEnabled(), Designing(), palette().cacheKey()};
    const TLayout &l = m_layout.Get(key, [this] { return Layout(); });
    m_cache.Draw(painter, key, !IsTransparent(), [&](QPainter &q) { PaintStatic(q, l); });
    TAbCanvas c(painter);
    c.BrushColor = BevelValue.Color();
    // Wipes the box's text area before the number goes on top, right-aligned so its last digit
    // stays in place: with the right edge at 52, a 24 wide text starts at 28.
    c.FillRect(l.ValueText);
    c.SetFont(FontValue.Font());
    c.FontColor = isEnabled() ? FontValue.Color() : ZentColors::clBtnHighlight;
    const QString text = Mapping().ValueStr();
    c.TextOut(l.ValueText.Right - c.TextExtent(text).width(), l.ValueText.Top, text);
}

void TValueIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
