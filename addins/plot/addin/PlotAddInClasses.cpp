/*
 * Binds the plotter add-in's two COM classes to the server object that the module's exports pass
 * in. One table pairs each class id with its program id, its display name and a creator function.
 * Adding the classes and setting the type library is one step, and writing or removing the
 * registry entries is another.
 */
#include "addins/plot/addin/PlotAddInClasses.h"

#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/VTAddIn.h"
#include "common/automation/AddInClasses.h"

namespace {

using addinclasses::creator;
using addinclasses::TClassRow;

// Each creator is instantiated with the C++ class and the interface it is served under, so the two
// template arguments have to match.
const TClassRow kClasses[] = {
    {CLSID_PlotVTAddIn, "Plot6.VTAddIn", "Veltrix Plotter Add-in", &creator<TVTAddIn, IID_IVTExtensibility>},
    {CLSID_Plotter, "Plot6.Plotter", "Veltrix 6 Plotter", &creator<TPlotter, IID_IPlotter>},
};

} // namespace

void PlotAddInRegisterClasses(TComServer &server)
{
    addinclasses::AddClasses(server, kClasses);
    server.setTypeLib(&Plot6TypeLib());
}

HRESULT PlotAddInRegister(TComServer &server, const QString &modulePath)
{
    // Only the Plotter gets the control registration; the VTAddIn class is not passed here.
    return addinclasses::RegisterWithControl(server, modulePath, CLSID_Plotter);
}

HRESULT PlotAddInUnregister(TComServer &server) { return server.unregisterServer(); }
