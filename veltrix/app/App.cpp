#include "veltrix/app/App.h"
#include "veltrix/app/ProjectDocTemplate.h"
#include "veltrix/app/RegisteredManager.h"
#include "veltrix/app/AutoApplication.h"
#include "veltrix/connections/ProjectSinkOff.h"

#include "common/Debug.h"
#include "common/MicroTime.h"
#include "platform/registry/RegistryBatch.h"
#include "platform/registry/RegistryStore.h"
#include "platform/threads/MainThread.h"
#include "platform/win/ShellFolders.h"
#include "platform/win/TickCount.h"
#include "platform/win/VersionInfo.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "projectsystem/ProjectItem.h"
#include "veltrix/app/AddInCommands.h"
#include "veltrix/app/AddIns.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/CompanionFiles.h"
#include "veltrix/app/FirstStart.h"
#include "veltrix/app/FrmMinimalMain.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/ProjectBinding.h"
#include "veltrix/app/SaveModifiedQuestion.h"
#include "veltrix/app/SplashScreen.h"
#include "veltrix/app/TimeBase.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/AppPathVariables.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/app/KeyboardMapIntf.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "common/AfxMessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLocale>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include <cstdio>

std::atomic<quint16> AppStateFlags{0};

namespace {

TApplication *g_app = nullptr;
QString g_startupError;
TManagerSlot g_managers[mkManagerCount];
TApplication::TMainWindowFactory g_mainWindowFactory;

TShowMessage &showMessageFunction()
{
    static TShowMessage show;
    return show;
}

const QString kAppComponent = QStringLiteral("Application");

} // namespace

const char *ManagerKindName(TManagerKind kind)
{
    static const char *const kNames[mkManagerCount] = {
        "FontsAndColors", "WatchWindowManager", "OutputWindowManager", "TransmitManager",
        "ConnectionsWindowManager", "Connections", "TimingErrors", "MessageFilters", "Windows", "TextEditor",
        "SymbolsManager", "Signals", "TraceManager", "NewsManager", "CallbackLibraryManager", "DocumentTypes",
        "Skins", "AddIns", "Macros", "DDEServer"};
    return kind >= 0 && kind < mkManagerCount ? kNames[kind] : "";
}

// Receives the open project's events and runs each on the main thread.
class TApplication::TProjectSink : public IVTProjectEventSink
{
public:
    explicit TProjectSink(TApplication *app) : m_app(app) {}

    void Opened() override { handle([this] { m_app->projectOpened(); }); }
    void BeforeSaving() override { handle([this] { m_app->projectBeforeSaving(); }); }
    void AfterSaving() override { handle([this] { m_app->projectAfterSaving(); }); }
    void BeforeClosing() override
    {
        // Closed from a macro's thread, the macro may be the one closing the
        // project: it is left running.
        const bool other = !platform::MainThread::isMainThread();
        handle([this, other] { m_app->projectBeforeClosing(other); });
    }
    void AfterClosing() override { handle([this] { m_app->projectAfterClosing(); }); }
    bool QueryCloseProject() override
    {
        bool cancel = false;
        handle([this, &cancel] { cancel = !m_app->projectQueryClose(); });
        return cancel;
    }
    void Renamed(const QString &) override { handle([this] { updateTitle(); }); }
    // The caller waits while the main thread handles the item, so the item
    // stays alive; the old name is copied.
    void ItemAdded(TProjectItem *item) override { handle([this, item] { m_app->SafeProjectItemAdded(item); }); }
    void ItemRemoved(TProjectItem *item) override { handle([this, item] { m_app->SafeProjectItemRemoved(item); }); }
    void ItemRenamed(TProjectItem *item, const QString &oldName) override
    {
        const QString old = oldName;
        handle([this, item, old] { m_app->SafeProjectItemRenamed(item, old); });
    }
    void ItemChanged(TProjectItem *) override { handle([this] { updateTitle(); }); }
    void PropertyChanged() override { handle([this] { updateTitle(); }); }

private:
    TApplication *m_app;

    void updateTitle()
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->UpdateTitle();
    }
    // The project system may raise its events on the thread that changes the
    // project; managers and windows are touched on the main thread only, and
    // the project-event state flag is held while the handler runs.
    template <class F> void handle(F work)
    {
        platform::MainThread::run([&work] {
            if (TProjectSinkOff::Active())
                return;
            TAppStateScope scope(asProjectEvent);
            work();
        });
    }
};

TApplication::TApplication(TStartMode startMode, QObject *parent)
    : QObject(parent), m_startMode(startMode), m_saveModifiedDialog(&SaveModifiedQuestion::Ask),
      m_pAutoObject(TAutoApplication::create(this)), m_registration(std::make_unique<TApplicationRegistration>())
{
    setObjectName(QStringLiteral("Application"));
}

TApplication::~TApplication()
{
    logDebug(QStringLiteral("Destroy"), QString());
    if (!m_fInstanceError) {
        CleanUp();
        if (g_app == this)
            g_app = nullptr;
    }
    m_registration->Revoke();
    // Clients may still hold the object; it answers them that the program ended.
    m_pAutoObject->disconnect();
    m_pAutoObject->ObjRelease();
}

IVTApplication *TApplication::AutomationObject() const
{
    return m_pAutoObject->intf();
}

TApplication *TApplication::Instance()
{
    return g_app;
}

void TApplication::SetManager(TManagerKind kind, TManagerSlot slot)
{
    g_managers[kind] = std::move(slot);
}

TManagerSlot RegisteredManager(TManagerKind kind)
{
    return g_managers[kind];
}

void TApplication::SetMainWindowFactory(TMainWindowFactory factory)
{
    g_mainWindowFactory = std::move(factory);
}

void TApplication::SetShowMessage(TShowMessage show)
{
    showMessageFunction() = std::move(show);
}

void TApplication::ShowMessage(TMsgKind kind, const QString &caption, const QString &text)
{
    if (showMessageFunction()) {
        showMessageFunction()(kind, caption, text);
        return;
    }
    const char *prefix = kind == TMsgKind::Error ? "Error" : kind == TMsgKind::Warning ? "Warning" : "Information";
    const QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    std::fprintf(stderr, "Veltrix: %s: %s\n", prefix, qPrintable(QString(line).replace(QLatin1String("\r\n"), QLatin1String("\n"))));
}

QString TApplication::StartupErrorText()
{
    return g_startupError;
}

void TApplication::SetStartupErrorText(const QString &text)
{
    g_startupError = text;
}

void TApplication::logDebug(const QString &operation, const QString &text) const
{
    if (!m_settings.m_fDebugLog)
        return;
    if (text.isEmpty())
        DebugOut(kAppComponent + u'.' + operation);
    else
        DebugOut(kAppComponent, operation, text);
}

// ---------------------------------------------------------------------------
// Folders and version

QString TApplication::GetExeLongName()
{
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return path.isEmpty() ? path : QFileInfo(path).canonicalFilePath();
}

QString TApplication::GetProgramDirNoDelimiter()
{
    return platform::ShellFolders::path(platform::ShellFolders::ProgramFolder);
}

QString TApplication::GetProgramDir()
{
    return GetProgramDirNoDelimiter() + u'/';
}

QString TApplication::GetUserDataDir()
{
    const QString root = platform::ShellFolders::folderPathByIndex(13);
    if (root.isEmpty())
        return {};
    return root + QStringLiteral("/Zent/Veltrix/6.0/");
}

QString TApplication::GetExeVersion()
{
    return platform::VersionInfo::moduleVersion(QStringLiteral("Veltrix")).text(4);
}

QString TApplication::GetExeShortVersion()
{
    return platform::VersionInfo::moduleVersion(QStringLiteral("Veltrix")).text(3);
}

int TApplication::GetBuildNumber()
{
    const platform::ModuleVersion v = platform::VersionInfo::moduleVersion(QStringLiteral("Veltrix"));
    return v.valid ? v.build : 0;
}

QString TApplication::GetPlatform()
{
    const QString bits = QSysInfo::WordSize == 64 ? ZentGetResourceString(App_64Bit) : ZentGetResourceString(App_32Bit);
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + bits + u')';
}

QStringList TApplication::CompanionFiles()
{
    QStringList files;
    for (const TCompanionFile &f : kCompanionFiles)
        if (f.built)
            files << QString::fromLatin1(f.name);
    return files;
}

QString TApplication::FindMissingCompanion(const QString &programDir, const QStringList &files)
{
    for (const QString &file : files)
        if (TFirstStart::InstalledFile(programDir, file).isEmpty())
            return QDir(programDir).filePath(file);
    return {};
}

// ---------------------------------------------------------------------------
// Start-up and shutdown

bool TApplication::Initialize(bool debugLogSwitch)
{
    // Step 3: the debug log, from the setting or the command line.
    ReadSettings();
    if (debugLogSwitch)
        m_settings.m_fDebugLog = true;
    logDebug(QStringLiteral("Initialize"), QString(53, u'='));
    logDebug(QStringLiteral("Initialize"), QStringLiteral("Veltrix v") + GetExeVersion() + QStringLiteral(" started"));
    logDebug(QStringLiteral("Initialize"), StartModeText(m_startMode));

    // Step 4: one application object per process.
    if (g_app) {
        m_fInstanceError = true;
        ShowMessage(TMsgKind::Error, QString(), ZentGetResourceString(App_ErrorInstanceAlreadyRunning));
        return false;
    }

    // Step 5: companion files.
    const QString missing = FindMissingCompanion(GetProgramDir(), CompanionFiles());
    if (!missing.isEmpty()) {
        SetStartupErrorText(ZentFormat(App_InstallationDamagedFmt,
                                       {ZentFormat(App_InstallationFileMissingFmt, {QDir::toNativeSeparators(missing)})}));
        DebugOut(QStringLiteral("Application.CheckInstallationIntegrity"), QStringLiteral("Missing file ") + missing);
        return false;
    }

    // Step 7: administrator rights, for the features that need them.
    m_bUserHasAdminRights = MyDekl::IsUserAdmin();
    if (m_bUserHasAdminRights)
        logDebug(QStringLiteral("Initialize"), QStringLiteral("User has Administrator privileges"));

    // Steps 8 to 13: defaults, new installation, language, the process-wide
    // reference, settings. This platform has no installer that reports an
    // installation date, so the post-install actions do not run.
    m_settings.SetDefaults();
    if (TFirstStart::DetectNewInstallation(0, GetBuildNumber(), m_settings.m_fDebugLog))
        TFirstStart::PerformPostInstallActions(m_settings.m_fDebugLog);
    m_settings.ChooseLanguage(QLocale::system().name());
    AppTexts::ApplyLanguage(m_settings.m_strLocale);
    g_app = this;
    m_fCanStart = true;
    ReadSettings();
    if (debugLogSwitch)
        m_settings.m_fDebugLog = true;

    // Step 14: the splash screen of a user's start.
    if (m_settings.m_bShowSplashScreen && m_startMode == TStartMode::Standalone
        && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_pSplash = new TSplashScreen;
        m_pSplash->ShowCentred();
    }

    // Step 15: time base from the performance counter.
    TTimeBase::SyncTimeBase(QString());
    m_settings.RebuildFloatFmtStr();

    // Step 17: the events hub before any manager.
    TAppEvents::Initialize([this](const QString &text) { PrintToOutputWindow(text); }, {});
    m_settings.OnTimeFormatChanged = [] { TAppEvents::FireOn(evOnTimeFormatChanged); };

    // Step 18: the project event sink, connected when a project becomes active.
    m_ProjectEventSink = std::make_unique<TProjectSink>(this);

    // Steps 19 to 22: document types, managers in their order, skins, translations.
    createManager(mkDocumentTypes);
    createManagers();
    createManager(mkSkins);
    TranslationChanged();

    // Step 23: the path variables of stored folders and tool arguments, the
    // external tools and their commands.
    installPathVariables();
    m_UserTools = new TUserTools(this);
    m_UserTools->SetExpander([this](const QString &text, const QString &file) {
        return m_pathVariables->ExpandToolText(text, file);
    });
    m_UserTools->SetActiveDocument([] {
        TDocument *doc = TAppWindows::Instance() ? TAppWindows::Instance()->GetActiveDocument() : nullptr;
        return doc ? doc->FullName() : QString();
    });
    m_fUserToolsReadable = m_UserTools->LoadFromRegistry();
    if (!m_fUserToolsReadable)
        OutputMessageSafe(ZentFormat(App_SettingIgnoredFmt, {QStringLiteral("Count"), TUserTools::RegistryKey().mid(1)}), 2);
    m_UserTools->SetOnRunError([](const QString &text) { ShowMessage(TMsgKind::Error, QString(), text); });
    m_commandSources[csExternalTools] = m_UserTools;

    // Step 24: the main window.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        m_pMainWnd = g_mainWindowFactory ? g_mainWindowFactory(this) : new TFrmMinimalMain(this);

    // Step 26: clients attach to this object instead of starting another;
    // started for automation, one client request is served and the next
    // starts another program.
    const QString rotFailure =
        m_registration->Register(m_pAutoObject->intf(), m_startMode != TStartMode::Standalone);
    if (!rotFailure.isEmpty())
        logDebug(QStringLiteral("Initialize"), rotFailure);

    // Settings that could not be read are reported once the output can show them.
    for (const QString &w : m_settings.Warnings())
        OutputMessageSafe(w, 2);

    // Step 27: the per-user default layout.
    QString folderError;
    if (!TFirstStart::CheckDefaultLayoutFile(GetProgramDir(), GetUserDataDir(), &folderError))
        ShowMessage(TMsgKind::Error, ZentGetResourceString(App_ErrorCreatingDirectory), folderError);

    // Steps 28 to 30: add-ins, whether J1939 may be used (only with the J1939
    // add-in registered and connected by the add-in list), first start.
    createManager(mkAddIns);
    m_fJ1939Allowed = TAddIns::Instance() && TAddIns::Instance()->GetJ1939AddInLoaded();
    firstStart();
    reportSettingsWriteFailure();

    // Steps 31 and 32: macro files, DDE server.
    createManager(mkMacros);
    createManager(mkDDEServer);

    if (m_pMainWnd)
        m_pMainWnd->FinalizeInitialization();

    // Step 34: the program folder is no place to save work.
    if (QDir::current() == QDir(GetProgramDirNoDelimiter()))
        QDir::setCurrent(platform::ShellFolders::folderPathByIndex(3));
    return true;
}

void TApplication::firstStart()
{
    // The first start stores the tools, folders and document settings at
    // once: one write of the registry file. No process is started meanwhile.
    TRegistryBatch batch(HKEY_CURRENT_USER);
    const QString programDir = GetProgramDir();
    const QString documentsDir = platform::ShellFolders::folderPathByIndex(2);
    if (TFirstStart::NormalisedLevel(m_settings.m_nFirstTimeStartLevel) == 0) {
        if (m_fUserToolsReadable && m_UserTools->GetCount() == 0
            && TFirstStart::AddDefaultTools(*m_UserTools, programDir))
            m_UserTools->SaveToRegistry();
        TFirstStart::PrepareUserFolders(m_settings, documentsDir, &TFirstStart::ExpandMyDocsDir);
        const QString library = m_pDocumentTypes ? m_pDocumentTypes->ExpandVariables(m_settings.m_strLibraryDir)
                                                 : TFirstStart::ExpandMyDocsDir(m_settings.m_strLibraryDir, documentsDir);
        TFirstStart::PrepareDocumentFolders(m_pDocumentTypes, library, programDir + QStringLiteral("Samples"),
                                            m_settings.m_fDebugLog);
    } else if (m_fUserToolsReadable && TFirstStart::RepairDefaultTools(*m_UserTools, programDir)) {
        m_UserTools->SaveToRegistry();
    }
    if (m_fJ1939Allowed) {
        if (TFirstStart::NormalisedLevel(m_settings.m_nJ1939FirstTimeStartLevel) == 0) {
            TFirstStart::PrepareUserFolders(m_settings, documentsDir, &TFirstStart::ExpandMyDocsDir);
            if (m_pDocumentTypes) {
                TFirstStart::InitializeDirectory(*m_pDocumentTypes, QStringLiteral(".sym"),
                                                 programDir + QStringLiteral("Samples"),
                                                 m_pDocumentTypes->ExpandVariables(m_settings.m_strLibraryDir),
                                                 QStringLiteral("Symbols"), QStringLiteral("J1939Template.sym"),
                                                 m_settings.m_fDebugLog);
                m_pDocumentTypes->WriteDocumentSettings();
            }
        } else if (m_pDocumentTypes) {
            if (IDocumentType *sym = m_pDocumentTypes->FindByExtension(QStringLiteral(".sym")))
                TFirstStart::CheckJ1939TemplateFile(m_pDocumentTypes->ExpandVariables(sym->DefaultFolder()),
                                                    programDir + QStringLiteral("Samples"), m_settings.m_fDebugLog);
        }
    }
    TFirstStart::StoreFirstTimeStartLevels(m_settings, m_fJ1939Allowed);
}

void TApplication::ReadSettings()
{
    m_settings.ReadFromRegistry();
}

void TApplication::createManager(TManagerKind kind)
{
    if (!g_managers[kind].initialize) {
        logDebug(QStringLiteral("Initialize"), QString::fromLatin1(ManagerKindName(kind)) + QStringLiteral(" not available"));
        return;
    }
    g_managers[kind].initialize();
    m_managersCreated[kind] = true;
}

void TApplication::createManagers()
{
    for (int k = mkFontsAndColors; k <= mkCallbackLibraries; ++k)
        createManager(TManagerKind(k));
}

void TApplication::cleanupManagers()
{
    // The clean-up order of the managers differs from their creation order:
    // the windows' managers go first, the connections and data last.
    static const TManagerKind kOrder[] = {mkAddIns, mkMacros, mkWatchWindow, mkOutputWindow, mkConnectionsWindow,
                                          mkDocumentTypes, mkWindows, mkTextEditor, mkSignals, mkTraceManager,
                                          mkCallbackLibraries, mkNewsManager, mkFontsAndColors, mkConnections,
                                          mkTimingErrors, mkTransmitManager, mkSymbolsManager, mkMessageFilters,
                                          mkDDEServer, mkSkins};
    for (TManagerKind k : kOrder) {
        if (m_managersCreated[k] && g_managers[k].cleanup)
            g_managers[k].cleanup();
        m_managersCreated[k] = false;
    }
}

void TApplication::TranslationChanged()
{
    m_translations.clear();
    int count = 0;
    const TResStringRec *const *keys = AppTexts::TranslationKeys(&count);
    for (int i = 0; i < count; ++i)
        m_translations.insert(QString::fromUtf8(keys[i]->Text), ZentGetResourceString(*keys[i]));
}

void TApplication::SetLanguage(const QString &locale)
{
    platform::MainThread::run([this, locale] {
        m_settings.SetLocale(locale);
        AppTexts::ApplyLanguage(m_settings.m_strLocale);
        TranslationChanged();
        if (m_pMainWnd)
            m_pMainWnd->TranslationChanged();
    });
}

void TApplication::Loaded(bool bIgnoreStartAction)
{
    if (!bIgnoreStartAction && !m_bIsProjectOpen) {
        switch (m_settings.m_StartAction) {
        case vtStartActionShowStartPage:
            if (m_pMainWnd) {
                m_pMainWnd->LoadLayout();
                m_pMainWnd->ShowStartPage();
            }
            break;
        case vtStartActionLoadLastProject:
            if (!m_settings.m_strLastProject.isEmpty()) {
                LoadLastProject();
                break;
            }
            [[fallthrough]];
        default:
            if (m_pMainWnd)
                m_pMainWnd->LoadLayout();
            if (m_settings.m_StartAction == vtStartActionShowOpenProject)
                AsyncOpenProjectDialog();
            else if (m_settings.m_StartAction == vtStartActionShowEmptyProject)
                AsyncNewProject();
            break;
        }
    }
    if (m_startMode == TStartMode::Standalone && m_pMainWnd)
        m_pMainWnd->Widget()->show();
    // The splash screen goes two seconds after the main window shows (or
    // when the start-up steps holding it let go); it closes itself.
    if (m_pSplash)
        m_pSplash->SetTimeout(2000);
    CheckPendingOutputMessages();
    CheckPendingPrintToOutputWindowStrings();
}

void TApplication::LoadLastProject()
{
    if (m_pSplash)
        m_pSplash->ShowMessage(ZentGetResourceString(App_LoadingProject) + u' '
                                   + QFileInfo(m_settings.m_strLastProject).completeBaseName(),
                               2);
    OpenProject(m_settings.m_strLastProject);
}

void TApplication::BeforeUnload()
{
    logDebug(QStringLiteral("BeforeUnload"), QString());
    forParticipant(prConnections, [](IProjectParticipant *p) { p->Stop(); });
}

void TApplication::CleanUp()
{
    if (m_fCleanedUp || !m_fCanStart)
        return;
    m_fCleanedUp = true;
    logDebug(QStringLiteral("CleanUp"), QString());
    m_registration->Revoke();
    forParticipant(prDocuments, [](IProjectParticipant *p) { p->Clear(); });
    if (m_pActiveProject) {
        bool closed = false;
        m_pActiveProject->close(2 /* vtSaveChangesNo */, &closed);
        if (m_pActiveProject)
            SetActiveProject(nullptr, nullptr);
    }
    forParticipant(prConnections, [](IProjectParticipant *p) { p->Stop(); });
    delete m_pSplash;
    m_pSplash = nullptr;
    if (m_pMainWnd)
        m_pMainWnd->CleanUp();
    cleanupManagers();
    {
        QMutexLocker lock(&m_queueLock);
        m_ExecuteCommandQueue.clear();
    }
    if (m_pMainWnd) {
        delete m_pMainWnd->Widget();
        m_pMainWnd = nullptr;
    }
    m_ProjectEventSink.reset();
    m_translations.clear();
    m_pendingSelections.clear();
    for (ICommandSource *&source : m_commandSources)
        source = nullptr;
    m_pVBSMacros = nullptr;
    delete m_UserTools;
    m_UserTools = nullptr;
    if (TPathVariables::Instance() == m_pathVariables.get()) {
        TDocuments::SetExpander({}, {});
        TPathVariables::SetInstance(nullptr);
    }
    TAppEvents::Cleanup();
}

void TApplication::WriteAllSettings()
{
    // Nothing is written when the start-up checks failed: the settings in
    // memory are then the defaults, not the user's.
    if (!m_fCanStart)
        return;
    m_settings.m_nLastBuild = GetBuildNumber();
    // Dozens of values: one write of the registry file, not one each.
    {
        TRegistryBatch batch(HKEY_CURRENT_USER);
        m_settings.WriteToRegistry();
    }
    reportSettingsWriteFailure();
}

void TApplication::reportSettingsWriteFailure()
{
    // A full disk (or a folder the user may not write) keeps the settings
    // from their file; the program goes on with them in memory and says so
    // once.
    const QString failure = RegistryStore::instance().writeFailure(RegHive::CurrentUser);
    if (failure.isEmpty() || m_fSettingsFailureTold)
        return;
    m_fSettingsFailureTold = true;
    OutputMessageSafe(ZentFormat(App_SettingsNotSavedFmt, {failure}), 2);
}

void TApplication::ForceTerminate()
{
    AppStateSet(asForcedTermination);
    if (m_pMainWnd)
        m_pMainWnd->CloseQuery();
    QCoreApplication::exit(0);
    std::_Exit(0);
}

QString TApplication::GetDebugLogFileName() const
{
    return m_settings.m_fDebugLog ? DebugLogFile() : ZentGetResourceString(App_DebugLogNotEnabled);
}

void TApplication::SetDebugLogEnabled(bool value)
{
    m_settings.SetDebugLogEnabled(value);
}

// ---------------------------------------------------------------------------
// IVTApplication

bool TApplication::IsActive() const
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
           && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TApplication::SetIsActive(bool value)
{
    if (!value || !m_pMainWnd)
        return;
    platform::MainThread::run([this] {
        if (m_pMainWnd) {
            m_pMainWnd->Widget()->raise();
            m_pMainWnd->Widget()->activateWindow();
        }
    });
}

QString TApplication::CurrentDirectory() const
{
    return QDir::currentPath();
}

void TApplication::SetCurrentDirectory(const QString &dir)
{
    if (!QDir::setCurrent(dir))
        throw EAppError(QStringLiteral("The folder %1 cannot be made the current folder").arg(dir));
}

int TApplication::Handle() const
{
    return m_pMainWnd && m_pMainWnd->Widget()->testAttribute(Qt::WA_WState_Created)
               ? int(m_pMainWnd->Widget()->winId())
               : 0;
}

double TApplication::CurrentTime() const
{
    quint64 micros = 0;
    if (!GetSystemTime(&micros))
        return 0;
    return TTimeBase::MicrosToDateTime(micros);
}

void TApplication::SetTimeFormat(const QString &value)
{
    platform::MainThread::run([this, value] { m_settings.SetTimeFormat(value); });
}

QString TApplication::TimeToString(double value, const Variant &vFormat)
{
    QString format = m_settings.m_strTimeFormat;
    const Variant given = vFormat.dereferenced();
    if (given.vt() == VT_BSTR && !given.toString().isEmpty())
        format = given.toString();
    return FormatMicroDateTime(format, value);
}

bool TApplication::Quit()
{
    if (!platform::MainThread::isMainThread() && m_startMode == TStartMode::Standalone) {
        // A VBS macro asked to quit: the program ends once the macro is done.
        m_fQuitOnVBSMacroFinished = true;
        return true;
    }
    const bool quitCalledBefore = m_fQuitCalled;
    if (m_startMode != TStartMode::Standalone) {
        m_fQuitCalled = true;
        if (quitCalledBefore && QCoreApplication::closingDown())
            return true;
    }
    if (m_pMainWnd && platform::MainThread::isMainThread() && !AppStateHas(asForcedTermination)) {
        // The caller learns whether the program closes: the save question is
        // asked now, and the close that follows does not ask again.
        if (!SaveModified()) {
            m_fQuitCalled = quitCalledBefore;
            throw EAppError(ZentGetResourceString(App_QuitRefused));
        }
        m_fSaveModifiedAnswered = true;
    }
    if (m_pMainWnd)
        postAppMessage(amQuit);
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    return true;
}

void TApplication::OnVBSMacroFinished()
{
    if (m_fQuitOnVBSMacroFinished) {
        m_fQuitOnVBSMacroFinished = false;
        platform::MainThread::post([this] {
            try {
                Quit();
            } catch (const EAppError &) {
                // The user kept unsaved changes: the program stays.
            }
        });
    }
}

void TApplication::PrintToOutputWindow(const QString &message)
{
    if (message.isEmpty())
        return;
    platform::MainThread::run([this, message] {
        if (m_pMainWnd && m_pMainWnd->HasOutput())
            m_pMainWnd->PrintMacroOutput(message);
        else
            m_PrintToOutputWindowStrings << message;
    });
}

void TApplication::Wait(int millis)
{
    if (millis > 0)
        QThread::msleep(ulong(millis));
}

QObject *TApplication::GetPrivateObject(const QString &)
{
    // The output, watch and connections windows and the watch tool are
    // answered here once their subsystems exist; any other name gives nothing.
    return nullptr;
}

// ---------------------------------------------------------------------------
// Commands and deferred work

TSplashScreen *TApplication::SplashScreen() const { return m_pSplash.data(); }

void TApplication::installPathVariables()
{
    m_pathVariables = std::make_unique<TPathVariables>(AppPathVariables::Source(this));
    TPathVariables::SetInstance(m_pathVariables.get());
    // Stored file names are collapsed with the folders that last, never with
    // the current folder or the active document's.
    using V = TPathVariables;
    const V::TSet passing = V::Of({V::CurDir, V::FileDir, V::FileExt, V::FileName, V::FilePath, V::CurDevice, V::MainHWnd});
    TDocuments::SetExpander(
        [](const QString &text) { return V::Instance() ? V::Instance()->ExpandPath(text) : text; },
        [passing](const QString &path) {
            return V::Instance() ? V::Instance()->CollapseToArgumentVariable(path, passing) : path;
        });
}

QAction *TApplication::FindCommandAction(const QString &name) const
{
    if (m_pMainWnd)
        if (QAction *a = ICommandSource::FindByName(m_pMainWnd->CommandActions(), name))
            return a;
    for (const ICommandSource *source : m_commandSources) {
        if (!source)
            continue;
        // The user tools also answer to the names of earlier builds ("ExternalTool1").
        QAction *a = source == m_UserTools ? m_UserTools->FindAction(name)
                                           : ICommandSource::FindByName(source->CommandActions(), name);
        if (a)
            return a;
    }
    return nullptr;
}

QList<QAction *> TApplication::AllCommandActions() const
{
    QList<QAction *> all = m_pMainWnd ? m_pMainWnd->CommandActions() : QList<QAction *>();
    for (const ICommandSource *source : m_commandSources)
        if (source)
            all += source->CommandActions();
    return all;
}

QAction *TApplication::FindCommandAction(int commandId) const
{
    if (m_pMainWnd)
        if (QAction *a = ICommandSource::FindById(m_pMainWnd->CommandActions(), commandId))
            return a;
    for (const ICommandSource *source : m_commandSources)
        if (source)
            if (QAction *a = ICommandSource::FindById(source->CommandActions(), commandId))
                return a;
    return nullptr;
}

void TApplication::ResetAllActionShortcuts()
{
    platform::MainThread::run([this] {
        if (m_pMainWnd)
            m_pMainWnd->ResetAllActionShortcuts();
        // The add-ins keep the keys they registered.
        for (TCommandSourceKind k : {csExternalTools, csVBSMacros})
            if (m_commandSources[k])
                m_commandSources[k]->ResetAllActionShortcuts();
    });
}

void TApplication::SetCommandSource(TCommandSourceKind kind, ICommandSource *source)
{
    m_commandSources[kind] = source;
    if (kind == csVBSMacros)
        m_pVBSMacros = dynamic_cast<IVBSMacroList *>(source);
}

void TApplication::SetVBSMacroList(IVBSMacroList *list)
{
    m_commandSources[csVBSMacros] = list;
    m_pVBSMacros = list;
}

void TApplication::ExecuteCommand(const QString &szCommandName, const Variant &vParameter)
{
    // An omitted parameter (empty, null or missing) asks for the command itself.
    const Variant given = vParameter.dereferenced();
    QVariant parameter;
    if (!given.isEmpty() && !given.isNull() && !given.isMissing())
        parameter = given.vt() == VT_BSTR ? QVariant(given.toString()) : QVariant(given.toDouble());
    std::exception_ptr failure;
    platform::MainThread::run([&] {
        try {
            executeCommandOnMainThread(szCommandName, parameter);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

void TApplication::executeCommandOnMainThread(const QString &name, const QVariant &parameter)
{
    // A name that matches nothing runs nothing and is no failure: a macro
    // written for a program with more add-ins or macro files runs on here.
    const QString paramText = parameter.isValid() ? parameter.toString() : QString();
    if (!paramText.isEmpty()) {
        // Only VBS macro procedures take a parameter, never a menu command.
        if (m_pVBSMacros)
            m_pVBSMacros->RunProcedure(name, paramText);
        return;
    }
    if (QAction *action = FindCommandAction(name)) {
        // An add-in command's failure reaches the caller.
        if (auto *addInAction = dynamic_cast<TAddInAction *>(action))
            addInAction->Execute();
        else
            action->trigger();
        return;
    }
    if (m_pMainWnd)
        m_pMainWnd->StartStandardMacro(name);
}

void TApplication::AddKeybinding(const QString &szKey, const QString &szCommandName)
{
    platform::MainThread::run([&] {
        // An unknown command or a key text that is no shortcut binds nothing.
        QAction *action = FindCommandAction(szCommandName);
        const QKeySequence key = QKeySequence::fromString(szKey, QKeySequence::PortableText);
        if (!action || key.isEmpty() || key[0].key() == Qt::Key_unknown)
            return;
        ICommandSource::RememberDefaultShortcut(action);
        action->setShortcut(key);
        // The keyboard map keeps the binding, and an id for it, between runs.
        if (TAppObjects::IsRegistered(TAppObjectKind::KeyboardMap))
            if (ComPtr<IKeyboardMap> map = TAppObjects::As<IKeyboardMap>(TAppObjectKind::KeyboardMap))
                map->UpdateFromAction(action);
    });
}

int TApplication::GetCommandShortcut(const QString &szCommandName)
{
    QAction *action = FindCommandAction(szCommandName);
    if (!action || action->shortcut().isEmpty())
        return 0;
    return action->shortcut()[0].toCombined();
}

void TApplication::postAppMessage(TAppMessage message, qintptr wParam, qintptr lParam)
{
    if (m_pMainWnd)
        QCoreApplication::postEvent(m_pMainWnd->Widget(), new TAppMessageEvent(message, wParam, lParam));
}

void TApplication::AsyncSelectObject(ComPtr<ISelectableItem> item)
{
    if (!item)
        return;
    qintptr key = 0;
    {
        QMutexLocker lock(&m_queueLock);
        key = ++m_nextSelection;
        m_pendingSelections.insert(key, std::move(item));
    }
    postAppMessage(amAsyncSelectObject, 0, key);
}

void TApplication::AsyncOpenProject(const QString &fileName)
{
    {
        QMutexLocker lock(&m_queueLock);
        m_strAsyncOpenProject = fileName;
    }
    postAppMessage(amAsyncOpenProject);
}

void TApplication::AsyncExecuteCommand(const QString &command)
{
    {
        QMutexLocker lock(&m_queueLock);
        m_ExecuteCommandQueue.enqueue(command);
    }
    postAppMessage(amAsyncExecuteCommand);
}

void TApplication::DoAsyncOpenProject()
{
    QString name;
    {
        QMutexLocker lock(&m_queueLock);
        name.swap(m_strAsyncOpenProject);
    }
    if (!name.isEmpty())
        OpenProject(name);
}

void TApplication::DoAsyncExecuteCommand()
{
    QString command;
    {
        QMutexLocker lock(&m_queueLock);
        if (m_ExecuteCommandQueue.isEmpty())
            return;
        command = m_ExecuteCommandQueue.dequeue();
    }
    try {
        const qsizetype comma = command.indexOf(u',');
        if (comma < 0)
            ExecuteCommand(command);
        else
            ExecuteCommand(command.left(comma), command.mid(comma + 1).section(u',', 0, 0));
    } catch (const EAppError &e) {
        // Nobody waits for a queued command: its failure goes to the output.
        OutputMessageSafe(e.Text(), 3);
    }
}

void TApplication::HandleAppMessage(const TAppMessageEvent &message)
{
    switch (message.message()) {
    case amFileDateCheck:
        AppStateClear(asFileDateCheckPending);
        if (m_settings.m_fDetectFileChange && m_pDocumentTypes)
            m_pDocumentTypes->CheckFileDates();
        break;
    case amAsyncOpenProject:
        DoAsyncOpenProject();
        break;
    case amAsyncExecuteCommand:
        DoAsyncExecuteCommand();
        break;
    case amAsyncNewProject:
        NewProject(QString(), QString());
        break;
    case amAsyncOpenProjectDialog:
        if (m_pMainWnd)
            m_pMainWnd->ProjectOpenExecute();
        break;
    case amAsyncOpenFileDialog:
        if (m_pMainWnd)
            m_pMainWnd->FileOpenExecute();
        break;
    case amAsyncNewProjectAssistant:
        if (m_pMainWnd)
            m_pMainWnd->ProjectNewAssistantExecute();
        break;
    case amWindowStyleChange:
        if (m_pMainWnd)
            m_pMainWnd->SetWindowStyle(message.wParam(), message.lParam());
        break;
    case amAsyncSelectObject: {
        // The request held the item; it is let go once shown.
        ComPtr<ISelectableItem> item;
        {
            QMutexLocker lock(&m_queueLock);
            item = m_pendingSelections.take(message.lParam());
        }
        if (item)
            item->Select();
        break;
    }
    case amQuit: {
        // Closing the window runs its close query and the shut-down event.
        m_fClosingByQuit = true;
        const bool closed = !m_pMainWnd || m_pMainWnd->Widget()->close();
        m_fClosingByQuit = false;
        m_fSaveModifiedAnswered = false;
        if (closed)
            QCoreApplication::quit();
        break;
    }
    default:
        break;
    }
}

bool TApplication::ProcessDDEMacro(const QString &strCommand, const QString &strParam)
{
    if (strCommand.compare(QLatin1String("openfile"), Qt::CaseInsensitive) != 0 || strParam.isEmpty())
        return false;
    QString file = strParam;
    if (file.size() >= 2 && file.startsWith(u'"') && file.endsWith(u'"'))
        file = file.mid(1, file.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    QString error;
    if (OpenDocumentFile(file, &error))
        return true;
    if (!error.isEmpty())
        OutputMessageSafe(error, 3);
    return false;
}

bool TApplication::OpenDocumentFile(const QString &fileName, QString *error)
{
    if (m_pDocumentTypes)
        return m_pDocumentTypes->OpenFile(fileName, error);
    if (fileName.endsWith(QLatin1String(".vtproj"), Qt::CaseInsensitive)) {
        // The project reports its own failures (missing file, unreadable content).
        error->clear();
        return OpenProject(fileName);
    }
    *error = ZentFormat(App_NoDocumentTypeFmt, {fileName});
    return false;
}

void TApplication::OutputMessageSafe(const QString &message, int type)
{
    platform::MainThread::run([this, message, type] {
        if (m_pMainWnd && m_pMainWnd->HasOutput() && m_pMainWnd->Widget()->isVisible())
            m_pMainWnd->PrintOutput(message, type);
        else
            m_OutputMessages.append({message, type});
    });
}

void TApplication::OutputMessageSafe(const TResStringRec &message, int type)
{
    OutputMessageSafe(ZentGetResourceString(message), type);
}

QStringList TApplication::PendingOutputMessages() const
{
    QStringList lines;
    for (const auto &m : m_OutputMessages)
        lines << m.first;
    return lines;
}

void TApplication::CheckPendingOutputMessages()
{
    if (!m_pMainWnd || !m_pMainWnd->HasOutput())
        return;
    for (const auto &m : m_OutputMessages)
        m_pMainWnd->PrintOutput(m.first, m.second);
    m_OutputMessages.clear();
}

void TApplication::CheckPendingPrintToOutputWindowStrings()
{
    if (!m_pMainWnd || !m_pMainWnd->HasOutput())
        return;
    for (const QString &s : m_PrintToOutputWindowStrings)
        m_pMainWnd->PrintMacroOutput(s);
    m_PrintToOutputWindowStrings.clear();
}

// ---------------------------------------------------------------------------
// Idle work and clocks

void TApplication::AppIdle()
{
    const quint64 now = GetTickCount64();
    if (now - m_llLastIdleTick < 100)
        return;
    if (g_managers[mkOutputWindow].idle)
        g_managers[mkOutputWindow].idle();
    m_llLastIdleTick = now;
    if (g_managers[mkConnections].idle) {
        // A failure of the connections' idle work never leaves the idle handler.
        try {
            g_managers[mkConnections].idle();
        } catch (const std::exception &e) {
            logDebug(QStringLiteral("AppIdle: ") + QString::fromUtf8(e.what()), QString());
        }
    }
}

quint64 TApplication::GetTickCount64()
{
    return platform::getTickCount64();
}

bool TApplication::GetPerformanceCounter(quint64 *micros) const
{
    *micros = quint64(platform::monotonicMicroseconds());
    return true;
}

bool TApplication::GetSystemTime(quint64 *micros) const
{
    if (g_managers[mkConnections].systemTime && g_managers[mkConnections].systemTime(micros))
        return true;
    return GetPerformanceCounter(micros);
}

// ---------------------------------------------------------------------------
// Projects

QObject *TApplication::ActiveProjectObject() const
{
    return m_pActiveProject ? m_pActiveProject->automationObject() : nullptr;
}

ComPtr<IUnknown> TApplication::NewProjectObject(TProject *&project)
{
    return ProjectBinding::NewProject(project);
}

void TApplication::CreateProjectPackage()
{
    if (m_pActiveProject)
        ProjectBinding::CreatePackage(m_projectObject.get());
}

void TApplication::SetActiveProject(ComPtr<IUnknown> object, TProject *project)
{
    if (m_pActiveProject) {
        m_pActiveProject->unadvise(m_ProjectEventSink.get());
        m_pActiveProject->setApplication(nullptr);
        // The old project may be the caller (its closing events end here):
        // it is let go once the current work has returned.
        platform::MainThread::post([old = std::move(m_projectObject)] {});
    }
    m_projectObject = std::move(object);
    m_pActiveProject = m_projectObject ? project : nullptr;
    m_bIsProjectOpen = m_pActiveProject != nullptr;
    if (m_pActiveProject) {
        ProjectBinding::SetHost(m_projectObject.get(), AutomationObject());
        if (m_ProjectEventSink)
            m_pActiveProject->advise(m_ProjectEventSink.get());
    }
    // While a project file loads, its Opened event brings the managers in step.
    if (!AppStateHas(asProjectLoading)) {
        for (TProjectRole r : {prMessageFilters, prConnections})
            forParticipant(r, [this](IProjectParticipant *p) { p->UpdateFromProject(m_pActiveProject); });
    }
    if (m_pMainWnd) {
        m_pMainWnd->OnSetActiveProject(m_pActiveProject);
        m_pMainWnd->UpdateTitle();
    }
}

bool TApplication::CloseProject(int saveChanges)
{
    if (!m_pActiveProject)
        return true;
    // A saved project closes without asking, but the documents close with it
    // unsaved: modified ones are asked about first.
    if (saveChanges == 3 /* vtSaveChangesPrompt */ && m_pActiveProject->isSaved() && !SaveModified())
        return false;
    bool closed = false;
    m_pActiveProject->close(saveChanges, &closed);
    return closed || !m_pActiveProject;
}

void TApplication::NewProject(const QString &szName, const QString &szPath)
{
    platform::MainThread::run([&] {
        // Asked like Close: the project and the documents would otherwise be
        // saved, or the documents discarded, unasked.
        if (m_pActiveProject && !CloseProject(3 /* vtSaveChangesPrompt */))
            return;
        if (m_pActiveProject)
            return;
        TProject *project = nullptr;
        ComPtr<IUnknown> object = NewProjectObject(project);
        project->setName(szName.isEmpty() ? ZentGetResourceString(App_NewProject) : szName);
        // The host is known before the first save (default folder, file names).
        ProjectBinding::SetHost(object.get(), AutomationObject());
        if (!szPath.isEmpty() && QFileInfo(szPath).isDir())
            project->saveAs(QDir(szPath).filePath(project->name() + QStringLiteral(".vtproj")));
        else
            project->setIsSaved(true);   // an untouched new project does not ask to be saved
        SetActiveProject(std::move(object), project);
        TAppEvents::FireOn(evOnProjectNew, ActiveProjectObject());
        forParticipant(prConnections, [](IProjectParticipant *p) { p->TakeNewProjectDefaults(); });
        forParticipant(prWindows, [](IProjectParticipant *p) { p->ReleaseProject(); });
        if (m_pMainWnd) {
            if (m_settings.m_bCloseStartPageOnNewProject)
                m_pMainWnd->CloseStartPage();
            m_pMainWnd->CloseAboutWindow();
        }
    });
}

bool TApplication::OpenProject(const QString &strFileName)
{
    if (!QFileInfo::exists(strFileName)) {
        IDocumentType *type = m_pDocumentTypes ? m_pDocumentTypes->ProjectType() : nullptr;
        IRecentFileList *recent = type ? type->RecentFiles() : nullptr;
        if (recent && recent->Contains(strFileName)) {
            // A project the user picked from the recent list: offer to drop it.
            if (AfxMessageBox(ZentGetResourceString(App_ProjectFileNotFound),
                              ZentFormat(App_RemoveRecentProjectFmt, {strFileName}), mtError,
                              MsgButtons({mbYes, mbNo})) == mrYes) {
                recent->Remove(strFileName);
                if (m_pMainWnd) {
                    m_pMainWnd->UpdateRecentProjects();
                    m_pMainWnd->RedrawStartPage();
                }
            }
            return false;
        }
        // Not in the list: reported, so that a typing error on the command
        // line does not pass unseen.
        OutputMessageSafe(ZentFormat(App_ProjectFileMissingFmt, {strFileName}), 3);
        return false;
    }
    // The user's own desktop is kept before the project's replaces it, so
    // that closing the project brings it back.
    if (!m_pActiveProject && m_pMainWnd)
        m_pMainWnd->AutoSaveLayout();
    if (m_pActiveProject && !CloseProject(3 /* vtSaveChangesPrompt */))
        return false;
    {
        TAppStateScope loading(asProjectLoading);
        TProject *p = nullptr;
        ComPtr<IUnknown> object = NewProjectObject(p);
        SetActiveProject(std::move(object), p);
        if (!p->open(strFileName)) {
            OutputMessageSafe(p->lastError(), 3);
            SetActiveProject(nullptr, nullptr);
            return false;
        }
        m_settings.m_strLastProject = p->fullName();
    }
    // The title waits while a project loads: now it names the project.
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
    afterProjectOpen();
    return true;
}

void TApplication::afterProjectOpen()
{
    // Every road that opens a project (the open dialog, the recent lists, the
    // start page, the last project at start, the command line) brings back
    // its desktop: its windows, documents and watches come from its layout.
    TProject *project = m_pActiveProject;
    IDocumentType *type = m_pDocumentTypes ? m_pDocumentTypes->ProjectType() : nullptr;
    if (IRecentFileList *recent = type ? type->RecentFiles() : nullptr)
        recent->Add(project->fullName());
    if (m_pMainWnd) {
        m_pMainWnd->UpdateRecentProjects();
        m_pMainWnd->LoadLayout();
    }
    if (m_bProjectContainsInvalidItems)
        project->setIsSaved(false);
    TAppEvents::FireInternalEvent(evOnProjectOpened, ActiveProjectObject());
    if (!TProjectDocTemplate::ShiftPressed() && !project->postLoadCommand().isEmpty())
        AsyncExecuteCommand(project->postLoadCommand());
}

bool TApplication::SaveModified(const QObject *ignoreDoc)
{
    if (m_fSaveModifiedAnswered)
        return true;
    const bool projectModified = m_pActiveProject && !m_pActiveProject->isSaved();
    const bool documentsModified = m_pDocumentTypes && m_pDocumentTypes->HasModifiedDocuments(ignoreDoc);
    if (!projectModified && !documentsModified)
        return true;
    // Without a question nothing is written unasked.
    const int answer = m_saveModifiedDialog ? m_saveModifiedDialog() : SaveModifiedQuestion::NobodyAsked;
    switch (answer) {
    case SaveModifiedQuestion::NobodyAsked:
        // Nothing is discarded either: the close is refused and said so.
        OutputMessageSafe(ZentGetResourceString(App_SaveModifiedNobodyAsked), 3);
        return false;
    case 2:
        return false;
    case 6:
        if (m_pActiveProject && !m_pActiveProject->isSaved() && !m_pActiveProject->save())
            return false;
        return !m_pDocumentTypes || m_pDocumentTypes->SaveAllDocuments(ignoreDoc) != 2;
    case 7:
        if (m_pActiveProject)
            m_pActiveProject->setIsSaved(true);   // closing does not ask again
        return true;
    default:
        return true;
    }
}

void TApplication::OnDocumentSave(QObject *doc)
{
    TAppEvents::FireOn(evOnDocumentSave, doc);
}

void TApplication::projectOpened()
{
    TProject *project = m_pActiveProject;
    for (TProjectRole r : {prMessageFilters, prConnections, prSymbols})
        forParticipant(r, [project](IProjectParticipant *p) { p->UpdateFromProject(project); });
    for (TProjectRole r : {prStandardMacros, prVBSMacros, prCallbackLibraries})
        forParticipant(r, [project](IProjectParticipant *p) { p->TakeProject(project); });
    if (m_pMainWnd)
        m_pMainWnd->UpdateMacroList();
    TAppEvents::FireOn(evOnProjectOpen, ActiveProjectObject());
    m_bProjectContainsInvalidItems = false;
    forParticipant(prConnections, [this](IProjectParticipant *p) {
        if (!p->Start())
            m_bProjectContainsInvalidItems = true;
    });
    forParticipant(prTransmitList, [](IProjectParticipant *p) { p->RegisterWithScheduler(); });
    if (project && project->isProjectUpgraded()) {
        const QString notes = project->lastError();
        if (!notes.isEmpty())
            OutputMessageSafe(MyDekl::JoinLines(notes), 2);
        OutputMessageSafe(ZentGetResourceString(App_ProjectUpgraded), 1);
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

void TApplication::projectBeforeSaving()
{
    forParticipant(prConnections, [this](IProjectParticipant *p) { p->WriteToProject(m_pActiveProject); });
    TAppEvents::FireOn(evOnProjectBeforeSaving, ActiveProjectObject());
}

void TApplication::projectAfterSaving()
{
    if (m_pActiveProject) {
        m_settings.m_strLastProject = m_pActiveProject->fullName();
        IDocumentType *type = m_pDocumentTypes ? m_pDocumentTypes->ProjectType() : nullptr;
        if (IRecentFileList *recent = type ? type->RecentFiles() : nullptr)
            recent->Add(m_pActiveProject->fullName());
    }
    if (m_pMainWnd) {
        m_pMainWnd->UpdateTitle();
        m_pMainWnd->UpdateRecentProjects();
        m_pMainWnd->RedrawStartPage();
    }
}

void TApplication::projectBeforeClosing(bool fromOtherThread)
{
    AppStateSet(asProjectClosing);
    // A macro's close procedure runs first, while everything is still there.
    if (TAppEvents::MacroKindSet(evOnProjectClose) && ActiveProjectObject())
        TAppEvents::FireMacroEvent(evOnProjectClose, {QVariant::fromValue(ActiveProjectObject())});
    if (m_pMainWnd) {
        m_pMainWnd->ClearProperties();
        if (!fromOtherThread)
            m_pMainWnd->StopStandardMacro();
    }
    for (TProjectRole r : {prTracers, prConnections})
        forParticipant(r, [](IProjectParticipant *p) { p->Stop(); });
    if (m_pMainWnd && m_pActiveProject && !m_pActiveProject->fullName().isEmpty())
        m_pMainWnd->AutoSaveLayout();
    for (TProjectRole r : {prStandardMacros, prVBSMacros, prCallbackLibraries})
        forParticipant(r, [](IProjectParticipant *p) { p->ReleaseProject(); });
    if (m_pMainWnd) {
        m_pMainWnd->UpdateMacroList();
        m_pMainWnd->HideNewEvents();
    }
    TAppEvents::FireOnWithoutMacros(evOnProjectClose, ActiveProjectObject());
    for (TProjectRole r : {prSymbols, prDocuments})
        forParticipant(r, [](IProjectParticipant *p) { p->Clear(); });
}

void TApplication::projectAfterClosing()
{
    forParticipant(prWindows, [](IProjectParticipant *p) { p->Clear(); });
    SetActiveProject(nullptr, nullptr);
    forParticipant(prSymbols, [](IProjectParticipant *p) { p->UpdateFromProject(nullptr); });
    AppStateClear(asProjectClosing);
    m_bProjectContainsInvalidItems = false;
    if (!AppStateHas(asMainWindowClosing) && m_pMainWnd)
        m_pMainWnd->LoadLayout();
}

bool TApplication::projectQueryClose()
{
    return SaveModified();
}

void TApplication::SetProjectParticipant(TProjectRole role, IProjectParticipant *participant)
{
    m_participants[role] = participant;
}

namespace {

QString fileFullName(TProjectItem *item)
{
    const TVTFile *file = item->objectAs<TVTFile>();
    return file ? file->fullName() : QString();
}

bool isVBSMacroFile(const QString &name)
{
    return name.endsWith(QLatin1String(".vtm"), Qt::CaseInsensitive);
}

} // namespace

void TApplication::SafeProjectItemAdded(TProjectItem *item)
{
    if (!item)
        return;
    switch (item->kind()) {
    case TProjectItemKind::Connection:
        forParticipant(prConnections, [item](IProjectParticipant *p) { p->Add(item->name()); });
        break;
    case TProjectItemKind::File: {
        const QString full = fileFullName(item);
        for (TProjectRole r : {prDocuments, prCallbackLibraries})
            forParticipant(r, [&full](IProjectParticipant *p) { p->FileAdded(full); });
        break;
    }
    case TProjectItemKind::MessageFilter:
        forParticipant(prMessageFilters, [item](IProjectParticipant *p) { p->Add(item->name()); });
        break;
    case TProjectItemKind::MessageFilterItem:
        forParticipant(prMessageFilters, [item](IProjectParticipant *p) { p->AddItem(item); });
        break;
    case TProjectItemKind::Macro:
        if (const TVTMacro *macro = item->objectAs<TVTMacro>()) {
            const QString full = macro->fullName();
            forParticipant(macro->isVBSMacro() ? prVBSMacros : prStandardMacros,
                           [&full](IProjectParticipant *p) { p->FileAdded(full); });
            if (m_pMainWnd)
                m_pMainWnd->UpdateMacroList();
        }
        break;
    default:
        break;
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

void TApplication::SafeProjectItemRemoved(TProjectItem *item)
{
    if (!item)
        return;
    switch (item->kind()) {
    case TProjectItemKind::Connection:
        forParticipant(prConnections, [item](IProjectParticipant *p) { p->Remove(item->name()); });
        break;
    case TProjectItemKind::MessageFilter:
        forParticipant(prMessageFilters, [item](IProjectParticipant *p) { p->Remove(item->name()); });
        break;
    case TProjectItemKind::File: {
        const QString full = fileFullName(item);
        for (TProjectRole r : {prConnections, prDocuments})
            forParticipant(r, [&full](IProjectParticipant *p) { p->FileRemoved(full); });
        if (isVBSMacroFile(full))
            forParticipant(prVBSMacros, [&full](IProjectParticipant *p) { p->FileRemoved(full); });
        forParticipant(prCallbackLibraries, [&full](IProjectParticipant *p) { p->FileRemoved(full); });
        if (m_pMainWnd)
            m_pMainWnd->UpdateMacroList();
        break;
    }
    default:
        break;
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

void TApplication::SafeProjectItemRenamed(TProjectItem *item, const QString &oldName)
{
    if (!item)
        return;
    switch (item->kind()) {
    case TProjectItemKind::File: {
        const QString full = fileFullName(item);
        forParticipant(prDocuments, [&](IProjectParticipant *p) { p->FileRenamed(oldName, full); });
        if (isVBSMacroFile(oldName))
            forParticipant(prVBSMacros, [&](IProjectParticipant *p) { p->FileRenamed(oldName, full); });
        break;
    }
    case TProjectItemKind::MessageFilter:
        forParticipant(prMessageFilters, [&](IProjectParticipant *p) { p->Rename(oldName, item->name()); });
        break;
    case TProjectItemKind::Connection:
        forParticipant(prConnections, [&](IProjectParticipant *p) { p->Rename(oldName, item->name()); });
        break;
    default:
        break;
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}
