#include "veltrix/app/App.h"
#include "veltrix/app/AppProjectSink.h"
#include "veltrix/app/RegisteredManager.h"
#include "veltrix/app/AutoApplication.h"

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
#include "veltrix/app/AddIns.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/CompanionFiles.h"
#include "veltrix/app/FirstStart.h"
#include "veltrix/app/FrmMinimalMain.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/app/SaveModifiedQuestion.h"
#include "veltrix/app/SplashScreen.h"
#include "veltrix/app/TimeBase.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/AppPathVariables.h"
#include "veltrix/app/PathVariables.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "common/AfxMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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
    // Once the program is ending, a further Quit has nothing left to ask
    // or to close.
    if (m_fEnding)
        return true;
    const bool quitCalledBefore = m_fQuitCalled;
    if (m_startMode != TStartMode::Standalone)
        m_fQuitCalled = true;
    if (m_pMainWnd && platform::MainThread::isMainThread() && !AppStateHas(asForcedTermination)) {
        // The caller learns whether the program closes: the save question is
        // asked now, and the close that follows does not ask again.
        if (!SaveModified()) {
            m_fQuitCalled = quitCalledBefore;
            throw EAppError(ZentGetResourceString(App_QuitRefused));
        }
        m_fSaveModifiedAnswered = true;
    }
    if (m_pMainWnd) {
        postAppMessage(amQuit);
    } else {
        m_fEnding = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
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
