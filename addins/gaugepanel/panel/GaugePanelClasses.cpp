#include "addins/gaugepanel/panel/GaugePanelClasses.h"

#include "addins/gaugepanel/panel/PanelWindow.h"
#include "addins/gaugepanel/panel/VTAddIn.h"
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
    {CLSID_GaugePanelVTAddIn, "GaugePanel6.VTAddIn", "Veltrix Instruments Panel Add-in",
     &creator<TVTAddIn, IID_IVTExtensibility>},
    {CLSID_InstrumentsPanel, "GaugePanel6.InstrumentsPanel", "Veltrix InstrumentsPanel control",
     &creator<TPanelWindow, IID_IInstrumentsPanel>},
};

} // namespace

void GaugePanelRegisterClasses(TComServer &server)
{
    for (const TClassRow &c : kClasses) {
        const QString progId = QString::fromLatin1(c.progId);
        TComServer::ClassEntry entry {c.clsid, progId + QStringLiteral(".1"), QString::fromLatin1(c.description),
                                      c.creator(progId + QStringLiteral(".1"))};
        entry.versionIndependentProgId = progId;
        server.addClass(entry);
    }
    server.setTypeLib(&GaugePanel6TypeLib());
}

HRESULT GaugePanelRegister(TComServer &server, const QString &modulePath)
{
    const HRESULT hr = server.registerServer(modulePath);
    if (FAILED(hr))
        return hr;
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKey(QStringLiteral("\\CLSID\\") + CLSID_InstrumentsPanel.toString() + QStringLiteral("\\Control"), true))
        return SELFREG_E_CLASS;
    reg.CloseKey();
    return S_OK;
}

HRESULT GaugePanelUnregister(TComServer &server) { return server.unregisterServer(); }
