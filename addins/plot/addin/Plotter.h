#pragma once
// TPlotter (coclass Plotter): the plotter document window as the host sees
// it. It owns the chart model and the form (until the host takes the
// widget), binds to the host window and document, starts and stops logging,
// keeps the channel objects, saves and loads the plot text through the
// document stream, and answers the host's file, edit and plotter interfaces.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/Plot6.h"
#include "typelibs/VTCommands.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/ControlWidget.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "typelibs/Veltrix6/PlotterHost.h"

#include "addins/plot/model/PlotChart.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class TAxes;
class TChannels;
class TDataView;
class TEventSink;
class TPlotterCommands;
class TPlotterMenus;
class TPlotterForm;
class QDialog;
class TPlotChartWidget;

class TPlotter;

// The host's edit commands, beside the plotter: their ClearAll and
// Properties would clash with the plotter's automation members.
class TPlotterEditCommands final : public IEditCommands
{
public:
    explicit TPlotterEditCommands(TPlotter *plotter) : m_plotter(plotter) {}
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT QueryEditCommandEnabled(int32_t nCommand, bool &bEnabled) override;
    HRESULT ClearAll() override;
    HRESULT Cut() override { return E_NOTIMPL; }
    HRESULT Copy() override;
    HRESULT Paste() override { return E_NOTIMPL; }
    HRESULT Delete() override { return E_NOTIMPL; }
    HRESULT Undo() override { return E_NOTIMPL; }
    HRESULT Redo() override { return E_NOTIMPL; }
    HRESULT Find() override { return E_NOTIMPL; }
    HRESULT FindNext() override { return E_NOTIMPL; }
    HRESULT FindPrevious() override { return E_NOTIMPL; }
    HRESULT SelectAll() override { return E_NOTIMPL; }
    HRESULT Properties() override { return S_OK; }
    HRESULT Home(bool) override { return E_NOTIMPL; }

private:
    TPlotter *m_plotter;
};

class TPlotter final : public TAutoObjectEx<IPlotter, IVTToolWindow, IVTToolDocument, IVTControlWidget, IFileCommands,
                                            IPlotterEx, IFullScreen, IPlotterControl>,
                       public IPlotChartObserver
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IPlotter")
    Q_CLASSINFO("DispId:Parent", "1")
    Q_CLASSINFO("DispId:Start", "2")
    Q_CLASSINFO("DispId:Stop", "3")
    Q_CLASSINFO("DispId:Channels", "4")
    Q_CLASSINFO("DispId:IsRunning", "5")
    Q_CLASSINFO("DispId:ClearAll", "6")
    Q_CLASSINFO("DispId:Title", "7")
    Q_CLASSINFO("DispId:TitleFontColor", "8")
    Q_CLASSINFO("DispId:IsTitleVisible", "9")
    Q_CLASSINFO("DispId:Version", "10")
    Q_CLASSINFO("DispId:BackgroundColor", "11")
    Q_CLASSINFO("DispId:DataView", "12")
    Q_CLASSINFO("DispId:YAxes", "13")
    Q_CLASSINFO("DispId:XAxes", "14")
    Q_PROPERTY(ComPtr<IVTWindow> Parent READ Parent)
    Q_PROPERTY(ComPtr<IChannels> Channels READ Channels)
    Q_PROPERTY(bool IsRunning READ IsRunning)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(int TitleFontColor READ TitleFontColor WRITE setTitleFontColor)
    Q_PROPERTY(bool IsTitleVisible READ IsTitleVisible WRITE setIsTitleVisible)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(int BackgroundColor READ BackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(ComPtr<IDataView> DataView READ DataView)
    Q_PROPERTY(ComPtr<IAxes> YAxes READ YAxes)
    Q_PROPERTY(ComPtr<IAxes> XAxes READ XAxes)

public:
    TPlotter();
    ~TPlotter() override;

    // --- IPlotter (every member on the main thread) ---
    ComPtr<IVTWindow> Parent() override;
    Q_INVOKABLE void Start() override;
    Q_INVOKABLE void Stop() override;
    ComPtr<IChannels> Channels() override;
    bool IsRunning() override;
    Q_INVOKABLE void ClearAll() override;
    QString Title() override;
    void setTitle(const QString &value) override;
    int32_t TitleFontColor() override;
    void setTitleFontColor(int32_t value) override;
    bool IsTitleVisible() override;
    void setIsTitleVisible(bool value) override;
    QString Version() override;
    int32_t BackgroundColor() override;
    void setBackgroundColor(int32_t value) override;
    ComPtr<IDataView> DataView() override;
    ComPtr<IAxes> YAxes() override;
    ComPtr<IAxes> XAxes() override;

    // --- IVTToolWindow ---
    bool OnWindowCreate(IVTWindow *pWnd) override;
    void OnWindowDestroy() override;
    QString QueryHelpFile() override;
    int32_t QueryHelpContext() override { return 20000; }

    // --- IVTToolDocument ---
    void OnDocumentCreate(IVTDocument *) override {}
    void OnDocumentDestroy() override {}
    void OnSave(IVTStream *pStream) override;
    bool OnLoad(IVTStream *pStream) override;

    // --- IVTControlWidget ---
    QWidget *Widget() override;

    // --- IFileCommands ---
    HRESULT QueryFileCommandEnabled(int32_t nCommand, bool &bEnabled) override;
    HRESULT Apply(bool &) override { return E_NOTIMPL; }
    HRESULT Save() override { return E_NOTIMPL; }
    HRESULT Import() override;
    HRESULT Export() override;
    HRESULT Print() override;

    HRESULT QueryInterface(const IID &iid, void **object) override;
    // Clear all asks first (edit command); ClearAll of IPlotter does not.
    bool AskClearAll();
    bool CanClearAll() const;

    // --- IPlotterEx ---
    HRESULT ContainsTime(double dateTime, bool *found) override;
    HRESULT ShowTime(double dateTime, bool *shown) override;

    // --- IFullScreen ---
    HRESULT SetFullScreen() override;
    HRESULT CancelFullScreen() override;

    // --- IPlotterControl ---
    void QueryCommandStatus(int32_t offset, int32_t &status) override;
    void ImportSignals(IVTTracer *, IEnumVARIANT *, bool, bool, bool) override;
    ComPtr<IEnumVARIANT> GetChannelSignals() override;
    QString GetImportTraceDocName() override { return m_strImportTraceDocName; }
    QString GetImportTraceFile() override { return m_strImportTraceFile; }

    // --- IPlotChartObserver ---
    void ObjectInserted(TPlotObject *object, int index) override;
    void ObjectRemoving(TPlotObject *object, int index) override;

    // --- what the channel objects and the form use (main thread) ---
    TPlotChart &Chart() { return *m_chart; }
    TChannels &ChannelList() { return *m_channels; }
    TAxes &YAxisList() { return *m_YAxes; }
    TPlotterCommands &Commands() { return *m_commands; }
    TPlotterMenus &Menus() { return *m_menus; }
    TAxes &XAxisList() { return *m_XAxes; }
    TPlotChartWidget *ChartWidget() const;
    TPlotterForm *Form() const;
    // Takes the host's style (its name, "Dark" or another, and its theme
    // colours) into the toolbar, the span panel and the popup titles; at
    // window creation and whenever the host's style changes.
    void ApplyStyle();
    bool DarkStyle() const { return m_bDarkStyle; }
    IVTSignals *HostSignals() const { return m_pSignals.get(); }
    IVTApplication *HostApplication() const { return m_pApp.get(); }
    // The properties dialog, modal, on a page (1..10, 0: the remembered one)
    // with the page's object at objectIndex selected.
    void ShowProperties(int page = 0, int objectIndex = 0);
    // The span selector shows the X axis's span (after the dialog changed it).
    void RefreshSpanSelector();
    IVTDocument *HostDocument() const { return m_pDocument.get(); }
    // Brings the host window that holds the plot to the front (before its menus open).
    void ActivateHostWindow();
    bool IsInitializing() const { return m_chart->Initializing; }
    void SetInitializing(bool value) { m_chart->Initializing = value; }
    bool IsLoading() const { return m_fIsLoading; }
    // Whether logging runs, for the window's own code on the main thread
    // (IsRunning is the scripts' road).
    bool Logging() const { return m_fIsRunning; }
    bool FullScreen() const { return m_fFullScreen; }
    void SetModified();
    // Told of every SetModified (tests without a host document).
    void SetModifiedHook(std::function<void()> hook) { m_modifiedHook = std::move(hook); }
    // New points or a changed look: a (paced) repaint is due.
    void DataChanged();
    void StartTimer();

    // Automatic update (the plot file's switches).
    bool AutoUpdate() const { return m_chart->Switches.AutoUpdate; }
    void SetAutoUpdate(bool on) { m_chart->Switches.AutoUpdate = on; }
    int AutoUpdateInterval() const;
    // Stores max(ms, 100); 60000 ms or more raises "Invalid argument to time encode".
    void SetAutoUpdateInterval(int ms);
    double UpdateIntervalDays() const;

    // The host's clock as a date-time (tests give their own).
    using TClock = std::function<double()>;
    void SetClock(TClock clock) { m_clock = std::move(clock); }
    double CurrentTime() const;
    // Binding without a host window (tests): the signal collection and document.
    void BindHost(IVTApplication *app, IVTSignals *signalList, IVTDocument *document);

    // The 25 ms tick: automatic update while logging.
    void TimerTick();
    // The span selector's rows and the row of the present X-axis span (-1: none).
    static double SpanRowDays(int row);
    int SpanRowOfXAxis() const;
    void SelectSpanRow(int row);

    // Events of IPlotterEvents go to this sink (the container connects it).
    void SetEventSink(IDispatch *sink) { m_pEventsDispatch = ComPtr<IDispatch>(sink); }

    // A signal name dropped onto a chart channel: string and raw signals are
    // refused with a warning, an unknown name does nothing.
    void DropSignal(int channelIndex, const QString &signalName);

    // The owner of the window's dialogs (the host's main window), and a modal
    // run centred over it with the host's dialog handle set meanwhile. Tests
    // answer dialogs through the runner.
    QWidget *DialogParent() const;
    int RunModal(QDialog &dialog);
    using TDialogRunner = std::function<int(QDialog &dialog)>;
    void SetDialogRunner(TDialogRunner runner) { m_dialogRunner = std::move(runner); }

    // Closes the gaps in the z-orders of the vertical layout objects.
    void CloseZOrderGaps();

private:
    void fire(DISPID id);
    void updateButtons();
    void bindChannelsAfterLoad();
    void applyInitialChart();

    TPlotterEditCommands m_editCommands {this};
    std::unique_ptr<TPlotChart> m_chart;
    QPointer<TPlotterForm> m_form;
    TChannels *m_channels = nullptr;
    TAxes *m_YAxes = nullptr;
    TAxes *m_XAxes = nullptr;
    TDataView *m_DataView = nullptr;
    std::unique_ptr<TPlotterCommands> m_commands;
    std::unique_ptr<TPlotterMenus> m_menus;
    QTimer m_timer;
    ComPtr<IDispatch> m_pEventsDispatch;
    ComPtr<IVTApplication> m_pApp;
    // The host's application events while the window is open.
    std::unique_ptr<TEventSink> m_appEvents;
    ComPtr<IVTWindow> m_pWnd;
    ComPtr<IVTDocument> m_pDocument;
    ComPtr<IVTSignals> m_pSignals;
    TClock m_clock;
    std::function<void()> m_modifiedHook;
    TDialogRunner m_dialogRunner;
    QString m_strImportTraceDocName;
    QString m_strImportTraceFile;
    bool m_fIsRunning = false;
    bool m_fIsLoading = false;
    bool m_fFullScreen = false;
    bool m_bDarkStyle = false;
};
