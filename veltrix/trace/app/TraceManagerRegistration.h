#pragma once
// The trace manager's place in the program: its manager slot (created at start-up and
// freed, with its settings written, on the way out), the application object's
// GetTraceManager, and the connections' trace seam that hands it every dispatched record.

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/HostPrivate.h"

void RegisterTraceManager();
