// The outgoing events of the application object (dispatch interface
// IVTApplicationEvents of the Veltrix6 type library) as a typed C++ sink, with
// the dispatch identifiers by which late-bound sinks receive them.
#pragma once

#include <QObject>
#include <QString>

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

// A typed sink. The objects are the automation objects of the program
// (project, document, window, symbols, tracer, connection, filter, pane).
class IVTApplicationEvents
{
public:
    virtual ~IVTApplicationEvents() = default;
    virtual void OnApplicationShutDown() {}
    virtual void OnProjectOpen(QObject *project) { (void)project; }
    virtual void OnProjectClose(QObject *project) { (void)project; }
    virtual void OnDocumentOpen(QObject *document) { (void)document; }
    virtual void OnDocumentClose(QObject *document) { (void)document; }
    virtual void OnDocumentSave(QObject *document) { (void)document; }
    virtual void OnNewDocument(QObject *document) { (void)document; }
    virtual void OnWindowActivate(QObject *window) { (void)window; }
    virtual void OnWindowDeactivate(QObject *window) { (void)window; }
    virtual void OnSymbolsActivate(QObject *symbols) { (void)symbols; }
    virtual void OnSymbolsDeactivate(QObject *symbols) { (void)symbols; }
    virtual void OnSymbolsDeactivated(QObject *symbols) { (void)symbols; }
    virtual void OnTracerActivate(QObject *tracer) { (void)tracer; }
    virtual void OnTracerDeactivate(QObject *tracer) { (void)tracer; }
    virtual void OnOptionsChanged() {}
    virtual void OnTracerStart(QObject *tracer) { (void)tracer; }
    virtual void OnTracerPause(QObject *tracer) { (void)tracer; }
    virtual void OnTracerStop(QObject *tracer) { (void)tracer; }
    virtual void OnTracerFull(QObject *tracer) { (void)tracer; }
    virtual void OnOutputWindowEnterText(QObject *pane, const QString &text) { (void)pane; (void)text; }
    virtual void OnConnectionAdd(QObject *connection) { (void)connection; }
    virtual void OnConnectionRemove(QObject *connection) { (void)connection; }
    virtual void OnConnectionConnect(QObject *connection) { (void)connection; }
    virtual void OnConnectionDisconnect(QObject *connection) { (void)connection; }
    virtual void OnConnectionChanged(QObject *connection) { (void)connection; }
    virtual void OnMessageFilterAdd(QObject *filter) { (void)filter; }
    virtual void OnMessageFilterRemove(QObject *filter) { (void)filter; }
    virtual void OnMessageFilterChanged(QObject *filter) { (void)filter; }
    virtual void OnStyleChanged() {}
};
