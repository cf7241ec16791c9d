// The exports of GaugePanel.so: the four server exports, DllInstall and the
// type library the add-in host reads.
#include "addins/gaugepanel/panel/GaugePanelClasses.h"

#include "common/vtcore/AddInExports.h"
#include "common/vtcore/ModuleInfo.h"
#include "typelibs/GaugePanel6/GaugePanel6.h"

VELTRIX_MODULE_INFO("DisplayName=Instruments Panel Add-in\nDisplayName[1031]=Instrumententafel-Add-in\n"
                    "Description=Panels of instruments that follow and set signals (.ipf)\n"
                    "Description[1031]=Tafeln mit Instrumenten, die Signale anzeigen und setzen (.ipf)\n"
                    "ShortName=Instruments Panel\n");

namespace {

struct TGaugePanelExports
{
    static void RegisterClasses(TComServer &server) { GaugePanelRegisterClasses(server); }
    static HRESULT Register(TComServer &server, const QString &modulePath)
    {
        return GaugePanelRegister(server, modulePath);
    }
    static HRESULT Unregister(TComServer &server, const QString &) { return GaugePanelUnregister(server); }
    // The suite has one classes root; "user" and machine installs both write it.
    static HRESULT Install(TComServer &server, bool install, const QString &, const QString &modulePath)
    {
        if (!install)
            return GaugePanelUnregister(server);
        const HRESULT hr = modulePath.isEmpty() ? SELFREG_E_CLASS : GaugePanelRegister(server, modulePath);
        if (FAILED(hr))
            GaugePanelUnregister(server);
        return hr;
    }
    static const TypeLib &TypeLibrary() { return GaugePanel6TypeLib(); }
};

} // namespace

VELTRIX_ADDIN_EXPORTS(TGaugePanelExports)
