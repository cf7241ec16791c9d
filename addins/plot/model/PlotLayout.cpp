#include "addins/plot/model/PlotLayout.h"

#include "addins/plot/model/PlotChart.h"

#include <QVariant>

#include <algorithm>
#include <vector>

namespace PlotLayout {

void CompactLayoutZOrders(TPlotChart &chart)
{
    std::vector<TPlotObject *> candidates;
    for (TPlotObject *o : chart.LayoutObjects())
        if (o->Kind() != TPlotObjectKind::DataView && !o->property("Horizontal").toBool())
            candidates.push_back(o);
    std::vector<int> taken;
    for (TPlotObject *o : candidates)
        if (const int z = o->property("ZOrder").toInt(); z >= 0)
            taken.push_back(z);
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    // The data view's own vertical z-order splits the objects into those left
    // and right of it; it moves down with the gaps below it, or a plot saved
    // with its legend on the right would load with the legend on the left.
    if (chart.DataViewZVert >= 0)
        chart.DataViewZVert = int(std::lower_bound(taken.begin(), taken.end(), chart.DataViewZVert) - taken.begin());
    // Moving every z-order above a gap down by one until no gap is left gives
    // each one its rank among the distinct z-orders.
    for (TPlotObject *o : candidates) {
        const int z = o->property("ZOrder").toInt();
        if (z >= 0)
            o->setProperty("ZOrder", int(std::lower_bound(taken.begin(), taken.end(), z) - taken.begin()));
    }
}

} // namespace PlotLayout
