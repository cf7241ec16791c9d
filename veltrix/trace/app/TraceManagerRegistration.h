#pragma once
// The trace manager's place in the program: its manager slot (created at start-up and
// freed, with its settings written, on the way out), the application object's
// GetTraceManager, and the connections' trace seam that hands it every dispatched record.

#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

// The trace manager's private interface: the memory a buffer of that many entries takes.
struct ITraceManagerIntf : IUnknown
{
    virtual double CalcMemoryUsage(uint32_t entries) = 0;
};
VELTRIX_DECLARE_INTERFACE(ITraceManagerIntf, IUnknown, "{E075F47C-BF90-48D9-9595-5E0ABB481AF4}")

void RegisterTraceManager();
