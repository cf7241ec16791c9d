#pragma once
// Layout helpers of the chart.

class TPlotChart;

namespace PlotLayout {

// Closes the gaps in the z-orders of the chart's vertical layout objects
// (the data view aside): their non-negative z-orders become 0, 1, 2 ... in
// their previous order; objects that shared a z-order still share it, and
// negative z-orders stay as they are.
void CompactLayoutZOrders(TPlotChart &chart);

} // namespace PlotLayout
