/*
 * Drives TApplication through fakes that write down, in order, what reaches them: a main window,
 * command sources, project participants, document types and event listeners. The App fixture
 * starts an application for each test with a fake window from the main window factory, while the
 * AppStartup tests build their own. Requests made with the Async methods arrive as events at the
 * fake window, which hands them to HandleAppMessage, so a test has to pump events before it sees
 * their effect. The application gets the other fakes as plain pointers to objects on the test's
 * stack, so a test detaches them before it ends.
 */
#include "platform/win/ShellFolders.h"
#include "veltrix/app/PathVariables.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/AppTexts.h"
#include "common/AfxMessageBox.h"
#include "tests/support/FileSizeLimit.h"
#include "common/CommonTexts.h"
#include "common/automation/ComObjEx.h"
#include "platform/threads/MainThread.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"

#include <cstring>
#include <functional>
#include <thread>

#include <QThread>
#include <QElapsedTimer>

#include <QAction>
#include <QMetaClassInfo>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

// A main window that records what the application asks of it.
class TFakeMain : public QWidget, public IMainWindow
{
public:
    // Builds two commands whose triggering is noted in ran; the actions are children of the window
    // and go with it.
    explicit TFakeMain(TApplication *app) : m_app(app)
    {
        for (const char *name : {"Connect", "Disconnect"}) {
            auto *a = new QAction(QString::fromLatin1(name), this);
            a->setObjectName(QString::fromLatin1(name));
            // The id is taken before the action is appended, so the ids start at 1: Connect is 1
            // and Disconnect is 2.
            a->setData(int(m_actions.size()) + 1);
            connect(a, &QAction::triggered, this, [this, name] { ran << QString::fromLatin1(name); });
            m_actions << a;
        }
    }
    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override { return m_actions; }
    bool HasOutput() const override { return true; }
    // The type goes in front of the text, so a test can tell a line of type 3 by its "3:".
    void PrintOutput(const QString &text, int type) override { output << QStringLiteral("%1:%2").arg(type).arg(text); }
    void PrintMacroOutput(const QString &text) override { output << "macro:" + text; }
    void LoadLayout() override { ++layouts; }
    void ProjectOpenExecute() override { ran << "dialog:OpenProject"; }
    void FileOpenExecute() override { ran << "dialog:Open"; }
    void ProjectNewAssistantExecute() override { ran << "dialog:Assistant"; }
    void SetWindowStyle(qintptr style, qintptr window) override { ran << QStringLiteral("style:%1:%2").arg(style).arg(window); }
    void UpdateMacroList() override { calls << "UpdateMacroList"; }
    void UpdateRecentProjects() override { calls << "UpdateRecentProjects"; }
    void StopStandardMacro() override { calls << "StopStandardMacro"; }
    void TranslationChanged() override { calls << "TranslationChanged"; }
    QStringList ran, output, calls;
    int layouts = 0;

protected:
    bool event(QEvent *e) override
    {
        // Posted application messages arrive here. The type check makes the cast valid, and
        // returning true ends the handling, so QWidget does not see them.
        if (e->type() == TAppMessageEvent::eventType()) {
            m_app->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
            return true;
        }
        return QWidget::event(e);
    }

private:
    // Not owned; the application creates this window through the factory and passes itself in.
    TApplication *m_app;
    QList<QAction *> m_actions;
};

// The actions of one of the other command lists (external tools, add-ins, VBS macros).
class TFakeSource : public QObject, public IVBSMacroList
{
public:
    // Takes pairs of command name and id. The tests pass the main window's ran list, so commands
    // from different lists land in one sequence and show which list answered.
    TFakeSource(QStringList *ran, const QString &tag, std::initializer_list<std::pair<const char *, int>> commands)
    {
        for (const auto &c : commands) {
            auto *a = new QAction(this);
            a->setObjectName(QString::fromLatin1(c.first));
            a->setData(c.second);
            // The tag separates commands of the same name: "Shared" from the add-ins is noted as
            // "addin:Shared", from the macros as "vbs:Shared".
            const QString what = tag + ':' + a->objectName();
            connect(a, &QAction::triggered, this, [ran, what] { *ran << what; });
            m_actions << a;
        }
        m_ran = ran;
    }
    QList<QAction *> CommandActions() const override { return m_actions; }
    bool RunProcedure(const QString &name, const QString &parameter) override
    {
        // False tells the caller that no such procedure exists and nothing ran. Names match
        // without regard to case, and the log shows the name as it was asked for.
        if (!procedures.contains(name, Qt::CaseInsensitive))
            return false;
        *m_ran << "procedure:" + name + "(" + parameter + ")";
        return true;
    }
    QStringList procedures;

private:
    QList<QAction *> m_actions;
    QStringList *m_ran;
};

// A manager that follows the project; records what it is told, with its role.
struct TRecordingParticipant : IProjectParticipant {
    // Set from outside before registration; the role starts each log line, so one shared log shows
    // the order across several managers. Steps not overridden here, such as
    // TakeNewProjectDefaults, leave no line.
    QString role;
    QStringList *log;
    // A null project means that none is open any more; the log shows this as "(none)".
    void UpdateFromProject(TProject *p) override { *log << role + ".Update" + (p ? "" : "(none)"); }
    void TakeProject(TProject *) override { *log << role + ".Take"; }
    void ReleaseProject() override { *log << role + ".Release"; }
    bool Start() override { *log << role + ".Start"; return startsAll; }
    void Stop() override { *log << role + ".Stop"; }
    void WriteToProject(TProject *) override { *log << role + ".Write"; }
    void Clear() override { *log << role + ".Clear"; }
    void Add(const QString &n) override { *log << role + ".Add " + n; }
    void Remove(const QString &n) override { *log << role + ".Remove " + n; }
    void Rename(const QString &o, const QString &n) override { *log << role + ".Rename " + o + ">" + n; }
    void AddItem(TProjectItem *i) override { *log << role + ".AddItem " + i->name(); }
    // Only the file name is logged, because the temporary folder differs from run to run.
    void FileAdded(const QString &f) override { *log << role + ".FileAdded " + QFileInfo(f).fileName(); }
    void FileRemoved(const QString &f) override { *log << role + ".FileRemoved " + QFileInfo(f).fileName(); }
    void FileRenamed(const QString &o, const QString &n) override
    {
        *log << role + ".FileRenamed " + QFileInfo(o).fileName() + ">" + QFileInfo(n).fileName();
    }
    // Set to false, this plays a manager that could not start everything, which the application
    // has to remember for the project.
    bool startsAll = true;
};

// Document types with the project type's recent-file list.
struct TFakeTypes : IDocumentTypes, IDocumentType, IRecentFileList {
    // One object plays the document types, the project type and its recent-file list, so
    // ProjectType and RecentFiles both return this and a test can look at everything in one place.
    QStringList recent, opened;
    IDocumentType *FindByExtension(const QString &) override { return nullptr; }
    IDocumentType *ProjectType() override { return this; }
    void WriteDocumentSettings() override {}
    QString ExpandVariables(const QString &t) const override { return t; }
    QString CollapseToVariables(const QString &p) const override { return p; }
    bool OpenFile(const QString &f, QString *error) override
    {
        // Opening fails each time and gives a reason, so a test can check that the reason reaches
        // the output. The caller must pass a valid error pointer.
        opened << f;
        *error = "cannot read " + f;
        return false;
    }
    // Answers false when the caller ignores the very document held in ignored. With ignored left
    // null, a call that ignores nothing also gets false, so a test that wants modified documents
    // to count must point ignored at some object first.
    bool HasModifiedDocuments(const QObject *ignore) const override { return modified && ignore != ignored; }
    int SaveAllDocuments(const QObject *) override
    {
        ++saves;
        // The tests use 1 for saved and 2 for cancelled.
        return saveAnswer;
    }
    bool modified = false;
    const QObject *ignored = nullptr;
    int saves = 0, saveAnswer = 1;
    int fileDateChecks = 0;
    void CheckFileDates() override { ++fileDateChecks; }
    QString DefaultFolder() const override { return {}; }
    void SetDefaultFolder(const QString &) override {}
    void SetKeepRecentList(bool) override {}
    IRecentFileList *RecentFiles() override { return this; }
    bool Contains(const QString &f) const override { return recent.contains(f); }
    void Add(const QString &f) override { recent << f; }
    void Remove(const QString &f) override { recent.removeAll(f); }
};

// Notes each event together with the state flags in force at that moment, E for asProjectEvent and
// C for asProjectClosing. Reading them after the call would be too late, as they are cleared by
// then.
struct TProjectEvents : IInternalEvents {
    QStringList seen;
    void OnInternalEvent(TEventKind kind, QObject *, int) override
    {
        QString flags;
        if (AppStateHas(asProjectEvent))
            flags += 'E';
        if (AppStateHas(asProjectClosing))
            flags += 'C';
        seen << EventKindName(kind) + (flags.isEmpty() ? QString() : ":" + flags);
    }
};

class App : public ::testing::Test
{
protected:
    std::unique_ptr<TApplication> app;
    // Filled by the factory lambda when the application makes its window; not to be used once the
    // application is gone.
    TFakeMain *main = nullptr;
    void SetUp() override
    {
        // The factory has to be in place before the application starts, or the fake window would
        // not be the one used.
        TApplication::SetMainWindowFactory([this](TApplication *a) { return main = new TFakeMain(a); });
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        app->Loaded(true);
    }
    void TearDown() override
    {
        // The application goes before the factory is emptied; the lambda captures this fixture and
        // must not stay behind for a later application.
        app.reset();
        TApplication::SetMainWindowFactory({});
    }
    // Delivers the posted messages until done() holds, then whatever they
    // posted in turn, so that a message run twice or out of turn still shows.
    template <class Condition>
    static void pumpUntil(Condition done)
    {
        EXPECT_TRUE(TestWait::until(done)) << "the posted messages did not arrive";
        // Stopping as soon as the condition holds would hide a message that runs a second time.
        TestWait::drainPostedEvents();
    }
};

// Without a library folder setting $(LibDir) is the library the first start
// makes, never the root folder: a macro folder "$(LibDir)/Macros" stays in
// the user's documents.
TEST_F(App, AnEmptyLibrarySettingMeansTheDefaultLibrary)
{
    app->Settings().SetLibraryDirectory(QString());
    ASSERT_TRUE(TPathVariables::Instance());
    EXPECT_EQ(TPathVariables::Instance()->ExpandPath(QStringLiteral("$(LibDir)/Macros")),
              platform::ShellFolders::path(platform::ShellFolders::Documents) + QStringLiteral("/Veltrix 6/Macros"));
}

TEST_F(App, ExecuteCommandAndKeybindingIgnoreNamesThatMatchNothing)
{
    // The lower-case name finds "Connect", so the lookup ignores case.
    app->ExecuteCommand("connect");
    EXPECT_EQ(main->ran, QStringList{"Connect"});
    // A misspelt and an empty name must neither throw nor run anything.
    EXPECT_NO_THROW(app->ExecuteCommand("Conect"));
    EXPECT_NO_THROW(app->ExecuteCommand(""));
    // A parameter asks for a VBS procedure, never for the menu command.
    EXPECT_NO_THROW(app->ExecuteCommand("Connect", "1"));
    EXPECT_EQ(main->ran, QStringList{"Connect"});

    app->AddKeybinding("Ctrl+K", "Connect");
    // Kept for comparison, so that the test does not depend on how the shortcut is encoded as a
    // number.
    const int bound = app->GetCommandShortcut("Connect");
    EXPECT_NE(bound, 0);
    // Three ways to fail: an unknown command, an empty key text and a text that is no key. None
    // may throw or disturb the binding made above.
    EXPECT_NO_THROW(app->AddKeybinding("Ctrl+L", "NoSuch"));
    EXPECT_NO_THROW(app->AddKeybinding("", "Connect"));
    EXPECT_NO_THROW(app->AddKeybinding("NoKeyAtAll", "Connect"));
    EXPECT_EQ(app->GetCommandShortcut("Connect"), bound) << "a key text that is no shortcut binds nothing";
    EXPECT_EQ(app->GetCommandShortcut("NoSuch"), 0);
    // The failures are silent too; no line is printed for them.
    EXPECT_TRUE(main->output.isEmpty()) << qPrintable(main->output.join('\n'));
}

TEST_F(App, AnOutputLineByKeySpeaksTheLanguageInForce)
{
    AppTexts::ApplyLanguage(QStringLiteral("deu"));
    // The text has to be resolved during the call. English is back in force before the lines are
    // read, so a German line proves that the key was not resolved later.
    app->OutputMessageSafe(App_DebugLogNotEnabled, 2);
    AppTexts::ApplyLanguage(QStringLiteral("enu"));
    // The line may have been printed already or may still be waiting, so both lists are searched;
    // a count of one also rules out that it is in both.
    const QStringList lines = main->output + app->PendingOutputMessages();
    EXPECT_EQ(lines.filter(QStringLiteral("Das Debug-Protokoll ist nicht eingeschaltet.")).size(), 1)
        << qPrintable(lines.join('\n'));
}

TEST_F(App, QueuedCommandsRunInOrderOnePerMessage)
{
    app->AsyncExecuteCommand("Connect");
    app->AsyncExecuteCommand("Disconnect");
    app->AsyncExecuteCommand("Connect");
    // The text after the first comma is the parameter, so this entry does not trigger the Connect
    // action.
    app->AsyncExecuteCommand("Connect,1,2");
    app->AsyncExecuteCommand("Nothing");
    // Queuing alone runs nothing; the commands wait for the event loop.
    EXPECT_TRUE(main->ran.isEmpty());
    // Comes after two entries that run nothing and shows that these do not stop the queue: six
    // requests, four actions.
    app->AsyncExecuteCommand("Disconnect");
    pumpUntil([&] { return main->ran.size() >= 4; });
    // "Connect" with a parameter asks for a VBS procedure; "Nothing" is no command.
    EXPECT_EQ(main->ran, QStringList({"Connect", "Disconnect", "Connect", "Disconnect"}));
    EXPECT_TRUE(main->output.isEmpty()) << qPrintable(main->output.join('\n'));
}

TEST_F(App, CallableByName)
{
    const QMetaObject *mo = app->metaObject();
    EXPECT_EQ(app->property("Name").toString(), "Veltrix");
    EXPECT_EQ(app->property("RegistryRoot").toString(), "Software\\Zent\\Veltrix\\6.0");
    EXPECT_TRUE(app->setProperty("TimeFormat", "hh:nn"));
    EXPECT_EQ(app->property("TimeFormat").toString(), "hh:nn");
    // The argument types are matched by name at run time; if they differed from the declared ones,
    // invokeMethod would return false instead of failing to compile.
    EXPECT_TRUE(QMetaObject::invokeMethod(app.get(), "ExecuteCommand", Q_ARG(QString, "Disconnect"), Q_ARG(Variant, Variant())));
    EXPECT_EQ(main->ran, QStringList{"Disconnect"});
    QString text;
    // The double counts days, so 0.5 is noon, and the format "hh:nn" set above turns it into
    // "12:00".
    EXPECT_TRUE(QMetaObject::invokeMethod(app.get(), "TimeToString", Q_RETURN_ARG(QString, text), Q_ARG(double, 0.5),
                                          Q_ARG(Variant, Variant(int32_t(7)))));
    EXPECT_EQ(text, "12:00");   // a numeric format falls back to TimeFormat
    // The number is attached as class info under a key built from the method's name. Class info
    // values are strings, hence the string comparison.
    EXPECT_GE(mo->indexOfClassInfo("DispId:ExecuteCommand"), 0);
    EXPECT_STREQ(mo->classInfo(mo->indexOfClassInfo("DispId:ExecuteCommand")).value(), "23");
    app->PrintToOutputWindow("hello");
    // The prefix shows that the text took the route for macro output and not the one for program
    // messages.
    EXPECT_EQ(main->output.last(), "macro:hello");
}

TEST_F(App, ProjectEventsSetAndClearTheStateFlags)
{
    QTemporaryDir dir;
    TProjectEvents events;
    // The listener must be registered before the project is made, or the first event would be
    // missed.
    TAppEvents::RegisterInternalEvents(&events);
    app->NewProject("Alpha", dir.path());
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_TRUE(QFile::exists(dir.filePath("Alpha.vtproj")));
    EXPECT_TRUE(app->CloseProject(3));
    EXPECT_EQ(app->ActiveProject(), nullptr);
    EXPECT_FALSE(AppStateHas(asProjectClosing));
    EXPECT_FALSE(AppStateHas(asProjectEvent));
    // The new project is announced with no flag set, while the close is announced with both set;
    // the two checks above show that they are cleared again afterwards.
    EXPECT_EQ(events.seen, QStringList({"OnProjectNew", "OnProjectClose:EC"}));

    // Two requests in a row: only the second project opens, once.
    app->NewProject("Beta", dir.path());
    // Closes Beta so that both files exist and no project is open when the two requests are
    // queued.
    app->CloseProject(3);
    events.seen.clear();
    // The later request replaces the earlier one. If both were served, the events of Alpha would
    // appear in the list as well.
    app->AsyncOpenProject(dir.filePath("Alpha.vtproj"));
    app->AsyncOpenProject(dir.filePath("Beta.vtproj"));
    // Waits for the first event only; the draining inside pumpUntil lets the remaining ones, and
    // an unwanted second opening, arrive before the checks.
    pumpUntil([&] { return !events.seen.isEmpty(); });
    ASSERT_NE(app->ActiveProject(), nullptr);
    EXPECT_EQ(app->ActiveProject()->name(), "Beta");
    // Opened by name as by file: the program hears that it is open.
    EXPECT_EQ(events.seen, QStringList({"OnProjectOpen:E", "OnProjectOpened"}));
    TAppEvents::UnregisterInternalEvents(&events);
}

TEST_F(App, NewProjectInMissingFolderStaysUnsavedWithoutAsking)
{
    int asked = 0;
    // The answer 2 stands for cancel, and asked shows whether the question came up at all.
    app->SetSaveModifiedDialog([&] { ++asked; return 2; });
    app->NewProject("", "/nonexistent/folder");
    ASSERT_NE(app->ActiveProject(), nullptr);
    // The folder does not exist, so no file was written and the project has no full name, yet it
    // is active.
    EXPECT_TRUE(app->ActiveProject()->fullName().isEmpty());
    // A fresh project counts as unmodified although it was never saved, so SaveModified agrees
    // without a question. Only setModified makes it ask.
    EXPECT_TRUE(app->SaveModified());
    EXPECT_EQ(asked, 0);
    app->ActiveProject()->setModified();
    EXPECT_FALSE(app->SaveModified());   // cancelled
    EXPECT_EQ(asked, 1);
}

TEST_F(App, ThreadSyncHelperRunsOnTheMainThread)
{
    bool onMain = false;
    bool done = false;
    std::thread worker([&] {
        // Called from a worker, Synchronize hands the function to the main thread and returns
        // after it ran, so onMain is set before done.
        app->ThreadSyncHelper()->Synchronize([&] { onMain = platform::MainThread::isMainThread(); });
        done = true;
        // Wakes the waiting main thread so that it looks at done again.
        platform::MainThread::notify();
    });
    // The main thread has to serve the worker's call while it waits. Joining the worker first
    // would block both: one waits for the call, the other for the thread.
    EXPECT_TRUE(platform::MainThread::waitServing([&] { return done; }, 5000));
    worker.join();
    EXPECT_TRUE(onMain);
    // Called on the main thread itself, the exception thrown inside must come out at the caller.
    EXPECT_THROW(app->ThreadSyncHelper()->Synchronize([] { throw EAppError("inside"); }), EAppError);
}

TEST(AppStartup, SecondObjectAndMissingCompanionLeaveSettingsUnwritten)
{
    auto first = std::make_unique<TApplication>();
    ASSERT_TRUE(first->Initialize());
    // While the first object lives, a second one can be constructed but not initialised.
    // Initialize returns false and InstanceError gives the reason.
    TApplication second;
    EXPECT_FALSE(second.Initialize());
    EXPECT_TRUE(second.InstanceError());
    EXPECT_FALSE(second.CanStart());
    first.reset();

    QTemporaryDir dir;
    // Opening for writing creates an empty file, and the temporary closes it at once; only its
    // existence matters.
    QFile(dir.filePath("Mivo4.so")).open(QIODevice::WriteOnly);
    QFile(dir.filePath("SymEdit")).open(QIODevice::WriteOnly);
    // The names are given in their Windows form and matched to the platform's: "Mivo4.dll" is
    // found as Mivo4.so and "SymEdit.exe" as SymEdit. An empty result means nothing is missing.
    EXPECT_EQ(TApplication::FindMissingCompanion(dir.path(), {"Mivo4.dll", "SymEdit.exe"}), QString());
    // Both NetConfig.exe and MivoApi.dll are missing; the first in list order is reported, with
    // the name as it was asked for.
    EXPECT_EQ(TApplication::FindMissingCompanion(dir.path(), {"Mivo4.dll", "NetConfig.exe", "MivoApi.dll"}),
              dir.filePath("NetConfig.exe"));
}

// With the settings' file on a full disk (here: a file size limit) the
// program starts all the same and says, once, that settings cannot be saved
// and why.
TEST(AppStartup, SettingsThatCannotBeWrittenAreToldAndTheProgramStarts)
{
    QStringList told;
    {
        // Declared before the application, so the limit still holds while the application is
        // destroyed, and it ends with the block.
        TFileSizeLimit limit(1);
        TApplication app;
        ASSERT_TRUE(app.Initialize());   // a first start: it writes its settings
        // A second failing write must not add a second message.
        app.WriteAllSettings();
        told = app.PendingOutputMessages();
        app.CleanUp();
    }
    // The format text up to its first % is the fixed part of the message and can be searched for
    // whatever gets filled in.
    const QString prefix = ZentGetResourceString(App_SettingsNotSavedFmt).section(u'%', 0, 0);
    EXPECT_EQ(told.filter(prefix).size(), 1) << qPrintable(told.join('\n'));
    // EFBIG is the error of a write beyond the file size limit, so its system text must appear as
    // the reason.
    EXPECT_EQ(told.filter(QString::fromLocal8Bit(std::strerror(EFBIG))).size(), 1) << qPrintable(told.join('\n'));
}

TEST_F(App, CommandsAreLookedUpInTheMainWindowThenToolsAddInsAndMacros)
{
    // The tools also have a "Connect" with another id. By name it stays hidden behind the main
    // window's command, as the first case shows.
    TFakeSource tools(&main->ran, "tool", {{"ExternalTool1", 0x7001}, {"Connect", 0x7002}});
    TFakeSource addIns(&main->ran, "addin", {{"Plot.Show", 900}, {"Shared", 901}});
    TFakeSource macros(&main->ran, "vbs", {{"Shared", 950}, {"Macro1", 951}});
    macros.procedures << "OnButton";
    app->SetCommandSource(csExternalTools, &tools);
    app->SetCommandSource(csAddIns, &addIns);
    // The macro list serves twice: its commands take part in the lookup, and its RunProcedure
    // answers calls that carry a parameter.
    app->SetVBSMacroList(&macros);

    const struct { const char *name; int id; const char *ran; } cases[] = {
        {"Connect", 1, "Connect"},              // the main window comes first
        {"externaltool1", 0x7001, "tool:ExternalTool1"},
        {"Plot.Show", 900, "addin:Plot.Show"},
        {"Shared", 901, "addin:Shared"},        // add-ins before macro files
        {"Macro1", 951, "vbs:Macro1"},
    };
    for (const auto &c : cases) {
        main->ran.clear();
        app->ExecuteCommand(c.name);
        EXPECT_EQ(main->ran, QStringList{c.ran}) << c.name;
        ASSERT_NE(app->FindCommandAction(c.id), nullptr) << c.id;
        // The lookup by id and the lookup by name must lead to the same action, so a menu and a
        // macro reach the same command.
        EXPECT_EQ(app->FindCommandAction(c.id), app->FindCommandAction(QString::fromLatin1(c.name))) << c.name;
    }
    // An action without data also converts to id 0, so 0 must not match any command.
    EXPECT_EQ(app->FindCommandAction(0), nullptr);

    // With a parameter only a VBS procedure answers, never a command.
    main->ran.clear();
    app->ExecuteCommand("OnButton", Variant(QString("7")));
    EXPECT_EQ(main->ran, QStringList{"procedure:OnButton(7)"});
    app->ExecuteCommand("Macro1", Variant(QString("7")));
    app->ExecuteCommand("NoProc", Variant(QString("1")));
    EXPECT_EQ(main->ran, QStringList{"procedure:OnButton(7)"}) << "a command or an unknown name with a parameter runs nothing";

    // A list that goes takes its commands with it.
    main->ran.clear();
    app->SetCommandSource(csAddIns, nullptr);
    EXPECT_EQ(app->FindCommandAction("Plot.Show"), nullptr);
    app->ExecuteCommand("Plot.Show");
    // Withdraws the procedures as well as the commands, so the call with a parameter below finds
    // nothing to run.
    app->SetVBSMacroList(nullptr);
    app->ExecuteCommand("OnButton", Variant(QString("7")));
    EXPECT_TRUE(main->ran.isEmpty()) << qPrintable(main->ran.join(','));
    app->SetCommandSource(csExternalTools, nullptr);
}

TEST_F(App, ResetAllActionShortcutsRestoresDefaultsButNotTheAddIns)
{
    TFakeSource tools(&main->ran, "tool", {{"ExternalTool1", 0x7001}});
    TFakeSource addIns(&main->ran, "addin", {{"Plot.Show", 900}});
    TFakeSource macros(&main->ran, "vbs", {{"Macro1", 951}});
    // F7 plays the tool's own default. It must be on the action before RememberDefaultShortcut
    // below records what the action carries at that time.
    tools.CommandActions()[0]->setShortcut(QKeySequence("F7"));
    app->SetCommandSource(csExternalTools, &tools);
    app->SetCommandSource(csAddIns, &addIns);
    app->SetCommandSource(csVBSMacros, &macros);
    ICommandSource::RememberDefaultShortcut(tools.CommandActions()[0]);
    // Rebinds one command from each list. Remembering defaults after this loop would record
    // Ctrl+Shift+K as the tool's default.
    for (const char *cmd : {"Connect", "ExternalTool1", "Plot.Show", "Macro1"})
        app->AddKeybinding("Ctrl+Shift+K", cmd);
    app->ResetAllActionShortcuts();
    EXPECT_EQ(app->GetCommandShortcut("Connect"), 0);
    EXPECT_EQ(app->FindCommandAction("ExternalTool1")->shortcut(), QKeySequence("F7"));
    // No default was remembered for this macro, so the reset leaves it without a shortcut.
    EXPECT_EQ(app->FindCommandAction("Macro1")->shortcut(), QKeySequence());
    // The add-in keeps the new key, since the reset leaves add-in commands alone.
    EXPECT_EQ(app->FindCommandAction("Plot.Show")->shortcut(), QKeySequence("Ctrl+Shift+K"));
    for (TCommandSourceKind k : {csExternalTools, csAddIns, csVBSMacros})
        app->SetCommandSource(k, nullptr);
}

// One recording manager per role, handed to the application for one test.
struct TParticipants {
    TApplication *app;
    QStringList log;
    // Indexed by role; the application holds pointers into this array and each entry points to
    // log, so the object must not be copied or moved.
    TRecordingParticipant parts[prProjectRoleCount];
    explicit TParticipants(TApplication *a) : app(a)
    {
        // The names must stand in the order of TProjectRole, because the index is cast to the
        // role. The assertion below checks only the number of names, not their order.
        static const char *const kRoles[] = {"conn",    "filters", "docs",    "callbacks", "symbols",
                                             "vbs",     "std",     "tracers", "windows", "transmit"};
        static_assert(std::size(kRoles) == prProjectRoleCount);
        for (int r = 0; r < prProjectRoleCount; ++r) {
            parts[r].role = kRoles[r];
            parts[r].log = &log;
            app->SetProjectParticipant(TProjectRole(r), &parts[r]);
        }
    }
    // Detaches each role before the array goes; the application outlives this object and would
    // otherwise keep pointers to dead managers.
    ~TParticipants()
    {
        for (int r = 0; r < prProjectRoleCount; ++r)
            app->SetProjectParticipant(TProjectRole(r), nullptr);
    }
};

TEST_F(App, ProjectItemEventsReachTheManagersOfTheirKind)
{
    TParticipants managers(app.get());
    QStringList &log = managers.log;
    QTemporaryDir dir;
    app->NewProject("Items", dir.path());
    TProject *p = app->ActiveProject();
    ASSERT_NE(p, nullptr);
    for (const char *f : {"a.sym", "m.vtm", "s.mcr"})
        QFile(dir.filePath(f)).open(QIODevice::WriteOnly);
    // Drops the lines that creating the project itself produced.
    log.clear();

    // The cases build on each other and must stay in this order: CAN1 is added, renamed to CAN2
    // and removed under that name, and a.sym goes the same way as b.sym. The lists also fix who is
    // told: removing a file reaches the connections, adding one does not, and a rename passes the
    // callbacks by.
    const struct { std::function<void()> change; QStringList expected; } cases[] = {
        {[&] { p->addItem("CAN1", TProjectItemKind::Connection); }, {"conn.Add CAN1"}},
        {[&] { p->addItem("Low", TProjectItemKind::MessageFilter); }, {"filters.Add Low"}},
        {[&] { p->addItem(dir.filePath("a.sym"), TProjectItemKind::File); },
         {"docs.FileAdded a.sym", "callbacks.FileAdded a.sym"}},
        // A macro file is a file and a macro item of the right list.
        {[&] { p->addItem(dir.filePath("m.vtm"), TProjectItemKind::File); },
         {"docs.FileAdded m.vtm", "callbacks.FileAdded m.vtm", "vbs.FileAdded m.vtm"}},
        {[&] { p->addItem(dir.filePath("s.mcr"), TProjectItemKind::File); },
         {"docs.FileAdded s.mcr", "callbacks.FileAdded s.mcr", "std.FileAdded s.mcr"}},
        {[&] { p->connections().projectItems()->find("CAN1")->object()->setName("CAN2"); }, {"conn.Rename CAN1>CAN2"}},
        {[&] { p->messageFilters().projectItems()->find("Low")->object()->setName("High"); },
         {"filters.Rename Low>High"}},
        {[&] { p->findFileItem(dir.filePath("m.vtm"))->object()->setName("n.vtm"); },
         {"docs.FileRenamed m.vtm>n.vtm", "vbs.FileRenamed m.vtm>n.vtm"}},
        {[&] { p->findFileItem(dir.filePath("a.sym"))->object()->setName("b.sym"); }, {"docs.FileRenamed a.sym>b.sym"}},
        {[&] { p->removeItem(p->connections().projectItems()->find("CAN2")); }, {"conn.Remove CAN2"}},
        {[&] { p->removeItem(p->messageFilters().projectItems()->find("High")); }, {"filters.Remove High"}},
        {[&] { p->removeItem(p->findFileItem(dir.filePath("b.sym"))); },
         {"conn.FileRemoved b.sym", "docs.FileRemoved b.sym", "callbacks.FileRemoved b.sym"}},
    };
    // Only names the failing case in the message.
    int n = 0;
    for (const auto &c : cases) {
        log.clear();
        c.change();
        // Macro items also come and go through the macro lists; only the
        // lines of the item's own managers are compared here.
        QStringList seen;
        for (const QString &l : log)
            if (!l.startsWith("vbs.Remove") && !l.startsWith("std.Remove"))
                seen << l;
        EXPECT_EQ(seen, c.expected) << "case " << n;
        ++n;
    }
    EXPECT_TRUE(main->calls.contains("UpdateMacroList"));
    // After all these changes the flag must be cleared again, or later work would take itself to
    // be inside a project event.
    EXPECT_FALSE(AppStateHas(asProjectEvent));
}

TEST_F(App, OpeningAndClosingAProjectKeepsTheManagersInStep)
{
    TParticipants managers(app.get());
    QStringList &log = managers.log;
    auto &parts = managers.parts;
    QTemporaryDir dir;
    app->NewProject("Steps", dir.path());
    // A new project: the filters and connections follow it, the windows forget the last one's.
    EXPECT_EQ(log, QStringList({"filters.Update", "conn.Update", "windows.Release"}));
    app->CloseProject(3);
    // The connections will report that not all of them started; ProjectContainsInvalidItems must
    // then be true until the project is closed.
    parts[prConnections].startsAll = false;
    log.clear();
    main->calls.clear();
    ASSERT_TRUE(app->OpenProject(dir.filePath("Steps.vtproj")));
    // The order is part of the check: filters, connections and symbols know the project before the
    // macro lists and callbacks take it, and the connections start last.
    EXPECT_EQ(log, QStringList({"filters.Update", "conn.Update", "symbols.Update", "std.Take", "vbs.Take",
                                "callbacks.Take", "conn.Start"}));
    EXPECT_TRUE(app->ProjectContainsInvalidItems());

    log.clear();
    ASSERT_TRUE(app->ActiveProject()->save());
    // Of all managers only the connections write into the project when it is saved.
    EXPECT_EQ(log, QStringList{"conn.Write"});
    EXPECT_TRUE(main->calls.contains("UpdateRecentProjects"));

    log.clear();
    main->calls.clear();
    EXPECT_TRUE(app->CloseProject(3));
    // Closing first stops the tracers and then the connections that may still deliver to them,
    // then releases the macros and callbacks, then clears the contents. The updates without a
    // project come last.
    EXPECT_EQ(log, QStringList({"tracers.Stop", "conn.Stop", "std.Release", "vbs.Release", "callbacks.Release",
                                "symbols.Clear", "docs.Clear", "windows.Clear", "filters.Update(none)",
                                "conn.Update(none)", "symbols.Update(none)"}));
    EXPECT_TRUE(main->calls.contains("StopStandardMacro"));
    EXPECT_FALSE(app->ProjectContainsInvalidItems());
}

TEST_F(App, MissingProjectFromTheRecentListIsOfferedForRemoval)
{
    TFakeTypes types;
    app->SetDocumentTypes(&types);
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone.vtproj");
    types.recent << gone;
    QList<TMessageBoxRequest> asked;
    // Captured by reference, so the same presenter can answer No in the first round and Yes in the
    // second.
    int answer = mrNo;
    SetMessageBoxPresenter([&](const TMessageBoxRequest &r) { asked << r; return answer; });

    EXPECT_FALSE(app->OpenProject(gone));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].Content.contains(gone));
    EXPECT_EQ(types.recent, QStringList{gone});   // No keeps it

    answer = mrYes;
    // Yes only removes the entry from the recent list; the project still cannot be opened, so the
    // result stays false.
    EXPECT_FALSE(app->OpenProject(gone));
    EXPECT_TRUE(types.recent.isEmpty());
    EXPECT_TRUE(main->calls.contains("UpdateRecentProjects"));

    // Not in the list: no question, the output names the file.
    asked.clear();
    EXPECT_FALSE(app->OpenProject(dir.filePath("typo.vtproj")));
    EXPECT_TRUE(asked.isEmpty());
    // The failure is printed as an output line of type 3 that names the file.
    EXPECT_TRUE(main->output.last().startsWith("3:") && main->output.last().contains("typo.vtproj"));

    // Other files go to the document types, whose failure is told.
    EXPECT_FALSE(app->ProcessDDEMacro("OpenFile", "\"" + dir.filePath("a.trc") + "\""));
    EXPECT_EQ(types.opened, QStringList{dir.filePath("a.trc")});
    EXPECT_TRUE(main->output.last().contains("cannot read"));
    SetMessageBoxPresenter({});
    app->SetDocumentTypes(nullptr);
}

TEST_F(App, DeferredDialogsStyleAndSelectionRunWhenTheirMessageArrives)
{
    struct TItem : TInterfacedObjectEx<ISelectableItem> {
        // Both pointers refer to the test's locals, so the test can see the call and the
        // destruction after the object is gone.
        int *shown;
        bool *alive;
        TItem(int *s, bool *a) : shown(s), alive(a)
        {
            *alive = true;
            setCountedObject(true);
        }
        ~TItem() override { *alive = false; }
        void Select() override { ++*shown; }
    };
    int shown = 0;
    bool alive = false;
    // The temporary pointer ends with this statement, so the item survives only if the queued
    // request holds a reference of its own.
    app->AsyncSelectObject(ComPtr<ISelectableItem>(new TItem(&shown, &alive)));
    EXPECT_TRUE(alive);   // the request holds it
    app->AsyncOpenProjectDialog();
    app->AsyncOpenFileDialog();
    app->AsyncNewProjectAssistant();
    // This message is posted straight to the window, and the event queue takes ownership of the
    // event. Its two values must come back as "style:2:77", in that order.
    QCoreApplication::postEvent(main, new TAppMessageEvent(amWindowStyleChange, 2, 77));
    EXPECT_TRUE(main->ran.isEmpty());
    // Waits for both counters, because the selection is not logged in ran and could otherwise be
    // missed.
    pumpUntil([&] { return main->ran.size() >= 4 && shown >= 1; });
    EXPECT_EQ(main->ran, QStringList({"dialog:OpenProject", "dialog:Open", "dialog:Assistant", "style:2:77"}));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(alive);   // and lets it go once shown
}

TEST_F(App, LanguageSwitchRetranslatesWhileRunning)
{
    app->SetLanguage("deu");
    // The language is reported as a number, 7 for German and 9 for English.
    EXPECT_EQ(app->GetLanguage(), 7);
    EXPECT_EQ(app->Translate("Circle"), "Kreis");
    EXPECT_EQ(ZentGetResourceString(Main_FileExit), "&Beenden");
    EXPECT_EQ(ZentGetResourceString(AfxTools_AfxMsgBoxError), "Fehler");   // the common library's texts too
    EXPECT_TRUE(main->calls.contains("TranslationChanged"));
    app->SetLanguage("fra");   // anything but German is English
    EXPECT_EQ(app->GetLanguage(), 9);
    EXPECT_EQ(app->Translate("Circle"), "Circle");
    EXPECT_EQ(ZentGetResourceString(AfxTools_AfxMsgBoxError), "Error");
}

TEST(AppStartup, IdleWorkIsThrottledAndItsFailuresStayInside)
{
    int outputIdle = 0, connectionsIdle = 0;
    TManagerSlot output;
    // The slot is filled with an empty function, since the test is only about the idle step.
    output.initialize = [] {};
    output.idle = [&] { ++outputIdle; };
    TManagerSlot connections;
    connections.initialize = [] {};
    connections.idle = [&] {
        ++connectionsIdle;
        // The failure of one manager must not leave AppIdle, which the checks below call with
        // EXPECT_NO_THROW.
        throw std::runtime_error("driver gone");
    };
    // 86400000000 microseconds are 24 x 3600 x 1000000, exactly one day, a value the real clock
    // would not give by chance.
    connections.systemTime = [](quint64 *micros) { *micros = 86400000000ull; return true; };
    // The managers are set for the class and not for one object, so they must be in place before
    // the application is initialised.
    TApplication::SetManager(mkOutputWindow, output);
    TApplication::SetManager(mkConnections, connections);
    {
        // The block destroys the application before the managers are withdrawn and before the
        // counters they capture go away.
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        EXPECT_NO_THROW(app.AppIdle());
        app.AppIdle();   // within 100 ms: nothing
        // A loaded machine may have taken longer than that between the two.
        if (sinceFirst.elapsed() < 90) {
            EXPECT_EQ(outputIdle, 1);
            EXPECT_EQ(connectionsIdle, 1);
        }
        // Sets both counts to a known value, because on a slow machine the second call may have
        // counted too. The next call must then give exactly 2.
        outputIdle = connectionsIdle = 1;
        // 110 ms is longer than the 100 ms pause between idle rounds, so the following call has to
        // do its work again.
        QThread::msleep(110);
        EXPECT_NO_THROW(app.AppIdle());
        EXPECT_EQ(connectionsIdle, 2);
        // The buses' time comes from the connections when they give one.
        quint64 micros = 0;
        ASSERT_TRUE(app.GetSystemTime(&micros));
        EXPECT_EQ(micros, 86400000000ull);
    }
    TApplication::SetManager(mkOutputWindow, {});
    TApplication::SetManager(mkConnections, {});
}

TEST_F(App, SaveModifiedAsksForProjectAndDocuments)
{
    TFakeTypes types;
    app->SetDocumentTypes(&types);
    QTemporaryDir dir;
    int answer = 6, asked = 0;
    // Captures answer by reference; each case sets it to 6 for yes, 7 for no or 2 for cancel.
    app->SetSaveModifiedDialog([&] { ++asked; return answer; });
    QObject doc;
    // From here on a call that ignores nothing sees the modified documents, while one that ignores
    // doc sees none.
    types.ignored = &doc;

    const struct { bool project, documents; const QObject *ignore; int answer, saveAll; bool result; int asked; } cases[] = {
        {false, false, nullptr, 2, 1, true, 0},   // nothing modified: no question
        {false, true, &doc, 2, 1, true, 0},       // only the document being closed itself
        {false, true, nullptr, 2, 1, false, 1},   // cancel
        {true, true, nullptr, 6, 1, true, 1},     // yes: project and documents saved
        {false, true, nullptr, 6, 2, false, 1},   // yes, but saving a document was cancelled
        {true, false, nullptr, 7, 1, true, 1},    // no: the project counts as saved
    };
    app->NewProject("Mod", dir.path());
    int n = 0;
    for (const auto &c : cases) {
        if (c.project)
            app->ActiveProject()->setModified();
        else
            app->ActiveProject()->setIsSaved(true);
        types.modified = c.documents;
        types.saveAnswer = c.saveAll;
        answer = c.answer;
        asked = 0;
        EXPECT_EQ(app->SaveModified(c.ignore), c.result) << "case " << n;
        EXPECT_EQ(asked, c.asked) << "case " << n;
        // After yes or no the project must count as saved; a cancel leaves its state alone, and
        // without a question there is nothing to check.
        if (c.answer != 2 && c.asked) {
            EXPECT_TRUE(app->ActiveProject()->isSaved()) << "case " << n;
        }
        ++n;
    }
    // Only the two cases answered with 6 save the documents; answering no or cancel must not touch
    // them.
    EXPECT_EQ(types.saves, 2);
    app->SetDocumentTypes(nullptr);
}

TEST_F(App, ProjectClosedFromAMacroThreadLeavesTheRunningMacroAlone)
{
    QTemporaryDir dir;
    app->NewProject("Threaded", dir.path());
    ASSERT_NE(app->ActiveProject(), nullptr);
    TProject *project = app->ActiveProject();
    bool done = false, closed = false, stateSeen = false;
    struct TClosing : IInternalEvents {
        bool *seen;
        // Notes whether the close is announced on the main thread and while the closing flag is
        // set, although the close was asked for by another thread.
        void OnInternalEvent(TEventKind kind, QObject *, int) override
        {
            if (kind == evOnProjectClose)
                *seen = platform::MainThread::isMainThread() && AppStateHas(asProjectClosing);
        }
    } listener;
    listener.seen = &stateSeen;
    TAppEvents::RegisterInternalEvents(&listener);
    std::thread macro([&] {
        // The call needs the main thread to do its work and returns only afterwards, so closed is
        // valid once done is set.
        project->close(2, &closed);
        done = true;
        platform::MainThread::notify();
    });
    // Serves the worker's request; without this the close would not get its turn on the main
    // thread and the join below would wait for good.
    EXPECT_TRUE(platform::MainThread::waitServing([&] { return done; }, 5000));
    macro.join();
    TAppEvents::UnregisterInternalEvents(&listener);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(stateSeen);   // the managers were reached on the main thread
    EXPECT_EQ(app->ActiveProject(), nullptr);
    // The closing thread may be the macro itself, so in this case the macro must not be stopped.
    EXPECT_FALSE(main->calls.contains("StopStandardMacro"));
    // Closed on the main thread the running macro is stopped.
    app->NewProject("Main", dir.path());
    EXPECT_TRUE(app->CloseProject(2));
    EXPECT_TRUE(main->calls.contains("StopStandardMacro"));
}


// The steps that other subsystems fill: the connections take their J1939
// defaults for a new project, the transmit list registers with its
// scheduler once a project opened, and the document list checks file dates
// when the program becomes active again with "DetectFileChange" on.
TEST_F(App, NewProjectOpenedProjectAndFileDateSteps)
{
    // Overrides only the two steps under test; the other steps keep the defaults of the interface
    // and leave no line in the log.
    struct TSteps : IProjectParticipant {
        QStringList *log;
        QString role;
        void TakeNewProjectDefaults() override { *log << role + ".NewProjectDefaults"; }
        void RegisterWithScheduler() override { *log << role + ".RegisterWithScheduler"; }
    };
    QStringList log;
    TSteps connections{}, transmit{};
    connections.log = transmit.log = &log;
    connections.role = "Connections";
    transmit.role = "TransmitList";
    app->SetProjectParticipant(prConnections, &connections);
    app->SetProjectParticipant(prTransmitList, &transmit);
    QTemporaryDir dir;
    app->NewProject("Steps", dir.path());
    EXPECT_EQ(log, QStringList{"Connections.NewProjectDefaults"});
    // Copied before the close, after which the project object can no longer be asked.
    const QString file = app->ActiveProject()->fullName();
    ASSERT_TRUE(app->CloseProject(2));
    log.clear();
    ASSERT_TRUE(app->OpenProject(file));
    // Opening an existing project must not apply the defaults for new ones again, so the log holds
    // this line alone.
    EXPECT_EQ(log, QStringList{"TransmitList.RegisterWithScheduler"});
    // Closes the project while the managers are still registered; they are detached afterwards.
    app->CloseProject(2);
    app->SetProjectParticipant(prConnections, nullptr);
    app->SetProjectParticipant(prTransmitList, nullptr);

    TFakeTypes types;
    app->SetDocumentTypes(&types);
    for (bool detect : {false, true}) {
        app->SetDetectFileChange(detect);
        // Set by hand to stand for a check that was already requested; the message must clear it
        // whether or not it checks anything, or no further check could be requested.
        AppStateSet(asFileDateCheckPending);
        app->HandleAppMessage(TAppMessageEvent(amFileDateCheck));
        EXPECT_FALSE(AppStateHas(asFileDateCheckPending));
    }
    // Two messages were handled, but only the one with the setting on reached the document list.
    EXPECT_EQ(types.fileDateChecks, 1);
    app->SetDocumentTypes(nullptr);
}


// Closing, a new project and opening another ask about modified work, also
// when only documents are modified (they close with the project unsaved).
TEST_F(App, ModifiedWorkIsAskedAboutBeforeTheProjectGoes)
{
    TFakeTypes types;
    QObject elsewhere;   // the fake's document that no caller ignores
    types.ignored = &elsewhere;
    app->SetDocumentTypes(&types);
    QTemporaryDir dir;
    // This project is closed again at once; only its file is needed, as the target of the "open"
    // case.
    app->NewProject("Other", dir.path());
    const QString other = app->ActiveProject()->fullName();
    ASSERT_TRUE(app->CloseProject(2));
    int asked = 0;
    app->SetSaveModifiedDialog([&] { ++asked; return 2; });
    // Each entry is one way to leave the current project, and each is tried with a modified
    // project and with modified documents only.
    const struct {
        const char *name;
        std::function<void()> leave;
    } roads[] = {
        {"close", [&] { app->CloseProject(3); }},
        {"new", [&] { app->NewProject("Next", QString()); }},
        {"open", [&] { app->OpenProject(other); }},
    };
    for (bool documentsOnly : {false, true}) {
        for (const auto &road : roads) {
            SCOPED_TRACE(std::string(road.name) + (documentsOnly ? " (documents)" : " (project)"));
            app->NewProject("Kept", dir.path());
            // Compared by pointer after the attempt, so a new project that took its place would be
            // noticed.
            TProject *kept = app->ActiveProject();
            if (documentsOnly)
                types.modified = true;
            else
                kept->setModified();
            // Reset just before the attempt, so that questions raised while setting up do not
            // count.
            asked = 0;
            road.leave();
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(app->ActiveProject(), kept) << "cancelled: the project stays";
            // Takes the modified documents back so that they cannot influence the next round.
            types.modified = false;
            app->CloseProject(2);
        }
    }
    app->SetDocumentTypes(nullptr);
}

} // namespace
