// The one event hub of the main program. Every change that an outside party
// may care about is fired here and delivered, always in this order, to the
// program's own listeners, to the advised sinks of IVTApplicationEvents, and
// to the event procedures of VBS macro files ("Application_OnNewDocument").
#pragma once

#include "typelibs/Veltrix6Events.h"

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

// A late-bound sink of IVTApplicationEvents: members are called by dispatch
// identifier with their arguments. Throwing EAppEventSinkError (or any
// std::exception) reports a failure of that sink only.
class IAppEventsDispatch
{
public:
    virtual ~IAppEventsDispatch() = default;
    virtual void Invoke(int dispId, const QVariantList &args) = 0;
};

class EAppEventSinkError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Turns dispatch calls into calls of a typed sink.
class TTypedAppEventsSink : public IAppEventsDispatch
{
public:
    explicit TTypedAppEventsSink(IVTApplicationEvents *sink) : m_sink(sink) {}
    void Invoke(int dispId, const QVariantList &args) override;

private:
    IVTApplicationEvents *m_sink;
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

    // The connection point of IVTApplicationEvents: sinks in the order of
    // advising; an unadvised sink leaves an empty entry. The cookie is the
    // sink's 1-based position; 0 when the hub does not exist.
    static int Advise(IAppEventsDispatch *sink);
    static void Unadvise(int cookie);

    static void FireInternalEvent(TEventKind kind, QObject *subject, int param = 0);
    // Delivers one event by its row of the event table: listeners, sinks,
    // macros; nothing when the hub does not exist or the subject is missing
    // for an event that has one.
    static void FireOn(TEventKind kind, QObject *subject = nullptr, int param = 0);
    static void FireOnOutputWindowEnterText(QObject *pane, const QString &text);
    // Listeners and sinks only: for OnProjectClose, whose macro procedure
    // runs earlier, at the start of closing.
    static void FireOnWithoutMacros(TEventKind kind, QObject *subject);

    static void FireMacroEvent(TEventKind kind, const QVariantList &args);

    static TEventKind ProcNameToEventKind(const QString &name);
    static void RegisterMacroEvent(const QString &macroFileName, TEventSource source, IScriptModule *module,
                                   TEventKind kind);
    static void ClearMacroEvents(IScriptModule *module);
    static void UpdateMacroEventKinds();
    static bool MacroKindSet(TEventKind kind);

private:
    std::vector<IInternalEvents *> m_listeners;
    std::vector<IAppEventsDispatch *> m_sinks;
    std::vector<TAppEvent> m_macroEvents;
    quint16 m_macroKinds[3] = {0, 0, 0};
    std::function<void(const QString &)> m_print;
    std::function<void()> m_selectMacroPane;
    friend struct TAppEvent;

    void deliverToSinks(TEventKind kind, int dispId, const QVariantList &args);
};
