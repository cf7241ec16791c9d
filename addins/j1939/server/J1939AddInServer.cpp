// The exports of J1939AddIn.so: the four server exports, DllInstall, and
// the type library the add-in host reads its constants from.
#include "addins/j1939/server/J1939AddInClasses.h"

#include "common/vtcore/ModuleInfo.h"
#include "typelibs/J1939AddIn6.h"

#include <dlfcn.h>

VELTRIX_MODULE_INFO("DisplayName=J1939 Add-in\nDisplayName[1031]=J1939-Add-in\n"
                    "Description=J1939 nodes for the connections: address claiming, transport protocol, "
                    "messages, NAMEs and receive filters\n"
                    "Description[1031]=J1939-Knoten f\xc3\xbcr die Verbindungen: Adressvergabe, Transportprotokoll, "
                    "Botschaften, NAMEs und Empfangsfilter\n"
                    "ShortName=J1939\n");

namespace {

TComServer &server()
{
    static TComServer *s = [] {
        auto *created = new TComServer;
        J1939AddInRegisterClasses(*created);
        return created;
    }();
    return *s;
}

QString modulePath()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void *>(&modulePath), &info) || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

#define J1939_EXPORT extern "C" __attribute__((visibility("default")))

J1939_EXPORT HRESULT DllGetClassObject(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    return server().getClassObject(clsid, iid, object);
}

J1939_EXPORT HRESULT DllCanUnloadNow() { return server().canUnloadNow(); }

J1939_EXPORT HRESULT DllRegisterServer()
{
    const QString path = modulePath();
    return path.isEmpty() ? SELFREG_E_CLASS : J1939AddInRegister(path, TJ1939RegistryRoot::ClassesRoot);
}

J1939_EXPORT HRESULT DllUnregisterServer() { return J1939AddInUnregister(modulePath(), TJ1939RegistryRoot::ClassesRoot); }

J1939_EXPORT HRESULT DllInstall(bool install, const char16_t *commandLine)
{
    return J1939AddInInstall(install, commandLine ? QString::fromUtf16(commandLine) : QString(), modulePath());
}

J1939_EXPORT const TypeLib *VeltrixAddInTypeLib() { return &J1939AddIn6TypeLib(); }
