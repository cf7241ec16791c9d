#pragma once
// What the trace windows, the exports and the tracers' automation faces ask of the program:
// the connections (names, protocols, CAN error texts), the symbols that name a frame, the
// user's time and number formats, and the message boxes. Built fresh for each use, so each
// answer reflects the program as it is at that moment.

#include "veltrix/trace/TraceExportHost.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include <functional>

class TTraceDocument;

namespace TraceAppHosts {
TTraceExportHost ExportHost();
TTraceWindowHost WindowHost(TTraceDocument *document);
// The bus of a trace file without a bus column: 1 without connections, the only
// connection's bus without asking, else the user's choice in the bus selection dialog;
// -1 when the user cancels.
int ChooseBus();
// Replaces the bus selection dialog (tests; null: the dialog again). Answers the bus or -1.
void SetBusDialog(std::function<int()> dialog);
// Fills the tracers' automation host (application object, document).
void InstallAutomationHost();
void RemoveAutomationHost();
} // namespace TraceAppHosts
