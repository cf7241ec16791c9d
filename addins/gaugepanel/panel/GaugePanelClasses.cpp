/*
 * Describes the served classes in one table and passes it to the COM server, together with the
 * type library. Registration goes through the shared add-in helper, with InstrumentsPanel named as
 * the control.
 */
#include "addins/gaugepanel/panel/GaugePanelClasses.h"

#include "addins/gaugepanel/panel/PanelWindow.h"
#include "addins/gaugepanel/panel/VTAddIn.h"
#include "common/automation/AddInClasses.h"

namespace {

using addinclasses::creator;
using addinclasses::TClassRow;

// Each row ties a class id and program name to the function that creates the object, so the id and
// the creator's type must belong together.
const TClassRow kClasses[] = {
    {CLSID_GaugePanelVTAddIn, "GaugePanel6.VTAddIn", "Veltrix Instruments Panel Add-in",
     &creator<TVTAddIn, IID_IVTExtensibility>},
    {CLSID_InstrumentsPanel, "GaugePanel6.InstrumentsPanel", "Veltrix InstrumentsPanel control",
     &creator<TPanelWindow, IID_IInstrumentsPanel>},
};

} // namespace

void GaugePanelRegisterClasses(TComServer &server)
{
    addinclasses::AddClasses(server, kClasses);
    server.setTypeLib(&GaugePanel6TypeLib());
}

HRESULT GaugePanelRegister(TComServer &server, const QString &modulePath)
{
    return addinclasses::RegisterWithControl(server, modulePath, CLSID_InstrumentsPanel);
}

HRESULT GaugePanelUnregister(TComServer &server) { return server.unregisterServer(); }
