#pragma once
// The trace window's look-up of a line's time in the open plotter windows. A plotter
// window's content answers IPlotterEx: whether some channel of its plot covers a date-time,
// and, when asked to, moves its x axis to show it.

#include "veltrix/trace/ui/TraceWindow.h"

#include "typelibs/Veltrix6/PlotterHost.h"

#include <QString>

#include <vector>

namespace PlotterLookup {

// The window kind of plotter documents.
extern const QLatin1String kPlotterKind;

// Every open plotter window that holds the date-time, captioned with its document's name
// (its own caption without a document). Choosing one shows the time there and activates
// the window when the plotter shows it; a window closed meanwhile is skipped.
std::vector<TTracePlotterTarget> Targets(double dateTime);

} // namespace PlotterLookup
