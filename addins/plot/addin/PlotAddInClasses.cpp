#include "addins/plot/addin/PlotAddInClasses.h"

#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/VTAddIn.h"
#include "platform/registry/Registry.h"

namespace {

struct TClassRow {
    CLSID clsid;
    const char *progId;
    const char *description;
    TComServer::Creator (*creator)(const QString &progId);
};

template <class T, const IID &Iid> TComServer::Creator creator(const QString &progId)
{
    return automationCreator<T>(progId, Iid);
}

const TClassRow kClasses[] = {
    {CLSID_PlotVTAddIn, "Plot6.VTAddIn", "Veltrix Plotter Add-in", &creator<TVTAddIn, IID_IVTExtensibility>},
    {CLSID_Plotter, "Plot6.Plotter", "Veltrix 6 Plotter", &creator<TPlotter, IID_IPlotter>},
};

} // namespace

void PlotAddInRegisterClasses(TComServer &server)
{
    for (const TClassRow &c : kClasses) {
        const QString progId = QString::fromLatin1(c.progId);
        TComServer::ClassEntry entry {c.clsid, progId + QStringLiteral(".1"), QString::fromLatin1(c.description),
                                      c.creator(progId + QStringLiteral(".1"))};
        entry.versionIndependentProgId = progId;
        server.addClass(entry);
    }
    server.setTypeLib(&Plot6TypeLib());
}

HRESULT PlotAddInRegister(TComServer &server, const QString &modulePath)
{
    const HRESULT hr = server.registerServer(modulePath);
    if (FAILED(hr))
        return hr;
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKey(QStringLiteral("\\CLSID\\") + CLSID_Plotter.toString() + QStringLiteral("\\Control"), true))
        return SELFREG_E_CLASS;
    reg.CloseKey();
    return S_OK;
}

HRESULT PlotAddInUnregister(TComServer &server) { return server.unregisterServer(); }
