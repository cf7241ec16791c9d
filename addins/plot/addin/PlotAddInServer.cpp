// The exports of Plot.so: the four server exports, DllInstall and the type
// library the add-in host reads.
#include "addins/plot/addin/PlotAddInClasses.h"

#include "common/vtcore/ModuleInfo.h"
#include "typelibs/Plot6.h"

#include <dlfcn.h>

VELTRIX_MODULE_INFO("DisplayName=Plotter Add-in\nDisplayName[1031]=Plotter-Add-in\n"
                    "Description=Plots signals over time in plot documents (.plt)\n"
                    "Description[1031]=Zeichnet Signale \xc3\xbc" "ber der Zeit in Plot-Dokumenten (.plt)\n"
                    "ShortName=Plotter\n");

namespace {

TComServer &server()
{
    static TComServer *s = [] {
        auto *created = new TComServer;
        PlotAddInRegisterClasses(*created);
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

#define PLOT_EXPORT extern "C" __attribute__((visibility("default")))

PLOT_EXPORT HRESULT DllGetClassObject(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    return server().getClassObject(clsid, iid, object);
}

PLOT_EXPORT HRESULT DllCanUnloadNow() { return server().canUnloadNow(); }

PLOT_EXPORT HRESULT DllRegisterServer()
{
    const QString path = modulePath();
    return path.isEmpty() ? SELFREG_E_CLASS : PlotAddInRegister(server(), path);
}

PLOT_EXPORT HRESULT DllUnregisterServer() { return PlotAddInUnregister(server()); }

// The suite has one classes root; "user" and machine installs both write it.
PLOT_EXPORT HRESULT DllInstall(bool install, const char16_t *)
{
    if (!install)
        return DllUnregisterServer();
    const HRESULT hr = DllRegisterServer();
    if (FAILED(hr))
        DllUnregisterServer();
    return hr;
}

PLOT_EXPORT const TypeLib *VeltrixAddInTypeLib() { return &Plot6TypeLib(); }
