#pragma once
// What the trace windows, the exports and the tracers' automation faces ask of the program:
// the connections (names, protocols, CAN error texts), the symbols that name a frame, the
// user's time and number formats, and the message boxes. Built fresh for each use, so each
// answer reflects the program as it is at that moment.

#include "veltrix/trace/TraceExportHost.h"
#include "veltrix/trace/ui/TraceWindow.h"

class TTraceDocument;

namespace TraceAppHosts {
TTraceExportHost ExportHost();
TTraceWindowHost WindowHost(TTraceDocument *document);
// Fills the tracers' automation host (application object, document).
void InstallAutomationHost();
void RemoveAutomationHost();
} // namespace TraceAppHosts
