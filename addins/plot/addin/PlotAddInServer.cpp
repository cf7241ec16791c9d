// The exports of Plot.so: the four server exports, DllInstall, the type
// library the add-in host reads, and the one hook through which tests (and
// hosts without a screen) answer the add-in's command dialogs.
#include "addins/plot/addin/PlotAddInClasses.h"
#include "addins/plot/addin/VTAddIn.h"
#include "addins/plot/props/DlgImport.h"

#include "common/vtcore/AddInExports.h"
#include "common/vtcore/ModuleInfo.h"
#include "typelibs/Plot6.h"

VELTRIX_MODULE_INFO("DisplayName=Plotter Add-in\nDisplayName[1031]=Plotter-Add-in\n"
                    "Description=Plots signals over time in plot documents (.plt)\n"
                    "Description[1031]=Zeichnet Signale \xc3\xbc" "ber der Zeit in Plot-Dokumenten (.plt)\n"
                    "ShortName=Plotter\n");

namespace {

struct TPlotAddInExports
{
    static void RegisterClasses(TComServer &server) { PlotAddInRegisterClasses(server); }
    static HRESULT Register(TComServer &server, const QString &modulePath)
    {
        return PlotAddInRegister(server, modulePath);
    }
    static HRESULT Unregister(TComServer &server, const QString &) { return PlotAddInUnregister(server); }
    // The suite has one classes root; "user" and machine installs both write it.
    static HRESULT Install(TComServer &server, bool install, const QString &, const QString &modulePath)
    {
        if (!install)
            return PlotAddInUnregister(server);
        const HRESULT hr = modulePath.isEmpty() ? SELFREG_E_CLASS : PlotAddInRegister(server, modulePath);
        if (FAILED(hr))
            PlotAddInUnregister(server);
        return hr;
    }
    static const TypeLib &TypeLibrary() { return Plot6TypeLib(); }
};

} // namespace

VELTRIX_ADDIN_EXPORTS(TPlotAddInExports)

// The test hook: one runner for the dialogs of the commands (the import's
// source and its signal selection); none restores the modal dialogs.
VELTRIX_ADDIN_EXPORT void PlotAddInSetTestHooks(const std::function<int(QDialog &)> *runner)
{
    TCommands::SetDialogRunner(runner ? *runner : TCommands::TDialogRunner());
    TImportDialog::SetPresenter(runner ? TImportDialog::TPresenter([r = *runner](TImportDialog &d) { return r(d); })
                                       : TImportDialog::TPresenter());
}
