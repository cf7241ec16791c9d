/*
 * Computes the rectangles of a chart's blocks around its data view. Compute turns the objects into
 * items, sorts them into four sides by ZOrder, and lets makeSide pack each side into groups and
 * lanes. The lane thicknesses decide how much room is left for the data view, and the blocks are
 * then placed outwards from its edges. Find and At search the finished list, and At relies on the
 * data view being its last box.
 */
#include "addins/plot/chart/PlotChartLayout.h"

#include "addins/plot/model/PlotChart.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <map>

namespace PlotChartLayout {

namespace {

// A value that is not finite takes the fallback; 150 becomes 100 and -5 becomes 0.
double clampPercent(double v, double fallback)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 100.0) : fallback;
}

bool isAxis(const TPlotObject &o)
{
    return o.Kind() == TPlotObjectKind::XAxis || o.Kind() == TPlotObjectKind::YAxis;
}

// One block while it is being placed. Start and Stop are percents with Start <= Stop, Thickness is
// in pixels and not negative.
struct TItem
{
    TPlotObject *Object;
    int Z;
    double Start, Stop;
    int Thickness;
    int Lane = 0;
};

// Blocks that share one strip beside the data view. The strip is as thick as its thickest block.
// The pointers lead into Compute's item list.
struct TLane
{
    std::vector<TItem *> Items;
    int Thickness = 0;
    bool Overlaps(const TItem &it) const
    {
        // Touching ends do not overlap: 0..50 and 50..100 share a lane, 0..60 and 50..100 do not.
        for (const TItem *o : Items)
            if (it.Start < o->Stop && o->Start < it.Stop)
                return true;
        return false;
    }
};

// One side of the data view: groups by ZOrder (nearest the data view
// first), each group's lanes (nearest first).
struct TSide
{
    std::vector<std::vector<TLane>> Groups;
    int Thickness() const
    {
        int t = 0;
        for (const auto &g : Groups)
            for (const TLane &l : g)
                t += l.Thickness;
        return t;
    }
};

// Packs first fit, from the data view outwards. Three Y axes of one ZOrder at 0..50, 50..100 and
// 0..100 give two lanes: the first two share lane 0, the third opens lane 1. The stable sort keeps
// the given order among equals.
TSide makeSide(std::vector<TItem *> items, bool nearestIsHighZ)
{
    // The toolbar goes outermost in its group.
    std::stable_sort(items.begin(), items.end(), [&](const TItem *a, const TItem *b) {
        if (a->Z != b->Z)
            return nearestIsHighZ ? a->Z > b->Z : a->Z < b->Z;
        const bool ta = a->Object->Kind() == TPlotObjectKind::ToolBar;
        const bool tb = b->Object->Kind() == TPlotObjectKind::ToolBar;
        return !ta && tb;
    });
    TSide side;
    for (size_t i = 0; i < items.size();) {
        std::vector<TLane> lanes;
        // A run of equal ZOrder is one group, which works because the items were sorted by ZOrder
        // first.
        const int z = items[i]->Z;
        for (; i < items.size() && items[i]->Z == z; ++i) {
            TItem *it = items[i];
            auto lane = std::find_if(lanes.begin(), lanes.end(), [&](const TLane &l) { return !l.Overlaps(*it); });
            if (lane == lanes.end() || it->Object->Kind() == TPlotObjectKind::ToolBar)
                lane = lanes.insert(lanes.end(), TLane {});
            lane->Items.push_back(it);
            lane->Thickness = std::max(lane->Thickness, it->Thickness);
        }
        side.Groups.push_back(std::move(lanes));
    }
    return side;
}

} // namespace

bool IsHorizontal(const TPlotChart &chart, const TPlotObject &object)
{
    const bool h = object.property("Horizontal").toBool();
    return isAxis(object) && chart.XYAxesReverse ? !h : h;
}

double StartPercent(const TPlotObject &object)
{
    return clampPercent(object.property("StartPercent").toDouble(), 0.0);
}

// Not below the start, so that 80..20 becomes the empty range 80..80 and lengths do not turn
// negative.
double StopPercent(const TPlotObject &object)
{
    return std::max(StartPercent(object), clampPercent(object.property("StopPercent").toDouble(), 100.0));
}

TPlotLayoutResult Compute(const TPlotChart &chart, QSize size, const TPlotMeasure &measure, bool includeHidden)
{
    TPlotLayoutResult r;
    const int w = std::max(0, size.width()), h = std::max(0, size.height());
    // Each margin takes at most a quarter of the widget: with a width of 800, a left margin of 500
    // becomes 200. At least half the size is left for the client area.
    auto margin = [](int m, int limit) { return std::clamp(m, 0, limit); };
    const int ml = margin(chart.OuterMarginLeft, w / 4), mr = margin(chart.OuterMarginRight, w / 4);
    const int mt = margin(chart.OuterMarginTop, h / 4), mb = margin(chart.OuterMarginBottom, h / 4);
    r.Client = QRect(ml, mt, std::max(0, w - ml - mr), std::max(0, h - mt - mb));

    std::vector<TItem> items;
    for (TPlotObject *o : chart.LayoutObjects()) {
        if (o->Kind() == TPlotObjectKind::DataView || (!includeHidden && !o->property("Visible").toBool()))
            continue;
        const bool horizontal = IsHorizontal(chart, *o);
        items.push_back({o, o->property("ZOrder").toInt(), StartPercent(*o), StopPercent(*o),
                         std::max(0, measure ? measure(*o, horizontal) : 0)});
    }
    // Pointers into items, taken once the list is complete; adding an item after this would leave
    // them dangling.
    std::vector<TItem *> above, below, left, right;
    for (TItem &it : items) {
        // A block whose ZOrder equals the data view's goes below it or to its right.
        if (IsHorizontal(chart, *it.Object))
            (it.Z < chart.DataViewZHorz ? above : below).push_back(&it);
        else
            (it.Z < chart.DataViewZVert ? left : right).push_back(&it);
    }
    const TSide top = makeSide(above, true), bottom = makeSide(below, false);
    const TSide lft = makeSide(left, true), rgt = makeSide(right, false);

    // Blocks that do not fit squeeze the data view to nothing, never below.
    const int tT = std::min(top.Thickness(), r.Client.height());
    // The near side is served first: in a client height of 100, a top of 70 and a bottom of 50
    // give 70 and 30, and the data view gets height 0.
    const int tB = std::min(bottom.Thickness(), r.Client.height() - tT);
    const int tL = std::min(lft.Thickness(), r.Client.width());
    const int tR = std::min(rgt.Thickness(), r.Client.width() - tL);
    r.DataView = QRect(r.Client.left() + tL, r.Client.top() + tT, r.Client.width() - tL - tR,
                       r.Client.height() - tT - tB);
    const QRect dv = r.DataView;

    // Both ends are rounded, not the length, so that neighbours meet without a gap: in a width of
    // 101, 0..50 and 50..100 become 51 and 50 pixels.
    auto along = [&](const TItem &it, bool horizontal) {
        if (horizontal) {
            const int a = dv.left() + int(std::lround(dv.width() * it.Start / 100.0));
            const int b = dv.left() + int(std::lround(dv.width() * it.Stop / 100.0));
            return std::pair(a, b - a);
        }
        // Vertical blocks count their percents from the bottom.
        const int b = dv.top() + dv.height() - int(std::lround(dv.height() * it.Start / 100.0));
        const int a = dv.top() + dv.height() - int(std::lround(dv.height() * it.Stop / 100.0));
        return std::pair(a, b - a);
    };
    // Walks the lanes outwards; offset grows by each lane's thickness. A block fills its lane's
    // whole thickness, even when its own is smaller.
    auto place = [&](const TSide &side, bool horizontal, bool before) {
        int offset = 0;  // distance from the data view's edge
        for (const auto &group : side.Groups)
            for (const TLane &lane : group) {
                for (TItem *it : lane.Items) {
                    const auto [a, len] = along(*it, horizontal);
                    QRect rect;
                    if (horizontal)
                        rect = before ? QRect(a, dv.top() - offset - lane.Thickness, len, lane.Thickness)
                                      : QRect(a, dv.bottom() + 1 + offset, len, lane.Thickness);
                    else
                        rect = before ? QRect(dv.left() - offset - lane.Thickness, a, lane.Thickness, len)
                                      : QRect(dv.right() + 1 + offset, a, lane.Thickness, len);
                    r.Boxes.push_back({it->Object, rect, horizontal, before});
                }
                offset += lane.Thickness;
            }
    };
    place(top, true, true);
    place(bottom, true, false);
    place(lft, false, true);
    place(rgt, false, false);
    // Last on purpose: TPlotLayoutResult::At takes the last box as the data view.
    r.Boxes.push_back({chart.DataView(), dv, true, false});
    return r;
}

} // namespace PlotChartLayout

// The pointer leads into Boxes, so it holds as long as that list is unchanged. An unknown object
// or nullptr gives nullptr.
const TPlotLayoutBox *TPlotLayoutResult::Find(const TPlotObject *object) const
{
    for (const TPlotLayoutBox &b : Boxes)
        if (b.Object == object)
            return &b;
    return nullptr;
}

const TPlotLayoutBox *TPlotLayoutResult::At(QPoint p) const
{
    if (DataView.contains(p))
        return Find(Boxes.empty() ? nullptr : Boxes.back().Object);
    for (const TPlotLayoutBox &b : Boxes)
        if (b.Rect.contains(p))
            return &b;
    return nullptr;
}
