/*
 * Turns settings and measured sizes into pixel positions, without drawing or keeping state. VMeter
 * and HMeter start from the full widget, let Frame and InnerBevel cut strips off a shrinking
 * rectangle, and put the scale, pointer and sector areas into what is left. The result also gives
 * the pixels for 0 and 1000 permille, Pos0 and Pos100, between which the pointer and marker
 * functions interpolate. The scale has to be measured before any of this, since its sizes are read
 * throughout.
 */
#include "addins/gaugepanel/controls/MeterLayout.h"

using namespace GaugeTypes;
using AbMath::Round;
using BarLayout::Inside;

namespace MeterLayout {

namespace {

struct TSums
{
    int o, i, v;
};

// Bevel widths count twice, once for each side, and as 0 when the bevel is off. The value bevel
// counts whenever it exists, whatever opValue says.
TSums Sums(const TParts &p)
{
    return {p.Options & opBevelOuter ? 2 * p.Outer.TotalWidth() : 0,
            p.Options & opBevelInner ? 2 * p.Inner.TotalWidth() : 0,
            p.ValueBevel ? 2 * p.ValueBevel->TotalWidth() : 0};
}

// Outer bevel and caption strip, as the value indicator has them.
TRectEdges Frame(QSize size, const TParts &p, const BarLayout::TTexts &t, TLayout &l)
{
    TRectEdges r{0, 0, size.width(), size.height()};
    int dy = 0;
    if (p.Options & opBevelOuter) {
        l.PaintOuter = !p.Transparent;
        l.Outer = r;
        r = Inside(p.Outer, r);
        // Lets the caption sink into half of the bevel's spacing. With r.Bottom 110, a text height
        // of 16 and spacing 4, the caption runs from 96 to 112 while the remaining area ends at
        // 94.
        dy = p.Outer.Spacing() / 2;
    }
    if (p.Options & opName1) {
        l.HasName1 = true;
        l.Name1 = {r.Left, r.Bottom - t.Name1.height() + dy, r.Right, r.Bottom + dy};
        r.Bottom -= t.Name1.height();
    }
    return r;
}

// Records the bevel's outer edge and then shrinks r in place, so the caller goes on with the area
// inside it.
void InnerBevel(TRectEdges &r, const TParts &p, TLayout &l)
{
    if (p.Options & opBevelInner) {
        l.HasInner = true;
        l.Inner = r;
        r = Inside(p.Inner, r);
    }
}

bool TooSmall(const TRectEdges &r) { return r.Right - r.Left < 2 || r.Bottom - r.Top < 2; }

} // namespace

// The width is the widest of the stacked rows and the height is their sum. With s.o 8, s.i 4,
// TotalWidth 40 and sl1 10 the scale row needs 58, but a caption 70 wide raises that to 78.
QSize VMinSize(const TParts &p, const BarLayout::TTexts &t)
{
    const TSums s = Sums(p);
    const TScaleSettings &sc = p.Scale;
    const bool box = p.Options & (opValue | opUnit);
    int w = std::max(s.o, s.o + s.i + sc.TotalWidth + sc.sl1 / 2 + 1);
    if (p.Options & opName1)
        w = std::max(w, s.o + t.Name1.width());
    if (p.Options & opName2)
        w = std::max(w, s.o + t.Name2.width());
    if (box)
        w = std::max(w, s.o + s.i + t.Value.width() + t.Unit.width() + s.v + t.Value.height() / 3);
    int h = p.Options & opBevelOuter ? s.o + sc.minHeight + sc.sl1 : sc.minHeight;
    if (p.Options & opName1)
        h += t.Name1.height();
    if (p.Options & opName2)
        h += t.Name2.height();
    h += s.i;
    if (box)
        h += t.Value.height() + s.v + p.Inner.TotalWidth();
    return {w, h};
}

QSize HMinSize(const TParts &p, const BarLayout::TTexts &t)
{
    const TSums s = Sums(p);
    const TScaleSettings &sc = p.Scale;
    int w = std::max(s.o, s.o + s.i + sc.TotalWidth);
    int h = s.o + sc.minHeight + sc.sl1 / 2 + sc.TextH / 2 + s.i;
    // The comma keeps both updates under the if; as two statements the height would grow without a
    // caption.
    if (p.Options & opName1)
        w = std::max(w, s.o + t.Name1.width()), h += t.Name1.height();
    if (p.Options & opName2)
        w = std::max(w, s.o + t.Name2.width()), h += t.Name2.height();
    if (p.Options & opUnit)
        h += t.Unit.height() / 2;
    return {w, h};
}

TLayout VMeter(QSize size, const TParts &p, const BarLayout::TTexts &t)
{
    TLayout l;
    l.MinSize = VMinSize(p, t);
    const TScaleSettings &sc = p.Scale;
    TRectEdges r = Frame(size, p, t, l);
    const int vw = t.Value.width(), uw = t.Unit.width(), vh = t.Value.height();
    if ((p.Options & opValue) && p.ValueBevel) {
        // g is the free space left and right of the number inside the box, a third of the text
        // height.
        const int g = vh / 3, tv = p.ValueBevel->TotalWidth(), v = 2 * tv;
        // Centres number and unit together, then steps back by gap and bevel so that the text and
        // not the box is centred. For r from 0 to 98, vw 40, uw 20, vh 15 and tv 2, left is 19 - 5
        // - 2 = 12 and the box ends at 66.
        const int left = r.Left + (r.Right - r.Left - vw - uw) / 2 - g - tv;
        l.HasValue = true;
        l.ValueBox = {left, r.Top, left + vw + v + 2 * g, r.Top + vh + v};
        TRectEdges b = Inside(*p.ValueBevel, l.ValueBox);
        // Uses b.Right before the gap is taken off below, which places the unit one gap beyond the
        // box.
        if (p.Options & opUnit)
            l.HasUnit = true, l.UnitPos = {b.Right + g + tv, b.Top};
        b.Left += g, b.Right -= g;
        l.ValueText = b;
        r.Top += p.Outer.Spacing() + vh + v;
    } else if (p.Options & opUnit) {
        l.HasUnit = true;
        l.UnitPos = {r.Left + (r.Right - r.Left - uw) / 2, r.Top};
        r.Top += p.Outer.Spacing() + t.Unit.height();
    }
    // Comes after the value strip is cut off, so the inner bevel surrounds only the scale area.
    InnerBevel(r, p, l);
    l.Buffer = r;
    // Keeps half a pointer free at both ends, because the triangle reaches sl1 / 2 beyond its
    // position at 0 and 1000 permille.
    r.Top += sc.sl1 / 2;
    r.Bottom -= sc.sl1 / 2 + 1;
    l.TooSmall = TooSmall(r);
    // Centres the scale plus the pointer's overhang in the full width. Width 98, TotalWidth 40 and
    // sl1 10 give c 5 and d 26: the scale covers 26 to 66, or 31 to 71 with the pointer on the
    // left.
    const int c = sc.sl1 / 2, d = (size.width() - sc.TotalWidth - c) / 2;
    l.Scale.Top = r.Top, l.Scale.Bottom = r.Bottom;
    if (sc.PosLeftTop()) {
        l.Scale.Left = d, l.Scale.Right = d + sc.TotalWidth;
        l.Pointer = {l.Scale.Right - c, l.Scale.Top - c, l.Scale.Right - c + sc.sl1, l.Scale.Bottom + c + 1};
        l.Sectors = {l.Scale.Right - sc.sl2 + 1, l.Scale.Top, l.Scale.Right, l.Scale.Bottom};
    } else {
        l.Scale.Left = c + d, l.Scale.Right = c + d + sc.TotalWidth;
        l.Pointer = {d, l.Scale.Top - c, d + sc.sl1, l.Scale.Bottom + c};
        l.Sectors = {l.Scale.Left, l.Scale.Top, l.Scale.Left + sc.sl2, l.Scale.Bottom};
    }
    l.HasSectors = (p.Options & opSector) && !l.TooSmall;
    // Pixel rows count downwards, so 0 permille lies at the larger coordinate.
    l.Pos0 = l.Scale.Bottom;
    l.Pos100 = l.Scale.Top;
    return l;
}

TLayout HMeter(QSize size, const TParts &p, const BarLayout::TTexts &t)
{
    TLayout l;
    l.MinSize = HMinSize(p, t);
    const TScaleSettings &sc = p.Scale;
    TRectEdges r = Frame(size, p, t, l);
    InnerBevel(r, p, l);
    l.Buffer = r;
    l.TooSmall = TooSmall(r);
    // Half of the wider of label and pointer, kept free at both ends so that neither is cut off at
    // the end positions.
    const int h = std::max(sc.TextW, sc.sl1) / 2, c = sc.sl1 / 2, uh = t.Unit.height();
    TRectEdges &s = l.Scale;
    s.Left = r.Left + h;
    s.Right = r.Right - h - 1;
    l.HasUnit = p.Options & opUnit;
    l.UnitAnchor = 1;
    if (sc.PosLeftTop()) {
        s.Top = r.Top + c;
        s.Bottom = s.Top + sc.minHeight;
        l.Pointer = {s.Left - c, s.Bottom - c, s.Right + c, s.Bottom - c + sc.sl1 + 1};
        l.Sectors = {s.Left, s.Bottom - sc.sl2 + 2, s.Right, s.Bottom + 1};
        l.UnitPos = {size.width() / 2, l.Pointer.Bottom - uh / 5};
    } else {
        s.Top = r.Top + c;
        // Here the unit stands above the scale and pushes it down: uh 18 and sl1 10 move the top
        // by 10 + 5 + 1 = 16 pixels.
        if (l.HasUnit) {
            l.UnitPos = {size.width() / 2, r.Top - uh / 5};
            s.Top = r.Top + Round(uh / 1.8) + c + 1;
        }
        s.Bottom = r.Top + sc.minHeight;
        l.Pointer = {s.Left - c, s.Top - c + 1, s.Right + c, s.Top - c + 1 + sc.sl1};
        l.Sectors = {s.Left, s.Top, s.Right, s.Top + sc.sl2};
    }
    l.HasSectors = (p.Options & opSector) && !l.TooSmall;
    l.Pos0 = s.Left;
    l.Pos100 = s.Right;
    return l;
}

// With Pos0 200 and Pos100 100, 250 permille gives y = 200 - 25 = 175. The position is not
// clamped, so values outside 0 to 1000 run past the scale.
TTriangle VPointer(const TLayout &l, const TScaleSettings &sc, int ppt)
{
    const int s = sc.sl1 / 2, y = l.Pos0 - Round(ppt * ((l.Pos0 - l.Pos100) / 1000.0));
    if (sc.PosLeftTop()) {
        const int x0 = l.Pointer.Right - 1;
        return {QPoint(x0, y + s), QPoint(x0, y - s), QPoint(x0 - sc.sl1, y)};
    }
    const int x0 = l.Pointer.Left;
    return {QPoint(x0, y - s), QPoint(x0, y + s), QPoint(x0 + sc.sl1, y)};
}

// Half a pointer whose straight edge lies exactly on the value. The maximum spreads upwards and
// the minimum downwards: at y 175 with sl1 10 they cover 170 to 175 and 175 to 180, so equal
// extremes stay distinguishable.
TTriangle VMarker(const TLayout &l, const TScaleSettings &sc, int ppt, bool maximum)
{
    const int s = sc.sl1 / 2, y = l.Pos0 - Round(ppt * ((l.Pos0 - l.Pos100) / 1000.0));
    const int ys = maximum ? y - s : y + s;
    if (sc.PosLeftTop()) {
        // The marker lies beyond the pointer's tip and overlaps it by 4 pixels; the other branch
        // mirrors this.
        const int m = l.Pointer.Right - 1 - 2 * sc.sl1 + 4;
        return {QPoint(m, y), QPoint(m, ys), QPoint(m + sc.sl1, y)};
    }
    const int m = l.Pointer.Left + sc.sl1 - 4;
    return {QPoint(m, y), QPoint(m + sc.sl1, ys), QPoint(m + sc.sl1, y)};
}

// Like VPointer, but coordinates grow with the value, so the offset is added to Pos0.
TTriangle HPointer(const TLayout &l, const TScaleSettings &sc, int ppt)
{
    const int s = sc.sl1 / 2, x = l.Pos0 + Round(ppt * ((l.Pos100 - l.Pos0) / 1000.0));
    if (sc.PosLeftTop()) {
        const int yb = l.Pointer.Bottom - 2;
        return {QPoint(x - s, yb), QPoint(x + s, yb), QPoint(x, yb - sc.sl1)};
    }
    const int yb = l.Pointer.Top;
    return {QPoint(x - s, yb), QPoint(x + s, yb), QPoint(x, yb + sc.sl1)};
}

TTriangle HMarker(const TLayout &l, const TScaleSettings &sc, int ppt, bool maximum)
{
    const int s = sc.sl1 / 2, x = l.Pos0 + Round(ppt * ((l.Pos100 - l.Pos0) / 1000.0));
    // The maximum spreads to the right of the value and the minimum to the left, with the upright
    // edge on the value.
    const int xs = maximum ? x + s : x - s;
    if (sc.PosLeftTop()) {
        const int ym = l.Pointer.Top - s - 3;
        return {QPoint(x, ym), QPoint(xs, ym), QPoint(x, ym + sc.sl1)};
    }
    const int ym = l.Pointer.Bottom + s + 3;
    return {QPoint(x, ym), QPoint(xs, ym), QPoint(x, ym - sc.sl1)};
}

std::vector<TBand> SectorBands(const TRectEdges &q, const TSectorSettings &sectors, bool vertical)
{
    std::vector<TBand> bands;
    for (int i = 0; i < TSectorSettings::Count; ++i) {
        const TSectorSettings::TSector &sec = sectors.Sector(i);
        // Skips sectors that are empty, reversed or wholly off the scale, so f is below t after
        // the cut.
        if (sec.To - sec.From <= 0 || sec.To <= 0 || sec.From >= 1000)
            continue;
        const int f = std::max(0, sec.From), t = std::min(1000, sec.To);
        // A band is drawn as a rectangle without outline, which leaves out
        // its last column and row: the edges below are the pixels covered.
        if (vertical) {
            // The upper limit gives the top edge. A sector from -100 to 250 on an area from 0 to
            // 200 is cut to 0..250 and, with k 0.2, covers 150 to 200.
            const double k = (q.Bottom - q.Top) / 1000.0;
            bands.push_back({{q.Left, q.Bottom - Round(t * k), q.Right - 1, q.Bottom - Round(f * k)}, sec.Color});
        } else {
            const double k = (q.Right - q.Left) / 1000.0;
            bands.push_back({{q.Left + Round(f * k), q.Top, q.Left + Round(t * k), q.Bottom - 1}, sec.Color});
        }
    }
    return bands;
}

} // namespace MeterLayout
