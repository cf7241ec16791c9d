#include "veltrix/connections/app/ConnectionsWindowsRegistration.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionProperties.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvXmtColumnSets.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ui/ConnectionsWindow.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/ui/SelectColumnsDialog.h"

#include "packages/dialogs/BusDialogs.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "common/automation/Properties.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"

#include <QPointer>

#include <memory>

namespace {

ZENT_RESOURCESTRING(RcvXmt_TransmitListFilter, "Transmit lists (*.xmt)|*.xmt|All files (*.*)|*.*");
ZENT_RESOURCESTRING(RcvXmt_AllFilesFilter, "All files (*.*)|*.*");

const TGermanText kGerman[] = {
    {&RcvXmt_TransmitListFilter, "Sendelisten (*.xmt)|*.xmt|Alle Dateien (*.*)|*.*"},
    {&RcvXmt_AllFilesFilter, "Alle Dateien (*.*)|*.*"},
};

void addStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGerman)
        s.Add(*g.record);
}

QPointer<TConnectionsWindow> g_connectionsWindow;
QPointer<TRcvXmtWindow> g_rcvXmtWindow;
std::unique_ptr<TRcvXmtColumnSets> g_columnSets;
std::unique_ptr<TzentLocalizerListener> g_languageListener;
QString g_xmtListName;

IVTApplication *automation()
{
    TApplication *app = TApplication::Instance();
    return app ? app->AutomationObject() : nullptr;
}

void runCommand(const char *name)
{
    TApplication *app = TApplication::Instance();
    try {
        if (app)
            app->ExecuteCommand(QLatin1String(name));
    } catch (const std::exception &e) {
        ConnectionsHost().ShowError(QString::fromUtf8(e.what()));
    }
}

bool hasJ1939Connections()
{
    TConnections *c = TConnections::Instance();
    return c && c->HasJ1939Connections();
}

// The application events the two windows follow, for the life of one window.
class TWindowEvents final : public QObject, public IInternalEvents
{
public:
    explicit TWindowEvents(QWidget *window) : QObject(window) { TAppEvents::RegisterInternalEvents(this); }
    ~TWindowEvents() override { TAppEvents::UnregisterInternalEvents(this); }

    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        auto *autoConnection = qobject_cast<TAutoConnection *>(subject);
        TConnection *connection = autoConnection ? autoConnection->connection() : nullptr;
        if (auto *w = qobject_cast<TConnectionsWindow *>(parent()))
            connectionsEvent(*w, kind, connection);
        else if (auto *r = qobject_cast<TRcvXmtWindow *>(parent()))
            rcvXmtEvent(*r, kind);
    }

private:
    static void connectionsEvent(TConnectionsWindow &w, TEventKind kind, TConnection *connection)
    {
        switch (kind) {
        case evOnConnectionAdd: w.OnConnectionEvent(ceConnectionAdd, connection); break;
        case evOnConnectionRemove: w.OnConnectionEvent(ceConnectionRemove, connection); break;
        case evOnConnectionChanged: w.OnConnectionEvent(ceConnectionChanged, connection); break;
        case evOnConnectionConnect: w.OnConnectionEvent(ceConnectionConnect, connection); break;
        case evOnConnectionDisconnect: w.OnConnectionEvent(ceConnectionDisconnect, connection); break;
        case evOnProjectOpen:
        case evOnProjectNew:
        case evOnProjectClose: w.UpdateConnections(); break;
        default: break;
        }
    }
    static void rcvXmtEvent(TRcvXmtWindow &w, TEventKind kind)
    {
        switch (kind) {
        case evOnProjectNew:
        case evOnProjectOpen:
        case evOnProjectClose:
        case evOnMessageFilterAdd:
        case evOnMessageFilterRemove:
        case evOnMessageFilterChanged: w.UpdateFilterComboBox(); break;
        case evOnConnectionAdd:
        case evOnConnectionRemove:
        case evOnConnectionChanged: w.ChooseColumnSets(hasJ1939Connections()); break;
        default: break;
        }
    }
};

// The connection's property set in the properties window, in place of what it showed.
void showConnectionProperties(TConnection *connection)
{
    IPropertiesWindowOps *ops = PropertiesWindowHost::Get();
    if (!ops || !connection)
        return;
    ComPtr<TProperties> props = ConnectionPropertySet(*connection, automation(), ConnectionsHost().J1939AddInLoaded());
    ops->Clear();
    ops->AddProperties(static_cast<IVTProperties *>(props.get()));
    ops->ShowProperties(0);
}

QWidget *createConnectionsWindow(TWindow *owner)
{
    TConnections *connections = TConnections::Instance();
    if (!connections)
        throw ENoDocument("the connections window needs the connections");
    auto *w = new TConnectionsWindow(*connections, owner);
    new TWindowEvents(w);
    w->m_selectConnection = showConnectionProperties;
    QPointer<TConnectionsWindow> window(w);
    w->m_showProperties = [window] {
        if (window && window->SelectedConnection())
            showConnectionProperties(window->SelectedConnection());
        runCommand("ShowProperties");
    };
    g_connectionsWindow = w;
    return w;
}

bool saveTransmitList(TXmtMessages &list)
{
    TFileDialogRequest request;
    request.save = true;
    request.filter = ZentGetResourceString(RcvXmt_TransmitListFilter);
    request.defaultExt = QStringLiteral(".xmt");
    request.fileName = g_xmtListName;
    if (!FileDialogs::Execute(request))
        return false;
    QString error;
    if (!list.SaveToFile(request.fileName, &error))
        throw std::runtime_error(error.toStdString());
    g_xmtListName = request.fileName;
    return true;
}

QWidget *createRcvXmtWindow(TWindow *owner)
{
    TConnections *connections = TConnections::Instance();
    if (!connections || !g_columnSets)
        throw ENoDocument("the receive/transmit window needs the connections");
    TXmtMessages &xmt = connections->XmtMessages();
    auto *w = new TRcvXmtWindow(connections->RcvMessages(), xmt, *g_columnSets, owner);
    new TWindowEvents(w);
    w->m_editFilterDialog = [](const QString &name) {
        TMessageFilters *filters = TMessageFilters::Instance();
        return ShowMessageFilterDialog(filters ? filters->FindFilter(name) : nullptr);
    };
    w->m_addFilterDialog = [] {
        ComPtr<IVTMessageFilter> filter = AddMessageFilterDialog(automation());
        return filter ? filter->Name() : QString();
    };
    w->m_saveTransmitList = [&xmt] { saveTransmitList(xmt); };
    w->m_importTransmitList = [] { runCommand("ImportTransmitList"); };
    w->m_askHexFileName = [] {
        TFileDialogRequest request;
        request.save = true;
        request.filter = ZentGetResourceString(RcvXmt_AllFilesFilter);
        return FileDialogs::Execute(request) ? request.fileName : QString();
    };
    g_rcvXmtWindow = w;
    return w;
}

void applyLanguage()
{
    TApplication *app = TApplication::Instance();
    const int language = app ? app->GetLanguage() : 9;
    ConnectionsWindowTexts::ApplyWindowLanguage(language);
    RcvXmtTexts::ApplyLanguage(language);
    SelectColumnsTexts::ApplyLanguage(language);
    BusDialogs::LanguageChanged(language);
    ApplyGermanTexts(kGerman, addStrings, language);
}

// The dialogs of the dialog package behind the connections' and filters' seams.
void installDialogs()
{
    ReceiveSeams().addConnectionDialog = []() -> IVTConnection * {
        // The connections keep the object of the connection the dialog made.
        ComPtr<IVTConnection> created = AddConnectionDialog(automation());
        return created.get();
    };
    ReceiveSeams().changeConnectionDialog = [](IVTConnection *c) { return c && ChangeConnectionDialog(c); };
}

void initialize()
{
    applyLanguage();
    g_languageListener = std::make_unique<TzentLocalizerListener>([] { applyLanguage(); });
    g_columnSets = std::make_unique<TRcvXmtColumnSets>();
    g_columnSets->ReadFromRegistry();
    TApplication *app = TApplication::Instance();
    if (app && app->J1939Allowed())
        g_columnSets->CreateJ1939Sets();
    installDialogs();
    TWindowKinds::Register({WindowKind::ConnectionsWindow, QStringLiteral("TConnectionsWindow"),
                            createConnectionsWindow, QStringLiteral("Connections"), false});
    TWindowKinds::Register(
        {WindowKind::RcvXmtForm, QStringLiteral("TRcvXmtForm"), createRcvXmtWindow, QStringLiteral("RcvXmt"), false});
    TAppObjects::Register(TAppObjectKind::ConnectionsWindow, []() -> ComPtr<IUnknown> {
        return g_connectionsWindow ? ComPtr<IUnknown>(g_connectionsWindow->toolClient()) : nullptr;
    });
}

void cleanup()
{
    TAppObjects::Unregister(TAppObjectKind::ConnectionsWindow);
    TWindowKinds::Unregister(WindowKind::ConnectionsWindow);
    TWindowKinds::Unregister(WindowKind::RcvXmtForm);
    ReceiveSeams().addConnectionDialog = nullptr;
    ReceiveSeams().changeConnectionDialog = nullptr;
    if (g_columnSets)
        g_columnSets->WriteToRegistry();
    g_columnSets.reset();
    g_languageListener.reset();
}

} // namespace

bool ShowMessageFilterDialog(TMessageFilter *filter)
{
    return filter && EditMessageFilterDialog(automation(), AutoObjectOf(filter));
}

void RegisterConnectionsWindows()
{
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkConnectionsWindow, std::move(slot));
}
