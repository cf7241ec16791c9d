#pragma once
// The trace window's look-up of a line's time in the open plotter windows. A plotter
// window's content answers IPlotterEx: whether some channel of its plot covers a date-time,
// and, when asked to, moves its x axis to show it.

#include "veltrix/trace/ui/TraceWindow.h"

#include "platform/com/Unknown.h"

#include <QString>

#include <vector>

struct IPlotterEx : IUnknown
{
    // Whether the x range of some channel holds the date-time (with microseconds).
    virtual HRESULT HoldsTime(double dateTime, bool *holds) = 0;
    // As HoldsTime; when it holds, the x axis is moved so that the time is shown, centred,
    // with the first data cursor on it.
    virtual HRESULT ShowTime(double dateTime, bool *shown) = 0;
};
VELTRIX_DECLARE_INTERFACE(IPlotterEx, IUnknown, "{572F8C36-1C4A-4ABE-B0CE-04399B886D36}")

namespace PlotterLookup {

// The window kind of plotter documents.
extern const QLatin1String kPlotterKind;

// Every open plotter window that holds the date-time, captioned with its document's name
// (its own caption without a document). Choosing one shows the time there and activates
// the window when the plotter shows it; a window closed meanwhile is skipped.
std::vector<TTracePlotterTarget> Targets(double dateTime);

} // namespace PlotterLookup
