/*
 * Delivers application events along three roads: listeners inside the program, clients of a COM
 * connection point, and script macro procedures. The route table decides which roads a kind takes,
 * and FireOn walks them in that order. One hub, created by Initialize and deleted by Cleanup,
 * holds the listeners, the macro registrations and a bit set of the kinds that have macros.
 * Without a hub, firing and registering do nothing. Code called during delivery can change this
 * shared state, so the hub and its lists are looked at again between calls.
 */
#include "veltrix/app/AppEvents.h"

#include "common/Debug.h"
#include "platform/threads/MainThread.h"
#include "veltrix/app/AppTexts.h"

#include <algorithm>

namespace {

// Indexed by TEventKind, so the order must follow the enumeration. The names are also matched
// against script procedure names, so changing one unbinds the macros written for it.
const char *const kEventNames[evEventKindCount] = {
    "", "OnApplicationShutDown", "OnProjectNew", "OnProjectOpen", "OnProjectOpened", "OnProjectBeforeSaving",
    "OnProjectClose", "OnDocumentClose", "OnDocumentOpen", "OnDocumentSave", "OnNewDocument", "OnSymbolsActivate",
    "OnSymbolsDeactivate", "OnSymbolsDeactivated", "OnWindowActivate", "OnWindowDeactivate", "OnOptionsChanged",
    "OnTracerStart", "OnTracerPause", "OnTracerStop", "OnTracerFull", "OnOutputWindowEnterText", "OnConnectionAdd",
    "OnConnectionRemove", "OnConnectionConnect", "OnConnectionDisconnect", "OnConnectionChanged",
    "OnConnectionAssignSymbols", "OnConnectionRemoveSymbols", "OnMessageFilterAdd", "OnMessageFilterRemove",
    "OnMessageFilterChanged", "OnClientRegister", "OnClientRemove", "OnClientConnect", "OnClientDisconnect",
    "OnHardwareReset", "OnFilterChanged", "OnMessageReceived", "OnPropertyValueChanged", "OnAddressClaiming",
    "OnAddressLost", "OnStyleChanged", "OnUserToolsChanged", "OnTimeFormatChanged", "OnAddInEnabled",
    "OnAddInDisabled"};

// Indexed by the TEventSource of a macro registration.
const char *const kSourcePrefix[] = {"Application_", "MivoClient_", "J1939Node_"};

// How each kind travels. macro: -1 no macro road, 0 without arguments, 1 with the subject.
struct TEventRoute {
    bool internal;
    int dispId;      // 0: no COM road
    int macro;
    bool subject;    // the event carries a subject object
};

// Kinds that reach the default entry have no road at all here: FireOn with evOnMessageReceived
// delivers nothing, whatever the subject.
constexpr TEventRoute route(TEventKind k)
{
    switch (k) {
    case evOnApplicationShutDown: return {true, DISPID_OnApplicationShutDown, 0, false};
    case evOnProjectNew: return {true, 0, 1, true};
    case evOnProjectOpen: return {true, DISPID_OnProjectOpen, 1, true};
    // Told to listeners only: with macro at -1, FireOn runs no procedure for this kind even if one
    // is registered.
    case evOnProjectOpened: return {true, 0, -1, true};
    case evOnProjectBeforeSaving: return {true, 0, 1, true};
    case evOnProjectClose: return {true, DISPID_OnProjectClose, 1, true};
    case evOnDocumentClose: return {true, DISPID_OnDocumentClose, 1, true};
    case evOnDocumentOpen: return {true, DISPID_OnDocumentOpen, 1, true};
    case evOnDocumentSave: return {true, DISPID_OnDocumentSave, 1, true};
    case evOnNewDocument: return {true, DISPID_OnNewDocument, 1, true};
    case evOnSymbolsActivate: return {true, DISPID_OnSymbolsActivate, 1, true};
    case evOnSymbolsDeactivate: return {true, DISPID_OnSymbolsDeactivate, 1, true};
    case evOnSymbolsDeactivated: return {true, DISPID_OnSymbolsDeactivated, 1, true};
    case evOnWindowActivate: return {true, DISPID_OnWindowActivate, 1, true};
    case evOnWindowDeactivate: return {true, DISPID_OnWindowDeactivate, 1, true};
    case evOnOptionsChanged: return {true, DISPID_OnOptionsChanged, 0, false};
    case evOnTracerStart: return {true, DISPID_OnTracerStart, 1, true};
    case evOnTracerPause: return {true, DISPID_OnTracerPause, 1, true};
    case evOnTracerStop: return {true, DISPID_OnTracerStop, 1, true};
    case evOnTracerFull: return {true, DISPID_OnTracerFull, 1, true};
    case evOnConnectionAdd: return {true, DISPID_OnConnectionAdd, 1, true};
    case evOnConnectionRemove: return {true, DISPID_OnConnectionRemove, 1, true};
    case evOnConnectionConnect: return {true, DISPID_OnConnectionConnect, 1, true};
    case evOnConnectionDisconnect: return {true, DISPID_OnConnectionDisconnect, 1, true};
    case evOnConnectionChanged: return {true, DISPID_OnConnectionChanged, 1, true};
    case evOnConnectionAssignSymbols: return {true, 0, 1, true};
    case evOnConnectionRemoveSymbols: return {true, 0, 1, true};
    case evOnMessageFilterAdd: return {true, DISPID_OnMessageFilterAdd, 1, true};
    case evOnMessageFilterRemove: return {true, DISPID_OnMessageFilterRemove, 1, true};
    case evOnMessageFilterChanged: return {true, DISPID_OnMessageFilterChanged, 1, true};
    case evOnStyleChanged: return {true, DISPID_OnStyleChanged, 0, false};
    case evOnUserToolsChanged: return {true, 0, -1, false};
    case evOnTimeFormatChanged: return {true, 0, -1, false};
    case evOnAddInEnabled: return {true, 0, -1, true};
    case evOnAddInDisabled: return {true, 0, -1, true};
    default: return {false, 0, -1, true};   // macro-only kinds go through FireMacroEvent
    }
}

TAppEvents *g_hub = nullptr;

} // namespace

QString EventKindName(TEventKind kind)
{
    // A kind outside the table gives a null string instead of reading past the array.
    if (kind <= evNone || kind >= evEventKindCount)
        return {};
    return QString::fromLatin1(kEventNames[kind]);
}

void TAppEvents::Initialize(std::function<void(const QString &)> printToOutput, std::function<void()> selectMacroPane)
{
    // A second call keeps the hub with all its registrations and replaces just the two callbacks.
    if (!g_hub)
        g_hub = new TAppEvents;
    g_hub->m_print = std::move(printToOutput);
    g_hub->m_selectMacroPane = std::move(selectMacroPane);
}

void TAppEvents::Cleanup()
{
    delete g_hub;
    g_hub = nullptr;
}

TAppEvents *TAppEvents::Instance()
{
    return g_hub;
}

void TAppEvents::RegisterInternalEvents(IInternalEvents *listener)
{
    // The hub stores the bare pointer, so a listener has to unregister before it is destroyed. One
    // registered twice is told twice, and a single unregister removes both entries.
    if (g_hub && listener)
        g_hub->m_listeners.push_back(listener);
}

void TAppEvents::UnregisterInternalEvents(IInternalEvents *listener)
{
    if (!g_hub)
        return;
    auto &l = g_hub->m_listeners;
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

IConnectionPointContainer *TAppEvents::EventsContainer()
{
    return g_hub ? g_hub->m_point.get() : nullptr;
}

void TAppEvents::FireInternalEvent(TEventKind kind, QObject *subject, int param)
{
    if (!g_hub)
        return;
    // A listener may unregister itself or others while it is told (a window
    // that closes on the event): the ones gone meanwhile are skipped, and
    // those behind them are still told.
    const std::vector<IInternalEvents *> listeners = g_hub->m_listeners;
    // The loop walks a copy because unregistering erases from the live list and would invalidate
    // its iterators. A listener added during the round first hears the next event.
    for (IInternalEvents *listener : listeners) {
        if (!g_hub)
            return;
        const auto &now = g_hub->m_listeners;
        // Only addresses are compared, so a listener that was destroyed after unregistering is
        // never dereferenced.
        if (std::find(now.begin(), now.end(), listener) == now.end())
            continue;
        try {
            listener->OnInternalEvent(kind, subject, param);
        } catch (const std::exception &e) {
            DebugOut(QStringLiteral("AppEvents.FireInternalEvent: %1 - %2").arg(int(kind)).arg(QString::fromUtf8(e.what())));
            // A throwing listener ends the round for the listeners behind it, but FireOn still
            // goes on to the COM and macro roads.
            return;
        }
    }
}

void TAppEvents::FireOn(TEventKind kind, QObject *subject, int param)
{
    const TEventRoute r = route(kind);
    // An event that needs a subject is dropped on all roads when it has none, so receivers of such
    // kinds need not expect null from here.
    if (!g_hub || (r.subject && !subject))
        return;
    if (r.internal)
        FireInternalEvent(kind, subject, param);
    // A failure of a client's or macro's road ends this event's delivery,
    // not the program's work that fired it.
    try {
        QVariantList args;
        if (r.subject)
            args << QVariant::fromValue(subject);
        // The listeners have just run and may have led to Cleanup.
        if (!g_hub)
            return;
        if (r.dispId)
            g_hub->m_point->Fire(r.dispId, args);
        // The bit test avoids a trip to the main thread when no macro handles this kind.
        if (r.macro >= 0 && MacroKindSet(kind))
            FireMacroEvent(kind, r.macro ? args : QVariantList());
    } catch (const std::exception &e) {
        DebugOut(QStringLiteral("AppEvents.FireOn%1: %2").arg(EventKindName(kind), QString::fromUtf8(e.what())));
    }
}

void TAppEvents::FireOnWithoutMacros(TEventKind kind, QObject *subject)
{
    const TEventRoute r = route(kind);
    if (!g_hub || (r.subject && !subject))
        return;
    if (r.internal)
        FireInternalEvent(kind, subject, 0);
    if (g_hub && r.dispId)
        g_hub->m_point->Fire(r.dispId, r.subject ? QVariantList{QVariant::fromValue(subject)} : QVariantList());
}

void TAppEvents::FireOnOutputWindowEnterText(QObject *pane, const QString &text)
{
    if (!g_hub || !pane)
        return;
    // The route table gives this kind no road, so the COM point and the macros are served
    // directly, with the text as second argument. Internal listeners are not told.
    const QVariantList args{QVariant::fromValue(pane), text};
    g_hub->m_point->Fire(DISPID_OnOutputWindowEnterText, args);
    if (MacroKindSet(evOnOutputWindowEnterText))
        FireMacroEvent(evOnOutputWindowEnterText, args);
}

void TAppEvents::FireMacroEvent(TEventKind kind, const QVariantList &args)
{
    if (!g_hub)
        return;
    platform::MainThread::run([kind, args] {
        if (!g_hub)
            return;
        // The count is taken once, so procedures registered by a running macro wait for the next
        // event. The second bound covers a list that shrinks meanwhile.
        const size_t count = g_hub->m_macroEvents.size();
        for (size_t i = 0; i < count && i < g_hub->m_macroEvents.size(); ++i) {
            // A copy, because the script may register or clear macros and so move or destroy the
            // stored entry.
            const TAppEvent ev = g_hub->m_macroEvents[i];
            if (ev.kind != kind)
                continue;
            try {
                ev.Execute(args);
            } catch (const EScriptError &e) {
                // Execute has already reported the failure to the user; swallowing it here lets
                // the remaining macros run.
                DebugOut(QStringLiteral("OleError in MacroEvent: %1\n").arg(e.Description()));
            }
        }
    });
}

void TAppEvent::Execute(const QVariantList &params) const
{
    // Source prefix and event name form the procedure name, for example
    // "Application_OnProjectOpen".
    const QString proc = QString::fromLatin1(kSourcePrefix[source]) + EventKindName(kind);
    try {
        module->Run(proc, params);
    } catch (const EScriptError &e) {
        if (g_hub && g_hub->m_print) {
            const QString text = e.Description().isEmpty() ? QString::fromUtf8(e.what()) : e.Description();
            // A line below 1 means the error has no known position, so the text without a line
            // number is used.
            if (e.Line() < 1)
                g_hub->m_print(ZentFormat(AppEvents_MacroEventErrorFmt, {EventKindName(kind), macroFileName, text}));
            else
                g_hub->m_print(ZentFormat(AppEvents_MacroEventWithLineErrorFmt,
                                          {EventKindName(kind), macroFileName, e.Line(), text}));
            if (g_hub->m_selectMacroPane)
                g_hub->m_selectMacroPane();
        }
        // Passed on to FireMacroEvent, which logs it and continues with the next macro.
        throw;
    }
}

TEventKind TAppEvents::ProcNameToEventKind(const QString &name)
{
    // Starts at 1 so that an empty name does not match the empty first entry. The name must come
    // without its source prefix: "onprojectopen" is found, "Application_OnProjectOpen" gives
    // evNone.
    for (int k = 1; k < evEventKindCount; ++k)
        if (name.compare(QLatin1String(kEventNames[k]), Qt::CaseInsensitive) == 0)
            return TEventKind(k);
    return evNone;
}

void TAppEvents::RegisterMacroEvent(const QString &macroFileName, TEventSource source, IScriptModule *module,
                                    TEventKind kind)
{
    if (!g_hub || !module || kind < 0 || kind >= evEventKindCount)
        return;
    g_hub->m_macroEvents.push_back({macroFileName, source, kind, module});
    // Sixteen kinds share one word: kind 20 sets bit 4 of word 1. MacroKindSet reads the same
    // layout.
    g_hub->m_macroKinds[kind / 16] |= quint16(1u << (kind % 16));
}

void TAppEvents::ClearMacroEvents(IScriptModule *module)
{
    if (!g_hub)
        return;
    auto &l = g_hub->m_macroEvents;
    // A null module clears the registrations of all modules.
    if (module)
        l.erase(std::remove_if(l.begin(), l.end(), [module](const TAppEvent &e) { return e.module == module; }), l.end());
    else
        l.clear();
    // The bits are rebuilt rather than cleared one by one, since another module may still handle
    // the same kind.
    UpdateMacroEventKinds();
}

void TAppEvents::UpdateMacroEventKinds()
{
    if (!g_hub)
        return;
    std::fill(std::begin(g_hub->m_macroKinds), std::end(g_hub->m_macroKinds), 0);
    for (const TAppEvent &e : g_hub->m_macroEvents)
        g_hub->m_macroKinds[e.kind / 16] |= quint16(1u << (e.kind % 16));
}

bool TAppEvents::MacroKindSet(TEventKind kind)
{
    // The range is checked before the kind is used as an index.
    return g_hub && kind >= 0 && kind < evEventKindCount && (g_hub->m_macroKinds[kind / 16] & (1u << (kind % 16)));
}
