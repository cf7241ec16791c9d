// The project's host: set once, handed out as Application and Parent,
// released by Close; the property set and packaging need it.
#include "projectsystem/automation/ProjectAutomation.h"

#include "platform/com/OleException.h"
#include "projectsystem/tests/ProjectTestSupport.h"
#include "typelibs/Veltrix6/Application.h"

#include <gtest/gtest.h>

namespace {

const TypeLib &fakeHostLib()
{
    static const TypeLib lib("{4C7F2E1A-90B3-4D6E-A1C2-7E3F5B9D0A11}"_guid, "FakeVeltrix", 1, 0,
                             {{IID_IVTApplication, "IVTApplication"}, {IID_IVTWindow, "IVTWindow"}});
    return lib;
}

// A host that records the commands it is asked to run, with the private
// interface only for its debug-log setting.
class TFakeApplication final : public TAutoIntfObjectEx<IVTApplication, IApplication>
{
public:
    bool debugLog = false;
    bool GetDebugLogEnabled() override { return debugLog; }
    void ResetAdvancedOptions() override {}
    void WriteAdvancedSettings() override {}
    ComPtr<IUnknown> GetCommands() override { return {}; }
    ComPtr<IUnknown> GetFontsAndColors() override { return {}; }
    bool GetUserHasAdminRights() override { return false; }
    int64_t GetInstanceHandle() override { return 0; }
    ComPtr<IUnknown> GetStandardMacroFiles() override { return {}; }
    ComPtr<IUnknown> GetTraceManager() override { return {}; }
    ComPtr<IUnknown> GetUserTools() override { return {}; }
    QString GetArgumentVariableName(int32_t) override { return {}; }
    uint32_t GetStyleColor(int32_t) override { return 0; }
    int32_t GetSignalNameDisplayMode() override { return 0; }
    void ClearProperties() override {}
    int32_t AddProperties(IVTProperties *) override { return 0; }
    void RemoveProperties(int32_t) override {}
    void ShowProperties(int32_t) override {}
    int32_t AddAndShowProperties(IVTProperties *) override { return 0; }
    bool ContainsProperties(int32_t) override { return false; }
    void UpdateProperties() override {}
    const TypeLib *GetTypeLib() override { return &VTPropertiesTypeLib(); }
    int32_t GetDecimalPlaces() override { return 0; }
    void OutputMessage(const QString &, int32_t) override {}
    bool GetJ1939Enabled() override { return false; }
    QString GetHelpFile() override { return {}; }
    int64_t GetDialogHandle() override { return 0; }
    void SetDialogHandle(int64_t) override {}
    QString GetStyleName() override { return {}; }
    QString GetDarkSkinFileName() override { return {}; }
    int32_t GetLanguage() override { return 0; }
    bool AddSymbolsToProject() override { return false; }
    QString Translate(const QString &text) override { return text; }
    void OpenProjectAsync(const QString &) override {}
    ComPtr<IDispatch> CreateProject() override { return {}; }
    ComPtr<IDispatch> CreateCANAccessClient() override { return {}; }
    bool GetAutoSaveOnApply() override { return false; }
    void ExecuteCommandAsync(const QString &) override {}

    TFakeApplication() : TAutoIntfObjectEx(&fakeHostLib(), IID_IVTApplication) {}
    QStringList commands;
    bool hasMainWindow = true;

    QString Name() override { return QStringLiteral("Veltrix"); }
    bool IsActive() override { return true; }
    void setIsActive(bool) override {}
    QString FullName() override { return {}; }
    QString Path() override { return {}; }
    ComPtr<IVTApplication> Application() override { return ComPtr<IVTApplication>(this); }
    ComPtr<IVTWindows> Windows() override { return {}; }
    ComPtr<IVTDocuments> Documents() override { return {}; }
    ComPtr<IVTWindow> MainWindow() override { return hasMainWindow ? ComPtr<IVTWindow>(&window) : nullptr; }
    QString Version() override { return QStringLiteral("6.0.0"); }
    QString RegistryRoot() override { return {}; }
    ComPtr<IVTDocument> ActiveDocument() override { return {}; }
    ComPtr<IVTWindow> ActiveWindow() override { return {}; }
    ComPtr<IVTConnections> Connections() override { return {}; }
    ComPtr<IVTMessageFilters> MessageFilters() override { return {}; }
    ComPtr<IVTSymbolsManager> SymbolsManager() override { return {}; }
    ComPtr<IVTTextEditor> TextEditor() override { return {}; }
    void Quit() override {}
    QString CurrentDirectory() override { return {}; }
    void setCurrentDirectory(const QString &) override {}
    ComPtr<IVTSignals> Signals() override { return {}; }
    void PrintToOutputWindow(const QString &) override {}
    void Wait(int32_t) override {}
    int32_t Handle() override { return 0; }
    void ExecuteCommand(const QString &name, const Variant &parameter) override
    {
        commands << name + (parameter.isMissing() ? QString() : QStringLiteral("(given)"));
    }
    void SetAddInInfo(int32_t, IDispatch *, int32_t, int32_t, int32_t) override {}
    bool AddCommand(const QString &, const QString &, int32_t, int32_t) override { return false; }
    void AddCommandBarButton(const QString &, int32_t) override {}
    void AddKeybinding(const QString &, const QString &) override {}
    ComPtr<IUnknown> GetPrivateObject(const QString &) override { return {}; }
    ComPtr<IVTAddIns> AddIns() override { return {}; }
    double CurrentTime() override { return 0; }
    QString ApplicationDataDirectory() override { return {}; }
    int32_t GetCommandShortcut(const QString &) override { return 0; }
    ComPtr<IDispatch> ActiveProject() override { return {}; }
    void NewProject(const QString &, const QString &) override {}
    QString TimeFormat() override { return {}; }
    void setTimeFormat(const QString &) override {}
    QString TimeToString(double, const Variant &) override { return {}; }
    ComPtr<IVTVBSMacroFiles> VBSMacroFiles() override { return {}; }
    ComPtr<IVTReceiveMessages> ReceiveMessages() override { return {}; }
    ComPtr<IVTTransmitMessages> TransmitMessages() override { return {}; }

private:
    class TWindow final : public TAutoIntfObjectEx<IVTWindow>
    {
    public:
        TWindow() : TAutoIntfObjectEx(&fakeHostLib(), IID_IVTWindow) {}
        // Only its presence matters to the project.
        QString Caption() override { return {}; }
        void setCaption(const QString &) override {}
        ComPtr<IVTApplication> Application() override { return {}; }
        ComPtr<IVTWindows> Collection() override { return {}; }
        bool IsVisible() override { return true; }
        void setIsVisible(bool) override {}
        bool IsActive() override { return true; }
        void setIsActive(bool) override {}
        int32_t Height() override { return 0; }
        void setHeight(int32_t) override {}
        int32_t Width() override { return 0; }
        void setWidth(int32_t) override {}
        int32_t Left() override { return 0; }
        void setLeft(int32_t) override {}
        int32_t Top() override { return 0; }
        void setTop(int32_t) override {}
        VtWindowState WindowState() override { return vtWindowStateNormal; }
        void setWindowState(VtWindowState) override {}
        VtSaveStatus Close(const Variant &) override { return vtSaveSucceeded; }
        QString Type() override { return {}; }
        void SetType(const QString &) override {}
        ComPtr<IVTWindow> Next() override { return {}; }
        ComPtr<IVTWindow> Previous() override { return {}; }
        ComPtr<IVTDocument> Document() override { return {}; }
        ComPtr<IDispatch> Object() override { return {}; }
        QString ObjectKind() override { return {}; }
        int32_t HWnd() override { return 0; }
        QString Kind() override { return {}; }
        VtWindowStyle WindowStyle() override { return vtWindowStyleUnknown; }
        void setWindowStyle(VtWindowStyle) override {}
    } window;
};

class TWizardUi : public TScriptedUi
{
public:
    int wizards = 0;
    bool runPackageWizard(TPackager &) override
    {
        ++wizards;
        return false;
    }
};

class ProjectHost : public ::testing::Test
{
protected:
    TFakeApplication host, other;
    TWizardUi ui;
    ComPtr<IVTProject> project;
    TProjectAutomation *object = nullptr;

    void SetUp() override
    {
        object = new TProjectAutomation;
        object->Initialize();
        project = ComPtr<IVTProject>(static_cast<IVTProject *>(object));
        object->project().setUi(&ui);
    }
    void TearDown() override { object->project().setUi(nullptr); }
    IDispatch *hostDispatch() { return static_cast<IVTApplication *>(&host); }
};

TEST_F(ProjectHost, IsSetOnceAndReleasedByClose)
{
    object->SetApplication(nullptr);
    EXPECT_FALSE(project->Application());
    object->SetApplication(&host);
    object->SetApplication(&other); // a second host is ignored
    EXPECT_EQ(project->Application().get(), hostDispatch());
    EXPECT_EQ(project->Parent().get(), hostDispatch());
    // Collections and items answer the project's host.
    ComPtr<IVTProjectItem> can = project->AddItem(QStringLiteral("CAN1"),
                                                  QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindConnection));
    ASSERT_TRUE(can);
    EXPECT_EQ(can->Application().get(), hostDispatch());
    EXPECT_EQ(project->Connections()->Application().get(), hostDispatch());

    // The host's debug-log setting is asked each time it is read.
    EXPECT_FALSE(object->project().debugLogEnabled());
    host.debugLog = true;
    EXPECT_TRUE(object->project().debugLogEnabled());

    project->Close(Variant(int32_t(VT6ProjectSystem::vtSaveChangesNo)));
    EXPECT_FALSE(object->project().debugLogEnabled());
    EXPECT_FALSE(project->Application());
    EXPECT_FALSE(project->Parent());
}

TEST_F(ProjectHost, PropertySetNeedsTheHostAndRunsItsSettingsCommand)
{
    IVTPropertiesProvider *provider = nullptr;
    ASSERT_EQ(project->QueryInterface(IID_IVTPropertiesProvider, reinterpret_cast<void **>(&provider)), S_OK);
    ComPtr<IVTPropertiesProvider> hold = ComPtr<IVTPropertiesProvider>::attach(provider);
    EXPECT_THROW(provider->Properties(), EOleSysError);

    object->SetApplication(&host);
    ComPtr<IVTProperties> set = provider->Properties();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Application().get(), hostDispatch());
    auto *dialog = dynamic_cast<IVTProperties2 *>(set.get());
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->ShowPropertiesDialog());
    EXPECT_EQ(host.commands, QStringList({"ProjectSettings"})); // the optional parameter left out

    // One PropertyChanged for a whole bracket of changes.
    TRecordingSink sink;
    object->project().advise(&sink);
    provider->BeginUpdateProperties();
    provider->BeginUpdateProperties();
    project->setDescription(QStringLiteral("a"));
    provider->EndUpdateProperties();
    project->setPostLoadCommand(QStringLiteral("b"));
    provider->EndUpdateProperties();
    object->project().unadvise(&sink);
    EXPECT_EQ(sink.events.filter(QStringLiteral("PropertyChanged")).size(), 1);
}

TEST_F(ProjectHost, PackagingNeedsTheHostsMainWindow)
{
    object->CreatePackage();
    EXPECT_EQ(ui.wizards, 0);
    object->SetApplication(&host);
    host.hasMainWindow = false;
    object->CreatePackage();
    EXPECT_EQ(ui.wizards, 0);
    host.hasMainWindow = true;
    object->CreatePackage();
    EXPECT_EQ(ui.wizards, 1);
}

} // namespace
