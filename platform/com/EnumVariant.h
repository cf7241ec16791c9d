#pragma once
// IEnumVARIANT: what _NewEnum (dispid -4) of every collection returns, and
// what For Each walks.

#include "platform/com/Dispatch.h"

struct IEnumVARIANT : IUnknown
{
    // Fills up to celt variants; fetched (may be null) gets the number
    // delivered. S_OK when all celt were delivered, else S_FALSE.
    virtual HRESULT Next(uint32_t celt, Variant *rgVar, uint32_t *fetched) = 0;
    virtual HRESULT Skip(uint32_t celt) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT **clone) = 0;
};
VELTRIX_DECLARE_INTERFACE(IEnumVARIANT, IUnknown, "{00020404-0000-0000-C000-000000000046}")
