// The fuzzer is built without the registry: no class is registered, so
// CreateObject of any outside class fails as it does for an unknown name.
#include "platform/com/ComRuntime.h"

HRESULT CLSIDFromProgID(const QString &, CLSID *clsid)
{
    if (clsid)
        *clsid = GUID_NULL;
    return CO_E_CLASSSTRING;
}

HRESULT CoCreateInstance(const CLSID &, IUnknown *, uint32_t, const IID &, void **object)
{
    if (object)
        *object = nullptr;
    return REGDB_E_CLASSNOTREG;
}

// The names of interface pointer types serve the generic late binding,
// which the fuzzer does not build.
void registerInterfaceNames(const char *, const char *, const IID &)
{
}
