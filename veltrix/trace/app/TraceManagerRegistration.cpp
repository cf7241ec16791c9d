/*
 * Connects the trace manager to the application for the length of a run. RegisterTraceManager
 * registers the document type and hands over initialize and cleanup; initialize creates the
 * manager, fills its host and default ports with callbacks, and registers commands, events, the
 * project participant and the automation object. The callbacks look up the application, manager or
 * connections each time they run, so they cope with one that is absent. Cleanup withdraws the
 * registrations before it ends the manager, and frees the transmit buses last because the manager
 * holds a plain pointer to them.
 */
#include "veltrix/trace/app/TraceManagerRegistration.h"

#include "veltrix/trace/app/TraceDocument.h"
#include "veltrix/trace/app/TraceFilters.h"
#include "veltrix/trace/app/TraceSymbolsInstall.h"

#include "veltrix/trace/app/TraceWindowRegistration.h"

#include "veltrix/trace/ConnectionsTransmitBuses.h"
#include "veltrix/trace/ExportSettings.h"
#include "veltrix/trace/TraceExportTexts.h"
#include "veltrix/trace/TraceTexts.h"
#include "veltrix/trace/TraceWndTexts.h"
#include "veltrix/trace/ui/ExportDialogTexts.h"
#include "veltrix/trace/ui/TraceExportDialogTexts.h"
#include "veltrix/trace/ui/OverwriteDialog.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/Tracer.h"
#include "veltrix/trace/TracerProperties.h"
#include "veltrix/trace/TracerPropertyTexts.h"

#include "common/Debug.h"
#include "common/FormatSettings.h"
#include "platform/com/ComObject.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/MainCommandHandlers.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/app/ProjectParticipant.h"
#include "veltrix/app/PropertiesProvider.h"
#include "platform/com/OleException.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace {

// The trace manager's automation object. It keeps no pointer to the manager, so a client may hold
// it longer than the manager lives.
class TTraceManagerObject final : public ComObject<ITraceManagerIntf>
{
public:
    double CalcMemoryUsage(uint32_t entries) override
    {
        // Without a manager the estimate comes from the log buffer's static calculation.
        TTraceManager *m = TTraceManager::Instance();
        return m ? m->CalcMemoryUsage(entries) : TCANLogBuffer::CalcMemoryUsage(entries);
    }
    // The manager's defaults as a property set, through a provider beside this object.
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // Just the properties provider is answered here; other interfaces and a null result
        // pointer go to the base class.
        if (iid != IID_IVTPropertiesProvider || !object)
            return ComObject::QueryInterface(iid, object);
        *object = TPropertiesProvider::create(static_cast<ITraceManagerIntf *>(this), [](IUnknown *) {
                      // Looked up when the properties are requested, not when the provider is
                      // made, since the manager may have ended in between; the client then gets an
                      // error.
                      TTraceManager *m = TTraceManager::Instance();
                      TApplication *app = TApplication::Instance();
                      if (!m)
                          throw EOleSysError(E_UNEXPECTED, QStringLiteral("The trace manager has ended"));
                      return TracerProperties::ManagerSet(*m, app ? app->AutomationObject() : nullptr,
                                                          app && app->J1939Allowed());
                  }).detach();
        return S_OK;
    }
};

// Owned here, while the manager gets the plain pointer through SetBuses.
std::unique_ptr<TConnectionsTransmitBuses> g_buses;

// The application events the tracers follow.
class TTraceEvents final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *subject, int param) override
    {
        TTraceManager *m = TTraceManager::Instance();
        if (!m)
            return;
        switch (kind) {
        // The flag passed on tells the manager whether something is going away: false for symbols
        // activated, assigned or removed from a connection, true for symbols being deactivated.
        // Connections follow the same pattern below.
        case evOnSymbolsActivate:
        case evOnConnectionAssignSymbols:
        case evOnConnectionRemoveSymbols:
            m->SymbolsChanged(false);
            break;
        case evOnSymbolsDeactivate:
            m->SymbolsChanged(true);
            break;
        case evOnConnectionAdd:
            m->ConnectionsChanged(false);
            break;
        case evOnConnectionRemove:
            m->ConnectionsChanged(true);
            break;
        case evOnConnectionChanged:
            // Just the lowest bit of param matters: 1 or 3 refreshes the symbols, 2 does not.
            if (param & 1)
                m->SymbolsChanged(false);
            break;
        case evOnMessageFilterChanged:
            TraceFilters::FilterChanged(subject);
            break;
        default:
            break;
        }
    }
};
TTraceEvents g_events;

// A closing project stops every tracer first: nothing records into a
// project whose layout is being saved and whose documents go next.
class TTracersParticipant final : public IProjectParticipant
{
public:
    void Stop() override
    {
        if (TTraceManager *m = TTraceManager::Instance())
            m->StopAll();
    }
};
TTracersParticipant g_participant;

QString projectFolder()
{
    TApplication *app = TApplication::Instance();
    TProject *p = app && app->IsProjectOpen() ? app->ActiveProject() : nullptr;
    // A project without a full name yields an empty folder, so callers can fall back to another
    // one.
    return p && !p->fullName().isEmpty() ? QFileInfo(p->fullName()).absolutePath() : QString();
}

// The main window's trace commands that act on all tracers: enabled while
// a project is open.
const struct {
    // The name is the key for both Register and Unregister, so a row added to this table is
    // covered by both.
    const char *name;
    void (*run)(TTraceManager &);
} kTraceCommands[] = {
    {"TraceStartNew", [](TTraceManager &m) { m.StartNewTracer(); }},
    {"TraceStartAll", [](TTraceManager &m) { m.StartAll(); }},
    {"TracePauseAll", [](TTraceManager &m) { m.PauseAll(); }},
    {"TraceStopAll", [](TTraceManager &m) { m.StopAll(); }},
    {"TracePlayAll", [](TTraceManager &m) { m.PlayAll(); }},
};

void registerTraceCommands()
{
    for (const auto &c : kTraceCommands) {
        auto run = c.run;
        // Each command gets two functions: the first runs it and does nothing without a manager,
        // the second sets whether its action is enabled.
        MainCommandHandlers::Register(QLatin1String(c.name), {[run] {
                                                                  if (TTraceManager *m = TTraceManager::Instance())
                                                                      run(*m);
                                                              },
                                                              [](QAction *a) {
                                                                  TApplication *app = TApplication::Instance();
                                                                  a->setEnabled(app && app->IsProjectOpen());
                                                              }});
    }
}

void unregisterTraceCommands()
{
    for (const auto &c : kTraceCommands)
        MainCommandHandlers::Unregister(QLatin1String(c.name));
}

void initialize()
{
    // The manager must exist before the rest of this function, which works on its host and ports.
    TTraceManager *m = TTraceManager::Initialize(true);
    registerTraceCommands();
    TApplication *application = TApplication::Instance();
    // Language 9 is used when there is no application object.
    const int language = application ? application->GetLanguage() : 9;
    TraceTexts::ApplyLanguage(language);
    TraceExportTexts::ApplyLanguage(language);
    TraceWndTexts::ApplyLanguage(language);
    TracerPropertyTexts::ApplyLanguage(language);
    ExportDialogTexts::ApplyLanguage(language);
    TraceExportDialogTexts::ApplyLanguage(language);
    // One export settings object for the run: loaded now, stored when the manager ends.
    TTraceExportSettings::Initialize(application != nullptr);
    TTraceManagerHost &host = m->Host();
    host.projectFolder = projectFolder;
    // A stored folder may name any of the program's path variables, not only the project's.
    host.expandPath = [](const QString &s) {
        // Without the path variables object the text is returned unexpanded.
        const TPathVariables *variables = TPathVariables::Instance();
        return variables ? variables->ExpandArgumentVariables(s) : s;
    };
    host.j1939Available = [] {
        TApplication *app = TApplication::Instance();
        return app && app->J1939Allowed();
    };
    host.debugOut = [](const QString &tag, const QString &text) {
        // The log setting is read for each message, so switching it takes effect at once.
        TApplication *app = TApplication::Instance();
        if (app && app->DebugLogEnabled())
            DebugOut(tag, text);
    };
    host.anyJ1939Connection = [] {
        TConnections *c = TConnections::Instance();
        return c && c->HasJ1939Connections();
    };
    // The event object is static and finds the manager by itself, so an event that arrives without
    // a manager is ignored.
    TAppEvents::RegisterInternalEvents(&g_events);
    if (application)
        application->SetProjectParticipant(prTracers, &g_participant);
    TTracerPorts &ports = m->DefaultPorts();
    ports.output = [](const QString &text, int type) {
        if (TApplication *app = TApplication::Instance())
            app->OutputMessageSafe(text, type);
    };
    ports.showError = [](const QString &text) { TApplication::ShowMessage(TMsgKind::Error, QString(), text); };
    ports.askOverwrite = [](const QString &fileText) {
        TTraceManager *manager = TTraceManager::Instance();
        // The dialog also gets the default buffer type, which is dynamic if the manager is absent.
        return TOverwriteDialog::Ask(fileText, manager ? manager->DefaultBufferType() : TCANLogBuffer::btDynamic);
    };
    ports.fire = [](TTracer *tracer, TTracerEvent e) {
        // The events name the tracer's automation object (an event without it reaches no one).
        static const TEventKind kinds[] = {evOnTracerStart, evOnTracerPause, evOnTracerStop, evOnTracerFull};
        // A tracer without a trace document leaves the automation object null. TracerAutoObject
        // creates it on first use, so firing an event can be what creates it.
        auto *doc = tracer ? dynamic_cast<TTraceDocument *>(tracer->Document()) : nullptr;
        const ComPtr<IVTTracer> face = doc ? doc->TracerAutoObject() : nullptr;
        // The event's number is the index into kinds, so the table must keep the order of
        // TTracerEvent: start, pause, stop, full.
        TAppEvents::FireOn(kinds[int(e)], dynamic_cast<QObject *>(face.get()));
    };
    ports.checkSelfReceive = [] {
        if (TConnections *c = TConnections::Instance())
            c->CheckSelfReceiveRequired();
    };
    // A played trace's ";$EXECUTE=" lines run later on the main thread, as commands of the menu.
    ports.executeCommand = [](const QString &command) {
        if (TApplication *app = TApplication::Instance())
            app->AsyncExecuteCommand(command);
    };
    ports.muxTiming = [](int bus, TMultiplexer *mux, uint32_t &timeout, uint32_t &minInterval) {
        // The seam itself may be empty and may also return nothing for a bus; both timing values
        // are then set to 0, so the caller never reads stale ones.
        IConnectionSymbols *s = ReceiveSeams().busSymbols ? ReceiveSeams().busSymbols(bus) : nullptr;
        timeout = s ? s->TimeoutMs(mux) : 0;
        minInterval = s ? s->MinIntervalMs(mux) : 0;
    };
    ports.describeConnections = [](TTraceFileFormat &format) {
        // The header names this program's version and shows the start in the user's formats.
        const QString version = TApplication::GetExeVersion();
        // An empty version or time format leaves the value that format already has.
        if (!version.isEmpty())
            format.m_programVersion = version;
        format.m_settings = FormatSettings();
        if (TApplication *app = TApplication::Instance(); app && !app->TimeFormat().isEmpty())
            format.m_timeFormat = app->TimeFormat();
        // Both lists are rebuilt from nothing, so connections from an earlier call don't remain in
        // the header.
        format.m_connections.clear();
        format.m_J1939Connections.fill(false);
        TConnections *c = TConnections::Instance();
        for (int i = 0; c && i < c->Count(); ++i) {
            const TConnection *con = c->GetItem(i);
            // The bus number is used directly as an index below: bus 1 sets element 1 and bus 16
            // sets element 16, while element 0 stays false. A connection with bus 0 or 17 is left
            // out of the header altogether.
            if (!con || con->Bus() < 1 || con->Bus() > 16)
                continue;
            format.m_connections.push_back({con->Bus(), con->Name(), con->NetConnection(), con->ProtocolName(),
                                            con->BitRate()});
            format.m_J1939Connections[size_t(con->Bus())] = con->Protocol() == vtProtocolJ1939;
        }
    };
    g_buses = std::make_unique<TConnectionsTransmitBuses>();
    g_buses->m_currentTime = [](uint64_t &micros) {
        TApplication *app = TApplication::Instance();
        // Starts at 0, so the caller gets a defined time together with false when no system time
        // is available. The local is needed because quint64 and uint64_t can be different types,
        // which a reference or pointer can't bridge.
        quint64 t = 0;
        const bool ok = app && app->GetSystemTime(&t);
        micros = t;
        return ok;
    };
    g_buses->m_beep = [] { QApplication::beep(); };
    m->SetBuses(g_buses.get());
    // Set after the ports and buses, so the receive path finds a tracer that is already equipped.
    ReceiveSeams().tracer = m;
    TraceSymbolsInstall::Install();
    TraceWindowRegistration::Initialize(*m);
    TAppObjects::Register(TAppObjectKind::TraceManager, []() -> ComPtr<IUnknown> {
        // Asked for after the manager has ended, the factory returns null instead of a new object.
        if (!TTraceManager::Instance())
            return nullptr;
        ComPtr<ITraceManagerIntf> object(new TTraceManagerObject);
        return ComPtr<IUnknown>(object.get());
    });
}

void cleanup()
{
    // Commands, windows, symbols and events are disconnected first, so none of them reaches the
    // manager while it is being taken down.
    unregisterTraceCommands();
    TraceWindowRegistration::Cleanup();
    TraceSymbolsInstall::Uninstall();
    TAppEvents::UnregisterInternalEvents(&g_events);
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prTracers, nullptr);
    TAppObjects::Unregister(TAppObjectKind::TraceManager);
    if (TTraceManager *m = TTraceManager::Instance()) {
        // Cleared just when it still points to this manager, so another tracer put there stays in
        // place.
        if (ReceiveSeams().tracer == m)
            ReceiveSeams().tracer = nullptr;
        // Settings are written while the manager still exists, and skipped when there is no
        // application.
        if (TApplication::Instance())
            m->WriteSettings();
    }
    // The order matters: the manager goes first, then the export settings, and the buses it points
    // to last.
    TTraceManager::Cleanup();
    TTraceExportSettings::Cleanup();
    g_buses.reset();
}

}  // namespace

void RegisterTraceManager()
{
    // The document type is registered at once, while the rest waits until the application calls
    // the slot's initialize.
    TraceWindowRegistration::RegisterDocumentType();
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkTraceManager, std::move(slot));
}
