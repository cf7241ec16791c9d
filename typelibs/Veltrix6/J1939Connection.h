#pragma once
// A J1939 connection's preferred address, reached by QueryInterface on
// IVTConnection (one of the private host interfaces of HostPrivate.h, on its
// own so that the connection object can answer it without the others).

#include "typelibs/TypeLibDecl.h"

#include <cstdint>

struct IJ1939Connection : IUnknown
{
    virtual uint8_t GetPreferredAddress() = 0;  // 0 for a CAN connection
    virtual void SetPreferredAddress(uint8_t address) = 0;
};
VELTRIX_DECLARE_INTERFACE(IJ1939Connection, IUnknown, "{781DCADD-2A2C-49A2-9E1D-115E8DBD324C}")
