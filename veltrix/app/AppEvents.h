// The one event hub of the main program. Every change that an outside party
// may care about is fired here and delivered, always in this order, to the
// program's own listeners, to the advised sinks of IVTApplicationEvents, and
// to the event procedures of VBS macro files ("Application_OnNewDocument").
#pragma once

#include "typelibs/Veltrix6Events.h"
#include "veltrix/app/AppEventsPoint.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <memory>
#include <stdexcept>
#include <vector>

enum TEventKind : int {
    evNone, evOnApplicationShutDown, evOnProjectNew, evOnProjectOpen, evOnProjectOpened, evOnProjectBeforeSaving,
    evOnProjectClose, evOnDocumentClose, evOnDocumentOpen, evOnDocumentSave, evOnNewDocument, evOnSymbolsActivate,
    evOnSymbolsDeactivate, evOnSymbolsDeactivated, evOnWindowActivate, evOnWindowDeactivate, evOnOptionsChanged,
    evOnTracerStart, evOnTracerPause, evOnTracerStop, evOnTracerFull, evOnOutputWindowEnterText, evOnConnectionAdd,
    evOnConnectionRemove, evOnConnectionConnect, evOnConnectionDisconnect, evOnConnectionChanged,
    evOnConnectionAssignSymbols, evOnConnectionRemoveSymbols, evOnMessageFilterAdd, evOnMessageFilterRemove,
    evOnMessageFilterChanged, evOnClientRegister, evOnClientRemove, evOnClientConnect, evOnClientDisconnect,
    evOnHardwareReset, evOnFilterChanged, evOnMessageReceived, evOnPropertyValueChanged, evOnAddressClaiming,
    evOnAddressLost, evOnStyleChanged, evOnUserToolsChanged, evOnTimeFormatChanged, evOnAddInEnabled,
    evOnAddInDisabled,
    evEventKindCount
};

enum TEventSource : int { esApplication, esMivoClient, esJ1939Node };

// The event name of a kind without its "ev" prefix; empty for evNone.
QString EventKindName(TEventKind kind);

// A listener of the program itself. It must unregister before it is destroyed.
class IInternalEvents
{
public:
    virtual ~IInternalEvents() = default;
    virtual void OnInternalEvent(TEventKind kind, QObject *subject, int param) = 0;
};

// The module of a VBS macro file, through which its procedures run (the
// script module of the macro runner). Run raises EScriptError for a script error.
class IScriptModule
{
public:
    virtual ~IScriptModule() = default;
    virtual void Run(const QString &procedureName, const QVariantList &params) = 0;
};

class EScriptError : public std::runtime_error
{
public:
    EScriptError(const QString &description, int line)
        : std::runtime_error(description.toStdString()), m_strDescription(description), m_nLine(line) {}
    QString Description() const { return m_strDescription; }
    int Line() const { return m_nLine; }

private:
    QString m_strDescription;
    int m_nLine;
};

// One registered event procedure of a macro file.
struct TAppEvent {
    QString macroFileName;         // full name of the owning .vtm file
    TEventSource source = esApplication;
    TEventKind kind = evNone;
    IScriptModule *module = nullptr;
    void Execute(const QVariantList &params) const;
};

class TAppEvents
{
public:
    // Creates the hub; printToOutput receives script errors of event
    // procedures (the application's PrintToOutputWindow), selectMacroPane
    // shows the output window's macro pane after such a print.
    static void Initialize(std::function<void(const QString &)> printToOutput = {},
                           std::function<void()> selectMacroPane = {});
    static void Cleanup();
    static TAppEvents *Instance();

    static void RegisterInternalEvents(IInternalEvents *listener);
    static void UnregisterInternalEvents(IInternalEvents *listener);

    // The container of the connection point of IVTApplicationEvents, which
    // the application object answers IConnectionPointContainer with; null
    // when the hub does not exist.
    static IConnectionPointContainer *EventsContainer();

    static void FireInternalEvent(TEventKind kind, QObject *subject, int param = 0);
    // Delivers one event by its row of the event table: listeners, sinks,
    // macros; nothing when the hub does not exist or the subject is missing
    // for an event that has one.
    static void FireOn(TEventKind kind, QObject *subject = nullptr, int param = 0);
    static void FireOnOutputWindowEnterText(QObject *pane, const QString &text);
    // Listeners and sinks only: for OnProjectClose, whose macro procedure
    // runs earlier, at the start of closing.
    static void FireOnWithoutMacros(TEventKind kind, QObject *subject);

    // One operation per event with an internal or COM road, named after it.
    static void FireOnApplicationShutDown() { FireOn(evOnApplicationShutDown); }
    static void FireOnProjectNew(QObject *project) { FireOn(evOnProjectNew, project); }
    static void FireOnProjectOpen(QObject *project) { FireOn(evOnProjectOpen, project); }
    static void FireOnProjectBeforeSaving(QObject *project) { FireOn(evOnProjectBeforeSaving, project); }
    static void FireOnProjectClose(QObject *project) { FireOn(evOnProjectClose, project); }
    static void FireOnDocumentClose(QObject *document) { FireOn(evOnDocumentClose, document); }
    static void FireOnDocumentOpen(QObject *document) { FireOn(evOnDocumentOpen, document); }
    static void FireOnDocumentSave(QObject *document) { FireOn(evOnDocumentSave, document); }
    static void FireOnNewDocument(QObject *document) { FireOn(evOnNewDocument, document); }
    static void FireOnSymbolsActivate(QObject *symbols) { FireOn(evOnSymbolsActivate, symbols); }
    static void FireOnSymbolsDeactivate(QObject *symbols) { FireOn(evOnSymbolsDeactivate, symbols); }
    static void FireOnSymbolsDeactivated(QObject *symbols) { FireOn(evOnSymbolsDeactivated, symbols); }
    static void FireOnWindowActivate(QObject *window) { FireOn(evOnWindowActivate, window); }
    static void FireOnWindowDeactivate(QObject *window) { FireOn(evOnWindowDeactivate, window); }
    static void FireOnOptionsChanged() { FireOn(evOnOptionsChanged); }
    static void FireOnTracerStart(QObject *tracer) { FireOn(evOnTracerStart, tracer); }
    static void FireOnTracerPause(QObject *tracer) { FireOn(evOnTracerPause, tracer); }
    static void FireOnTracerStop(QObject *tracer) { FireOn(evOnTracerStop, tracer); }
    static void FireOnTracerFull(QObject *tracer) { FireOn(evOnTracerFull, tracer); }
    static void FireOnConnectionAdd(QObject *connection) { FireOn(evOnConnectionAdd, connection); }
    static void FireOnConnectionRemove(QObject *connection) { FireOn(evOnConnectionRemove, connection); }
    static void FireOnConnectionConnect(QObject *connection) { FireOn(evOnConnectionConnect, connection); }
    static void FireOnConnectionDisconnect(QObject *connection) { FireOn(evOnConnectionDisconnect, connection); }
    static void FireOnConnectionChanged(QObject *connection, int changeCode)
    {
        FireOn(evOnConnectionChanged, connection, changeCode);
    }
    static void FireOnConnectionAssignSymbols(QObject *connection) { FireOn(evOnConnectionAssignSymbols, connection); }
    static void FireOnConnectionRemoveSymbols(QObject *connection) { FireOn(evOnConnectionRemoveSymbols, connection); }
    static void FireOnMessageFilterAdd(QObject *filter) { FireOn(evOnMessageFilterAdd, filter); }
    static void FireOnMessageFilterRemove(QObject *filter) { FireOn(evOnMessageFilterRemove, filter); }
    static void FireOnMessageFilterChanged(QObject *filter) { FireOn(evOnMessageFilterChanged, filter); }
    static void FireOnStyleChanged() { FireOn(evOnStyleChanged); }
    static void FireOnUserToolsChanged() { FireOn(evOnUserToolsChanged); }
    static void FireOnTimeFormatChanged() { FireOn(evOnTimeFormatChanged); }
    static void FireOnAddInEnabled(QObject *addIn) { FireOn(evOnAddInEnabled, addIn); }
    static void FireOnAddInDisabled(QObject *addIn) { FireOn(evOnAddInDisabled, addIn); }

    static void FireMacroEvent(TEventKind kind, const QVariantList &args);

    static TEventKind ProcNameToEventKind(const QString &name);
    static void RegisterMacroEvent(const QString &macroFileName, TEventSource source, IScriptModule *module,
                                   TEventKind kind);
    static void ClearMacroEvents(IScriptModule *module);
    static void UpdateMacroEventKinds();
    static bool MacroKindSet(TEventKind kind);

private:
    std::vector<IInternalEvents *> m_listeners;
    ComPtr<TAppEventsPoint> m_point = TAppEventsPoint::create();
    std::vector<TAppEvent> m_macroEvents;
    quint16 m_macroKinds[3] = {0, 0, 0};
    std::function<void(const QString &)> m_print;
    std::function<void()> m_selectMacroPane;
    friend struct TAppEvent;

};
