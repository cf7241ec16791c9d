#pragma once
// Creating objects by class id, as the platform's CoCreateInstance does:
// classes registered in this process come first (CoRegisterClassObject),
// then the module named by the class's "InprocServer32" key in the emulated
// registry (current user's classes, then the local machine's) is loaded once
// and asked through its DllGetClassObject export; with CLSCTX_LOCAL_SERVER
// a class that no module here serves is asked of the running-object
// endpoint (another process of the user that serves it), and when none
// serves it the program of its "LocalServer32" key is started with
// "/automation" and waited for.

#include "platform/com/ClassFactory.h"

#include <QString>

enum : uint32_t {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_ALL = 0x17,
};

enum : uint32_t {
    REGCLS_SINGLEUSE = 0,
    REGCLS_MULTIPLEUSE = 1,
};

HRESULT CoGetClassObject(const CLSID &clsid, uint32_t context, const IID &iid, void **object);
// Only a class object this process registered (CoRegisterClassObject):
// what the running-object endpoint serves to other processes, which must
// never be handed on from a third one. REGDB_E_CLASSNOTREG when none.
HRESULT getRegisteredClassObject(const CLSID &clsid, const IID &iid, void **object);
HRESULT CoCreateInstance(const CLSID &clsid, IUnknown *outer, uint32_t context, const IID &iid,
                         void **object);
// The class id registered for a ProgID ("VT6ProjectSystem.Project").
HRESULT CLSIDFromProgID(const QString &progId, CLSID *clsid);

// A class served by this process (the main program's application object).
HRESULT CoRegisterClassObject(const CLSID &clsid, IUnknown *factory, uint32_t context,
                              uint32_t flags, uint32_t *cookie);
HRESULT CoRevokeClassObject(uint32_t cookie);

// Asks the loaded modules whether they can be unloaded. They stay mapped:
// Qt keeps pointers into every module that registered meta types.
void CoFreeUnusedLibraries();

// Raises EOleSysError for a failed creation, naming the class.
[[noreturn]] void throwClassError(HRESULT hr, const CLSID &clsid);

// Typed form of CoCreateInstance; throws on failure.
template <class I>
ComPtr<I> createInstance(const CLSID &clsid, uint32_t context = CLSCTX_INPROC_SERVER)
{
    ComPtr<I> object;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, context, iidOf<I>(), object.putVoid());
    if (FAILED(hr))
        throwClassError(hr, clsid);
    return object;
}
