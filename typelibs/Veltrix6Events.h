// The outgoing events of the application object (dispatch interface
// IVTApplicationEvents of the Veltrix6 type library): the typed sink
// interface, and the dispatch identifiers by which late-bound sinks receive
// them.
#pragma once

#include "platform/com/ConnectionPoint.h"
#include "typelibs/Veltrix6/Application.h"

#include <QString>

#include <iterator>

// The texts of the event interface and the class; typelibs/Veltrix6/Application.h
// holds them as GUIDs.
inline constexpr const char *kIVTApplicationEventsIID = "{6D413B41-B42F-4E3D-BC5E-3149CE9A5B86}";
inline constexpr const char *kApplicationCLSID = "{12BCD9DE-9F7A-4C97-99D8-E5DF0DF9595C}";

enum TVTApplicationEventsDispId : int {
    DISPID_OnApplicationShutDown = 1,
    DISPID_OnProjectOpen = 2,
    DISPID_OnProjectClose = 3,
    DISPID_OnDocumentOpen = 4,
    DISPID_OnDocumentClose = 5,
    DISPID_OnDocumentSave = 6,
    DISPID_OnNewDocument = 7,
    DISPID_OnWindowActivate = 8,
    DISPID_OnWindowDeactivate = 9,
    DISPID_OnSymbolsActivate = 10,
    DISPID_OnSymbolsDeactivate = 11,
    DISPID_OnSymbolsDeactivated = 12,
    DISPID_OnTracerActivate = 13,
    DISPID_OnTracerDeactivate = 14,
    DISPID_OnOptionsChanged = 15,
    DISPID_OnTracerStart = 16,
    DISPID_OnTracerPause = 17,
    DISPID_OnTracerStop = 18,
    DISPID_OnTracerFull = 19,
    DISPID_OnOutputWindowEnterText = 20,
    DISPID_OnConnectionAdd = 21,
    DISPID_OnConnectionRemove = 22,
    DISPID_OnConnectionConnect = 23,
    DISPID_OnConnectionDisconnect = 24,
    DISPID_OnConnectionChanged = 25,
    DISPID_OnMessageFilterAdd = 26,
    DISPID_OnMessageFilterRemove = 27,
    DISPID_OnMessageFilterChanged = 28,
    DISPID_OnStyleChanged = 29,
};

// The member name of a dispatch identifier ("OnDocumentOpen"); empty when the
// interface has no such member.
inline QString VTApplicationEventName(int dispId)
{
    static const char *const kNames[] = {
        "", "OnApplicationShutDown", "OnProjectOpen", "OnProjectClose", "OnDocumentOpen", "OnDocumentClose",
        "OnDocumentSave", "OnNewDocument", "OnWindowActivate", "OnWindowDeactivate", "OnSymbolsActivate",
        "OnSymbolsDeactivate", "OnSymbolsDeactivated", "OnTracerActivate", "OnTracerDeactivate", "OnOptionsChanged",
        "OnTracerStart", "OnTracerPause", "OnTracerStop", "OnTracerFull", "OnOutputWindowEnterText",
        "OnConnectionAdd", "OnConnectionRemove", "OnConnectionConnect", "OnConnectionDisconnect",
        "OnConnectionChanged", "OnMessageFilterAdd", "OnMessageFilterRemove", "OnMessageFilterChanged",
        "OnStyleChanged"};
    if (dispId < 1 || dispId >= int(std::size(kNames)))
        return {};
    return QString::fromLatin1(kNames[dispId]);
}

// The event interface as a typed sink: a sink object answers
// IID_IVTApplicationEvents from QueryInterface and gets plain virtual calls.
// Each subject is the automation object of that part of the program
// (project, document, window, symbols, tracer, connection, filter, pane),
// handed over as its IDispatch. The members do nothing by default, so that a
// sink overrides only the events it handles.
struct IVTApplicationEvents : IDispatch
{
    virtual void OnApplicationShutDown() {}
    virtual void OnProjectOpen(IDispatch *project) { (void)project; }
    virtual void OnProjectClose(IDispatch *project) { (void)project; }
    virtual void OnDocumentOpen(IDispatch *document) { (void)document; }
    virtual void OnDocumentClose(IDispatch *document) { (void)document; }
    virtual void OnDocumentSave(IDispatch *document) { (void)document; }
    virtual void OnNewDocument(IDispatch *document) { (void)document; }
    virtual void OnWindowActivate(IDispatch *window) { (void)window; }
    virtual void OnWindowDeactivate(IDispatch *window) { (void)window; }
    virtual void OnSymbolsActivate(IDispatch *symbols) { (void)symbols; }
    virtual void OnSymbolsDeactivate(IDispatch *symbols) { (void)symbols; }
    virtual void OnSymbolsDeactivated(IDispatch *symbols) { (void)symbols; }
    virtual void OnTracerActivate(IDispatch *tracer) { (void)tracer; }
    virtual void OnTracerDeactivate(IDispatch *tracer) { (void)tracer; }
    virtual void OnOptionsChanged() {}
    virtual void OnTracerStart(IDispatch *tracer) { (void)tracer; }
    virtual void OnTracerPause(IDispatch *tracer) { (void)tracer; }
    virtual void OnTracerStop(IDispatch *tracer) { (void)tracer; }
    virtual void OnTracerFull(IDispatch *tracer) { (void)tracer; }
    virtual void OnOutputWindowEnterText(IDispatch *pane, const QString &text) { (void)pane; (void)text; }
    virtual void OnConnectionAdd(IDispatch *connection) { (void)connection; }
    virtual void OnConnectionRemove(IDispatch *connection) { (void)connection; }
    virtual void OnConnectionConnect(IDispatch *connection) { (void)connection; }
    virtual void OnConnectionDisconnect(IDispatch *connection) { (void)connection; }
    virtual void OnConnectionChanged(IDispatch *connection) { (void)connection; }
    virtual void OnMessageFilterAdd(IDispatch *filter) { (void)filter; }
    virtual void OnMessageFilterRemove(IDispatch *filter) { (void)filter; }
    virtual void OnMessageFilterChanged(IDispatch *filter) { (void)filter; }
    virtual void OnStyleChanged() {}
};
// The IID is declared with the application's interfaces.
template <>
struct InterfaceTraits<IVTApplicationEvents>
{
    using Base = IDispatch;
    static constexpr IID iid = IID_IVTApplicationEvents;
};
inline const int veltrixInterfaceRegistration_IVTApplicationEvents = registerInterfaceType<IVTApplicationEvents>();

// Names and dispids of the event interface, for sinks that bind by name.
inline const EventInterfaceInfo &VTApplicationEventsInfo()
{
    static const EventInterfaceInfo info = [] {
        EventInterfaceInfo i{IID_IVTApplicationEvents, QStringLiteral("IVTApplicationEvents"), {}};
        for (int id = DISPID_OnApplicationShutDown; id <= DISPID_OnStyleChanged; ++id)
            i.events.append({id, VTApplicationEventName(id)});
        return i;
    }();
    return info;
}
