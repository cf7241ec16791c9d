// The project's host: set once, handed out as Application and Parent,
// released by Close; the property set, packaging, selection and the open
// document of a file go through it.
#include "projectsystem/automation/ProjectAutomation.h"

#include "platform/com/OleException.h"
#include "platform/com/DispatchCall.h"
#include "projectsystem/Packager.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/automation/KindAutomation.h"
#include "projectsystem/automation/tests/FakeHostObjects.h"
#include "projectsystem/tests/ProjectTestSupport.h"
#include "typelibs/Veltrix6/Application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The function-local static is built on the first call and lives until the program ends. Both fake
// constructors keep its address, so it has to outlast the fakes.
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
    // Read afresh by GetDebugLogEnabled on every call, so a test can change it while a project
    // already holds the host and see whether the project notices.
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
    // The sets handed to the properties window, by their object type.
    QStringList shown;
    // Stores the set's type name and returns the new length of the list: the first set after a
    // clear gives 1, the next 2. A null set is stored as "(none)", so it fails a comparison in the
    // test instead of being dereferenced here.
    int32_t AddAndShowProperties(IVTProperties *set) override
    {
        shown << (set ? set->ObjectType() : QStringLiteral("(none)"));
        return static_cast<int32_t>(shown.size());
    }
    bool ContainsProperties(int32_t) override { return false; }
    void UpdateProperties() override {}
    // The library of the property interfaces, not fakeHostLib(), which lists only the application
    // and window interfaces.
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
    int32_t AddSymbolsToProject() override { return 2; }
    QString Translate(const QString &text) override { return text; }
    void OpenProjectAsync(const QString &) override {}
    ComPtr<IDispatch> CreateProject() override { return {}; }
    ComPtr<IDispatch> CreateCANAccessClient() override { return {}; }
    bool GetAutoSaveOnApply() override { return false; }
    void ExecuteCommandAsync(const QString &) override {}

    TFakeApplication() : TAutoIntfObjectEx(&fakeHostLib(), IID_IVTApplication) {}
    QStringList commands;
    bool hasMainWindow = true;
    // The three collections are borrowed, and null stands for a host that has none. Tests point
    // them at locals of the test body, which die before this fixture member does, so they are set
    // back to null at the end of the test.
    TFakeConnections *connections = nullptr;
    TFakeMessageFilters *filters = nullptr;
    TFakeDocuments *documents = nullptr;

    QString Name() override { return QStringLiteral("Veltrix"); }
    bool IsActive() override { return true; }
    void setIsActive(bool) override {}
    QString FullName() override { return {}; }
    QString Path() override { return {}; }
    ComPtr<IVTApplication> Application() override { return ComPtr<IVTApplication>(this); }
    ComPtr<IVTWindows> Windows() override { return {}; }
    ComPtr<IVTDocuments> Documents() override { return ComPtr<IVTDocuments>(documents); }
    // The window is a member of the host, so each call hands out the same object. With
    // hasMainWindow false the result is empty, as for a host whose main window does not exist.
    ComPtr<IVTWindow> MainWindow() override { return hasMainWindow ? ComPtr<IVTWindow>(&window) : nullptr; }
    QString Version() override { return QStringLiteral("6.0.0"); }
    QString RegistryRoot() override { return {}; }
    ComPtr<IVTDocument> ActiveDocument() override { return {}; }
    ComPtr<IVTWindow> ActiveWindow() override { return {}; }
    ComPtr<IVTConnections> Connections() override { return ComPtr<IVTConnections>(connections); }
    ComPtr<IVTMessageFilters> MessageFilters() override { return ComPtr<IVTMessageFilters>(filters); }
    ComPtr<IVTSymbolsManager> SymbolsManager() override { return {}; }
    ComPtr<IVTTextEditor> TextEditor() override { return {}; }
    void Quit() override {}
    QString CurrentDirectory() override { return {}; }
    void setCurrentDirectory(const QString &) override {}
    ComPtr<IVTSignals> Signals() override { return {}; }
    void PrintToOutputWindow(const QString &) override {}
    void Wait(int32_t) override {}
    int32_t Handle() override { return 0; }
    // Keeps the name and marks a call that passed a parameter. "ProjectSettings" called with an
    // argument would be stored as "ProjectSettings(given)", so an entry equal to the bare name
    // proves that the argument was left out.
    void ExecuteCommand(const QString &name, const Variant &parameter) override
    {
        commands << name + (parameter.isMissing() ? QString() : QStringLiteral("(given)"));
    }
    void SetAddInInfo(int32_t, IDispatch *, int32_t, int32_t, int32_t) override {}
    bool AddCommand(const QString &, const QString &, int32_t, int32_t) override { return false; }
    void AddCommandBarButton(const QString &, int32_t) override {}
    void AddKeybinding(const QString &, const QString &) override {}
    // Empty for every name, so the debug-log setting the tests see can only have come through the
    // IApplication interface of this class.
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
    // Held by value in the host and declared after the methods that use it. That works because
    // member function bodies are compiled once the whole class is known. Its answers are fixed,
    // and its setters do nothing.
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

// Counts how often packaging gets as far as the wizard. The false result ends it there, and the
// packager passed in is not touched.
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

// Members are destroyed in reverse order, so the project reference goes before the ui and the
// hosts it may still point to. The raw pointer object names the same automation object that
// project keeps alive; it holds no reference of its own and must not be used once project is
// released.
class ProjectHost : public ::testing::Test
{
protected:
    TFakeApplication host, other;
    TWizardUi ui;
    ComPtr<IVTProject> project;
    TProjectAutomation *object = nullptr;

    // The automation object is initialized before the first reference to it is taken. The cast
    // selects its IVTProject base, since the class can be reached through several interfaces.
    void SetUp() override
    {
        object = new TProjectAutomation;
        object->Initialize();
        project = ComPtr<IVTProject>(static_cast<IVTProject *>(object));
        object->project().setUi(&ui);
    }
    // Runs while the fixture's members still exist, so the project has let go of ui before either
    // of them is destroyed.
    void TearDown() override { object->project().setUi(nullptr); }
    // Goes through the IVTApplication base, so that the IDispatch address can be compared directly
    // with what Application and Parent return.
    IDispatch *hostDispatch() { return static_cast<IVTApplication *>(&host); }
};

TEST_F(ProjectHost, IsSetOnceAndReleasedByClose)
{
    // A null host does not use up the single setting: the real host passed next is still accepted.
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
    // The fake's debugLog is still true here, so a false answer shows that the project no longer
    // asks the host after Close.
    EXPECT_FALSE(object->project().debugLogEnabled());
    EXPECT_FALSE(project->Application());
    EXPECT_FALSE(project->Parent());
}

TEST_F(ProjectHost, PropertySetNeedsTheHostAndRunsItsSettingsCommand)
{
    IVTPropertiesProvider *provider = nullptr;
    ASSERT_EQ(project->QueryInterface(IID_IVTPropertiesProvider, reinterpret_cast<void **>(&provider)), S_OK);
    // QueryInterface has already counted a reference for the caller. attach takes that one over
    // without adding another, so it is released exactly once, also when an assertion leaves the
    // test early.
    ComPtr<IVTPropertiesProvider> hold = ComPtr<IVTPropertiesProvider>::attach(provider);
    // Without a host the call throws instead of returning an empty set, so callers have to be
    // ready for the exception.
    EXPECT_THROW(provider->Properties(), EOleSysError);

    object->SetApplication(&host);
    ComPtr<IVTProperties> set = provider->Properties();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Application().get(), hostDispatch());
    ComPtr<IVTProperties2> dialog = set.as<IVTProperties2>();
    ASSERT_TRUE(dialog);
    // The result is false although the command did run, so it cannot be used to tell whether the
    // host was asked. The recorded command list in the next check tells that.
    EXPECT_FALSE(dialog->ShowPropertiesDialog());
    EXPECT_EQ(host.commands, QStringList({"ProjectSettings"})); // the optional parameter left out

    // One PropertyChanged for a whole bracket of changes.
    TRecordingSink sink;
    // The sink is a local, so it is advised just for the bracket and removed again before the test
    // ends. Changes made earlier are not counted.
    object->project().advise(&sink);
    // Brackets nest: the depth goes 1, 2, then 1 after the first End and 0 after the second. The
    // description changes at depth 2 and the post-load command at depth 1, so ending the inner
    // bracket must not end the outer one.
    provider->BeginUpdateProperties();
    provider->BeginUpdateProperties();
    project->setDescription(QStringLiteral("a"));
    provider->EndUpdateProperties();
    project->setPostLoadCommand(QStringLiteral("b"));
    provider->EndUpdateProperties();
    object->project().unadvise(&sink);
    // The filter keeps entries that contain the text, so other events sent in the meantime do not
    // disturb the count.
    EXPECT_EQ(sink.events.filter(QStringLiteral("PropertyChanged")).size(), 1);
}

TEST_F(ProjectHost, PackagingNeedsTheHostsMainWindow)
{
    // The same call is made in three states: no host, a host without a main window, and a host
    // with one. The first two return quietly without reaching the wizard; only the third raises
    // the count to 1.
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

// The packager's inventory comes from the host's connections and filters;
// net and bit rate from each connection's private interface.
TEST_F(ProjectHost, PackagingTakesConnectionsAndFiltersFromTheHost)
{
    object->SetApplication(&host);
    {
        // A host without the collections has nothing to list.
        TPackager packager(object->project(), nullptr);
        EXPECT_EQ(packager.totalConnections(), 0);
        EXPECT_EQ(packager.filters(), 0);
    }
    TFakeConnections connections;
    // The rows differ so that each total below can be traced to its flags: two are enabled, only
    // Truck is invalid, only Truck uses J1939, and two of the three share a device.
    const struct
    {
        const char *name, *device, *net, *bitRate;
        bool enabled, valid, j1939, hasPrivate;
        int32_t bus;
    } rows[] = {
        {"CAN1", "Mivo USB", "Net1", "500 kBit/s", true, true, false, true, 1},
        {"Truck", "Mivo PCI", "Net2", "250 kBit/s", false, false, true, true, 2},
        {"Other", "Mivo USB", "Net3", "125 kBit/s", true, true, false, false, 3},
    };
    for (const auto &r : rows) {
        // add() returns a reference to the new entry, which is then filled in place.
        TFakeConnection &c = connections.add();
        c.name = QString::fromLatin1(r.name);
        c.device = QString::fromLatin1(r.device);
        c.netName = QString::fromLatin1(r.net);
        c.bitRate = QString::fromLatin1(r.bitRate);
        c.enabled = r.enabled;
        c.valid = r.valid;
        c.j1939 = r.j1939;
        // False only for the third row. Its net name and bit rate are set all the same, so their
        // absence from the result comes from the missing private interface and not from empty
        // data.
        c.hasPrivate = r.hasPrivate;
        c.bus = r.bus;
    }
    TFakeMessageFilters filters;
    filters.count = 3;
    host.connections = &connections;
    host.filters = &filters;

    // Built after the host has been given its collections, unlike the packager in the block above.
    TPackager packager(object->project(), nullptr);
    EXPECT_EQ(packager.totalConnections(), 3);
    // CAN1 and Other; Truck is switched off.
    EXPECT_EQ(packager.enabledConnections(), 2);
    EXPECT_EQ(packager.invalidConnections(), 1);
    EXPECT_EQ(packager.j1939Connections(), 1);
    // Each device is named once, in the order it is first met: Mivo USB occurs in the first and
    // third rows but is listed only at its first place.
    EXPECT_EQ(packager.devices(), QStringLiteral("Mivo USB, Mivo PCI"));
    // The third connection does not tell its net: it is counted, not listed.
    ASSERT_EQ(packager.nets().size(), 2);
    EXPECT_EQ(packager.nets().at(0).first, QStringLiteral("Net1"));
    EXPECT_EQ(packager.nets().at(0).second.m_strBitrate, QStringLiteral("500 kBit/s"));
    EXPECT_EQ(packager.nets().at(0).second.m_nBus, 1);
    EXPECT_EQ(packager.nets().at(1).first, QStringLiteral("Net2"));
    // An invalid connection still gets its net entry, and the entry carries the invalid state
    // along.
    EXPECT_FALSE(packager.nets().at(1).second.m_bIsValid);
    EXPECT_EQ(packager.filters(), 3);
    EXPECT_EQ(packager.unusedFilters(), 3);
    host.connections = nullptr;
    host.filters = nullptr;
}

// Selecting the project or one of its files, folders or macros shows its set
// in the host's properties window; a connection item is selected through the
// host's own connection, not its project item.
TEST_F(ProjectHost, SelectedItemsShowTheirPropertiesInTheHost)
{
    // The set names compared below are the English ones, so the language is fixed before any set
    // is built.
    ProjectTexts::setLanguage(QStringLiteral("enu"));
    QTemporaryDir dir;
    project->SaveAs(dir.filePath("Bench.vtproj"));
    writeFile(dir.filePath("a.trc"), "x");
    writeFile(dir.filePath("Run.mcr"), "x");

    // Turns a null object or a refused interface into an empty pointer, so callers can test the
    // result as a bool. On success the reference counted by QueryInterface is handed to the
    // returned pointer.
    auto selectable = [](IUnknown *object) {
        ISelectableItem *item = nullptr;
        if (!object || FAILED(object->QueryInterface(IID_ISelectableItem, reinterpret_cast<void **>(&item))))
            return ComPtr<ISelectableItem>();
        return ComPtr<ISelectableItem>::attach(item);
    };
    const ComPtr<ISelectableItem> projectItem = selectable(project.get());
    ASSERT_TRUE(projectItem);
    projectItem->Select(); // no host yet: nothing to show, nothing fails
    EXPECT_TRUE(host.shown.isEmpty());

    object->SetApplication(&host);
    // The same interface pointer that showed nothing before now works, so the host is looked up
    // when Select runs and not when the interface is obtained.
    projectItem->Select();
    EXPECT_EQ(host.shown, QStringList({"Project Properties"}));

    using namespace VT6ProjectSystem;
    const struct
    {
        QString name;
        const char *kind;
        const char *shown; // null: not selectable through the project
    } items[] = {
        {dir.filePath("a.trc"), vtProjectItemKindFile, "File Properties"},
        {QStringLiteral("Logs"), vtProjectItemKindVirtualFolder, "Folder Properties"},
        {QStringLiteral("CAN1"), vtProjectItemKindConnection, nullptr},
    };
    for (const auto &i : items) {
        // The list keeps growing across calls. Without the clear, the folder's check would also
        // find the file's entry.
        host.shown.clear();
        const ComPtr<IVTProjectItem> item = project->AddItem(i.name, QString::fromLatin1(i.kind));
        ASSERT_TRUE(item) << i.kind;
        const ComPtr<ISelectableItem> s = selectable(item->Object().get());
        // Checked in both directions: a file or folder that cannot be selected fails, and so does
        // a connection that can.
        ASSERT_EQ(bool(s), i.shown != nullptr) << i.kind;
        if (s) {
            s->Select();
            EXPECT_EQ(host.shown, QStringList({QString::fromLatin1(i.shown)})) << i.kind;
        }
    }
    host.shown.clear();
    project->AddItem(dir.filePath("Run.mcr"), QString::fromLatin1(vtProjectItemKindFile));
    // The macro was added as an ordinary file but is found in the Macros collection, whose numeric
    // index starts at 1.
    const ComPtr<ISelectableItem> macro = selectable(project->Macros()->Item(Variant(int32_t(1)))->Object().get());
    ASSERT_TRUE(macro);
    macro->Select();
    EXPECT_EQ(host.shown, QStringList({"Standard Macro Properties"}));
}

// A file's Document is the host's open document of its full name.
TEST_F(ProjectHost, FileDocumentIsTheHostsOpenDocument)
{
    QTemporaryDir dir;
    project->SaveAs(dir.filePath("Bench.vtproj"));
    const QString open = dir.filePath("open.sym");
    const QString closed = dir.filePath("closed.sym");
    // Writes the file to disk, adds it to the project and returns its automation object. The
    // result is empty if the item was not added or its object is not a VTFile, which the ASSERT
    // below catches for both files.
    auto addFile = [&](const QString &name) {
        writeFile(name, "x");
        const ComPtr<IVTProjectItem> item =
            project->AddItem(name, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
        return item ? ComPtr<VTFile>(dynamic_cast<VTFile *>(item->Object().get())) : nullptr;
    };
    const ComPtr<VTFile> openFile = addFile(open);
    const ComPtr<VTFile> closedFile = addFile(closed);
    ASSERT_TRUE(openFile && closedFile);
    EXPECT_FALSE(openFile->Document()); // no host

    TFakeDocuments documents;
    // Only open.sym gets a document, and the list owns it. closed.sym is in the project but has no
    // match here.
    documents.open.push_back(std::make_unique<TFakeDocument>(open));
    object->SetApplication(&host);
    EXPECT_FALSE(openFile->Document()); // a host without a document list
    host.documents = &documents;
    EXPECT_EQ(openFile->Document().get(), static_cast<IVTDocument *>(documents.open.front().get()));
    EXPECT_FALSE(closedFile->Document());
    // One entry per file, although the open file was asked for its document three times: the
    // attempts without a host and without a list never reached the documents. Each entry is the
    // full path.
    EXPECT_EQ(documents.asked, QStringList({open, closed}));
    // Late-bound callers reach it by name too.
    const Variant byName = dispatchGet(openFile.get(), "Document");
    EXPECT_EQ(byName.toDispatch().get(), static_cast<IDispatch *>(static_cast<IVTDocument *>(documents.open.front().get())));
    host.documents = nullptr;
}


// File names and the default folder of projects come from the host's
// document list: its argument variables are expanded when a file is opened,
// and the save dialog of a project without a file starts in the project
// document type's default folder, expanded the same way.
TEST_F(ProjectHost, FileNamesAndDefaultFolderComeFromTheHostsDocuments)
{
    QTemporaryDir docs;
    {
        // A real project file is written first and its TProject destroyed, so that the Open below
        // reads it from disk.
        TProject written;
        written.setName(QStringLiteral("Stored"));
        ASSERT_TRUE(written.saveAs(docs.filePath(QStringLiteral("Stored.vtproj"))));
    }
    TFakeDocuments documents;
    documents.variables = {{QStringLiteral("$(MyDocsDir)"), docs.path()}};
    TFakeProjectType projectType;
    // Contains a variable on purpose: with the temporary folder as its value, this has to become
    // that folder followed by /Projects.
    projectType.defaultPath = QStringLiteral("$(MyDocsDir)/Projects");
    host.documents = &documents;
    object->SetApplication(&host);

    ASSERT_TRUE(project->Open(QStringLiteral("$(MyDocsDir)/Stored.vtproj"))) << project->LastErrorText().toStdString();
    EXPECT_EQ(project->FullName(), docs.filePath(QStringLiteral("Stored.vtproj")));
    EXPECT_FALSE(project->Open(QStringLiteral("$(MyDocsDir)/Missing.vtproj")));
    // The message holds the expanded path, so the variable is replaced before the file is looked
    // for.
    EXPECT_TRUE(project->LastErrorText().contains(docs.filePath(QStringLiteral("Missing.vtproj"))))
        << project->LastErrorText().toStdString();

    const struct {
        TFakeProjectType *type;
        QString folder;
    } cases[] = {
        {&projectType, docs.path() + QStringLiteral("/Projects")},
        {nullptr, QString()},   // no project document type: no start folder
    };
    for (const auto &c : cases) {
        documents.projectType = c.type;
        // Each case gets its own project that has never been saved, because only a project without
        // a file has to ask for a name.
        auto *fresh = new TProjectAutomation;
        fresh->Initialize();
        const ComPtr<IVTProject> unsaved(static_cast<IVTProject *>(fresh));
        // Declared after the project reference and so destroyed before it. That is why
        // setUi(nullptr) has to run at the end of each round, while dialogs still exists.
        TScriptedUi dialogs;   // cancels the save dialog
        fresh->project().setUi(&dialogs);
        fresh->SetApplication(&host);
        unsaved->setName(QStringLiteral("Fresh"));
        // With both arguments missing and no file yet, Save turns to the dialog. The cancelled
        // dialog makes it return false, and the folder and file name it was offered can then be
        // checked.
        EXPECT_FALSE(unsaved->Save(Variant::missing(), Variant::missing()));
        EXPECT_EQ(dialogs.askedFolder, c.folder);
        EXPECT_EQ(dialogs.askedFile, QStringLiteral("Fresh"));
        fresh->project().setUi(nullptr);
    }
    // Shows that the folder was asked for under the project's own document kind, not taken from
    // another type.
    EXPECT_TRUE(documents.kindsAsked.contains(QLatin1String(VT6ProjectSystem::ProjectDocumentKind)));
    host.documents = nullptr;
}

} // namespace
