#pragma once
// Veltrix6 type library: connections, messages and message filters.
// Until the subsystem that implements them gives them their members, the
// interfaces here are empty dual interfaces with their IIDs.

#include "typelibs/TypeLibDecl.h"

struct IVTConnections : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IVTConnections, IDispatch, "{3CD268E7-9A47-4B96-864C-F26BA502FF15}")
struct IVTMessageFilters : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IVTMessageFilters, IDispatch, "{00C00AF7-76C4-436E-B41A-200188430390}")
struct IVTReceiveMessages : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IVTReceiveMessages, IDispatch, "{9C3F48A5-E9BA-4898-91C2-941612E9F343}")
struct IVTTransmitMessages : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(IVTTransmitMessages, IDispatch, "{F59F8D70-86B1-46F0-8412-CB5964CEB694}")
