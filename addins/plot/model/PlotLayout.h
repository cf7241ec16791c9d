#pragma once
// Layout helpers of the chart.

class TPlotChart;

namespace PlotLayout {

// Closes the gaps in the z-orders of the chart's vertical layout objects
// (the data view aside): their non-negative z-orders become 0, 1, 2 ... in
// their previous order; objects that shared a z-order still share it, and
// negative z-orders stay as they are. The chart's vertical data-view z-order
// follows, so that every object stays on its side of the data view.
void CompactLayoutZOrders(TPlotChart &chart);

} // namespace PlotLayout
