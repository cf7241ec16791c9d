#include "veltrix/app/App.h"
#include "veltrix/app/AutoApplication.h"

#include "common/Debug.h"
#include "common/MicroTime.h"
#include "platform/threads/MainThread.h"
#include "platform/win/ShellFolders.h"
#include "platform/win/TickCount.h"
#include "platform/win/VersionInfo.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ProjectItem.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/CompanionFiles.h"
#include "veltrix/app/FirstStart.h"
#include "veltrix/app/FrmMinimalMain.h"
#include "veltrix/app/TimeBase.h"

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

// Receives the open project's events and runs each on the main thread.
class TApplication::TProjectSink : public IVTProjectEventSink
{
public:
    explicit TProjectSink(TApplication *app) : m_app(app) {}

    void Opened() override { handle([this] { m_app->projectOpened(); }); }
    void BeforeSaving() override { handle([this] { m_app->projectBeforeSaving(); }); }
    void AfterSaving() override { handle([this] { m_app->projectAfterSaving(); }); }
    void BeforeClosing() override { handle([this] { m_app->projectBeforeClosing(); }); }
    void AfterClosing() override { handle([this] { m_app->projectAfterClosing(); }); }
    bool QueryCloseProject() override
    {
        bool cancel = false;
        handle([this, &cancel] { cancel = !m_app->projectQueryClose(); });
        return cancel;
    }
    void Renamed(const QString &) override { handle([this] { updateTitle(); }); }
    void ItemAdded(TProjectItem *) override { handle([this] { updateTitle(); }); }
    void ItemRemoved(TProjectItem *) override { handle([this] { updateTitle(); }); }
    void ItemRenamed(TProjectItem *, const QString &) override { handle([this] { updateTitle(); }); }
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
            TAppStateScope scope(asProjectEvent);
            work();
        });
    }
};

TApplication::TApplication(TStartMode startMode, QObject *parent)
    : QObject(parent), m_startMode(startMode), m_pAutoObject(TAutoApplication::create(this)),
      m_registration(std::make_unique<TApplicationRegistration>())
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
    const QDir dir(programDir);
    for (const QString &file : files) {
        // The servers and programs keep their Windows names in the suite's
        // tables; on disk a program has no extension and a module ends in ".so".
        const QString base = QFileInfo(file).completeBaseName();
        if (QFileInfo::exists(dir.filePath(file)) || QFileInfo::exists(dir.filePath(base))
            || QFileInfo::exists(dir.filePath(base + QStringLiteral(".so"))))
            continue;
        return dir.filePath(file);
    }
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

    // Step 15: time base from the performance counter.
    TTimeBase::SyncTimeBase(QString());
    m_settings.RebuildFloatFmtStr();

    // Step 17: the events hub before any manager.
    TAppEvents::Initialize([this](const QString &text) { PrintToOutputWindow(text); }, {});
    m_settings.OnTimeFormatChanged = [] { TAppEvents::FireOn(evOnTimeFormatChanged); };

    // Step 18: the project event sink, connected when a project becomes active.
    m_ProjectEventSink = std::make_unique<TProjectSink>(this);

    // Step 20: managers in their order.
    createManagers();
    TranslationChanged();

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

    // Step 30: first start. The default external tools and the document
    // types' sample folders join when their subsystems exist; the library
    // folder is prepared here.
    if (TFirstStart::NormalisedLevel(m_settings.m_nFirstTimeStartLevel) == 0)
        TFirstStart::PrepareUserFolders(m_settings, platform::ShellFolders::folderPathByIndex(2),
                                        &TFirstStart::ExpandMyDocsDir);
    TFirstStart::StoreFirstTimeStartLevels(m_settings, false);

    if (m_pMainWnd)
        m_pMainWnd->FinalizeInitialization();

    // Step 34: the program folder is no place to save work.
    if (QDir::current() == QDir(GetProgramDirNoDelimiter()))
        QDir::setCurrent(platform::ShellFolders::folderPathByIndex(3));
    return true;
}

void TApplication::ReadSettings()
{
    m_settings.ReadFromRegistry();
}

void TApplication::createManagers()
{
    for (int k = 0; k < mkManagerCount; ++k) {
        if (g_managers[k].initialize) {
            g_managers[k].initialize();
            m_managersCreated[k] = true;
        }
    }
}

void TApplication::cleanupManagers()
{
    // The clean-up order of the managers differs from their creation order:
    // the windows' managers go first, the connections and data last.
    static const TManagerKind kOrder[] = {mkWatchWindow, mkOutputWindow, mkConnectionsWindow, mkWindows,
                                          mkTextEditor, mkSignals, mkTraceManager, mkCallbackLibraries,
                                          mkNewsManager, mkFontsAndColors, mkConnections, mkTimingErrors,
                                          mkTransmitManager, mkSymbolsManager, mkMessageFilters};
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
                OpenProject(m_settings.m_strLastProject);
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
    CheckPendingOutputMessages();
    CheckPendingPrintToOutputWindowStrings();
}

void TApplication::BeforeUnload()
{
    logDebug(QStringLiteral("BeforeUnload"), QString());
    // The connections stop here once they exist (their manager's clean-up).
}

void TApplication::CleanUp()
{
    if (m_fCleanedUp || !m_fCanStart)
        return;
    m_fCleanedUp = true;
    logDebug(QStringLiteral("CleanUp"), QString());
    m_registration->Revoke();
    if (m_pActiveProject) {
        bool closed = false;
        m_pActiveProject->close(2 /* vtSaveChangesNo */, &closed);
        m_pActiveProject.reset();
    }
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
    TAppEvents::Cleanup();
}

void TApplication::WriteAllSettings()
{
    // Nothing is written when the start-up checks failed: the settings in
    // memory are then the defaults, not the user's.
    if (!m_fCanStart)
        return;
    m_settings.m_nLastBuild = GetBuildNumber();
    m_settings.WriteToRegistry();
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

void TApplication::Quit()
{
    if (!platform::MainThread::isMainThread() && m_startMode == TStartMode::Standalone) {
        // A VBS macro asked to quit: the program ends once the macro is done.
        m_fQuitOnVBSMacroFinished = true;
        return;
    }
    if (m_startMode != TStartMode::Standalone) {
        const bool again = m_fQuitCalled;
        m_fQuitCalled = true;
        if (again && QCoreApplication::closingDown())
            return;
    }
    if (m_pMainWnd)
        postAppMessage(amQuit);
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

void TApplication::OnVBSMacroFinished()
{
    if (m_fQuitOnVBSMacroFinished) {
        m_fQuitOnVBSMacroFinished = false;
        platform::MainThread::post([this] { Quit(); });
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

QAction *TApplication::FindCommandAction(const QString &name) const
{
    if (name.isEmpty() || !m_pMainWnd)
        return nullptr;
    // Main window first; the external tools, add-ins and VBS macro files
    // join this search when their subsystems are built.
    for (QAction *a : m_pMainWnd->CommandActions())
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QAction *TApplication::FindCommandAction(int commandId) const
{
    if (!m_pMainWnd)
        return nullptr;
    for (QAction *a : m_pMainWnd->CommandActions())
        if (a->data().toInt() == commandId && commandId != 0)
            return a;
    return nullptr;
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
    const QString paramText = parameter.isValid() ? parameter.toString() : QString();
    if (!paramText.isEmpty()) {
        // Only VBS macro procedures take a parameter; the macro runner adds
        // its lookup here.
        throw EAppError(ZentFormat(App_CommandNotFoundFmt, {name}));
    }
    if (QAction *action = FindCommandAction(name)) {
        action->trigger();
        return;
    }
    if (m_pMainWnd && m_pMainWnd->StartStandardMacro(name))
        return;
    // A name that matches nothing is a failure, so that a client or a script
    // with "-ex" learns of its typing error.
    throw EAppError(ZentFormat(App_CommandNotFoundFmt, {name}));
}

void TApplication::AddKeybinding(const QString &szKey, const QString &szCommandName)
{
    platform::MainThread::run([&] {
        QAction *action = FindCommandAction(szCommandName);
        if (!action)
            throw EAppError(ZentFormat(App_CommandNotFoundFmt, {szCommandName}));
        const QKeySequence key = QKeySequence::fromString(szKey, QKeySequence::PortableText);
        if (key.isEmpty() || key[0].key() == Qt::Key_unknown)
            throw EAppError(ZentFormat(App_KeyTextInvalidFmt, {szKey}));
        action->setShortcut(key);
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
    case amQuit:
        // Closing the window runs its close query and the shut-down event.
        if (!m_pMainWnd || m_pMainWnd->Widget()->close())
            QCoreApplication::quit();
        break;
    default:
        // The dialogs of the other requests come with the full main window.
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
    // Documents other than projects open through the document list, which
    // comes with its subsystem.
    if (file.endsWith(QLatin1String(".vtproj"), Qt::CaseInsensitive))
        return OpenProject(file);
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
    m_llLastIdleTick = now;
    // The output window and the connections do their idle work here once
    // they exist.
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
    // The connections' driver time comes first once they exist.
    return GetPerformanceCounter(micros);
}

// ---------------------------------------------------------------------------
// Projects

void TApplication::SetActiveProject(std::unique_ptr<TProject> project)
{
    if (m_pActiveProject) {
        m_pActiveProject->unadvise(m_ProjectEventSink.get());
        // The old project may be the caller (its closing events end here):
        // it is freed once the current work has returned.
        TProject *old = m_pActiveProject.release();
        platform::MainThread::post([old] { delete old; });
    }
    if (m_pProjectSubject) {
        m_pProjectSubject->deleteLater();
        m_pProjectSubject = nullptr;
    }
    m_pActiveProject = std::move(project);
    m_bIsProjectOpen = m_pActiveProject != nullptr;
    if (m_pActiveProject) {
        m_pProjectSubject = new QObject(this);
        m_pProjectSubject->setObjectName(QStringLiteral("Project"));
        m_pActiveProject->setApplication(this);
        if (m_ProjectEventSink)
            m_pActiveProject->advise(m_ProjectEventSink.get());
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

bool TApplication::CloseProject(int saveChanges)
{
    if (!m_pActiveProject)
        return true;
    bool closed = false;
    m_pActiveProject->close(saveChanges, &closed);
    return closed || !m_pActiveProject;
}

void TApplication::NewProject(const QString &szName, const QString &szPath)
{
    platform::MainThread::run([&] {
        if (m_pActiveProject && !CloseProject(1 /* vtSaveChangesYes */))
            return;
        if (m_pActiveProject)
            return;
        auto project = std::make_unique<TProject>();
        project->setName(szName.isEmpty() ? ZentGetResourceString(App_NewProject) : szName);
        project->setApplication(this);
        if (!szPath.isEmpty() && QFileInfo(szPath).isDir())
            project->saveAs(QDir(szPath).filePath(project->name() + QStringLiteral(".vtproj")));
        else
            project->setIsSaved(true);   // an untouched new project does not ask to be saved
        SetActiveProject(std::move(project));
        TAppEvents::FireOn(evOnProjectNew, m_pProjectSubject);
    });
}

bool TApplication::OpenProject(const QString &strFileName)
{
    if (!QFileInfo::exists(strFileName)) {
        // Without the recent-file list of the project document type there is
        // nothing to offer: the file is reported missing.
        OutputMessageSafe(ZentFormat(App_RemoveRecentProjectFmt, {strFileName}).section(QStringLiteral("\r\n"), 0, 0), 3);
        return false;
    }
    if (m_pActiveProject && !CloseProject(3 /* vtSaveChangesPrompt */))
        return false;
    TAppStateScope loading(asProjectLoading);
    auto project = std::make_unique<TProject>();
    TProject *p = project.get();
    SetActiveProject(std::move(project));
    if (!p->open(strFileName)) {
        OutputMessageSafe(p->lastError(), 3);
        SetActiveProject(nullptr);
        return false;
    }
    m_settings.m_strLastProject = p->fullName();
    return true;
}

bool TApplication::SaveModified()
{
    if (!(m_pActiveProject && !m_pActiveProject->isSaved()))
        return true;
    const int answer = m_saveModifiedDialog ? m_saveModifiedDialog() : 6;
    switch (answer) {
    case 2:
        return false;
    case 6:
        return m_pActiveProject->save();
    case 7:
        m_pActiveProject->setIsSaved(true);
        return true;
    default:
        return true;
    }
}

void TApplication::projectOpened()
{
    m_bProjectContainsInvalidItems = false;
    TAppEvents::FireOn(evOnProjectOpen, m_pProjectSubject);
    if (m_pActiveProject && m_pActiveProject->isProjectUpgraded()) {
        const QString notes = m_pActiveProject->lastError();
        if (!notes.isEmpty())
            OutputMessageSafe(QString(notes).replace(QLatin1String("\r\n"), QLatin1String(". ")), 2);
        OutputMessageSafe(ZentGetResourceString(App_ProjectUpgraded), 1);
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

void TApplication::projectBeforeSaving()
{
    TAppEvents::FireOn(evOnProjectBeforeSaving, m_pProjectSubject);
}

void TApplication::projectAfterSaving()
{
    if (m_pActiveProject)
        m_settings.m_strLastProject = m_pActiveProject->fullName();
    if (m_pMainWnd)
        m_pMainWnd->UpdateTitle();
}

void TApplication::projectBeforeClosing()
{
    AppStateSet(asProjectClosing);
    TAppEvents::FireOn(evOnProjectClose, m_pProjectSubject);
}

void TApplication::projectAfterClosing()
{
    SetActiveProject(nullptr);
    AppStateClear(asProjectClosing);
    m_bProjectContainsInvalidItems = false;
    if (!AppStateHas(asMainWindowClosing) && m_pMainWnd)
        m_pMainWnd->LoadLayout();
}

bool TApplication::projectQueryClose()
{
    return SaveModified();
}
