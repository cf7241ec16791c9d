// TApplication: the one application object of the main program. It owns the
// process-wide managers and the settings, starts and stops the program, is the
// automation object "Application" (IVTApplication) and the host of the
// project system, and runs deferred work on the main thread.
#pragma once

#include "projectsystem/ProjectEvents.h"
#include "projectsystem/ProjectHost.h"
#include "platform/com/Variant.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/CmdLine.h"
#include "veltrix/app/CommandSource.h"
#include "veltrix/app/DocumentTypesIntf.h"
#include "veltrix/app/ProjectParticipant.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/ThreadSyncHelper.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class QAction;
class TSplashScreen;
class TProject;
class TProjectItem;
class TUserTools;
class TAutoApplication;
struct TResStringRec;
class TApplicationRegistration;
struct IVTApplication;

// A failure of an application member; towards automation clients it becomes
// the failure result with this text, towards the user a message.
class EAppError : public std::runtime_error
{
public:
    explicit EAppError(const QString &text) : std::runtime_error(text.toStdString()), m_strText(text) {}
    QString Text() const { return m_strText; }

private:
    QString m_strText;
};

// The managers and subsystems of the program that start-up creates, in the
// order of their step. Each subsystem registers itself here (SetManager) when
// it is built; a kind without one is left out, which the debug log notes as
// "not available". The kinds from mkDocumentTypes on have steps of their own
// (document types before the managers, the rest after the main window).
enum TManagerKind : int {
    mkFontsAndColors, mkWatchWindow, mkOutputWindow, mkTransmitManager, mkConnectionsWindow, mkConnections,
    mkTimingErrors, mkMessageFilters, mkWindows, mkTextEditor, mkSymbolsManager, mkSignals, mkTraceManager,
    mkNewsManager, mkCallbackLibraries,
    mkDocumentTypes, mkSkins, mkAddIns, mkMacros, mkDDEServer,
    mkManagerCount
};
// The name of a kind in the debug log ("Connections").
const char *ManagerKindName(TManagerKind kind);

struct TManagerSlot {
    std::function<void()> initialize;
    std::function<void()> cleanup;
    // Idle work (output window, connections), at most every 100 ms.
    std::function<void()> idle;
    // The connections' driver time in microseconds; false when none can give one.
    std::function<bool(quint64 *micros)> systemTime;
};

// Message boxes of the application. The entry routine sets the function; the
// default writes to standard error, which is what runs without a desktop.
enum class TMsgKind { Information, Warning, Error };
using TShowMessage = std::function<void(TMsgKind kind, const QString &caption, const QString &text)>;


// The answer of the save-modified dialog: 2 cancel, 6 yes, 7 no, 0 nobody
// could be asked. The program's own is the common message box
// (SaveModifiedQuestion); the dialog packages replace it.
using TSaveModifiedQuestion = std::function<int()>;

class TApplication : public QObject, public IProjectHost
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTApplication")
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:IsActive", "1")
    Q_CLASSINFO("DispId:FullName", "2")
    Q_CLASSINFO("DispId:Path", "3")
    Q_CLASSINFO("DispId:Application", "4")
    Q_CLASSINFO("DispId:Version", "8")
    Q_CLASSINFO("DispId:RegistryRoot", "9")
    Q_CLASSINFO("DispId:Quit", "16")
    Q_CLASSINFO("DispId:CurrentDirectory", "17")
    Q_CLASSINFO("DispId:PrintToOutputWindow", "20")
    Q_CLASSINFO("DispId:Wait", "21")
    Q_CLASSINFO("DispId:Handle", "22")
    Q_CLASSINFO("DispId:ExecuteCommand", "23")
    Q_CLASSINFO("DispId:AddKeybinding", "27")
    Q_CLASSINFO("DispId:GetPrivateObject", "28")
    Q_CLASSINFO("DispId:CurrentTime", "32")
    Q_CLASSINFO("DispId:ApplicationDataDirectory", "33")
    Q_CLASSINFO("DispId:GetCommandShortcut", "34")
    Q_CLASSINFO("DispId:ActiveProject", "35")
    Q_CLASSINFO("DispId:NewProject", "36")
    Q_CLASSINFO("DispId:TimeFormat", "37")
    Q_CLASSINFO("DispId:TimeToString", "38")
    // The settings are published beside the library's members; their ids
    // stay clear of the members that the automation object publishes itself.
    Q_CLASSINFO("DispId:FloatFormat", "1001")
    Q_CLASSINFO("DispId:DecimalPlaces", "1002")
    Q_CLASSINFO("DispId:DecSep", "1003")
    Q_CLASSINFO("DispId:DefaultMuxChar", "1004")
    Q_CLASSINFO("DispId:LibraryDirectory", "1005")
    Q_CLASSINFO("DispId:StartAction", "1006")
    Q_CLASSINFO("DispId:DetectFileChange", "1007")
    Q_CLASSINFO("DispId:FileReload", "1008")
    Q_CLASSINFO("DispId:AutoApply", "1009")
    Q_CLASSINFO("DispId:AutoSaveOnApply", "1010")
    Q_CLASSINFO("DispId:GridUpdateInterval", "1011")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString Path READ Path)
    Q_PROPERTY(QObject *Application READ ApplicationObject)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString RegistryRoot READ RegistryRoot)
    Q_PROPERTY(QString CurrentDirectory READ CurrentDirectory WRITE SetCurrentDirectory)
    Q_PROPERTY(int Handle READ Handle)
    Q_PROPERTY(double CurrentTime READ CurrentTime)
    Q_PROPERTY(QString ApplicationDataDirectory READ ApplicationDataDirectory)
    Q_PROPERTY(QObject *ActiveProject READ ActiveProjectObject)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE SetTimeFormat)
    // The published settings of the properties window.
    Q_PROPERTY(int FloatFormat READ FloatFormat WRITE SetFloatFormat)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(int DecSep READ DecSep WRITE SetDecSep)
    Q_PROPERTY(QString DefaultMuxChar READ DefaultMuxChar WRITE SetDefaultMuxChar)
    Q_PROPERTY(QString LibraryDirectory READ LibraryDirectory WRITE SetLibraryDirectory)
    Q_PROPERTY(int StartAction READ StartAction WRITE SetStartAction)
    Q_PROPERTY(bool DetectFileChange READ DetectFileChange WRITE SetDetectFileChange)
    Q_PROPERTY(bool FileReload READ FileReload WRITE SetFileReload)
    Q_PROPERTY(bool AutoApply READ AutoApply WRITE SetAutoApply)
    Q_PROPERTY(bool AutoSaveOnApply READ AutoSaveOnApply WRITE SetAutoSaveOnApply)
    Q_PROPERTY(int GridUpdateInterval READ GridUpdateInterval WRITE SetGridUpdateInterval)

public:
    explicit TApplication(TStartMode startMode = TStartMode::Standalone, QObject *parent = nullptr);
    ~TApplication() override;

    static TApplication *Instance();
    static void SetManager(TManagerKind kind, TManagerSlot slot);
    static void SetShowMessage(TShowMessage show);
    static void ShowMessage(TMsgKind kind, const QString &caption, const QString &text);

    // --- start-up and shutdown ------------------------------------------------
    // The start-up sequence; false leaves m_fCanStart false (start-up error
    // text in StartupErrorText() when the installation check failed).
    bool Initialize(bool debugLogSwitch = false);
    bool CanStart() const { return m_fCanStart; }
    bool InstanceError() const { return m_fInstanceError; }
    static QString StartupErrorText();
    static void SetStartupErrorText(const QString &text);
    void Loaded(bool bIgnoreStartAction);
    void LoadLastProject();
    TSplashScreen *SplashScreen() const;
    void BeforeUnload();
    void CleanUp();
    void WriteAllSettings();
    void ForceTerminate();
    TStartMode StartMode() const { return m_startMode; }
    bool QuitCalled() const { return m_fQuitCalled; }
    // The main window closes for Quit (not for its own close button).
    bool ClosingByQuit() const { return m_fClosingByQuit; }

    // The companion files that must lie in the program folder; CheckInstallation
    // answers the first that is missing (empty when all are there).
    static QStringList CompanionFiles();
    static QString FindMissingCompanion(const QString &programDir, const QStringList &files);

    // --- folders and version ------------------------------------------------
    static QString GetExeLongName();
    static QString GetProgramDir();             // with a trailing '/'
    static QString GetProgramDirNoDelimiter();
    static QString GetUserDataDir();            // ".../Zent/Veltrix/6.0/"
    static QString GetExeVersion();
    static QString GetExeShortVersion();
    static int GetBuildNumber();
    static QString GetPlatform();

    // --- settings -------------------------------------------------------------
    TAppSettings &Settings() { return m_settings; }
    void ReadSettings();
    bool DebugLogEnabled() const { return m_settings.m_fDebugLog; }
    QString GetDebugLogFileName() const;
    void SetDebugLogEnabled(bool value);
    int FloatFormat() const { return m_settings.m_FloatFormat; }
    void SetFloatFormat(int v) { m_settings.SetFloatFormat(v); }
    int DecimalPlaces() const { return m_settings.m_nDecimalPlaces; }
    void SetDecimalPlaces(int v) { m_settings.SetDecimalPlaces(v); }
    int DecSep() const { return m_settings.m_DecSep; }
    void SetDecSep(int v) { m_settings.SetDecSep(v); }
    QString DefaultMuxChar() const { return m_settings.m_strDefaultMuxChar; }
    void SetDefaultMuxChar(const QString &v) { m_settings.SetDefaultMuxChar(v); }
    QString LibraryDirectory() const { return m_settings.m_strLibraryDir; }
    void SetLibraryDirectory(const QString &v) { m_settings.SetLibraryDirectory(v); }
    int StartAction() const { return m_settings.m_StartAction; }
    void SetStartAction(int v) { m_settings.SetStartAction(v); }
    bool DetectFileChange() const { return m_settings.m_fDetectFileChange; }
    void SetDetectFileChange(bool v) { m_settings.m_fDetectFileChange = v; }
    bool FileReload() const { return m_settings.m_fFileReload; }
    void SetFileReload(bool v) { m_settings.m_fFileReload = v; }
    bool AutoApply() const { return m_settings.m_fAutoApply; }
    void SetAutoApply(bool v) { m_settings.m_fAutoApply = v; }
    bool AutoSaveOnApply() const { return m_settings.m_fAutoSaveOnApply; }
    void SetAutoSaveOnApply(bool v) { m_settings.SetAutoSaveOnApply(v); }
    int GridUpdateInterval() const { return m_settings.m_nGridUpdateInterval; }
    void SetGridUpdateInterval(int v) { if (v >= 10 && v <= 1000) m_settings.m_nGridUpdateInterval = v; }
    QString Translate(const QString &text) const { return m_translations.value(text, text); }
    void TranslationChanged();
    // Switches the user-interface language ("deu" German, anything else
    // English) while the program runs: texts, translations, the main window.
    void SetLanguage(const QString &locale);
    int GetLanguage() const { return m_settings.m_bLanguage; }
    bool UserHasAdminRights() const { return m_bUserHasAdminRights; }
    bool J1939Allowed() const { return m_fJ1939Allowed; }

    // --- IVTApplication -----------------------------------------------------
    QString Name() const { return QStringLiteral("Veltrix"); }
    bool IsActive() const;
    void SetIsActive(bool value);
    QString FullName() const { return GetExeLongName(); }
    QString Path() const { return GetProgramDirNoDelimiter(); }
    QObject *ApplicationObject() { return this; }
    QString Version() const { return GetExeShortVersion(); }
    QString RegistryRoot() const { return QLatin1String(kRegistryRoot); }
    QString CurrentDirectory() const;
    void SetCurrentDirectory(const QString &dir);
    int Handle() const;
    double CurrentTime() const;
    QString ApplicationDataDirectory() const { return GetUserDataDir(); }
    // The project as the events and automation clients see it.
    // The active project's automation object (the subject of project events).
    QObject *ActiveProjectObject() const;
    QString TimeFormat() const { return m_settings.m_strTimeFormat; }
    void SetTimeFormat(const QString &value);
    // True; raises EAppError when the program stays open because the user
    // kept unsaved changes, so that an automation caller learns it.
    Q_INVOKABLE bool Quit();
    Q_INVOKABLE void PrintToOutputWindow(const QString &message);
    Q_INVOKABLE void Wait(int millis);
    // Runs a command (or, with a parameter, a VBS macro procedure). Raises
    // EAppError when nothing of that name exists.
    Q_INVOKABLE void ExecuteCommand(const QString &szCommandName, const Variant &vParameter = Variant());
    // Raises EAppError for an unknown command or a key text that names no key.
    Q_INVOKABLE void AddKeybinding(const QString &szKey, const QString &szCommandName);
    Q_INVOKABLE QObject *GetPrivateObject(const QString &szName);
    Q_INVOKABLE int GetCommandShortcut(const QString &szCommandName);
    Q_INVOKABLE void NewProject(const QString &szName, const QString &szPath);
    Q_INVOKABLE QString TimeToString(double value, const Variant &vFormat = Variant());

    // --- commands and deferred work -----------------------------------------
    // The first match among the main window's, the external tools', the
    // add-ins' and the VBS macro files' actions.
    QAction *FindCommandAction(const QString &name) const;
    QAction *FindCommandAction(int commandId) const;
    // Every command: the main window's, the user tools', the add-ins' and the macro files'.
    QList<QAction *> AllCommandActions() const;
    void ResetAllActionShortcuts();
    // The lists of the subsystems that bring commands; null removes one.
    void SetCommandSource(TCommandSourceKind kind, ICommandSource *source);
    ICommandSource *CommandSource(TCommandSourceKind kind) const { return m_commandSources[kind]; }
    void SetVBSMacroList(IVBSMacroList *list);
    TUserTools *UserTools() const { return m_UserTools; }
    // Each posts an application message to the main window and returns.
    void AsyncOpenProject(const QString &fileName);
    void AsyncExecuteCommand(const QString &command);
    void AsyncNewProject() { postAppMessage(amAsyncNewProject); }
    void AsyncNewProjectAssistant() { postAppMessage(amAsyncNewProjectAssistant); }
    void AsyncOpenProjectDialog() { postAppMessage(amAsyncOpenProjectDialog); }
    void AsyncOpenFileDialog() { postAppMessage(amAsyncOpenFileDialog); }
    // Selects the item again later (its properties window rebuilds its set);
    // the request holds a reference until it has been handled.
    void AsyncSelectObject(ComPtr<ISelectableItem> item);
    void DoAsyncOpenProject();
    void DoAsyncExecuteCommand();
    // The main window's default handling of an application message.
    void HandleAppMessage(const TAppMessageEvent &message);
    bool ProcessDDEMacro(const QString &strCommand, const QString &strParam);
    // Opens a file of the command line, the DDE server or the open dialog:
    // through the document types when they exist, a project file always.
    bool OpenDocumentFile(const QString &fileName, QString *error);

    void OutputMessageSafe(const QString &message, int type);
    // The same with a text key: the text of the language in force now.
    void OutputMessageSafe(const TResStringRec &message, int type);
    void CheckPendingOutputMessages();
    void CheckPendingPrintToOutputWindowStrings();
    // Called by the macro runner when a VBS macro thread ends.
    void OnVBSMacroFinished();

    // --- idle work ------------------------------------------------------------
    void AppIdle();
    static quint64 GetTickCount64();
    bool GetPerformanceCounter(quint64 *micros) const;
    bool GetSystemTime(quint64 *micros) const;

    // --- projects -------------------------------------------------------------
    TProject *ActiveProject() const { return m_pActiveProject; }
    bool IsProjectOpen() const { return m_bIsProjectOpen; }
    void SetActiveProject(ComPtr<IUnknown> object, TProject *project);
    // Runs the open project's package wizard; nothing without a project.
    void CreateProjectPackage();
    // A new project with its automation object, which owns it.
    static ComPtr<IUnknown> NewProjectObject(TProject *&project);
    bool OpenProject(const QString &strFileName);
    // Closes the open project; false when closing was refused.
    bool CloseProject(int saveChanges);
    // Asks whether to save the modified project and documents (but
    // `ignoreDoc`); false when the user cancelled or saving failed.
    bool SaveModified(const QObject *ignoreDoc = nullptr);
    // A document was saved: the document-save event.
    void OnDocumentSave(QObject *doc);
    void SetSaveModifiedDialog(TSaveModifiedQuestion dialog) { m_saveModifiedDialog = std::move(dialog); }
    bool ProjectContainsInvalidItems() const { return m_bProjectContainsInvalidItems; }
    // The managers that follow the project; null removes one.
    void SetProjectParticipant(TProjectRole role, IProjectParticipant *participant);
    void SetDocumentTypes(IDocumentTypes *types) { m_pDocumentTypes = types; }
    IDocumentTypes *DocumentTypes() const { return m_pDocumentTypes; }
    // The project's item events, on the main thread.
    void SafeProjectItemAdded(TProjectItem *item);
    void SafeProjectItemRemoved(TProjectItem *item);
    void SafeProjectItemRenamed(TProjectItem *item, const QString &oldName);

    // The automation object "Application" (no reference taken: it lives at
    // least as long as the application).
    IVTApplication *AutomationObject() const;

    // The host's IThreadSyncHelper (no reference needed: it lives as long as the application).
    IThreadSyncHelper *ThreadSyncHelper() { return &m_threadSyncHelper; }

    // --- main window ----------------------------------------------------------
    IMainWindow *GetMainWnd() const { return m_pMainWnd; }
    // Replaces the stand-in window (the full main window registers a factory).
    using TMainWindowFactory = std::function<IMainWindow *(TApplication *)>;
    static void SetMainWindowFactory(TMainWindowFactory factory);
    QStringList PendingOutputMessages() const;

    // --- IProjectHost -------------------------------------------------------
    QString name() const override { return Name(); }
    QString version() const override { return Version(); }
    QString currentDirectory() const override { return CurrentDirectory(); }
    bool debugLogEnabled() const override { return DebugLogEnabled(); }
    void executeCommand(const QString &command) override { ExecuteCommand(command); }

private:
    class TProjectSink;
    TStartMode m_startMode;
    TAppSettings m_settings;
    bool m_fCanStart = false;
    bool m_fInstanceError = false;
    bool m_fQuitCalled = false;
    // The main window closed for a Quit, or the loop was told to end.
    bool m_fEnding = false;
    // Quit asked the save question already; the window's close takes its answer.
    bool m_fSaveModifiedAnswered = false;
    bool m_fSettingsFailureTold = false;
    bool m_fClosingByQuit = false;
    bool m_fQuitOnVBSMacroFinished = false;
    bool m_bIsProjectOpen = false;
    bool m_bProjectContainsInvalidItems = false;
    bool m_bUserHasAdminRights = false;
    bool m_fJ1939Allowed = false;
    bool m_fCleanedUp = false;
    quint64 m_llLastIdleTick = 0;
    // The active project belongs to its automation object, which scripts and
    // add-ins may hold beyond the project's time as the active one.
    ComPtr<IUnknown> m_projectObject;
    TProject *m_pActiveProject = nullptr;
    std::unique_ptr<TProjectSink> m_ProjectEventSink;
    IMainWindow *m_pMainWnd = nullptr;
    QHash<QString, QString> m_translations;
    mutable QMutex m_queueLock;          // command queue and pending project
    QQueue<QString> m_ExecuteCommandQueue;
    QString m_strAsyncOpenProject;
    QList<QPair<QString, int>> m_OutputMessages;
    QStringList m_PrintToOutputWindowStrings;
    TSaveModifiedQuestion m_saveModifiedDialog;
    TThreadSyncHelper m_threadSyncHelper;
    TAutoApplication *m_pAutoObject = nullptr;
    std::unique_ptr<TApplicationRegistration> m_registration;
    bool m_managersCreated[mkManagerCount] = {};
    TUserTools *m_UserTools = nullptr;
    std::unique_ptr<class TPathVariables> m_pathVariables;
    bool m_fUserToolsReadable = true;
    QPointer<TSplashScreen> m_pSplash;   // it closes and frees itself
    ICommandSource *m_commandSources[csCommandSourceCount] = {};
    IVBSMacroList *m_pVBSMacros = nullptr;
    IProjectParticipant *m_participants[prProjectRoleCount] = {};
    IDocumentTypes *m_pDocumentTypes = nullptr;
    QHash<qintptr, ComPtr<ISelectableItem>> m_pendingSelections;
    qintptr m_nextSelection = 0;

    void createManagers();
    void createManager(TManagerKind kind);
    void firstStart();
    void reportSettingsWriteFailure();
    template <class F> void forParticipant(TProjectRole role, F call)
    {
        if (m_participants[role])
            call(m_participants[role]);
    }
    void cleanupManagers();
    void postAppMessage(TAppMessage message, qintptr wParam = 0, qintptr lParam = 0);
    void executeCommandOnMainThread(const QString &name, const QVariant &parameter);
    void logDebug(const QString &operation, const QString &text) const;
    void installPathVariables();

    // Project event handlers (on the main thread).
    void projectOpened();
    void projectBeforeSaving();
    void projectAfterSaving();
    void projectBeforeClosing(bool fromOtherThread);
    void projectAfterClosing();
    // What follows every successful open of a project.
    void afterProjectOpen();
    bool projectQueryClose();
};
