/*
 * Runs one plot window: it owns the chart model, wraps its channels and axes in automation objects
 * and connects the form's mouse, key and button events to commands. As an observer of the chart it
 * adds and drops wrappers when channels or Y axes come and go. The host binds a window, which
 * supplies the application, document and signals; Start and Stop then switch logging, and a timer
 * lets each channel sample its signal. Files are loaded into the same chart, after which the
 * channels are bound to their signals by name. Automation members that touch the chart go through
 * PlotThreads to the main thread.
 */
#include "addins/plot/addin/Plotter.h"

#include "addins/plot/addin/Axes.h"
#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/DlgSignals.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/PlotThreads.h"
#include "addins/plot/addin/PlotterCommands.h"
#include "addins/plot/addin/PlotterForm.h"
#include "addins/plot/addin/PlotterImport.h"
#include "addins/plot/addin/PlotterMenus.h"
#include "addins/plot/addin/VTAddIn.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotComp.h"
#include "addins/plot/model/PlotDefaults.h"
#include "addins/plot/model/PlotLayout.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsHost.h"
#include "common/AfxMessageBox.h"
#include "common/BusyCursor.h"
#include "common/controls/ZentColors.h"
#include "common/AfxTools.h"
#include "common/automation/Enum_Impl.h"
#include "common/automation/EventSink.h"
#include "common/automation/HostStyle.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/registry/Registry.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/Veltrix6/Windows.h"
#include "typelibs/Veltrix6Events.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

using namespace plotaddin;
using PlotThreads::ThreadSafeCall;
using PlotThreads::ThreadSafeGet;

namespace {

// Axis values are date-times counted in days, while intervals and spans are given in milliseconds;
// this factor converts between them.
constexpr double kMsPerDay = 86400000.0;
// The position in this array is the row number of the span selector. The values have to be
// distinct, since SpanRowOfXAxis looks a row up by its value.
constexpr int kSpanRowsMs[] = {100, 500, 1000, 5000, 10000, 30000, 60000, 300000, 600000, 1800000, 3600000, 86400000};

double nowAsDateTime()
{
    return Variant::dateFromDateTime(QDateTime::currentDateTime());
}

QString moduleFile()
{
    // The function's address only serves as a point inside this shared library. dladdr then
    // reports the library's own path, where asking for the process's file would give the host's
    // executable.
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void *>(&nowAsDateTime), &info) || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

// ---------------------------------------------------------------------------
// edit commands

HRESULT TPlotterEditCommands::QueryInterface(const IID &iid, void **object)
{
    // This object has no identity or reference count of its own: all three IUnknown methods go to
    // the plotter. A client holding only the edit commands therefore keeps the whole plotter
    // alive.
    return m_plotter->QueryInterface(iid, object);
}
uint32_t TPlotterEditCommands::AddRef() { return m_plotter->AddRef(); }
uint32_t TPlotterEditCommands::Release() { return m_plotter->Release(); }

HRESULT TPlotterEditCommands::QueryEditCommandEnabled(int32_t nCommand, bool &bEnabled)
{
    // Command 1 follows the state of the plot, 3 and 15 are always enabled, and other numbers are
    // reported as disabled.
    bEnabled = nCommand == 1 ? m_plotter->CanClearAll() : (nCommand == 3 || nCommand == 15);
    return S_OK;
}

HRESULT TPlotterEditCommands::ClearAll()
{
    // Exceptions must not cross the COM boundary, so they are turned into a result code. Answering
    // No to the question is not an error and also gives S_OK.
    try {
        m_plotter->AskClearAll();
        return S_OK;
    } catch (...) {
        return m_plotter->SafeCallException();
    }
}

HRESULT TPlotterEditCommands::Copy()
{
    // The widget is gone once the host has destroyed the form; the command then succeeds without
    // doing anything.
    if (TPlotChartWidget *chart = m_plotter->ChartWidget())
        chart->CopyToClipboard();
    return S_OK;
}

// ---------------------------------------------------------------------------
// creation

namespace {

// The CSV export's options outlive the plot window: read at creation, each
// only when present and in range, and written back when it goes.
void ReadCsvSettings(TPlotCsvOptions &options)
{
    // A missing key leaves the options as they were. The key is the one the signal dialog stores
    // its check boxes under.
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(TSignalsDialog::SettingsKey))
        return;
    // A value of another type reads as the option's own value.
    const auto integer = [&reg](const char *name, int &into, int highest) {
        // The current value doubles as the default, so an absent entry changes nothing. A stored 7
        // for an option whose highest value is 2 fails the range test and the current value stays.
        const int v = reg.ReadIntegerDef(QString::fromLatin1(name), into);
        if (v >= 0 && v <= highest)
            into = v;
    };
    integer("CSVDecimalSeparator", options.DecimalSeparator, 2);
    integer("CSVColumnSeparator", options.ColumnSeparator, 2);
    integer("CSVTimeColumn", options.TimeColumn, 1);
    options.QualifiedSignalNames = reg.ReadBoolDef(QStringLiteral("CSVQualifiedSignalNames"), options.QualifiedSignalNames);
}

void WriteCsvSettings(const TPlotCsvOptions &options)
{
    // The plotter's destructor calls this, and an exception leaving a destructor would end the
    // process; hence the catch around all registry access.
    try {
        TRegistry reg;
        if (!reg.OpenKey(TSignalsDialog::SettingsKey, true))
            return;
        reg.WriteInteger(QStringLiteral("CSVDecimalSeparator"), options.DecimalSeparator);
        reg.WriteInteger(QStringLiteral("CSVColumnSeparator"), options.ColumnSeparator);
        reg.WriteInteger(QStringLiteral("CSVTimeColumn"), options.TimeColumn);
        reg.WriteBool(QStringLiteral("CSVQualifiedSignalNames"), options.QualifiedSignalNames);
    } catch (const std::exception &) {
        // a registry that refuses them loses the options, nothing else
    }
}

} // namespace

// The order matters: the wrapper collections exist before the plotter observes the chart, the
// initial chart is set up before the form shows it, and the commands exist before the menus that
// use them.
TPlotter::TPlotter() : TAutoObjectEx(&Plot6TypeLib(), IID_IPlotter), m_chart(std::make_unique<TPlotChart>())
{
    RegisterPlotAddInTexts();
    m_channels = new TChannels(this);
    m_YAxes = new TAxes(this, true);
    m_XAxes = new TAxes(this, false);
    m_DataView = new TDataView(this);
    // From here on ObjectInserted wraps new channels and Y axes. The axes the chart already has
    // are wrapped by hand just below.
    m_chart->AddObserver(this);
    for (int i = 0; i < m_chart->YAxisCount(); ++i)
        new TAxis(m_YAxes, m_chart->YAxis(i), this);
    new TAxis(m_XAxes, m_chart->XAxis(), this);
    applyInitialChart();
    m_form = new TPlotterForm(*m_chart);
    m_commands = std::make_unique<TPlotterCommands>(*this);
    m_menus = std::make_unique<TPlotterMenus>(*this, *m_commands);
    // The form is the context object of these connections, so Qt cuts them when the form is
    // destroyed and no handler runs with a missing form.
    QObject::connect(m_form->Chart(), &TPlotChartWidget::RightClicked, m_form,
                     [this](TPlotChartClick *click) { m_menus->OnRightClicked(click, m_form->Chart()); });
    // Ctrl+Left / Ctrl+Right step through the annotations while the data view is selected.
    QObject::connect(m_form->Chart(), &TPlotChartWidget::KeyPressed, m_form, [this](QKeyEvent *key, bool *consumed) {
        // The menu key is handled before the modifier test and so works with or without Ctrl. The
        // key counts as consumed only if a menu was opened for the selection.
        if (key->key() == Qt::Key_Menu) {
            *consumed = m_menus->OpenMenuForSelection(m_form->Chart());
            return;
        }
        if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right))
            return;
        // With another object selected, consumed is left untouched and the widget can use
        // Ctrl+arrow itself.
        if (m_form->Chart()->SelectedObject() != m_chart->DataView())
            return;
        key->key() == Qt::Key_Right ? m_commands->NextAnnotation() : m_commands->PreviousAnnotation();
        *consumed = true;
    });
    QObject::connect(m_form->Chart(), &TPlotChartWidget::EditRequested, m_form, [this] { ShowProperties(); });
    // An annotation is edited in its own dialog; the other objects open
    // their page of the properties dialog.
    QObject::connect(m_form->Chart(), &TPlotChartWidget::DoubleClicked, m_form, [this](TPlotChartClick *click) {
        if (!click)
            return;
        if (click->Kind == TPlotObjectKind::Annotation) {
            m_commands->SelectAnnotation(click->Index);
            m_commands->EditAnnotationProperties();
            return;
        }
        // A negative page means that this kind of object has no properties page, and the double
        // click does nothing. An index of -1, for objects that are not numbered, becomes 0.
        const int page = TPropertiesDialog::ShowPropertiesOf(click->Kind);
        if (page >= 0)
            ShowProperties(page, std::max(0, click->Index));
    });
    QObject::connect(m_form->Chart(), &TPlotChartWidget::AnnotationChanged, m_form, [this] { SetModified(); });
    QObject::connect(m_form->Chart(), &TPlotChartWidget::LimitMoved, m_form, [this] {
        // Limits also move while a chart is being initialized; only a move outside that phase
        // marks the document as changed.
        if (!IsInitializing())
            SetModified();
    });
    m_form->InsertButtons([this] { Start(); }, [this] { Stop(); });
    m_form->InsertCommandButtons([this] { Import(); }, [this] { m_commands->ExportCSV(); }, [this] { ShowProperties(); },
                                 [this] { m_commands->HelpAbout(); });
    // The host holds the plotter among the form's children, so the plotter
    // may go while the form is being destroyed: it lets go of it before.
    m_form->OnDestroying = [this] { m_form = nullptr; };
    m_form->OnSpanChosen = [this](int row) { SelectSpanRow(row); };
    m_form->OnSignalDropped = [this](int channel, const QString &name) { DropSignal(channel, name); };
    // A Y axis that shows value-table texts asks the channels on it, in chart order.
    m_form->Chart()->Painter().YLabelText = [this](const TPlotYAxis &axis, double value, QString &text) {
        // The first channel on the axis that can translate the value wins. If none can, false is
        // returned and text stays unchanged.
        for (int i = 0; i < m_chart->ChannelCount(); ++i) {
            if (m_chart->Channel(i)->YAxisName.compare(axis.Name, Qt::CaseInsensitive) != 0)
                continue;
            // The label is made anew for each channel, so a failed translation cannot affect the
            // next one. Format g drops trailing zeros: 3.0 is looked up as "3".
            QString label = QString::number(value, 'g', 15);
            if (TChannel *channel = m_channels->FindChannel(m_chart->Channel(i)); channel && channel->TranslateSignalValue(label)) {
                text = label;
                return true;
            }
        }
        return false;
    };
    QObject::connect(m_form->Chart(), &TPlotChartWidget::XAxisSpanChanged, m_form, [this] {
        if (!IsInitializing() && m_form)
            m_form->ShowSpanRow(SpanRowOfXAxis());
    });
    // The user's defaults are loaded over the built-in chart. This comes after the observer and
    // the form are in place, so channels or axes they add get their wrappers. If loading fails, a
    // message is shown and the plotter is still created.
    const QString defaults = PlotDefaults::UserDefaultsFile();
    if (!defaults.isEmpty() && QFileInfo::exists(defaults)) {
        try {
            PlotDefaults::LoadUserDefaults(*m_chart, defaults);
        } catch (const std::exception &) {
            AfxMessageBox(ZentGetResourceString(Plotter_ErrorLoadingDefaults), mtError, MsgButtons({mbOK}),
                          QStringLiteral("Plotter"));
        }
    }
    // Set after the defaults, so that a new plot starts at the present time whatever start they
    // contain. The resume values are stored next and therefore include it.
    m_chart->XAxis()->Min = nowAsDateTime();
    m_form->Chart()->Control().StoreResumeValues();
    m_form->ShowSpanRow(SpanRowOfXAxis());
    updateButtons();
    ReadCsvSettings(m_chart->CsvOptions);
    // The timer runs from creation on, also while logging is off; TimerTick returns at once then.
    // The interval only sets how often channels are asked, at most about 40 times a second.
    m_timer.setInterval(25);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { TimerTick(); });
    StartTimer();
}

TPlotter::~TPlotter()
{
    // No tick may arrive once the channels are being deleted, so the timer stops first.
    m_timer.stop();
    WriteCsvSettings(m_chart->CsvOptions);
    // An event sink that is still there means OnWindowDestroy has not run since the window was
    // bound, so the unbinding is made up for here while the channels still exist.
    if (m_appEvents)
        OnWindowDestroy();
    // Must come before the collections are deleted, or a notification from the chart would reach
    // ObjectRemoving with freed pointers.
    m_chart->RemoveObserver(this);
    delete m_channels;
    m_channels = nullptr;
    delete m_YAxes;
    delete m_XAxes;
    // The data view is detached and not deleted here, unlike the collections above.
    m_DataView->Detach();
    m_DataView = nullptr;
    // The host owns the widget once it took it; otherwise it is ours.
    if (m_form) {
        // The callback captures this plotter and would otherwise run when the form is deleted
        // below. A form with a parent widget is left to that parent.
        m_form->OnDestroying = nullptr;
        if (!m_form->parentWidget())
            delete m_form.data();
    }
}

void TPlotter::StartTimer() { m_timer.start(); }

// The chart a new plotter shows: one channel, date-time X axis of one
// minute, one data cursor (hidden); what plot files carry of it is read over it.
void TPlotter::applyInitialChart()
{
    TPlotChart &c = *m_chart;
    c.TitleText = ZentGetResourceString(Plotter_Untitled);
    c.PrintDocumentName = c.TitleText;
    c.Title()->Caption = c.TitleText;
    c.UserCanAddRemoveChannels = true;
    c.CopyToClipBoardFormat = PlotEnums::cfMetafile;
    c.UpdateFrameRate = 20;
    TPlotXAxis *x = c.XAxis();
    x->Name = QStringLiteral("X-Axis");
    // A day has 1440 minutes, so this is one minute. SpanRowOfXAxis turns it into 60000 ms, which
    // is row 6.
    x->Span = 1.0 / 1440.0;
    x->Title = ZentGetResourceString(Plotter_AxisTimeTitle);
    x->LabelsFormatStyle = PlotEnums::tfDateTime;
    x->DateTimeFormat = QStringLiteral("hh:nn:ss.zzzx");
    x->CursorDateTimeFormat = QStringLiteral("hh:nn:ss.zzz");
    // 86400 is the number of seconds in a day, the factor from the axis's day unit to seconds.
    // Three decimals then resolve milliseconds.
    x->CursorScaler = 86400;
    x->CursorPrecision = 3;
    x->LegendDateTimeFormat = QStringLiteral("hh:nn:ss");
    x->TrackingEnabled = false;
    x->TrackingStyle = PlotEnums::tsScrollPage;
    TPlotYAxis *y = c.YAxis(0);
    y->Name = QStringLiteral("Y-Axis 1");
    y->Title = y->Name;
    y->Span = 100;
    y->TrackingEnabled = false;
    y->TrackingStyle = PlotEnums::tsScaleMinMax;
    c.Initializing = true;
    const int channel = c.AddChannel();
    c.Initializing = false;
    c.Channel(channel)->Name = QStringLiteral("Channel 1");
    c.Channel(channel)->TitleText = c.Channel(channel)->Name;
    // A channel refers to its axes by name, so the axes have to be named before this point. The Y
    // label callback matches channels to an axis by the same name.
    c.Channel(channel)->XAxisName = x->Name;
    c.Channel(channel)->YAxisName = y->Name;
    c.Channel(channel)->MarkersTurnOffLimit = 1000;
    c.AddDataCursor();
    c.DataCursor(0)->Visible = false;
    TPlotDataView *view = c.DataView();
    view->BackgroundTransparent = false;
    view->BackgroundColor = 0;
    view->GridLineColor = 0xC0C0C0;
    view->GridLineMajorStyle = PlotEnums::glsDot;
}

QWidget *TPlotter::Widget() { return m_form.data(); }

// Null once the form is gone, which can happen while the plotter is still referenced; callers have
// to test it.
TPlotChartWidget *TPlotter::ChartWidget() const { return m_form ? m_form->Chart() : nullptr; }

void TPlotter::ObjectInserted(TPlotObject *object, int)
{
    if (object->Kind() == TPlotObjectKind::Channel) {
        auto *channel = static_cast<TPlotChannel *>(object);
        // A channel created through the automation collection may already have its wrapper when
        // the chart reports it; the lookup prevents a second one.
        if (!m_channels->FindChannel(channel))
            m_channels->OnAddPlotChannel(channel);
    } else if (object->Kind() == TPlotObjectKind::YAxis) {
        if (!m_YAxes->FindAxis(object))
            m_YAxes->OnAddPlotAxis(static_cast<TPlotYAxis *>(object));
    }
}

void TPlotter::ObjectRemoving(TPlotObject *object, int)
{
    // The wrapper has to be found through the chart object while that object still exists. X axes
    // are not handled, neither here nor on insertion.
    if (object->Kind() == TPlotObjectKind::Channel) {
        if (TChannel *channel = m_channels->FindChannel(static_cast<TPlotChannel *>(object)))
            m_channels->OnRemovePlotChannel(channel);
    } else if (object->Kind() == TPlotObjectKind::YAxis) {
        m_YAxes->ReleaseAxis(m_YAxes->FindAxis(object));
    }
}

// ---------------------------------------------------------------------------
// host binding

bool TPlotter::OnWindowCreate(IVTWindow *pWnd)
{
    if (!pWnd)
        return false;
    m_pWnd = ComPtr<IVTWindow>(pWnd);
    m_pApp = pWnd->Application();
    m_pDocument = pWnd->Document();
    m_pSignals = m_pApp ? m_pApp->Signals() : ComPtr<IVTSignals>();
    int32_t import = 0;
    // Called for its side effect, which enables or disables the import button; the returned status
    // is not used. The signals have to be bound before.
    QueryCommandStatus(3, import);
    if (m_pApp) {
        // New symbols rebind the channels that name signals of them.
        m_appEvents = std::make_unique<TEventSink>(
            IID_IVTApplicationEvents, [this](TEventSink *, DISPID dispId, DISPPARAMS *, Variant *) {
                // The destructor sets m_channels to null after deleting it, so a late event finds
                // nothing to rebind.
                if (dispId == DISPID_OnSymbolsActivate && m_channels)
                    m_channels->OnSymbolsActivate();
                else if (dispId == DISPID_OnStyleChanged)
                    ApplyStyle();
            });
        try {
            m_appEvents->Connect(m_pApp.get());
        } catch (const Exception &) {
            // a host without application events: the channels bind when made
            m_appEvents.reset();
        }
    }
    if (m_pDocument) {
        // The document's name replaces the initial title, both in the model and in the visible
        // caption.
        m_chart->TitleText = m_pDocument->Name();
        m_chart->Title()->Caption = m_chart->TitleText;
    }
    ApplyStyle();
    DataChanged();
    return true;
}

TPlotterForm *TPlotter::Form() const { return m_form; }

void TPlotter::ApplyStyle()
{
    // The style comes from a second interface of the application object, reached through
    // IDispatch. Without that interface or without a form, the look stays as it is.
    ComPtr<IApplication> host = m_pApp ? ComPtr<IDispatch>(m_pApp).as<IApplication>() : ComPtr<IApplication>();
    if (!host || !m_form)
        return;
    TPlotterForm::TLook look;
    look.Dark = HostStyle::IsDark(host.get());
    // The index into the look's colour array is also the index the host is asked for, so the
    // array's order has to be the host's.
    for (int i = 0; i < int(look.Colors.size()); ++i)
        look.Colors[size_t(i)] = ZentColors::ToQColor(TColor(host->GetStyleColor(i)));
    m_bDarkStyle = look.Dark;
    m_form->ApplyLook(look);
}

void TPlotter::BindHost(IVTApplication *app, IVTSignals *signalList, IVTDocument *document)
{
    // Binds the host objects without a window: no event sink is made and the title is left alone,
    // unlike in OnWindowCreate.
    m_pApp = ComPtr<IVTApplication>(app);
    m_pSignals = ComPtr<IVTSignals>(signalList);
    m_pDocument = ComPtr<IVTDocument>(document);
    int32_t import = 0;
    QueryCommandStatus(3, import);  // the import button shows at once whether there are signals
}

void TPlotter::OnWindowDestroy()
{
    // Logging stops while the application, signals and channels are still bound. The event sink
    // goes next, so that no symbol event can rebind channels that are being reset, and the host
    // references are dropped last.
    Stop();
    m_appEvents.reset();
    m_channels->ResetChannels();
    m_pSignals = {};
    m_pDocument = {};
    m_pWnd = {};
    m_pApp = {};
}

QString TPlotter::QueryHelpFile() { return TVTAddIn::HelpFile(); }

// ---------------------------------------------------------------------------
// logging

void TPlotter::Start()
{
    ThreadSafeCall([this] {
        // Starting twice has no effect: no second event is fired and the channels' time base is
        // not reset.
        if (m_fIsRunning)
            return;
        if (m_chart->Switches.AutoXAxisTracking)
            m_chart->XAxis()->TrackingEnabled = true;
        if (m_chart->Switches.AutoYAxesTracking)
            for (int i = 0; i < m_chart->YAxisCount(); ++i)
                m_chart->YAxis(i)->TrackingEnabled = true;
        m_fIsRunning = true;
        // The channels take the start time as their last value change, so time before the start is
        // not counted.
        m_channels->SetLastValueChange(CurrentTime());
        updateButtons();
        SetModified();
        // Fired last, so a handler already sees a running plotter with its tracking set.
        fire(DISPID_IPlotterEvents_OnStart);
    });
}

void TPlotter::Stop()
{
    ThreadSafeCall([this] {
        if (!m_fIsRunning)
            return;
        // Fired before the flag changes: a handler that reads IsRunning still gets true, and the
        // axes are still tracking.
        fire(DISPID_IPlotterEvents_OnStop);
        // Tracking is switched off on each axis, whether Start or the user had switched it on.
        m_chart->XAxis()->TrackingEnabled = false;
        for (int i = 0; i < m_chart->YAxisCount(); ++i)
            m_chart->YAxis(i)->TrackingEnabled = false;
        m_fIsRunning = false;
        updateButtons();
    });
}

void TPlotter::fire(DISPID id)
{
    if (!m_pEventsDispatch)
        return;
    // Both events are sent without arguments. A failure reported by the receiver becomes an
    // exception in Start or Stop.
    DISPPARAMS none {};
    Variant result;
    const HRESULT hr = m_pEventsDispatch->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr);
    if (FAILED(hr))
        throw EOleSysError(hr);
}

void TPlotter::updateButtons()
{
    if (m_form)
        m_form->SetRunning(m_fIsRunning);
}

double TPlotter::CurrentTime() const
{
    // A clock that was set takes precedence, then the host's measurement time, and the local wall
    // clock only when no application is bound.
    if (m_clock)
        return m_clock();
    return m_pApp ? m_pApp->CurrentTime() : nowAsDateTime();
}

void TPlotter::TimerTick()
{
    if (!m_fIsRunning || !m_chart->Switches.AutoUpdate)
        return;
    // The time is read once per tick, so all channels are checked against the same moment.
    const double t = CurrentTime();
    for (int i = 0; i < m_channels->GetCount(); ++i)
        m_channels->At(i)->CheckUpdate(t);
}

void TPlotter::DataChanged()
{
    if (m_form)
        m_form->Chart()->DataChanged();
}

void TPlotter::SetModified()
{
    // The hook runs also for a plotter that has no document.
    if (m_pDocument)
        m_pDocument->setIsSaved(false);
    if (m_modifiedHook)
        m_modifiedHook();
}

int TPlotter::AutoUpdateInterval() const { return m_chart->Switches.AutoUpdateInterval; }

void TPlotter::SetAutoUpdateInterval(int ms)
{
    // The interval has to stay below one minute: 59999 is accepted, 60000 raises the error.
    if (ms >= 60000)
        throw EOleSysError(E_INVALIDARG, QStringLiteral("Invalid argument to time encode"));
    m_chart->Switches.SetAutoUpdateInterval(ms);
}

// An interval of 500 ms gives 500 / 86400000, about 0.0000058 days.
double TPlotter::UpdateIntervalDays() const { return double(AutoUpdateInterval()) / kMsPerDay; }

// ---------------------------------------------------------------------------
// span selector

double TPlotter::SpanRowDays(int row)
{
    // A row outside the table, such as the -1 for no matching row, gives one second.
    const int ms = row >= 0 && row < int(std::size(kSpanRowsMs)) ? kSpanRowsMs[row] : 1000;
    return double(ms) / kMsPerDay;
}

int TPlotter::SpanRowOfXAxis() const
{
    // A span kept as a fraction of a day rarely multiplies back to an exact whole number, so it is
    // rounded before comparing. A zoomed span of 45 s gives 45000, which matches no row and
    // returns -1.
    const long long ms = std::llround(m_chart->XAxis()->Span * kMsPerDay);
    for (int row = 0; row < int(std::size(kSpanRowsMs)); ++row)
        if (kSpanRowsMs[row] == ms)
            return row;
    return -1;
}

void TPlotter::SelectSpanRow(int row)
{
    m_chart->XAxis()->Span = SpanRowDays(row);
    // The resume values are stored again after the change, so that they hold the chosen span and
    // not the previous one.
    if (m_form)
        m_form->Chart()->Control().StoreResumeValues();
    DataChanged();
}

// ---------------------------------------------------------------------------
// saving and loading

void TPlotter::OnSave(IVTStream *pStream)
{
    if (!pStream)
        return;
    QByteArray text;
    // The whole file is built in memory first and written with one call; if building it raises an
    // error, nothing has been written to the stream.
    PlotComp::SavePlotToStream(*m_chart, text);
    pStream->Write(reinterpret_cast<const uint8_t *>(text.constData()), int32_t(text.size()));
}

bool TPlotter::OnLoad(IVTStream *pStream)
{
    if (!pStream)
        return false;
    const int32_t size = pStream->Size();
    if (size < 0)
        return false;
    TBusyCursor busy;
    // The destructor clears the loading flag on each way out, including exceptions that the
    // handler below does not catch.
    struct TLoading {
        TPlotter *p;
        ~TLoading() { p->m_fIsLoading = false; }
    } loading {this};
    m_fIsLoading = true;
    QByteArray bytes(size, Qt::Uninitialized);
    const int32_t read = size > 0 ? pStream->Read(reinterpret_cast<uint8_t *>(bytes.data()), size) : 0;
    // The buffer is not initialized, so it is cut to the number of bytes really read. A negative
    // count is taken as 0.
    bytes.truncate(std::max(0, read));
    try {
        PlotComp::LoadPlotFromStream(*m_chart, bytes);
        bindChannelsAfterLoad();
        CloseZOrderGaps();
        if (m_form)
            m_form->ShowSpanRow(SpanRowOfXAxis());
        DataChanged();
        return true;
    } catch (const EPlotFileError &e) {
        // The chart can already hold channels from the part that was read, so they are bound after
        // a failed load as well.
        bindChannelsAfterLoad();
        // A file cut short in its data opens with the points before the cut,
        // on axes that show them, and says so; any other damage fails the load.
        const bool cut = e.Kind() == TPlotErrorKind::CutShort;
        if (cut) {
            CloseZOrderGaps();
            if (TPlotChartWidget *chart = ChartWidget())
                chart->ZoomToFit(nullptr);
        }
        DataChanged();
        const QString file = m_pDocument ? m_pDocument->FullName() : QString();
        if (cut && !file.isEmpty())
            AfxMessageBox(QDir::toNativeSeparators(file), e.Message(), mtWarning, MsgButtons({mbOK}));
        else
            AfxMessageBox(e.Message(), cut ? mtWarning : mtError, MsgButtons({mbOK}));
        return cut;
    }
}

// The reader made the channels while the objects kept the file's names; now
// each is bound to the signal its file names.
void TPlotter::bindChannelsAfterLoad()
{
    // The previous state is restored at the end, so a call made during another initialization does
    // not end that one early. Meanwhile limit and span changes neither mark the document as
    // changed nor touch the span selector.
    const bool was = IsInitializing();
    SetInitializing(true);
    for (int i = 0; i < m_channels->GetCount(); ++i) {
        TChannel *channel = m_channels->At(i);
        const QString name = channel->PlotChannel()->SignalName;
        if (!name.isEmpty())
            channel->Initialize(name);
    }
    SetInitializing(was);
}

void TPlotter::DropSignal(int channelIndex, const QString &signalName)
{
    // The index counts the chart's channels. The wrapper is looked up through the chart object, so
    // the order of the collection need not match.
    TChannel *channel = channelIndex >= 0 && channelIndex < m_chart->ChannelCount()
                            ? m_channels->FindChannel(m_chart->Channel(channelIndex))
                            : nullptr;
    if (!channel || !m_pSignals || signalName.isEmpty())
        return;
    ComPtr<IVTSignal> signal;
    try {
        // A dropped text that names no signal may raise an error here; the drop is then ignored
        // without a message.
        signal = m_pSignals->Item(Variant(signalName));
    } catch (const std::exception &) {
        return;
    }
    if (!signal)
        return;
    const VtDataType type = signal->DataType();
    if (type == vtDataTypeString || type == vtDataTypeRaw) {
        AfxMessageBox(ZentGetResourceString(Plotter_StringRawSignal), mtWarning, MsgButtons({mbOK}),
                      QStringLiteral("Plotter"));
        return;
    }
    // The signal's own name is used and not the dropped text, which may be written differently.
    channel->Initialize(signal->Name());
    SetModified();
}

void TPlotter::CloseZOrderGaps()
{
    PlotLayout::CompactLayoutZOrders(*m_chart);
}

// ---------------------------------------------------------------------------
// IPlotter

ComPtr<IVTWindow> TPlotter::Parent()
{
    return ThreadSafeGet<ComPtr<IVTWindow>>([this] { return m_pWnd; });
}

// Start and Stop write the flag on the main thread; a script reads it there too.
bool TPlotter::IsRunning()
{
    return ThreadSafeGet<bool>([this] { return m_fIsRunning; });
}

// These collections are created in the constructor and stay the same objects until the destructor,
// so handing them out needs no switch to the main thread.
ComPtr<IChannels> TPlotter::Channels() { return ComPtr<IChannels>(static_cast<IChannels *>(m_channels)); }
ComPtr<IDataView> TPlotter::DataView() { return ComPtr<IDataView>(static_cast<IDataView *>(m_DataView)); }
ComPtr<IAxes> TPlotter::YAxes() { return ComPtr<IAxes>(static_cast<IAxes *>(m_YAxes)); }
ComPtr<IAxes> TPlotter::XAxes() { return ComPtr<IAxes>(static_cast<IAxes *>(m_XAxes)); }

void TPlotter::ClearAll()
{
    ThreadSafeCall([this] {
        // Only the points go; channels, axes and their settings stay. No question is asked here,
        // since scripts use this member too; AskClearAll is the variant with a question.
        for (int i = 0; i < m_chart->ChannelCount(); ++i)
            m_chart->Channel(i)->Points().Clear();
        DataChanged();
    });
}

QString TPlotter::Title()
{
    return ThreadSafeGet<QString>([this] { return m_chart->TitleText; });
}

void TPlotter::setTitle(const QString &value)
{
    ThreadSafeCall([&] {
        // The title is kept twice, as text of the chart and as caption of its title object. Both
        // are set together, or the getter would return something other than what is shown.
        m_chart->TitleText = value;
        m_chart->Title()->Caption = value;
        DataChanged();
    });
}

int32_t TPlotter::TitleFontColor()
{
    return ThreadSafeGet<int32_t>([this] { return m_chart->Title()->Font.Color; });
}

void TPlotter::setTitleFontColor(int32_t value)
{
    ThreadSafeCall([&] {
        m_chart->Title()->Font.Color = value;
        DataChanged();
    });
}

bool TPlotter::IsTitleVisible()
{
    return ThreadSafeGet<bool>([this] { return m_chart->Title()->Visible; });
}

void TPlotter::setIsTitleVisible(bool value)
{
    ThreadSafeCall([&] {
        m_chart->Title()->Visible = value;
        DataChanged();
    });
}

// The version is that of this shared library, not of the host that loaded it.
QString TPlotter::Version() { return AfxGetFileVersion(moduleFile(), 3); }

int32_t TPlotter::BackgroundColor()
{
    return ThreadSafeGet<int32_t>([this] { return m_chart->BackGroundColor; });
}

void TPlotter::setBackgroundColor(int32_t value)
{
    ThreadSafeCall([&] {
        m_chart->BackGroundColor = value;
        DataChanged();
    });
}

// ---------------------------------------------------------------------------
// host commands

HRESULT TPlotter::QueryInterface(const IID &iid, void **object)
{
    // The edit commands are a member object with its own interface pointer, so the base class
    // cannot find them. The reference is counted on the plotter, where the member's Release also
    // goes.
    if (iid == IID_IEditCommands && object) {
        *object = static_cast<IEditCommands *>(&m_editCommands);
        AddRef();
        return S_OK;
    }
    return TAutoObjectEx::QueryInterface(iid, object);
}

// Clearing is offered only with data present and while logging is off.
bool TPlotter::CanClearAll() const { return m_channels->HasData() && !m_fIsRunning; }

bool TPlotter::AskClearAll()
{
    if (AfxMessageBox(ZentGetResourceString(Plotter_ConfirmClearAll), mtConfirmation, MsgButtons({mbYes, mbNo}),
                      QStringLiteral("Plotter"))
        != mrYes)
        return false;
    ClearAll();
    return true;
}

HRESULT TPlotter::QueryFileCommandEnabled(int32_t nCommand, bool &bEnabled)
{
    switch (nCommand) {
    case 2:
    case 4:
    case 5:
        bEnabled = true;
        break;
    case 3:
        // The same condition as offset 3 of QueryCommandStatus; a change to one belongs in the
        // other too.
        bEnabled = m_pSignals && m_pSignals->Count() > 0;
        break;
    default:
        bEnabled = false;
    }
    return S_OK;
}

HRESULT TPlotter::Import()
{
    try {
        // The import runs as a command of the host, called by name. Without a bound application
        // nothing happens and the result is still S_OK.
        if (m_pApp)
            m_pApp->ExecuteCommand(QStringLiteral("PlotterImport"), Variant());
        return S_OK;
    } catch (...) {
        return SafeCallException();
    }
}

HRESULT TPlotter::Export()
{
    if (m_commands)
        m_commands->Export();
    return S_OK;
}

HRESULT TPlotter::Print()
{
    TPlotChartWidget *chart = ChartWidget();
    if (!chart)
        return S_OK;
    // Taken from the document at each print, so a file saved under a new name prints with that
    // name.
    if (m_pDocument)
        m_chart->PrintDocumentName = m_pDocument->Name();
    chart->PrintDialog();
    return S_OK;
}

// ---------------------------------------------------------------------------
// IPlotterEx, IFullScreen

HRESULT TPlotter::ContainsTime(double dateTime, bool *found)
{
    if (!found)
        return E_POINTER;
    *found = false;
    for (int i = 0; i < m_chart->ChannelCount() && !*found; ++i) {
        // Only the first and last point are compared, which relies on X values in ascending order.
        // With points from 10:00 to 10:05 the time 10:03 is found, even if no point lies exactly
        // there.
        const TPlotPointStore &points = m_chart->Channel(i)->Points();
        *found = points.Count() > 0 && points.X(0) <= dateTime && points.X(points.Count() - 1) >= dateTime;
    }
    return S_OK;
}

HRESULT TPlotter::ShowTime(double dateTime, bool *shown)
{
    if (!shown)
        return E_POINTER;
    ContainsTime(dateTime, shown);
    if (!*shown)
        return S_OK;
    TPlotXAxis *x = m_chart->XAxis();
    // Without a cursor the time goes to the left edge of the axis.
    if (m_chart->DataCursorCount() == 0) {
        x->Min = dateTime;
    } else {
        // The time is placed in the middle of the axis, where a pointer position of 50 puts the
        // cursor. For 12:00:00 and a span of 60 s the axis starts at 11:59:30.
        x->Min = dateTime - x->Span / 2;
        TPlotDataCursor *cursor = m_chart->DataCursor(0);
        cursor->Style = PlotEnums::cursValueX;
        cursor->ChannelName = QStringLiteral("<All>");
        cursor->Pointer1Position = 50;
        // Has to be tested before Visible is set below, since the cursor is made active only when
        // it was hidden.
        if (!cursor->Visible && ChartWidget())
            ChartWidget()->SetCursorActive(true);
        cursor->Visible = true;
    }
    DataChanged();
    return S_OK;
}

HRESULT TPlotter::SetFullScreen()
{
    m_fFullScreen = true;
    return S_OK;
}

HRESULT TPlotter::CancelFullScreen()
{
    m_fFullScreen = false;
    return S_OK;
}

// ---------------------------------------------------------------------------
// IPlotterControl

void TPlotter::QueryCommandStatus(int32_t offset, int32_t &status)
{
    // Start is available while stopped and Stop while running. An unknown offset leaves status as
    // the caller set it, so callers should initialize it.
    switch (offset) {
    case 0:
        status = 1;
        break;
    case 1:
        status = m_fIsRunning ? 0 : 1;
        break;
    case 2:
        status = m_fIsRunning ? 1 : 0;
        break;
    case 3:
        status = m_pSignals && m_pSignals->Count() > 0 ? 1 : 0;
        // Asking for the import status also updates the button on the form; the binding methods
        // call this member for that purpose.
        if (m_form)
            m_form->SetImportEnabled(status == 1);
        break;
    default:
        break;
    }
}

void TPlotter::ImportSignals(IVTTracer *tracer, IEnumVARIANT *signalList, bool separate, bool zoomX, bool zoomY)
{
    if (!tracer || !signalList)
        return;
    // The progress of a long import lets events run: a script closing the
    // plot meanwhile must not free it under the import.
    const ComPtr<IPlotter> self(static_cast<IPlotter *>(this));
    if (ComPtr<IVTDocument> doc = tracer->Document())
        m_strImportTraceDocName = doc->Name();
    QList<TPlotImportSignal> chosen;
    QStringList names;
    Variant item;
    uint32_t fetched = 0;
    // The caller may already have walked through the enumerator, so it is put back to the first
    // signal.
    signalList->Reset();
    while (signalList->Next(1, &item, &fetched) == S_OK && fetched == 1) {
        // Entries that are not objects, or objects that are not signals, are skipped without an
        // error.
        ComPtr<IDispatch> dispatch = item.valueType() == VT_DISPATCH ? item.toDispatch() : ComPtr<IDispatch>();
        if (ComPtr<IVTSignal> signal = dispatch ? dispatch.as<IVTSignal>() : ComPtr<IVTSignal>()) {
            chosen.append({signal->Name(), signal->ShortName()});
            names.append(signal->Name());
        }
        // Next is free to overwrite its output without releasing it, so the reference is let go
        // before the next round.
        item = Variant();
    }
    PlotterImport::ImportSignals(*this, m_strImportTraceDocName, chosen, PlotterImport::TracerReader(tracer, names),
                                 separate, zoomX, zoomY);
    ActivateHostWindow();
}

void TPlotter::ActivateHostWindow()
{
    if (m_pWnd)
        m_pWnd->setIsActive(true);
}

ComPtr<IEnumVARIANT> TPlotter::GetChannelSignals()
{
    QList<IVTSignal *> signalList;
    // Channels without a bound signal are left out, so a position in the enumeration is not a
    // channel number.
    for (int i = 0; i < m_channels->GetCount(); ++i)
        if (IVTSignal *s = m_channels->At(i)->BoundSignal())
            signalList.append(s);
    return TEnumVariant::create(static_cast<IPlotter *>(this), signalList);
}

void TPlotter::ShowProperties(int page, int objectIndex)
{
    TPlotterPropsHost host(*this);
    TPropertiesDialog dialog(host, m_form ? m_form->window() : nullptr);
    // Pages 1 to 10 are passed on; a value outside that range opens the dialog without a
    // particular page.
    dialog.SetShowProperties(page >= 1 && page <= 10 ? TShowProperties(page) : spNone);
    dialog.SetObjectIndex(objectIndex);
    dialog.Run();
    // Refreshed however the dialog was closed, since its result is not looked at here.
    RefreshSpanSelector();
    DataChanged();
}

void TPlotter::RefreshSpanSelector()
{
    if (m_form)
        m_form->ShowSpanRow(SpanRowOfXAxis());
}

QWidget *TPlotter::DialogParent() const { return m_form ? m_form->window() : nullptr; }

// While a dialog runs, the host sends its dialog keys to it.
int TPlotter::RunModal(QDialog &dialog)
{
    ComPtr<IApplication> app = m_pApp ? ComPtr<IDispatch>(m_pApp.get()).as<IApplication>() : ComPtr<IApplication>();
    // Centres the dialog on its owner's frame: an owner at 100 with a width of 800 and a dialog
    // 400 wide give a left edge of 300.
    if (QWidget *owner = dialog.parentWidget()) {
        const QRect frame = owner->frameGeometry();
        dialog.move(frame.left() + (frame.width() - dialog.width()) / 2, frame.top() + (frame.height() - dialog.height()) / 2);
    }
    // Asking for winId creates the native window if needed, so the host has a valid handle before
    // the dialog starts to run.
    if (app)
        app->SetDialogHandle(int64_t(dialog.winId()));
    // A runner that was set answers in place of the modal loop. The handle is taken back
    // afterwards in both cases, or the host would go on sending keys to a closed dialog.
    const int result = m_dialogRunner ? m_dialogRunner(dialog) : dialog.exec();
    if (app)
        app->SetDialogHandle(0);
    return result;
}
