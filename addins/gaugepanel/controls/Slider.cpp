/*
 * Turns mouse movement into a digital value and paints the slider in two layers. Paint asks the
 * cache for the static layer; PaintStatic fills it by taking bevel, value box and caption off one
 * rectangle, then laying scales and slot into the rest. The positions it finds go into m_layout,
 * which ButtonCentre, UpdateSlideRect and MouseSlide read, so they work from the last static
 * paint. A changed setting goes through ParamChange, which raises m_generation; that count is part
 * of the cache key and makes the static layer stale.
 */
#include "addins/gaugepanel/controls/Slider.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/ActorMath.h"
#include "common/controls/ZentColors.h"

#include <QFontMetrics>
#include <QPainter>

using namespace GaugeTypes;
using AbMath::TRectEdges;

namespace {
// Right and Bottom are exclusive edges here: a slot from 48 to 53 is 5 wide.
int Width(const TRectEdges &r) { return r.Right - r.Left; }
int Height(const TRectEdges &r) { return r.Bottom - r.Top; }
} // namespace

// The options argument serves twice, as the mask of permitted options and as the starting set, so
// a new slider begins with everything its mask allows switched on.
THVSlider::THVSlider(bool vertical, QSize size, int options, QWidget *parent)
    : TAnalogCControl(parent), m_vertical(vertical), m_optionMask(options), m_options(TControlOptions(options))
{
    resize(size);
    ScaleSettings.SetDrawLine(false);
    ScaleSettings.SetSubSteps(5);
    ScaleSettings.Font.SetSize(8);
    SetSignalFeedback(true);
}

void THVSlider::SetButtonSize(int size)
{
    if (size == m_buttonSize)
        return;
    // The upper limit is the width at the time of the call. A slider that is narrowed later is
    // covered by the second clamp in PaintStatic.
    m_buttonSize = ActorMath::ClampButtonSize(size, LowerButtonSize(), width());
    ParamChange(this);
}

void THVSlider::SetColorTrench(TColor c)
{
    if (c != m_colorTrench)
        m_colorTrench = c, ParamChange(this);
}

void THVSlider::SetOptions(TControlOptions options)
{
    // Masking comes before the comparison, so a request that differs only in options this slider
    // does not have causes no repaint.
    options &= TControlOptions(m_optionMask);
    if (options != m_options)
        m_options = options, ParamChange(this);
}

void THVSlider::Loaded()
{
    // Files before format 3 kept the signal's name in the second name.
    if (LoadingOldFormat.load() && !SignalSettings.Name2().isEmpty())
        SetSignalName(SignalSettings.Name2());
    TAnalogCControl::Loaded();
    // From here on a change inside the font, bevel or scale reaches ParamChange and asks for a
    // repaint.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&Font, &BevelOuter, &ScaleSettings})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

void THVSlider::ParamChange(QObject *sender)
{
    // Raised while loading too, so a picture cached before the load no longer matches the key
    // afterwards.
    ++m_generation;
    TAnalogCControl::ParamChange(sender);
    if (!m_state.Loading)
        update();
}

// Changes the digit in place. Snapping uses the same steps and sub-steps as the painted scale, so
// the button stops at its marks; with snapping off the digit passes through as it is.
void THVSlider::AdjustDigit(int &digit)
{
    if (m_snapToScale)
        digit = ActorMath::SnapSlider(digit, SignalSettings.DigitalFrom(), SignalSettings.DigitalTo(),
                                      ScaleSettings.Steps(), ScaleSettings.SubSteps());
}

void THVSlider::MouseSlide(Qt::KeyboardModifiers modifiers, int x, int y, QPoint &old)
{
    TAnalogCControl::MouseSlide(modifiers, x, y, old);
    // With TooSmall set, PaintStatic returned before placing the slot, so Slot may still hold the
    // edges of an earlier, larger size.
    if (m_layout.TooSmall)
        return;
    const TRectEdges &s = m_layout.Slot;
    const int digit = m_vertical
                          ? ActorMath::VSliderDigit(y, s.Top, s.Bottom, SignalSettings.TotalDigit, SignalSettings.DigitalFrom())
                          : ActorMath::HSliderDigit(x, s.Left, s.Right, SignalSettings.TotalDigit, SignalSettings.DigitalFrom());
    // With tracking on, the drag changes the real digit at once. Otherwise it moves only the
    // temporary digit, which ShownDigit and the value text use while the mouse is down.
    if (TrackValue())
        SetDigit(digit);
    else
        SetTempDigit(digit);
    // Must follow the new digit, because without mouse jump the slide area travels with the
    // button.
    UpdateSlideRect();
    Invalidate();
}

// The pixel position grows with the digit when horizontal and falls when vertical. Vertical
// example: Move height 212, BtnHeight 12, Slot height 198 and TotalDigit 100 put digit 50 above
// DigitalFrom at 212 - 6 - 1 - 99 = 106 below Move.Top.
QPoint THVSlider::ButtonCentre() const
{
    const TRectEdges &m = m_layout.Move, &s = m_layout.Slot;
    // An empty digital range would otherwise divide by zero below.
    const int total = std::max(SignalSettings.TotalDigit, 1);
    const double along = double(ShownDigit() - SignalSettings.DigitalFrom());
    if (m_vertical)
        return {m.Left + Width(m) / 2,
                m.Top + AbMath::Round(Height(m) - m_layout.BtnHeight / 2 - 1 - double(Height(s)) / total * along)};
    return {m.Left + AbMath::Round(double(Width(s)) / total * along + m_layout.BtnWidth / 2), m.Top + Height(m) / 2};
}

void THVSlider::UpdateSlideRect()
{
    const TRectEdges &m = m_layout.Move;
    QRect slide(m.Left, m.Top, Width(m), Height(m));
    // Without mouse jump the slide area shrinks from the whole travel area to a band round the
    // button centre. A button size of 30 gives a grip of 6, so the band is 12 pixels long in the
    // direction of travel.
    if (!m_enableMouseJump) {
        const QPoint c = ButtonCentre();
        const int grip = AbMath::Round(0.2 * m_buttonSize);
        if (m_vertical)
            slide = QRect(m.Left, c.y() - grip, Width(m), 2 * grip);
        else
            slide = QRect(c.x() - grip + 1, m.Top, AbMath::Round(0.4 * m_buttonSize), Height(m));
    }
    SlideRect = slide;
}

void THVSlider::PaintCaption(QPainter &painter, TRectEdges &r)
{
    if (Has(opName1)) {
        const QFontMetrics fm(Font.Font());
        const QRect band(r.Left, r.Bottom - fm.height(), Width(r), fm.height());
        painter.setFont(Font.Font());
        painter.setPen(TAbCanvas::ToQColor(Font.Color()));
        painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine,
                         fm.elidedText(SignalSettings.Name1(), Qt::ElideRight, band.width()));
        // The caption band is cut off the bottom, so the scales laid out afterwards end above it.
        r.Bottom = band.top();
    }
    if (Has(opName1) || Has(opName2))
        r.Bottom -= BevelOuter.Spacing();
}

void THVSlider::PrepareScale(TScaleSettings &scale, TAbCanvas &c)
{
    // Starts afresh from the stored settings at each static paint, so the text sizes zeroed below
    // never reach them and the labels return when opScaleText is set again.
    scale.Assign(ScaleSettings);
    if (m_vertical)
        scale.CalcSize(c, SignalSettings.ValueFrom(), SignalSettings.ValueTo());
    else
        scale.CalcHSize(c, SignalSettings.ValueFrom(), SignalSettings.ValueTo());
    scale.PenW1 = 2;
    if (!Has(opScaleText)) {
        scale.Spacing = 0;
        scale.TextW = 0;
        scale.TextH = 0;
        scale.Text.clear();
    }
}

// The slot is taken by value because Frame3D moves its edges inwards. What is stored is therefore
// the inside of the frame, the length along which the mouse position and the button are measured.
void THVSlider::PaintSlot(TAbCanvas &c, TRectEdges slot)
{
    AbProc::Frame3D(c, slot, ZentColors::clBtnShadow, ZentColors::clBtnHighlight);
    const TColor trench = isEnabled() ? m_colorTrench : ZentColors::clBtnShadow;
    c.BrushColor = trench;
    c.PenColor = trench;
    c.Rectangle(slot);
    m_layout.Slot = slot;
}

void THVSlider::LayOutVertical(TAbCanvas &c, TRectEdges r, TScaleSettings &scale)
{
    int q = scale.TextH / 3;
    m_layout.BtnHeight = AbMath::Round(0.4 * m_buttonSize);
    m_layout.BtnWidth = m_buttonSize;
    const int a = m_layout.BtnHeight / 2;
    // The margin at both ends is the larger of a third of the label height and half the button, so
    // the button can stand at either end of the slot without leaving r. TextH 12 and button size
    // 30 give max(4, 6) = 6.
    q = std::max(q, a);
    r.Top += q;
    r.Bottom -= q;
    TRectEdges &m = m_layout.Move;
    m.Top = r.Top - a;
    m.Bottom = r.Bottom + m_layout.BtnHeight / 2;
    m.Left = r.Left + Width(r) / 2 - m_buttonSize / 2;
    m.Right = m.Left + m_buttonSize + 1;
    // Two scales and 4 pixels are set aside and the rest is halved to centre the group. With
    // r.Left 0, width 101 and TotalWidth 30, f is 18 and the slot runs from 48 to 53; the left
    // scale ends at 43 and the right one starts at 57.
    const int f = (Width(r) - 2 * scale.TotalWidth - 4) / 2, slotLeft = r.Left + f + scale.TotalWidth;
    scale.SetPosLeftTop(true);
    scale.VerticalScala(c, {r.Left, r.Top + 1, slotLeft - 5, r.Bottom - 1});
    scale.SetPosLeftTop(false);
    scale.VerticalScala(c, {slotLeft + 9, r.Top + 1, r.Right, r.Bottom - 1});
    PaintSlot(c, {slotLeft, r.Top, slotLeft + 5, r.Bottom});
}

void THVSlider::LayOutHorizontal(TAbCanvas &c, TRectEdges r, TScaleSettings &scale)
{
    m_layout.BtnHeight = m_buttonSize;
    m_layout.BtnWidth = AbMath::Round(0.4 * m_buttonSize);
    // Keeps room for half a label or half a button beyond the ends, whichever is wider.
    const int a = std::max(scale.TextW / 2, m_layout.BtnWidth / 2);
    r.Left += a;
    r.Right -= a;
    const TRectEdges upper{r.Left, r.Top + scale.TextH / 3, r.Right, r.Bottom};
    scale.SetPosLeftTop(true);
    scale.HorizScala(c, upper);
    // e is the top of the slot, below the upper scale. With r.Top 0, TextH 12, Spacing 2 and sl1 8
    // it is 4 + 6 + 2 + 8 + 4 = 24; a button size of 30 then gives a Move area from 11 to 42,
    // centred on the slot.
    const int e = upper.Top + scale.TextH / 2 + scale.Spacing + scale.sl1 + 4;
    TRectEdges &m = m_layout.Move;
    m.Top = e - m_layout.BtnHeight / 2 + 2;
    m.Bottom = m.Top + m_layout.BtnHeight + 1;
    m.Left = r.Left - m_layout.BtnWidth / 2 - 1;
    m.Right = r.Right + 1 + m_layout.BtnWidth / 2;
    scale.SetPosLeftTop(false);
    scale.HorizScala(c, {r.Left, e + 9, r.Right, r.Bottom});
    PaintSlot(c, {r.Left - 1, e, r.Right + 1, e + 5});
}

void THVSlider::PaintStatic(QPainter &painter)
{
    TAbCanvas c(painter);
    TRectEdges r{0, 0, width(), height()};
    if (Has(opBevelOuter)) {
        BevelOuter.PaintFilledBevel(c, r);
    } else {
        c.BrushColor = BevelOuter.Color();
        c.FillRect({-1, -1, width() + 1, height() + 1});
    }
    PrepareScale(m_side, c);
    // The value box takes its space from the top of r and the caption from the bottom. Both must
    // run before the size test, which judges what is left for scales and slot.
    PaintValueBox(c, r);
    PaintCaption(painter, r);
    m_layout.TooSmall = Width(r) < 2 || Height(r) < 2;
    if (m_layout.TooSmall)
        return;
    // A width smaller than the stored size (a file read before the resize) still bounds the button.
    m_buttonSize = ActorMath::ClampButtonSize(m_buttonSize, 18, width());
    if (m_vertical)
        LayOutVertical(c, r, m_side);
    else
        LayOutHorizontal(c, r, m_side);
}

// Adds the change counters into one number for the cache key. This relies on counters that only
// rise: one that fell could cancel another's change.
std::uint64_t THVSlider::SettingsGeneration() const
{
    std::uint64_t g = m_generation;
    for (const TPanelPersistent *s : std::initializer_list<const TPanelPersistent *>{
             &Font, &BevelOuter, &ScaleSettings, &ScaleSettings.Font, &SignalSettings})
        g += s->Generation();
    return g;
}

void THVSlider::Paint(QPainter &painter)
{
    // The digit and the focus are left out on purpose: they affect only what is drawn over the
    // static layer, so a drag does not repaint the scales. The enabled state is in because the
    // trench colour depends on it.
    const TPaintCache::TKey key{size(), SettingsGeneration(), isEnabled(), m_state.Designing, palette().cacheKey()};
    m_cache.Draw(painter, key, true, [&](QPainter &q) { PaintStatic(q); });
    TAbCanvas c(painter);
    // Drawn before the TooSmall test, so the value still shows when no room is left for the
    // scales.
    PaintValueText(painter, c);
    if (m_layout.TooSmall)
        return;
    UpdateSlideRect();
    const TColor face = !isEnabled() ? ZentColors::clBtnShadow : hasFocus() ? ColorFocus() : ColorNonFocus();
    AbProc::DrawRectKnob(c, ButtonCentre(), m_buttonSize, m_vertical, face);
}

void THVSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

TVerticalSlider::TVerticalSlider(QWidget *parent) : THVSlider(true, {105, 289}, OptionMask, parent)
{
    BevelValue.SetStyle(TControlBevel::bsLowered);
    BevelValue.SetColor(ZentColors::clBlack);
    BevelValue.SetSpacing(0);
}

void TVerticalSlider::Loaded()
{
    THVSlider::Loaded();
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&FontValue, &BevelValue})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

// Without these two counters a new value font or bevel would leave the old box in the static
// layer.
std::uint64_t TVerticalSlider::SettingsGeneration() const
{
    return THVSlider::SettingsGeneration() + BevelValue.Generation() + FontValue.Generation();
}

void TVerticalSlider::PaintValueBox(TAbCanvas &c, TRectEdges &r)
{
    m_layout.ValueBox = {};
    if (!Has(opValue))
        return;
    c.SetFont(FontValue.Font());
    // The box is sized by ValueSizeStr and not by the current value, so it keeps its place while
    // the value changes.
    const QSize value = c.TextExtent(SignalSettings.ValueSizeStr), unit = c.TextExtent(SignalSettings.ValueUnit());
    const int tw = BevelValue.TotalWidth(), h = 2 * tw + value.height(), pad = value.height() / 3;
    const int u = Has(opUnit) ? unit.width() : 0;
    TRectEdges box;
    // Value and unit are centred together. With r.Left 0, width 101, value 40 by 15, unit 16 and
    // bevel 2, pad is 5, the box runs from 22 - 7 = 15 to 69 and the unit starts at 76.
    box.Left = r.Left + (Width(r) - value.width() - u) / 2 - pad - tw;
    box.Right = box.Left + value.width() + 2 * tw + 2 * pad;
    box.Top = r.Top;
    box.Bottom = box.Top + h;
    BevelValue.PaintFilledBevel(c, box);
    if (Has(opUnit)) {
        c.BrushClear = true;
        c.FontColor = Font.Color();
        c.TextOut(box.Right + pad + tw, r.Top, SignalSettings.ValueUnit());
        c.BrushClear = false;
    }
    box.Left += pad;
    box.Right -= pad;
    m_layout.ValueBox = box;
    r.Top += h + BevelOuter.Spacing();
}

void TVerticalSlider::PaintValueText(QPainter &painter, TAbCanvas &c)
{
    if (!Has(opValue))
        return;
    const TRectEdges &box = m_layout.ValueBox;
    c.BrushColor = BevelValue.Color();
    c.FillRect(box);
    // A value still being dragged and not yet set is shown in yellow; the disabled colour goes
    // before it.
    const bool temp = ShowsTemp();
    const TColor colour = !isEnabled() ? ZentColors::clBtnHighlight : temp ? ZentColors::clYellow : FontValue.Color();
    m_valueText.Draw(painter, box.Right, box.Top, temp ? TempValueStr() : ValueStr(), FontValue.Font(), colour,
                     BevelValue.Color());
}

THorizontalSlider::THorizontalSlider(QWidget *parent) : THVSlider(false, {313, 105}, OptionMask, parent)
{
    SignalSettings.HasDecimalPlaces = false;
}
