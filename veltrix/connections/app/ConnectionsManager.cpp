#include "veltrix/connections/app/ConnectionsManager.h"
#include "veltrix/connections/app/ConnectionsWindowsRegistration.h"
#include "veltrix/connections/app/MessageFiltersManager.h"
#include "veltrix/connections/app/MivoTimeBaseDevice.h"
#include "veltrix/connections/app/TransmitManagerRegistration.h"
#include "veltrix/connections/app/XmtDocument.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/ConnectionPropertyTexts.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/ConnectionsProperties.h"
#include "veltrix/connections/MessageProperties.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageAuto.h"
#include "veltrix/connections/MsgList.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtProperties.h"
#include "veltrix/connections/XmtTexts.h"
#include "veltrix/connections/app/CallbackLibrariesSeam.h"
#include "veltrix/connections/app/HardwareResetProvider.h"
#include "veltrix/connections/app/ReceiveListEvents.h"

#include "common/BusyCursor.h"
#include "common/Debug.h"
#include "platform/com/Dispatch.h"
#include "typelibs/Mivo4.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppPathVariables.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/app/RecentFileList.h"
#include "veltrix/app/ServerLoaders.h"
#include "veltrix/connections/XmtMsgAuto.h"
#include "veltrix/connections/ui/EditMessageDialog.h"
#include "veltrix/app/TimeBase.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>
#include <vector>

namespace {

// The host over the application object.
class TAppConnectionsHost final : public IConnectionsHost
{
    // The client events follow one another in the event kinds as here.
    static TEventKind macroKind(TClientMacroEvent event) { return TEventKind(evOnClientRegister + int(event)); }
    static TEventKind macroKind(TJ1939MacroEvent event) { return TEventKind(evOnMessageReceived + int(event)); }

public:
    bool HasApplication() const override { return TApplication::Instance() != nullptr; }
    TProject *ActiveProject() const override
    {
        TApplication *app = TApplication::Instance();
        return app && app->IsProjectOpen() ? app->ActiveProject() : nullptr;
    }
    bool IsOpeningProject() const override { return AppStateHas(asProjectLoading); }
    QString ProgramDir() const override { return TApplication::GetProgramDir(); }
    QString ExpandPathVariables(const QString &text) const override
    {
        TPathVariables *v = TPathVariables::Instance();
        return v ? v->ExpandPath(text) : text;
    }
    bool ProjectHasFile() const override
    {
        TPathVariables *v = TPathVariables::Instance();
        return v && !v->Value(TPathVariables::PrjFile).isEmpty();
    }
    // One list for the program, read and written on each use.
    static constexpr int kRecentExports = 10;
    QStringList RecentTransmitExports() const override
    {
        return TRecentFileList(kRecentExports, false, QStringLiteral("RcvXmt\\XmtExportMRU"), nullptr).Files();
    }
    void AddRecentTransmitExport(const QString &fileName) override
    {
        TRecentFileList(kRecentExports, false, QStringLiteral("RcvXmt\\XmtExportMRU"), nullptr).Add(fileName);
    }
    QStringList RecentReceiveExports() const override
    {
        return TRecentFileList(kRecentExports, false, QStringLiteral("RcvXmt\\RcvExportMRU"), nullptr).Files();
    }
    void AddRecentReceiveExport(const QString &fileName) override
    {
        TRecentFileList(kRecentExports, false, QStringLiteral("RcvXmt\\RcvExportMRU"), nullptr).Add(fileName);
    }
    bool HandlingProjectEvent() const override { return AppStateHas(asProjectEvent); }
    bool AdvancedPropertiesWanted() const override
    {
        return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    }
    void OutputMessage(const QString &text, int type) override
    {
        if (TApplication *app = TApplication::Instance())
            app->OutputMessageSafe(text, type);
    }
    void PrintToEventsPane(const QString &text, int type, uint64_t) override { OutputMessage(text, type); }
    void ShowError(const QString &text) override { TApplication::ShowMessage(TMsgKind::Error, QString(), text); }
    void ShowWarning(const QString &text) override { TApplication::ShowMessage(TMsgKind::Warning, QString(), text); }
    bool DebugLogEnabled() const override
    {
        TApplication *app = TApplication::Instance();
        return app && app->DebugLogEnabled();
    }
    void DebugOut(const QString &tag, const QString &text) override { ::DebugOut(tag, text); }
    int Language() const override
    {
        TApplication *app = TApplication::Instance();
        return app ? app->GetLanguage() : 9;
    }
    bool J1939AddInLoaded() const override
    {
        TApplication *app = TApplication::Instance();
        // J1939 is there when the add-in list holds the J1939 add-in and it is connected.
        return app && app->J1939Allowed() && TAddIns::Instance() && TAddIns::Instance()->GetJ1939AddInLoaded();
    }
    ComPtr<IMivoClient> CreateMivoClient(QString *error) override
    {
        ComPtr<IMivoClient> client;
        if (!ServerLoaders::Mivo4().GetObjectInterface(CLSID_MivoClient, client) && error)
            *error = ServerLoaders::Mivo4().lastError();
        return client;
    }
    void SyncTimeBase(const QString &device) override
    {
        // The driver's own client tells whether another instance shares the
        // device and gives the driver time the base starts from.
        TMivoTimeBaseDevice driver([this] { return CreateMivoClient(nullptr); });
        TTimeBase::SyncTimeBase(device, &driver);
    }
    bool GetSystemTime(uint64_t *micros) const override
    {
        TApplication *app = TApplication::Instance();
        quint64 t = 0;
        const bool ok = app && app->GetSystemTime(&t);
        *micros = t;
        return ok;
    }
    void Fire(TConnectionEvent event, TConnection *connection, int change) override
    {
        static const TEventKind kinds[] = {evOnConnectionAdd,       evOnConnectionRemove,
                                           evOnConnectionChanged,   evOnConnectionConnect,
                                           evOnConnectionDisconnect, evOnConnectionAssignSymbols,
                                           evOnConnectionRemoveSymbols};
        // The transmit lists follow first, so the program's listeners see
        // their rows on the connection's bus and symbols already.
        TXmtMessages::ConnectionChanged(event, connection);
        TAppEvents::FireOn(kinds[event], connection ? connection->AutoObject() : nullptr, change);
    }
    bool MacroHandles(TClientMacroEvent event) const override { return TAppEvents::MacroKindSet(macroKind(event)); }
    void FireMacroEvent(TClientMacroEvent event, IDispatch *subject) override
    {
        TAppEvents::FireMacroEvent(macroKind(event), {QVariant::fromValue(ComPtr<IDispatch>(subject))});
    }
    bool J1939MacroHandles(TJ1939MacroEvent event) const override { return TAppEvents::MacroKindSet(macroKind(event)); }
    void FireJ1939MacroEvent(TJ1939MacroEvent event, IDispatch *node, int32_t value) override
    {
        TAppEvents::FireMacroEvent(macroKind(event), {QVariant::fromValue(ComPtr<IDispatch>(node)), QVariant(value)});
    }
    int32_t MainWindowHandle() const override
    {
        TApplication *app = TApplication::Instance();
        return app ? int32_t(app->Handle()) : 0;
    }
    ComPtr<IVTApplication> ApplicationObject() const override
    {
        TApplication *app = TApplication::Instance();
        return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
    }
    double MicrosToOleDate(uint64_t micros) const override { return micros ? TTimeBase::MicrosToDateTime(micros) : 0.0; }
    QString FormatMicros(uint64_t micros) const override
    {
        TApplication *app = TApplication::Instance();
        return TTimeBase::FormatMicrosTimestamp(micros, app ? app->TimeFormat() : QString());
    }
    void Beep() override { QApplication::beep(); }
    // Each "on" holds one hourglass until its "off"; an "off" without one
    // leaves a cursor it did not set alone.
    bool HasDocumentType(const QString &ext) const override
    {
        return TDocuments::Instance() && TDocuments::Instance()->FindDocTemplateByFileExt(ext);
    }
    void SetBusyCursor(bool on) override
    {
        if (on)
            m_busy.push_back(std::make_unique<TBusyCursor>());
        else if (!m_busy.empty())
            m_busy.pop_back();
    }
    QString DefaultJ1939AutoValues() const override
    {
        TApplication *app = TApplication::Instance();
        return app ? app->Settings().m_strAutoValues : QString();
    }

private:
    std::vector<std::unique_ptr<TBusyCursor>> m_busy;
};

// The connections follow the open project.
class TConnectionsParticipant final : public IProjectParticipant
{
public:
    void UpdateFromProject(TProject *project) override
    {
        if (TConnections *c = TConnections::Instance())
            c->Update(project);
    }
    bool Start() override
    {
        TConnections *c = TConnections::Instance();
        return !c || c->StartEnabled();
    }
    void Stop() override
    {
        if (TConnections *c = TConnections::Instance())
            c->Stop();
    }
    void WriteToProject(TProject *) override
    {
        if (TConnections *c = TConnections::Instance())
            c->SaveToProject(true);
    }
    void TakeNewProjectDefaults() override
    {
        if (TConnections *c = TConnections::Instance())
            c->OnNewProject();
    }
    void Remove(const QString &name) override
    {
        if (TConnections *c = TConnections::Instance())
            c->RemoveConnection(name);
    }
    void Rename(const QString &oldName, const QString &newName) override
    {
        if (TConnections *c = TConnections::Instance())
            c->RenameConnection(oldName, newName);
    }
    void FileRemoved(const QString &fullName) override
    {
        if (TConnections *c = TConnections::Instance())
            c->OnProjectRemoveFile(fullName);
    }
};

// The project's transmit list starts its periodic rows once the connections run.
class TTransmitListParticipant final : public IProjectParticipant
{
public:
    void RegisterWithScheduler() override
    {
        if (TConnections *c = TConnections::Instance())
            c->XmtMessages().CheckRegisterSource();
    }
};

// Options > OK: the connections take the controller options of the settings.
class TOptionsEvents final : public IInternalEvents
{
public:
    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        if (kind == evOnOptionsChanged)
            if (TConnections *c = TConnections::Instance())
                c->UpdateControllerOptions();
    }
};

TOptionsEvents g_optionsEvents;
TAppConnectionsHost g_host;
TConnectionsParticipant g_participant;
TTransmitListParticipant g_transmitParticipant;
std::unique_ptr<TzentLocalizerListener> g_languageListener;

void applyLanguage()
{
    const int language = g_host.Language();
    ConnectionTexts::ApplyLanguage(language);
    ConnectionPropertyTexts::ApplyLanguage(language);
    ConnectionsPropertyTexts::ApplyLanguage(language);
    MessagePropertyTexts::ApplyLanguage(language);
    ConnectionProtocolJ1939Texts::ApplyLanguage(language);
    MsgListColumnTexts::ApplyLanguage(language);
    XmtTexts::ApplyLanguage(language);
    XmtPropertyTexts::ApplyLanguage(language);
}

void initialize()
{
    SetConnectionsHost(&g_host);
    applyLanguage();
    g_languageListener = std::make_unique<TzentLocalizerListener>([] { applyLanguage(); });
    TConnections *connections = TConnections::Initialize();
    CallbackLibrariesSeam::Install();
    HardwareResetProvider::Install();
    ReceiveListEvents::Install();
    TAppEvents::RegisterInternalEvents(&g_optionsEvents);
    // "$(CurDevice)": the device of the first valid connection.
    AppPathVariables::SetCurrentDeviceSource([] {
        TConnections *c = TConnections::Instance();
        for (int i = 0; c && i < c->Count(); ++i)
            if (TConnection *connection = c->GetItem(i); connection && connection->IsValid())
                return connection->Device();
        return QString();
    });
    // The application's ResetAdvancedOptions and WriteAdvancedSettings reach the connections' values.
    if (TApplication *app = TApplication::Instance()) {
        app->Settings().AdvancedOptionResets.push_back([] {
            if (TConnections *c = TConnections::Instance())
                c->ResetAdvancedOptions();
        });
        app->Settings().AdvancedSettingsWriters.push_back([](TRegistry &) {
            if (TConnections *c = TConnections::Instance())
                c->WriteAdvancedSettingsToRegistry();
        });
    }
    // The project's transmit list answers remote frames and J1939 requests.
    ReceiveSeams().answers = &connections->XmtMessages();
    // J1939 connections drive nodes of the J1939 add-in the add-in list registered.
    TConnectionProtocolJ1939::SetLoaderSource([] { return ServerLoaders::J1939AddIn(); });
    ReceiveSeams().createJ1939Protocol = [](TConnection *c) -> TConnectionProtocol * {
        return new TConnectionProtocolJ1939(c);
    };
    if (TApplication *app = TApplication::Instance()) {
        app->SetProjectParticipant(prConnections, &g_participant);
        app->SetProjectParticipant(prTransmitList, &g_transmitParticipant);
        TGridUpdater::SetInterval(app->GridUpdateInterval());
    }
    TAppObjects::Register(TAppObjectKind::Connections, []() -> ComPtr<IUnknown> {
        TConnections *c = TConnections::Instance();
        return c ? ComPtr<IUnknown>(static_cast<IVTConnections *>(c->AutoObject())) : nullptr;
    });
    TAppObjects::Register(TAppObjectKind::ReceiveMessages, []() -> ComPtr<IUnknown> {
        TConnections *c = TConnections::Instance();
        return c ? ComPtr<IUnknown>(static_cast<IVTReceiveMessages *>(c->RcvMessages().AutoObject())) : nullptr;
    });
    TAppObjects::Register(TAppObjectKind::TransmitMessages, []() -> ComPtr<IUnknown> {
        TConnections *c = TConnections::Instance();
        return c ? ComPtr<IUnknown>(static_cast<IVTMessages *>(c->XmtMessages().TransmitAutoObject())) : nullptr;
    });
}

void cleanup()
{
    TAppObjects::Unregister(TAppObjectKind::Connections);
    TAppObjects::Unregister(TAppObjectKind::ReceiveMessages);
    TAppObjects::Unregister(TAppObjectKind::TransmitMessages);
    if (TConnections *c = TConnections::Instance(); c && ReceiveSeams().answers == &c->XmtMessages())
        ReceiveSeams().answers = nullptr;
    if (TApplication *app = TApplication::Instance()) {
        app->SetProjectParticipant(prConnections, nullptr);
        app->SetProjectParticipant(prTransmitList, nullptr);
    }
    if (TConnections *c = TConnections::Instance())
        c->WriteSettingsToRegistry();
    CallbackLibrariesSeam::Uninstall();
    HardwareResetProvider::Uninstall();
    ReceiveListEvents::Uninstall();
    TAppEvents::UnregisterInternalEvents(&g_optionsEvents);
    AppPathVariables::SetCurrentDeviceSource({});
    TConnections::Cleanup();
    ReceiveSeams().createJ1939Protocol = nullptr;
    TConnectionProtocolJ1939::SetLoaderSource(nullptr);
    TRcvMessagesCallbacks::Clear();
    g_languageListener.reset();
    SetConnectionsHost(nullptr);
}

} // namespace

void RegisterConnectionsManager()
{
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    slot.idle = [] {
        if (TConnections *c = TConnections::Instance())
            c->OnIdle();
    };
    // The driver time of the first enabled connection.
    slot.systemTime = [](quint64 *micros) {
        TConnections *c = TConnections::Instance();
        TConnection *first = c ? c->FindFirstEnabledConnection() : nullptr;
        uint64_t t = 0;
        if (!first || !first->GetSystemTime(t))
            return false;
        *micros = t;
        return true;
    };
    TApplication::SetManager(mkConnections, std::move(slot));
    RegisterMessageFiltersManager();
    RegisterTransmitManager();
    RegisterConnectionsWindows();
    TXmtDocument::Register();
    TEditMessageDialog::Register();
}
