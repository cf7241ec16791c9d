#pragma once
// TVTAddIn (class VTAddIn): connects the plotter to the main program, which
// then offers plot documents (".plt") and four commands; TCommands is the
// command object the host calls them on. The commands act on the active
// plotter window, making one when needed.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/Plot6.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Extensibility.h"

#include <QList>

#include <functional>
#include <memory>

class QDialog;
class QTimer;

class TCommands final : public TAutoIntfObjectEx<IPlotterCommands>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IPlotterCommands")
    Q_CLASSINFO("DispId:PlotterShow", "1")
    Q_CLASSINFO("DispId:PlotterStart", "2")
    Q_CLASSINFO("DispId:PlotterStop", "3")
    Q_CLASSINFO("DispId:PlotterImport", "4")

public:
    explicit TCommands(IVTApplication *app);
    ~TCommands() override;
    Q_INVOKABLE void PlotterShow() override;
    Q_INVOKABLE void PlotterStart() override;
    Q_INVOKABLE void PlotterStop() override;
    Q_INVOKABLE void PlotterImport() override;
    void QueryCommandStatus(int32_t offset, VtCommandStatus &status);
    static bool IsPlotterKind(const QString &windowKind);
    // The signals of a tracer's data frames (no string variables), each once.
    static QList<ComPtr<IVTSignal>> CollectSignals(IVTTracer *tracer);
    // The active plotter window's control; with create, a new plot document's.
    ComPtr<IPlotterControl> GetActivePlotter(bool create);
    // How the command's dialogs run (modal by default); tests answer them.
    using TDialogRunner = std::function<int(QDialog &dialog)>;
    static void SetDialogRunner(TDialogRunner runner);

    // How often the import looks whether a trace file it opened has loaded.
    static constexpr int kLoadPollMs = 50;

private:
    // The rest of the import flow once the tracer is there: signals, their
    // selection and the import into the target (none: a new plotter).
    void ImportFrom(IVTTracer *tracer, IPlotterControl *target);
    // Whether a plotter is still shown in one of the host's windows.
    bool IsShown(IPlotterControl *plotter);

    ComPtr<IVTApplication> m_app;
    ComPtr<IVTSignals> m_signals;
    std::unique_ptr<QTimer> m_loadWait;  // while a chosen trace file loads; goes with this object
};

class TVTAddIn final : public TAutoObjectEx<IVTExtensibility>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTExtensibility")

public:
    TVTAddIn();
    ~TVTAddIn() override;

    // False (and an error box) for a host whose version is not 6.
    bool OnConnection(IDispatch *pApp, bool bFirstTime, int32_t dwCookie) override;
    void OnDisconnection(bool bLastTime) override;
    void QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status) override;

    // The 12 LF-separated fields of the document type, in the active language.
    static QString DocumentString();
    // The help file beside the host: <host path>/Help/<Plotter_HelpFile>.
    static QString HelpFile();
    // Whether a host version text's first field is 6.
    static bool IsVersion6(const QString &version);

private:
    int32_t m_dwCookie = 0;
    ComPtr<IVTApplication> m_pApp;
};
