// What the connections need of the application: the open project, its
// states, the output window, the debug log, the CAN access server and the
// application events. The main program gives a host over TApplication; the
// default host stands for "no application object" (tools and tests).
#pragma once

#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TProject;
class TConnection;
struct IMivoClient;
struct IVTApplication;

struct IDispatch;

// Events of the CAN access server's client that reach the running macros.
enum TClientMacroEvent {
    cmeClientRegister, cmeClientRemove, cmeClientConnect, cmeClientDisconnect, cmeHardwareReset, cmeFilterChanged
};

// Events of a J1939 connection's node that reach the running macros.
enum TJ1939MacroEvent { jmeMessageReceived, jmePropertyValueChanged, jmeAddressClaiming, jmeAddressLost };

enum TConnectionEvent {
    ceConnectionAdd, ceConnectionRemove, ceConnectionChanged, ceConnectionConnect, ceConnectionDisconnect,
    ceConnectionAssignSymbols, ceConnectionRemoveSymbols
};

class IConnectionsHost
{
public:
    virtual ~IConnectionsHost() = default;
    // "With an application object" of the rules.
    virtual bool HasApplication() const { return false; }
    virtual TProject *ActiveProject() const { return nullptr; }
    bool IsProjectOpen() const { return ActiveProject() != nullptr; }
    virtual bool IsOpeningProject() const { return false; }
    virtual bool HandlingProjectEvent() const { return false; }
    // Output window messages: 1 standard, 2 warning, 3 error.
    virtual void OutputMessage(const QString &text, int type) { (void)text; (void)type; }
    virtual void PrintToEventsPane(const QString &text, int type, uint64_t micros)
    {
        (void)text; (void)type; (void)micros;
    }
    virtual void ShowError(const QString &text) { (void)text; }
    virtual void ShowWarning(const QString &text) { (void)text; }
    virtual bool DebugLogEnabled() const { return false; }
    virtual void DebugOut(const QString &tag, const QString &text) { (void)tag; (void)text; }
    // 7 German, 9 English.
    virtual int Language() const { return 9; }
    virtual bool J1939AddInLoaded() const { return false; }
    // A new client object of the CAN access server; null with the reason.
    virtual ComPtr<IMivoClient> CreateMivoClient(QString *error);
    virtual void SyncTimeBase(const QString &device) { (void)device; }
    virtual bool GetSystemTime(uint64_t *micros) const { (void)micros; return false; }
    // change: what changed (TConnectionProperty bits) for ceConnectionChanged, else 0.
    virtual void Fire(TConnectionEvent event, TConnection *connection, int change = 0)
    {
        (void)event; (void)connection; (void)change;
    }
    // Whether a running macro handles the event, and its delivery with the
    // client or client connection object.
    virtual bool MacroHandles(TClientMacroEvent event) const { (void)event; return false; }
    virtual void FireMacroEvent(TClientMacroEvent event, IDispatch *subject) { (void)event; (void)subject; }
    // The same for a J1939 node's event: the node and the event's value
    // (message count, property number, claim status or lost address).
    virtual bool J1939MacroHandles(TJ1939MacroEvent event) const { (void)event; return false; }
    virtual void FireJ1939MacroEvent(TJ1939MacroEvent event, IDispatch *node, int32_t value)
    {
        (void)event; (void)node; (void)value;
    }
    // The main window, which receives the access server's window messages.
    virtual int32_t MainWindowHandle() const { return 0; }
    virtual void MarkProjectInvalidItems() {}
    virtual void Beep() {}
    // The hourglass while the main thread waits for a worker (an address claim).
    virtual void SetBusyCursor(bool on) { (void)on; }
    // The application object handed to automation clients (null without one).
    virtual ComPtr<IVTApplication> ApplicationObject() const;
    // A driver time as an OLE date and as text in the application's time format.
    virtual double MicrosToOleDate(uint64_t micros) const;
    virtual QString FormatMicros(uint64_t micros) const;
    // The default J1939 auto-values text of the settings.
    virtual QString DefaultJ1939AutoValues() const { return {}; }
    // The program's folder with a trailing '/'; the executable's folder without a program.
    virtual QString ProgramDir() const;
    // The program's path variables ("$(PrjDir)") expanded; as it is without a program.
    virtual QString ExpandPathVariables(const QString &text) const { return text; }
    // Whether the open project has a file of its own (so "$(PrjDir)" names a folder).
    virtual bool ProjectHasFile() const { return false; }
    // The transmit lists' recent export files, most recent first, and a new entry.
    virtual QStringList RecentTransmitExports() const { return {}; }
    virtual void AddRecentTransmitExport(const QString &fileName) { (void)fileName; }
    // The same for the receive list.
    virtual QStringList RecentReceiveExports() const { return {}; }
    virtual void AddRecentReceiveExport(const QString &fileName) { (void)fileName; }
    // Whether a property set built now includes its advanced entries (the
    // user holds Ctrl while selecting).
    virtual bool AdvancedPropertiesWanted() const { return false; }
    // Whether a document type opens files of the extension (".dbc").
    virtual bool HasDocumentType(const QString &ext) const { (void)ext; return false; }
};

struct IVTProperties;
// The properties window of the application object: shows a set and answers
// its cookie (0 without a window), and withdraws a shown set.
int32_t ShowPropertySet(IVTProperties *set);
void RemovePropertySet(int32_t cookie);
// Re-reads the values of the sets the properties window shows.
void RefreshPropertySets();

// The host in use; never null.
IConnectionsHost &ConnectionsHost();
void SetConnectionsHost(IConnectionsHost *host);
// The Mivo4 module CreateMivoClient of the default host loads (tests set it).
void SetMivo4ModulePath(const QString &path);
