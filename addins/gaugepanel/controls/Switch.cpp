/*
 * Implements a two-position switch that converts between its status and signal values, with a
 * toggle and a rocker as its two looks. Paint goes through a cache to PaintPicture, which draws
 * the bevel and calls the subclass's DrawSwitch with the inner area, the drawn position and the
 * orientation. Mouse presses are tested against the same position and orientation, so picture and
 * hit area agree. Changed settings raise m_generation, which together with the status forms the
 * cache key.
 */
#include "addins/gaugepanel/controls/Switch.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/ActorMath.h"
#include "addins/gaugepanel/controls/PanelHost.h"
#include "common/controls/ZentColors.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

using AbMath::TRectEdges;
using namespace ZentColors;

TSwitch::TSwitch(QSize size, QWidget *parent)
    : TBinGControl(parent), TActorSending(this), m_btnShadow(clBtnShadow), m_btnHighlight(clBtnHighlight), m_btnFace(clBtnFace)
{
    resize(size);
    BevelOuter.SetWidth(1);
    BevelOuter.SetSpacing(1);
    BevelOuter.SetStyle(TControlBevel::bsLowered);
    BevelOuter.SetColor(clBtnShadow);
    BevelOuter.SetBevelLine(TControlBevel::blInner);
    SetMode(mSwitch);
}

void TSwitch::SetBtnBevelWidth(int w)
{
    // A negative width is ignored and the old one kept. Zero is valid and means no frame rings.
    if (w >= 0)
        SetField(m_btnBevelWidth, w);
}

void TSwitch::SetOrientation(TBtnOrientation o)
{
    if (o == m_orientation)
        return;
    m_orientation = o;
    // Turning swaps the sides by length: 25 by 57 becomes 57 by 25 when set to horizontal. Setting
    // the same orientation again returned above and leaves the size alone.
    const int longSide = std::max(width(), height()), shortSide = std::min(width(), height());
    if (o == boVertical)
        resize(shortSide, longSide);
    else
        resize(longSide, shortSide);
    ParamChange(this);
}

void TSwitch::PutOrientation(int o)
{
    // Takes a plain number, so values outside the enumeration are dropped before the cast.
    if (o == boHorizontal || o == boVertical)
        SetOrientation(TBtnOrientation(o));
}

void TSwitch::SetSwapGraphic(bool on)
{
    SetField(m_swapGraphic, on);
}

double TSwitch::ValueToWrite() const
{
    // The undetermined status -1 counts as off here, so a definite value is always written.
    if (StatusInt() <= 0)
        return m_binarySignal ? 0 : m_offValue;
    return m_binarySignal ? 1 : m_onValue;
}

// Gives 1 for on, 0 for off and -1 for a value between the two levels. A binary signal has no
// level between: anything above 0 is on.
int TSwitch::StatusFor(double v) const
{
    if (m_binarySignal)
        return v > 0 ? 1 : 0;
    // With on 10 and off 2, a value of 10 gives 1, 2 gives 0 and 5 gives -1. With both levels
    // equal the on test comes first, so the level itself is on, anything below it off, and -1 does
    // not occur.
    if (m_onValue >= m_offValue)
        return v >= m_onValue ? 1 : v <= m_offValue ? 0 : -1;
    // The on level lies below the off level, so the comparisons turn round: with on 0 and off 10,
    // a value of 0 is on, 10 is off and 4 is undetermined.
    return v <= m_onValue ? 1 : v >= m_offValue ? 0 : -1;
}

void TSwitch::ActorChanged(TChanged what)
{
    TPanelHost *host = Host();
    // Changes that arrive while the host is updating the periodic sending or selecting a signal
    // are not passed on. Without a host nothing happens at all, not even SendingChanged.
    if (host && !host->UpdatingPeriodicSending() && !host->SelectingSignal()) {
        SendingChanged(what);
        host->ActorSendingChanged(this, int(what));
    }
}

void TSwitch::ActorRefresh()
{
    if (TPanelHost *host = Host())
        host->RefreshPropertyValues();
}

void TSwitch::Loaded()
{
    TBinGControl::Loaded();
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&BevelOuter, &Font})
        s->SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

void TSwitch::ParamChange(QObject *)
{
    // Counted during loading too, although the repaint is held back, so the first paint afterwards
    // does not take an outdated picture.
    ++m_generation;
    if (!m_state.Loading)
        update();
}

void TSwitch::StatusChanged()
{
    UpdateView();
    TBinGControl::StatusChanged();
}

void TSwitch::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // A press that would not move the switch from its drawn position is dropped here, so the base
    // class never sees it.
    if (ActorMath::SwitchPressToggles(Vertical(), DrawnUpperLeft(), p.x(), p.y(), width(), height()))
        TBinGControl::mousePressEvent(event);
}

void TSwitch::Paint(QPainter &painter)
{
    // A hidden switch is skipped only when it paints on itself; drawing it onto another device,
    // such as a pixmap, still works.
    if (!isVisible() && !Designing() && painter.device() == this)
        return;
    // Checked and the status word are folded into the key: the picture
    // follows nothing else between settings changes.
    const std::uint64_t g = m_generation + BevelOuter.Generation() + Font.Generation() +
                            (std::uint64_t(unsigned(StatusInt())) << 32) + (Checked() ? 1ull << 31 : 0);
    const TPaintCache::TKey key{size(), g, isEnabled(), Designing(), palette().cacheKey()};
    m_cache.Draw(painter, key, false, [&](QPainter &q) { PaintPicture(q); });
}

void TSwitch::PaintPicture(QPainter &painter)
{
    TAbCanvas c(painter);
    c.SetFont(Font.Font());
    TRectEdges r{0, 0, width(), height()};
    BevelOuter.PaintFilledBevel(c, r);
    m_rSwitch = r;
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    painter.save();
    // Moves the origin to the inner corner of the bevel, so DrawSwitch works from 0,0 and the clip
    // keeps it off the bevel. The clip rectangle is in the moved coordinates and must be set after
    // the translation.
    painter.translate(r.Left, r.Top);
    painter.setClipRect(0, 0, r.Right - r.Left, r.Bottom - r.Top);
    DrawSwitch(c, {0, 0, r.Right - r.Left, r.Bottom - r.Top}, DrawnUpperLeft(), Vertical());
    painter.restore();
}

void TSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

// --- toggle switch ---

TToggleSwitch::TToggleSwitch(QWidget *parent) : TSwitch({25, 57}, parent), m_colorOn(clLime), m_colorOff(clRed) {}

// Only the on colour turns grey when the switch is disabled; the off colour stays.
TColor TToggleSwitch::TrackColor() const
{
    if (Checked())
        return isEnabled() ? m_colorOn : clBtnShadow;
    return m_colorOff;
}

void TToggleSwitch::DrawSwitch(TAbCanvas &c, const TRectEdges &r, bool p, bool vertical)
{
    const TColor track = TrackColor();
    c.BrushColor = track;
    c.PenColor = track;
    c.Rectangle(r);
    const int midY = r.Top + (r.Bottom - r.Top) / 2, midX = r.Left + (r.Right - r.Left) / 2;
    // The knob covers half of the track, the upper or left one when p is true. In a height of 53
    // the middle is 26, so it spans 0 to 26 or 26 to 53.
    TRectEdges k = r;
    if (vertical)
        (p ? k.Bottom : k.Top) = midY;
    else
        (p ? k.Right : k.Left) = midX;
    c.BrushColor = BtnColorFace();
    c.PenColor = clBlack;
    c.Rectangle(k);
    AbMath::ShrinkRect(k, 1);
    // Frame3D moves k inwards each time, so the rings nest and the grooves below start from what
    // is left.
    for (int i = 0; i < BtnBevelWidth(); ++i)
        AbProc::Frame3D(c, k, BtnColorHighlight(), BtnColorShadow());
    if (vertical) {
        // Grip grooves, one light and one dark line every 4 pixels. A knob left with 3 to 23 gets
        // them at 5, 9, 13 and 17.
        for (int y = k.Top + 2; y < k.Bottom - 2; y += 4) {
            c.PenColor = BtnColorHighlight();
            c.Line(k.Left + 1, y, k.Right - 2, y);
            c.PenColor = BtnColorShadow();
            c.Line(k.Left + 1, y + 1, k.Right - 2, y + 1);
        }
    } else {
        for (int x = k.Left + 2; x < k.Right - 2; x += 4) {
            c.PenColor = BtnColorShadow();
            c.Line(x, k.Top + 2, x, k.Bottom - 2);
            c.PenColor = BtnColorHighlight();
            c.Line(x + 1, k.Top + 2, x + 1, k.Bottom - 2);
        }
    }
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    // The text goes to the middle of the half the knob leaves free: with p true and a height of 53
    // that is 53 - 13 = 40.
    const QPoint at = vertical ? QPoint(r.Left + w / 2, p ? r.Bottom - h / 4 : r.Top + h / 4)
                               : QPoint(p ? r.Right - w / 4 : r.Left + w / 4, r.Top + h / 2);
    c.BrushClear = true;
    c.FontColor = Font.Color();
    AbProc::TextOutLines(c, at.x(), at.y(), 0, Checked() ? m_textOn : m_textOff, 4);
    c.BrushClear = false;
}

// --- rocker switch ---

TRockerSwitch::TRockerSwitch(QWidget *parent)
    : TSwitch({33, 81}, parent), m_faceHi(0xDDDDDD), m_faceSh(clBtnFace), m_ledOn(clLime), m_ledOff(clGreen)
{
}

// A disabled rocker shows its lamp as off even when it is checked.
TColor TRockerSwitch::LampColor() const
{
    return Checked() && isEnabled() ? m_ledOn : m_ledOff;
}

namespace {

using TFace = std::array<QPoint, 4>;
using TBevelPoly = std::array<QPoint, 7>;

struct TRockerShape
{
    // Lit is the frame along the top and left edges, Shadow the one along the bottom and right.
    // Their inner points follow the outlines of the two halves.
    TBevelPoly Lit, Shadow;
    // The corners run upper left, upper right, lower right, lower left in all four cases.
    // DrawSwitch places the lamp by these indexes, so the order must be kept.
    TFace First, Second; // upper (left) half, lower (right) half
    bool FirstTilted;
};

// The rocker's polygons by orientation and drawn position: the tilted half
// has its outer end inset by w2 more.
TRockerShape RockerShape(const TRectEdges &r, int w, int w2, bool vertical, bool p)
{
    // X2 and Y2 are the last pixels inside r, as polygon points are drawn inclusively. For r of 31
    // by 79 with w 2 and w2 3, X2 is 30, Y2 is 78, ww is 5 and the middle M is 39. With p false
    // the upper half then narrows from 2..28 at y 39 to 5..25 at y 5.
    const int L = r.Left, T = r.Top, X2 = r.Right - 1, Y2 = r.Bottom - 1, ww = w + w2;
    TRockerShape s;
    if (vertical) {
        const int M = T + (r.Bottom - T - 1) / 2;
        if (!p) {
            s.Lit = {{{L, T}, {X2, T}, {X2 - ww, T + ww}, {L + ww, T + ww}, {L + w, M}, {L + w, Y2 - w}, {L, Y2}}};
            s.Shadow = {{{X2 - ww, T + ww}, {X2, T}, {X2, Y2}, {L, Y2}, {L + w, Y2 - w}, {X2 - w, Y2 - w}, {X2 - w, M}}};
            s.Second = {{{L + w, M}, {X2 - w, M}, {X2 - w, Y2 - w}, {L + w, Y2 - w}}};
            s.First = {{{L + ww, T + ww}, {X2 - ww, T + ww}, {X2 - w, M}, {L + w, M}}};
        } else {
            s.Lit = {{{L, T}, {X2, T}, {X2 - w, T + w}, {L + w, T + w}, {L + w, M}, {L + ww, Y2 - ww}, {L, Y2}}};
            s.Shadow = {{{X2 - w, T + w}, {X2, T}, {X2, Y2}, {L, Y2}, {L + ww, Y2 - ww}, {X2 - ww, Y2 - ww}, {X2 - w, M}}};
            s.First = {{{L + w, T + w}, {X2 - w, T + w}, {X2 - w, M}, {L + w, M}}};
            s.Second = {{{L + w, M}, {X2 - w, M}, {X2 - ww, Y2 - ww}, {L + ww, Y2 - ww}}};
        }
    } else {
        const int M = L + (r.Right - L - 1) / 2;
        if (!p) {
            s.Lit = {{{L, T}, {X2, T}, {X2 - w, T + w}, {M, T + w}, {L + ww, T + ww}, {L + ww, Y2 - ww}, {L, Y2}}};
            s.Shadow = {{{X2 - w, T + w}, {X2, T}, {X2, Y2}, {L, Y2}, {L + ww, Y2 - ww}, {M, Y2 - w}, {X2 - w, Y2 - w}}};
            s.Second = {{{M, T + w}, {X2 - w, T + w}, {X2 - w, Y2 - w}, {M, Y2 - w}}};
            s.First = {{{L + ww, T + ww}, {M, T + w}, {M, Y2 - w}, {L + ww, Y2 - ww}}};
        } else {
            s.Lit = {{{L, T}, {X2, T}, {X2 - ww, T + ww}, {M, T + w}, {L + w, T + w}, {L + w, Y2 - w}, {L, Y2}}};
            s.Shadow = {{{X2 - ww, T + ww}, {X2, T}, {X2, Y2}, {L, Y2}, {L + w, Y2 - w}, {M, Y2 - w}, {X2 - ww, Y2 - ww}}};
            s.First = {{{L + w, T + w}, {M, T + w}, {M, Y2 - w}, {L + w, Y2 - w}}};
            s.Second = {{{M, T + w}, {X2 - ww, T + ww}, {X2 - ww, Y2 - ww}, {M, Y2 - w}}};
        }
    }
    s.FirstTilted = !p;
    return s;
}

template<std::size_t N> void FillPolygon(TAbCanvas &c, const std::array<QPoint, N> &points, TColor colour)
{
    // The outline takes the fill colour, so neighbouring polygons meet without a line between
    // them.
    c.BrushColor = colour;
    c.PenColor = colour;
    c.Polygon(points.data(), int(N));
}

int MinY(const TFace &f) { return std::min({f[0].y(), f[1].y(), f[2].y(), f[3].y()}); }
int MaxY(const TFace &f) { return std::max({f[0].y(), f[1].y(), f[2].y(), f[3].y()}); }
int MinX(const TFace &f) { return std::min({f[0].x(), f[1].x(), f[2].x(), f[3].x()}); }
int MaxX(const TFace &f) { return std::max({f[0].x(), f[1].x(), f[2].x(), f[3].x()}); }

} // namespace

void TRockerSwitch::DrawSwitch(TAbCanvas &c, const TRectEdges &r, bool p, bool vertical)
{
    const int w = BtnBevelWidth(), n = m_ledHeight;
    const TRockerShape s = RockerShape(r, w, m_bevel2Width, vertical, p);
    FillPolygon(c, s.Lit, BtnColorHighlight());
    FillPolygon(c, s.Shadow, BtnColorShadow());
    FillPolygon(c, s.FirstTilted ? s.Second : s.First, BtnColorFace());
    // The tilted half takes m_faceSh when it is the upper or left one and m_faceHi when it is the
    // lower or right one; the flat half keeps the plain face colour.
    FillPolygon(c, s.FirstTilted ? s.First : s.Second, s.FirstTilted ? m_faceSh : m_faceHi);
    const bool swapped = SwapGraphic();
    const TFace &f = swapped ? s.Second : s.First;
    // The lamp is a strip of thickness n at the outer end of the first half, or of the second when
    // swapped. With corners (5,5) and (25,5), w 2 and n 6 it is 7,7 to 23,13. Its coordinates
    // count from the inside of the outer bevel, as r does.
    if (vertical)
        m_lamp = swapped ? TRectEdges{f[3].x() + w, f[3].y() - w - n, f[2].x() - w + 1, f[3].y() - w + 1}
                         : TRectEdges{f[0].x() + w, f[0].y() + w, f[1].x() - w, f[0].y() + w + n};
    else
        m_lamp = swapped ? TRectEdges{f[1].x() - w - n, f[1].y() + w, f[2].x() - w + 1, f[2].y() - w + 1}
                         : TRectEdges{f[0].x() + w, f[0].y() + w, f[0].x() + w + n, f[3].y() - w};
    c.BrushColor = LampColor();
    c.FillRect(m_lamp);
    // Frame3D changes the rectangle it is given, so a copy keeps m_lamp at its full size.
    TRectEdges frame = m_lamp;
    AbProc::Frame3D(c, frame, BtnColorShadow(), BtnColorHighlight());
    const int L = r.Left, T = r.Top, X2 = r.Right - 1, Y2 = r.Bottom - 1;
    const int textH = c.TextExtent(QStringLiteral("X")).height();
    QPoint at;
    // The text stands near the outer end of the half without the lamp, so swapping the graphic
    // moves both. m_textX and m_textY then shift it from there.
    if (vertical)
        at = {L + (X2 - L) / 2, swapped ? MinY(s.First) + textH : MaxY(s.Second) - textH};
    else
        at = {swapped ? MinX(s.First) + (X2 - L) / 5 : MaxX(s.Second) - (X2 - L) / 5, T + (Y2 - T) / 2};
    c.BrushClear = true;
    c.FontColor = Font.Color();
    AbProc::TextOutLines(c, at.x() + m_textX, at.y() + m_textY, 0, m_text, 4);
    c.BrushClear = false;
}

int TSwitch::SignalCycleTime() const
{
    TPanelHost *host = TPanelHost::Find(const_cast<TSwitch *>(this));
    // A switch without a host has no cycle time to ask for and reports 0.
    return host ? host->ActorSignalCycleTime(this) : 0;
}
