#pragma once
// Veltrix6 type library: symbols and signals.
// Until the subsystem that implements them gives them their members, the
// interfaces here are empty dual interfaces with their IIDs.

#include "typelibs/TypeLibDecl.h"

struct IVTSymbolsManager : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IVTSymbolsManager, IDispatch, "{7E687603-B7D3-4EC6-AFBF-0DF94BF42290}")
struct IVTSignals : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IVTSignals, IDispatch, "{5895A0A5-4C9D-4C79-85DC-B84EAFE12676}")
