#pragma once
// The exports of an add-in module: the four server exports, DllInstall and
// the type library the add-in host reads its constants from. In exactly one
// source file of the module, with a class whose static members do the
// module's own part:
//
//   struct TMyAddInExports {
//       static void RegisterClasses(TComServer &server);
//       static HRESULT Register(TComServer &server, const QString &modulePath);
//       static HRESULT Unregister(TComServer &server, const QString &modulePath);
//       static HRESULT Install(TComServer &server, bool install, const QString &commandLine,
//                              const QString &modulePath);
//       static const TypeLib &TypeLibrary();
//   };
//   VELTRIX_ADDIN_EXPORTS(TMyAddInExports)
//
// The server is made on first use and lives as long as the module; the
// module's path is found from the address of its own export.

#include "platform/com/ClassFactory.h"
#include "platform/com/HResult.h"

#include <QString>

#include <dlfcn.h>

#define VELTRIX_ADDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace addinexports {

// The file the code at `address` was loaded from; empty when unknown.
inline QString ModulePathOf(const void *address)
{
    Dl_info info {};
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

template <class Exports>
TComServer &Server()
{
    static TComServer *server = [] {
        auto *created = new TComServer;
        Exports::RegisterClasses(*created);
        return created;
    }();
    return *server;
}

} // namespace addinexports

#define VELTRIX_ADDIN_EXPORTS(Exports)                                                             \
    VELTRIX_ADDIN_EXPORT HRESULT DllGetClassObject(const CLSID &clsid, const IID &iid, void **object) \
    {                                                                                              \
        if (!object)                                                                               \
            return E_POINTER;                                                                      \
        return addinexports::Server<Exports>().getClassObject(clsid, iid, object);                 \
    }                                                                                              \
    VELTRIX_ADDIN_EXPORT HRESULT DllCanUnloadNow() { return addinexports::Server<Exports>().canUnloadNow(); } \
    VELTRIX_ADDIN_EXPORT HRESULT DllRegisterServer()                                               \
    {                                                                                              \
        const QString path = addinexports::ModulePathOf(reinterpret_cast<const void *>(&DllRegisterServer)); \
        return path.isEmpty() ? SELFREG_E_CLASS : Exports::Register(addinexports::Server<Exports>(), path); \
    }                                                                                              \
    VELTRIX_ADDIN_EXPORT HRESULT DllUnregisterServer()                                             \
    {                                                                                              \
        return Exports::Unregister(addinexports::Server<Exports>(),                                \
                                   addinexports::ModulePathOf(reinterpret_cast<const void *>(&DllRegisterServer))); \
    }                                                                                              \
    VELTRIX_ADDIN_EXPORT HRESULT DllInstall(bool install, const char16_t *commandLine)             \
    {                                                                                              \
        return Exports::Install(addinexports::Server<Exports>(), install,                          \
                                commandLine ? QString::fromUtf16(commandLine) : QString(),         \
                                addinexports::ModulePathOf(reinterpret_cast<const void *>(&DllRegisterServer))); \
    }                                                                                              \
    VELTRIX_ADDIN_EXPORT const TypeLib *VeltrixAddInTypeLib() { return &Exports::TypeLibrary(); }
