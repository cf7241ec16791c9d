// libFuzzer entry for the plot text reader in both profiles: any bytes either
// load or fail with a plot file error (never a crash or a runaway allocation),
// the chart's suspensions are lifted on every path, and what loaded writes a
// text that reads back to the same text.
#include "addins/plot/model/PlotComp.h"

#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const TPlotProfile profile : {TPlotProfile::Plotter, TPlotProfile::Browser}) {
        TPlotChart chart;
        bool loaded = true;
        try {
            PlotComp::LoadPlotFromStream(chart, bytes, profile);
        } catch (const EPlotFileError &e) {
            check(!e.Message().isEmpty());
            loaded = false;
        }
        check(chart.UpdateDepth() == 0 && chart.LayoutDepth() == 0 && !chart.Initializing);
        check(chart.LabelCount() >= 1 && chart.ChannelCount() <= PlotComp::MaxObjectCount);
        if (!loaded)
            continue;
        QByteArray first;
        PlotComp::SavePlotToStream(chart, first);
        TPlotChart back;
        PlotComp::LoadPlotFromStream(back, first);
        QByteArray second;
        PlotComp::SavePlotToStream(back, second);
        check(first == second);
    }
    return 0;
}
