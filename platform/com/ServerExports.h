/*
 * Generates the C entry points through which a host reaches the classes of a shared library. The
 * macro's argument is a function that fills a TComServer; the exports forward to that one server,
 * which is built by whichever of them needs it first. ServerModules looks up DllGetClassObject and
 * DllCanUnloadNow by these exact names, so the extern "C" linkage and default visibility must
 * stay, or the lookup finds nothing.
 */
#pragma once
// The four exports of a server module. In exactly one source file of the
// module:
//
//   static void registerClasses(TComServer &server)
//   {
//       server.addClass({CLSID_Project, "VT6ProjectSystem.Project", "Veltrix project",
//                        automationCreator<TProject>()});
//   }
//   VELTRIX_COM_SERVER_EXPORTS(registerClasses)
//
// The module's TComServer is local to the module, so its lock count is the
// module's own; the module's path for registration is found from the
// address of its own export.

#include "platform/com/ClassFactory.h"

#include <QString>

#include <dlfcn.h>

// The server is a function-local static, so registerFunction runs on first use, not while the
// library loads, and concurrent first calls wait for one initialisation. It is allocated with new
// and not deleted, so no destructor takes it down at process exit while clients may still hold
// objects. DllRegisterServer passes the address of a function to dladdr, which reports the file
// that address was loaded from; if that fails, it returns SELFREG_E_CLASS before the server is
// touched. The expansion defines extern "C" functions, so a second use in the same module would
// clash at link time.
#define VELTRIX_COM_SERVER_EXPORTS(registerFunction)                                              \
    namespace {                                                                                   \
    TComServer &veltrixModuleServer()                                                             \
    {                                                                                             \
        static TComServer *server = [] {                                                          \
            auto *s = new TComServer;                                                             \
            registerFunction(*s);                                                                 \
            return s;                                                                             \
        }();                                                                                      \
        return *server;                                                                           \
    }                                                                                             \
    }                                                                                             \
    extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(                \
        const CLSID &clsid, const IID &iid, void **object)                                        \
    {                                                                                             \
        return veltrixModuleServer().getClassObject(clsid, iid, object);                          \
    }                                                                                             \
    extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()                 \
    {                                                                                             \
        return veltrixModuleServer().canUnloadNow();                                              \
    }                                                                                             \
    extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()               \
    {                                                                                             \
        Dl_info info{};                                                                           \
        if (!dladdr(reinterpret_cast<void *>(&DllRegisterServer), &info) || !info.dli_fname)      \
            return SELFREG_E_CLASS;                                                               \
        return veltrixModuleServer().registerServer(QString::fromLocal8Bit(info.dli_fname));      \
    }                                                                                             \
    extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()             \
    {                                                                                             \
        return veltrixModuleServer().unregisterServer();                                          \
    }
