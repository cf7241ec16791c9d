/*
 * Works out where the parts of the bar instruments go, in whole pixels and without painting. The
 * minimum size functions add up the space of the parts; VBar and HBar start from the full
 * rectangle and let Frame, ValueBox and InnerBevel cut their parts off it in turn, so the order of
 * these calls decides what lies inside what. The bar takes its place in what is left, and VMarker
 * and HMarker place the marks from the finished layout.
 */
#include "addins/gaugepanel/controls/BarLayout.h"

using namespace GaugeTypes;

namespace BarLayout {

namespace {

int TW(const TControlBevel &b) { return b.TotalWidth(); }

// A triangle's base from a to b and its apex, closed.
std::array<QPoint, 4> Triangle(QPoint a, QPoint b, QPoint apex) { return {a, b, apex, a}; }

void AtLeast(int &w, int v) { w = std::max(w, v); }

// Value box, gap and unit side by side; the gap of s only when a unit is shown.
int ValueGroupWidth(const TTexts &t, int bv, int s)
{
    // A text 40 wide with bevel 2 and s 5 makes a box of 40 + 4 + 10 = 54; a unit 20 wide brings
    // the group to 54 + 5 + 20 = 79.
    const int box = t.Value.width() + 2 * bv + 2 * s;
    return t.Unit.width() > 0 ? box + s + t.Unit.width() : box;
}

} // namespace

TRectEdges Inside(const TControlBevel &bevel, const TRectEdges &r)
{
    TRectEdges in = r;
    AbMath::ShrinkRect(in, bevel.TotalWidth());
    return bevel.Offset.SetOffset(in);
}

TBarGraphLayout BarGraph(QSize size, const TControlBevel &outer, const TBarSettings &bar, bool transparent)
{
    TBarGraphLayout l;
    const int bo = TW(outer), bb = TW(bar.Bevel);
    // Here MinSize is the size to use: the given one, raised where it falls short. With a least
    // bar height of 12, bar bevel 2 and outer bevel 1, the height is at least 12 + 4 + 2 = 18.
    l.MinSize = {std::max(size.width(), 2 * bo + bar.MinWidth()),
                 std::max(size.height(), bar.MinHeight() + 2 * bb + 2 * bo)};
    l.Outer = {0, 0, l.MinSize.width(), l.MinSize.height()};
    l.PaintOuter = !transparent;
    l.BarFrame = Inside(outer, l.Outer);
    l.Bar = Inside(bar.Bevel, l.BarFrame);
    return l;
}

QSize VBarMinSize(const TParts &p, const TTexts &t)
{
    const TControlOptions o = p.Options;
    const int bo = TW(p.Outer), bi = TW(p.Inner), bv = TW(p.ValueBevel), bb = TW(p.Bar.Bevel);
    const int mm = p.Bar.MinWidth() + 2 * p.Bar.Bevel.Spacing();
    const int c = (o & opBevelOuter ? 2 * bo : 0) + (o & opBevelInner ? 2 * bi : 0);
    // h adds up the rows, while x is the width of the current row and w the widest so far.
    int x = p.Bar.MinWidth() + bb, h = p.Bar.MinHeight() + 2 * bb;
    if (o & opBevelOuter)
        h += 2 * bo, x = 2 * bo;
    if (p.Markers)
        x += mm + 2;
    int w = x;
    if (o & opOverflow)
        h += p.Bar.MinWidth();
    else if (p.Markers)
        h += mm / 2;
    for (auto [option, name] : {std::pair{opName1, t.Name1}, std::pair{opName2, t.Name2}})
        if (o & option) {
            h += name.height();
            x = o & opBevelOuter ? 2 * bo : 0;
            AtLeast(w, x + name.width());
        }
    if (o & opBevelInner) {
        h += 2 * bi;
        x += 2 * bi;
        AtLeast(w, x);
    }
    AtLeast(w, c + 2 * bb + p.Bar.MinWidth());
    if (o & opValue) {
        h += t.Value.height() + 2 * bv + bi;
        AtLeast(w, c + t.Value.width() + t.Unit.width() + 2 * bv + t.Value.height());
        AtLeast(w, c + ValueGroupWidth(t, bv, t.Value.height() / 3));
    }
    return {w, h};
}

QSize HBarMinSize(const TParts &p, const TTexts &t)
{
    const TControlOptions o = p.Options;
    const int bo = TW(p.Outer), bi = TW(p.Inner), bv = TW(p.ValueBevel), bb = TW(p.Bar.Bevel);
    const int mm = p.Bar.MinHeight() + 2 * p.Bar.Bevel.Spacing();
    const int c = (o & opBevelOuter ? 2 * bo : 0) + (o & opBevelInner ? 2 * bi : 0);
    int h = 2 * bb + p.Bar.MinHeight(), x = p.Bar.MinWidth();
    if (o & opBevelOuter)
        h += 2 * bo, x += 2 * bo;
    int w = x;
    if (o & opOverflow)
        w = x + p.Bar.MinHeight() + 6;
    else if (p.Markers)
        w = x + mm;
    for (auto [option, name] : {std::pair{opName1, t.Name1}, std::pair{opName2, t.Name2}})
        if (o & option) {
            h += name.height();
            x = c;
            AtLeast(w, x + name.width());
        }
    if (o & opBevelInner) {
        h += 2 * bi;
        x += 2 * bi;
        AtLeast(w, x);
    }
    if (o & opValue) {
        const int v = t.Value.height();
        h += v + 2 * bv + bi - v / 6;
        // Either width can win: with a text height of 12 this line adds 4 for gaps, while the
        // group below needs 3 * 2 = 6 when a unit is shown.
        AtLeast(w, v / 3 + c + t.Value.width() + t.Unit.width() + 2 * bv);
        AtLeast(w, c + ValueGroupWidth(t, bv, v / 6));
    }
    if (p.Markers)
        h += mm;
    return {w, h};
}

namespace {

// Outer bevel and caption strip, common to both bars.
TRectEdges Frame(QSize size, const TParts &p, const TTexts &t, THVBarLayout &l)
{
    TRectEdges r{0, 0, size.width(), size.height()};
    int dy = 0;
    if (p.Options & opBevelOuter) {
        // A transparent control skips painting the bevel but still gives up its space.
        l.PaintOuter = !p.Transparent;
        l.Outer = r;
        r = Inside(p.Outer, r);
        dy = p.Outer.Spacing() / 2;
    }
    if (p.Options & opName1) {
        l.HasName1 = true;
        l.Name1 = {r.Left, r.Bottom - t.Name1.height() + dy, r.Right, r.Bottom + dy};
        r.Bottom -= t.Name1.height();
    }
    return r;
}

// The value box at the top of r, its text narrowed by s on each side;
// r's top moves below it by `gap` more.
void ValueBox(TRectEdges &r, const TParts &p, const TTexts &t, int s, int gap, THVBarLayout &l)
{
    if (!(p.Options & opValue))
        return;
    const int tv = TW(p.ValueBevel), vw = t.Value.width(), vh = t.Value.height();
    // The box and the unit right of it are centred as one group, so the unit
    // stays inside the bar wherever the group fits.
    const int left = r.Left + (r.Right - r.Left - ValueGroupWidth(t, tv, s)) / 2;
    l.HasValue = true;
    l.ValueBox = {left, r.Top, left + vw + 2 * tv + 2 * s, r.Top + vh + 2 * tv};
    TRectEdges in = Inside(p.ValueBevel, l.ValueBox);
    // Must precede the narrowing by s: without a bevel offset, in.Right + tv is the box's right
    // edge again, so the unit starts s beyond it.
    l.UnitPos = {in.Right + s + tv, in.Top};
    in.Left += s, in.Right -= s;
    l.ValueText = in;
    r.Top += gap + (l.ValueBox.Bottom - l.ValueBox.Top);
}

void InnerBevel(TRectEdges &r, const TParts &p, THVBarLayout &l)
{
    if (!(p.Options & opBevelInner))
        return;
    l.HasInner = true;
    l.Inner = r;
    r = Inside(p.Inner, r);
}

} // namespace

THVBarLayout VBar(QSize size, const TParts &p, const TTexts &t)
{
    THVBarLayout l;
    // Only reported to the caller; the layout itself uses the size as given, even if it is
    // smaller.
    l.MinSize = VBarMinSize(p, t);
    const int bb = TW(p.Bar.Bevel), minW = p.Bar.MinWidth();
    const int mm = l.MarkerSize = minW + 2 * p.Bar.Bevel.Spacing();
    TRectEdges r = Frame(size, p, t, l);
    // The value box comes off before the inner bevel and so lies above it; HBar takes the opposite
    // order, which puts the box inside the bevel.
    ValueBox(r, p, t, t.Value.height() / 3, p.Outer.Spacing(), l);
    InnerBevel(r, p, l);
    const int k = minW + 2 * bb - 1;
    if (p.Options & opOverflow) {
        // Room for a triangle and its gap: with a bar 10 wide and bevel 2, k is 13 and e is 9, the
        // gap of 3 plus the triangle's height of 6.
        const int e = (k + 6) / 2;
        r.Top += e, r.Bottom -= e;
    } else if (p.Markers) {
        r.Top += mm / 2, r.Bottom -= mm / 2;
    }
    const int a = 2 * bb + minW;
    r.Left = p.Markers ? (size.width() - a - mm) / 2 + 1 : (size.width() - a) / 2;
    r.Right = r.Left + a;
    if (p.Options & opOverflow) {
        l.HasOverflow = true;
        l.High = Triangle({r.Left, r.Top - 3}, {r.Left + k, r.Top - 3}, {r.Left + k / 2, r.Top - 3 - k / 2});
        l.Low = Triangle({r.Left, r.Bottom + 2}, {r.Left + k, r.Bottom + 2}, {r.Left + k / 2, r.Bottom + 2 + k / 2});
    }
    l.BarFrame = r;
    l.Bar = Inside(p.Bar.Bevel, r);
    // Pos0 is the upper edge here although permille 0 lies at the bottom; VMarker therefore counts
    // up from Pos100.
    l.Pos0 = l.Bar.Top;
    l.Pos100 = l.Bar.Bottom;
    l.MarkerStrip = {l.Bar.Right, l.Bar.Top - mm / 2 - 1, l.Bar.Right + mm + 1, l.Bar.Bottom + mm / 2 + 1};
    return l;
}

THVBarLayout HBar(QSize size, const TParts &p, const TTexts &t)
{
    THVBarLayout l;
    l.MinSize = HBarMinSize(p, t);
    const int bb = TW(p.Bar.Bevel), minH = p.Bar.MinHeight();
    const int mm = l.MarkerSize = minH + 2 * p.Bar.Bevel.Spacing();
    TRectEdges r = Frame(size, p, t, l);
    InnerBevel(r, p, l);
    ValueBox(r, p, t, t.Value.height() / 6, p.Inner.Spacing(), l);
    const int a = 2 * bb + minH;
    // With markers the bar sits half a marker lower, which leaves room for the strip above it. For
    // a free height of 60, a 14 and mm 12, d is 58: the bar frame starts 29 down and has 17 below
    // it.
    const int d = r.Bottom - r.Top - a + (p.Markers ? mm : 0);
    r.Top += d / 2;
    r.Bottom = r.Top + a;
    const int k = 2 * bb + minH - 1;
    if (p.Options & opOverflow) {
        const int e = (k + 6) / 2;
        r.Left += e, r.Right -= e;
        l.HasOverflow = true;
        l.Low = Triangle({r.Left - 3, r.Top}, {r.Left - 3, r.Top + k}, {r.Left - 3 - k / 2, r.Top + k / 2});
        l.High = Triangle({r.Right + 2, r.Top}, {r.Right + 2, r.Top + k}, {r.Right + 2 + k / 2, r.Top + k / 2});
    } else if (p.Markers) {
        r.Left += mm / 2, r.Right -= mm / 2;
    }
    l.BarFrame = r;
    l.Bar = Inside(p.Bar.Bevel, r);
    l.Pos0 = l.Bar.Left;
    l.Pos100 = l.Bar.Right;
    l.MarkerStrip = {l.Bar.Left - mm / 2, l.Bar.Top - mm, l.Bar.Right + mm / 2 + 1, l.Bar.Top};
    return l;
}

std::array<QPoint, 3> VMarker(const THVBarLayout &l, int ppt, bool maximum)
{
    // For a bar from 10 to 109, f is 0.1 and permille 250 lies at 109 - 25 = 84. The maximum's
    // triangle widens upwards and the minimum's downwards, so equal extremes do not cover each
    // other.
    const double f = (l.Pos100 - l.Pos0 + 1) / 1000.0;
    const int mm = l.MarkerSize, x = l.MarkerStrip.Left, y = l.Pos100 - AbMath::Round(ppt * f);
    return {QPoint(x, y), QPoint(x + mm, y), QPoint(x + mm, maximum ? y - mm / 2 : y + mm / 2)};
}

std::array<QPoint, 3> HMarker(const THVBarLayout &l, int ppt, bool maximum)
{
    const double f = (l.Pos100 - l.Pos0) / 1000.0;
    const int mm = l.MarkerSize, y = l.MarkerStrip.Top, x = l.Pos0 + AbMath::Round(ppt * f);
    // The upright edge marks the exact position: the maximum's triangle lies to its right, the
    // minimum's to its left.
    if (maximum)
        return {QPoint(x, y), QPoint(x + mm / 2, y), QPoint(x, y + mm)};
    return {QPoint(x, y), QPoint(x, y + mm), QPoint(x - mm / 2, y)};
}

} // namespace BarLayout
