// The document layer inside the application: the documents step, the
// project type, the recent projects, VTFile.Document, the DDE topics, and the
// real program answering a DDE client.
#include "common/AfxMessageBox.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "platform/win/DdeClient.h"
#include "platform/win/DdeServer.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/Constants.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Properties.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoApplication.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/DDEServer.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProjectDocTemplate.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/app/TextDocument.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include "tests/support/WaitFor.h"
#include <gtest/gtest.h>

namespace {

// Stands in for the application's main window and keeps a record of what reaches it. Each output
// line is stored in output as the type number, a colon and the text, and each run of the PostLoad
// action adds one entry to ran. Application messages sent to the window as events go back to the
// TApplication that created it, so posted work is carried out only when the test delivers events.
class TOutputMain : public QWidget, public IMainWindow
{
public:
    explicit TOutputMain(TApplication *app) : m_app(app)
    {
        // One command is enough for the tests. Its object name matches the text used both as a DDE
        // command and as the project's post-load command, so an entry in ran shows that the name
        // was resolved to this action and triggered.
        auto *a = new QAction(this);
        a->setObjectName("PostLoad");
        connect(a, &QAction::triggered, this, [this] { ran << "PostLoad"; });
        m_actions << a;
    }
    QWidget *Widget() override { return this; }
    QList<QAction *> CommandActions() const override { return m_actions; }
    bool HasOutput() const override { return true; }
    void PrintOutput(const QString &text, int type) override { output << QString::number(type) + ":" + text; }
    bool event(QEvent *e) override
    {
        // Without this branch the message would end in QWidget::event and the work posted with it
        // would not be done. Returning true marks the event as handled.
        if (e->type() == TAppMessageEvent::eventType()) {
            m_app->HandleAppMessage(*static_cast<TAppMessageEvent *>(e));
            return true;
        }
        return QWidget::event(e);
    }
    QStringList output, ran;

private:
    TApplication *m_app;
    QList<QAction *> m_actions;
};

// A signal list that knows exactly one signal, EngineSpeed. It notes each call before deciding the
// answer, so calls shows refused requests as well as granted ones, in the order they came.
struct TFakeSignals : IDdeSignalList {
    QStringList calls;
    bool DDEListen(const QString &name, TDdeServerConv *conv) override
    {
        calls << "listen " + name;
        // A refused name leaves the conversation without an item. For the known one the item is
        // created under the conversation that was passed in, which is why FindItem on the signals
        // conversation can find it afterwards.
        if (name != "EngineSpeed")
            return false;
        (new TDdeServerItem(conv, name))->SetValue("1200");
        return true;
    }
    bool DDEUnlisten(const QString &name) override
    {
        calls << "unlisten " + name;
        return name == "EngineSpeed";
    }
    void OnCloseDDEConversation() override { calls << "closed"; }
};

class AppDocuments : public ::testing::Test
{
protected:
    // Declared before app, so that it is destroyed after it and the files outlive the application
    // that has them open.
    QTemporaryDir dir;
    std::unique_ptr<TApplication> app;
    // Set by the factory lambda in SetUp when the application asks for its window. The fixture
    // does not delete it, and it must not be used once TearDown has reset app.
    TOutputMain *main = nullptr;
    QList<TMessageBoxRequest> boxes;
    void SetUp() override
    {
        // Answers every message box with OK at once, so that no test waits for a user. Tests that
        // need another answer put their own presenter in its place.
        SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r;
            return int(mrOk);
        });
        // The document and DDE layers and the window factory are registered before the application
        // is built and initialized. The two Install calls are undone in TearDown by setting empty
        // managers.
        TDocuments::Install();
        TDDEServer::Install();
        TApplication::SetMainWindowFactory([this](TApplication *a) { return main = new TOutputMain(a); });
        app = std::make_unique<TApplication>();
        ASSERT_TRUE(app->Initialize());
        app->Loaded(true);
        ASSERT_TRUE(TDocuments::Instance());
    }
    void TearDown() override
    {
        // The application goes first, while the managers and hooks it may use are still in place.
        // The hooks are cleared afterwards because they outlast the test: the factory and the
        // presenter capture the fixture, and the shift hook may capture a local of the test body,
        // so keeping them would leave dangling references for the next test.
        app.reset();
        TApplication::SetMainWindowFactory({});
        TApplication::SetManager(mkDocumentTypes, {});
        TApplication::SetManager(mkDDEServer, {});
        TProjectDocTemplate::SetShiftPressed({});
        SetMessageBoxPresenter({});
    }
    // Delivers everything posted so far and what that posts in turn; a
    // test that expects a posted message waits for it with TestWait::until.
    static void pump() { TestWait::drainPostedEvents(); }
    // Writes the bytes to a file in the temporary directory and returns its full path. The QFile
    // is closed by its destructor on return, so the content is on disk before the caller opens it.
    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    }
    // Saves a project whose post-load command is PostLoad and returns its path. The TProject
    // itself ends here, so the tests open the project from its file.
    QString projectWithPostLoad()
    {
        const QString name = dir.filePath("bench.vtproj");
        TProject project;
        project.setPostLoadCommand("PostLoad");
        EXPECT_TRUE(project.saveAs(name)) << project.lastError().toStdString();
        return name;
    }
};

} // namespace

TEST_F(AppDocuments, DocumentsAreTheApplicationsAndVTFileDocumentFindsTheOpenOne)
{
    EXPECT_EQ(app->DocumentTypes(), TDocuments::Instance());
    ComPtr<IVTDocuments> docs = app->AutomationObject()->Documents();
    ASSERT_TRUE(docs);
    EXPECT_EQ(docs->Count(), 0);

    // A project whose host is the application's automation object.
    TProject *model = nullptr;
    ComPtr<IVTProject> project = TApplication::NewProjectObject(model).as<IVTProject>();
    ASSERT_TRUE(project);
    project.as<IProject>()->SetApplication(app->AutomationObject());
    project->SaveAs(dir.filePath("Bench.vtproj"));
    const QString sym = file("open.sym", "Symbol x\n");
    const ComPtr<IVTProjectItem> item = project->AddItem(sym, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
    ASSERT_TRUE(item);
    // Object() hands out a general interface, so the cast goes to the implementing class to reach
    // VTFile's own methods. A different kind of object would give null and stop the test at the
    // next line.
    ComPtr<VTFile> vtFile(dynamic_cast<VTFile *>(item->Object().get()));
    ASSERT_TRUE(vtFile);
    // Asked before and after the file is opened: first there is no document, then the same VTFile
    // must find the open one without being told about it.
    EXPECT_FALSE(vtFile->Document());
    TDocument *doc = TDocuments::Instance()->OpenFileByName(sym);
    ASSERT_TRUE(doc);
    EXPECT_EQ(qobject_cast<TTextDocument *>(doc)->GetLanguage(), QStringLiteral("CAN Symbols"));
    // Compares interface pointers, so it is the same automation object that must come back, not an
    // equal one. The cast selects the IVTDocument base, which makes both sides the same pointer
    // type.
    EXPECT_EQ(vtFile->Document().get(), static_cast<IVTDocument *>(doc->AutoObject()));
    EXPECT_EQ(docs->Count(), 1);
}

TEST_F(AppDocuments, AMissingProjectLeavesTheRealRecentList)
{
    const QString gone = dir.filePath("gone.vtproj");
    IRecentFileList *recent = TDocuments::Instance()->ProjectType()->RecentFiles();
    ASSERT_TRUE(recent);
    // The path goes into the list although no such file was ever written. With every box answered
    // Yes, opening it has to fail and take the entry out again.
    recent->Add(gone);
    SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrYes); });
    EXPECT_FALSE(app->OpenProject(gone));
    EXPECT_FALSE(recent->Contains(gone));
}

TEST_F(AppDocuments, OpeningTheOpenProjectDoesNothingAndShiftSkipsThePostLoadCommand)
{
    const QString name = projectWithPostLoad();
    bool shift = true;
    // The lambda reads shift by reference, so changing the variable further down changes what the
    // application sees without setting the hook again.
    TProjectDocTemplate::SetShiftPressed([&] { return shift; });
    QString error;
    EXPECT_TRUE(app->OpenDocumentFile(name, &error)) << error.toStdString();
    // The post-load command arrives as a posted message. Without this delivery the list would be
    // empty in any case and the check would prove nothing.
    pump();
    EXPECT_TRUE(main->ran.isEmpty());
    EXPECT_TRUE(TDocuments::Instance()->ProjectType()->RecentFiles()->Contains(name));

    int asked = 0;
    SetMessageBoxPresenter([&](const TMessageBoxRequest &) { ++asked; return int(mrNo); });
    TProject *before = app->ActiveProject();
    // Marked as unsaved so that a reload would have something to ask about. An unchanged project
    // pointer together with a count of 0 shows that the second open did not touch the project.
    app->ActiveProject()->setIsSaved(false);
    EXPECT_TRUE(app->OpenDocumentFile(name, &error));
    EXPECT_EQ(app->ActiveProject(), before);   // no question, no reload
    EXPECT_EQ(asked, 0);

    shift = false;
    // The project is still marked as changed from the step above; it is set back to saved before
    // it is closed, then opened again with shift released.
    app->ActiveProject()->setIsSaved(true);
    app->CloseProject(2);
    EXPECT_TRUE(app->OpenDocumentFile(name, &error));
    EXPECT_TRUE(TestWait::until([&] { return !main->ran.isEmpty(); }));
    // The wait ends at the first run. Delivering the rest as well lets a second, unwanted run show
    // up in the exact comparison that follows.
    pump();
    EXPECT_EQ(main->ran, QStringList{"PostLoad"});
}

TEST_F(AppDocuments, SystemTopicOpensFilesAndPassesTheRestOn)
{
    TDDEServer *dde = TDDEServer::Instance();
    ASSERT_TRUE(dde);
    const QString spaced = file("with blank.txt", "text\n");
    // Three commands in one call: a path with a blank, held together by its quotes, a file that
    // does not exist, and a plain command name. Only the first may add a document, hence the count
    // of 1.
    dde->SystemMacro({"openfile \"" + spaced + "\"", "openfile \"" + dir.filePath("none.xyz") + "\"", "PostLoad"});
    ASSERT_EQ(TDocuments::Instance()->GetCount(), 1);
    TDocument *doc = TDocuments::Instance()->GetDocument(0);
    EXPECT_EQ(doc->FullName(), spaced);
    EXPECT_TRUE(doc->ActiveWindow());   // shown in a window
    // Each command is echoed before its outcome matters, so the failed open has a line too. The
    // indexes below rely on the lines keeping the order of the commands.
    const QStringList lines = main->output.filter("DDE Macro: ");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("with blank.txt\""));
    EXPECT_TRUE(lines[2].endsWith("PostLoad"));
    // The file that could not be opened went on as a command of that name,
    // which matches nothing and so does nothing.
    EXPECT_TRUE(main->output.filter("\"openfile\"").isEmpty()) << main->output.join('\n').toStdString();
    EXPECT_EQ(main->ran, QStringList{"PostLoad"});
}

TEST_F(AppDocuments, SignalsTopicListensAndUnlistens)
{
    TFakeSignals signalList;
    TDDEServer::SetSignalList(&signalList);
    TDDEServer *dde = TDDEServer::Instance();
    // Six commands lead to four calls. The verb is matched without regard to case, and both
    // discard and unlisten end in DDEUnlisten. A listen without a name and the unknown verb other
    // reach the signal list with nothing.
    dde->SignalsMacro({"LISTEN EngineSpeed", "listen Nothing", "discard EngineSpeed", "unlisten EngineSpeed", "listen",
                       "other EngineSpeed"});
    EXPECT_EQ(signalList.calls,
              (QStringList{"listen EngineSpeed", "listen Nothing", "unlisten EngineSpeed", "unlisten EngineSpeed"}));
    // The fake returned false for Nothing, which is reported as output of type 2. value(0) gives
    // an empty string if no line matches, so a missing message fails the comparison instead of
    // reading past the list.
    EXPECT_EQ(main->output.filter("Unknown signal").value(0), QStringLiteral("2:DDE: Unknown signal \"Nothing\""));
    EXPECT_TRUE(dde->SignalsConv()->FindItem("EngineSpeed"));
    // The list is a local of this test, so the server must let go of the pointer before it leaves
    // scope.
    TDDEServer::SetSignalList(nullptr);
}

TEST_F(AppDocuments, AClosingSignalsClientEndsOnlyTheListensNobodyElseHolds)
{
    TFakeSignals signalList;
    TDDEServer::SetSignalList(&signalList);
    TDDEServer *dde = TDDEServer::Instance();
    const QString path = dde->Manager()->SocketPath();
    // The handshake between the two threads: the client thread sets 1 after the first client has
    // closed, and this thread sets 2 to let the second one close. In between, exactly one client
    // is still connected.
    std::atomic<int> step{0};
    // The clients run on a thread of their own, which leaves this one free to deliver events in
    // TestWait::until while they connect and execute. The thread uses path and step by reference,
    // so it has to be joined before they go.
    std::thread clients([&] {
        TDdeClient a, b;
        QString e;
        a.Open(path, 5000, &e);
        b.Open(path, 5000, &e);
        a.Connect("Signals", &e);
        b.Connect("Signals", &e);
        a.Execute("listen EngineSpeed", &e);
        b.Execute("listen EngineSpeed", &e);
        a.Close();
        step = 1;
        while (step < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        b.Close();
    });
    const auto closes = [&] { return main->output.filter("DDE Close: Signals").size(); };
    // Both conditions are needed: step says that the client has closed its end, the output line
    // that the server has noticed. EXPECT is used because returning early would destroy a thread
    // that has not been joined, which terminates the process.
    EXPECT_TRUE(TestWait::until([&] { return step == 1 && closes() == 1; }));
    // The other client still holds the publication.
    EXPECT_FALSE(signalList.calls.contains("unlisten EngineSpeed"));
    EXPECT_FALSE(signalList.calls.contains("closed"));
    // Set even if the checks above failed, since otherwise the client thread would loop for ever
    // and join would not return.
    step = 2;
    EXPECT_TRUE(TestWait::until([&] { return signalList.calls.contains("closed"); }));
    clients.join();
    TDDEServer::SetSignalList(nullptr);
}

TEST(VeltrixDde, AdviseDataReachesVtddeFromTheRealProgram)
{
    // The directory of the programs can be given in the environment. Otherwise it is the bin
    // directory next to the one that holds the test program.
    QString bin = qEnvironmentVariable("VELTRIX_TEST_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program start on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(bin + "/Veltrix", {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QString error, path;
    QElapsedTimer limit;
    limit.start();
    // Looks for the server of this very process id until it answers, for 30 seconds at most, and
    // gives up early if the program ends. waitForFinished serves as the 100 ms pause and also lets
    // QProcess notice an exit, which updates the state tested by the loop.
    while (path.isEmpty() && limit.elapsed() < 30000 && program.state() == QProcess::Running) {
        path = TDdeClient::FindServer("Veltrix", program.processId(), &error);
        if (path.isEmpty())
            program.waitForFinished(100);
    }
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    // Runs the command line client against the started program and folds the result into one
    // string: exit code, colon, trimmed standard output, then trimmed standard error. A successful
    // advise thus reads 0:Status=Ready, and a command without output reads 0: alone.
    auto vtdde = [&](const QStringList &args) {
        QProcess p;
        p.start(bin + "/vtdde", QStringList{"--pid", QString::number(program.processId())} + args);
        p.waitForFinished(20000);
        return QString::number(p.exitCode()) + ":" + QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
               QString::fromUtf8(p.readAllStandardError()).trimmed();
    };
    // The count of 1 makes the client end after the first value; without a limit the call could
    // run into the helper's timeout.
    EXPECT_EQ(vtdde({"System", "advise", "Status", "--count", "1"}), QStringLiteral("0:Status=Ready"));
    EXPECT_EQ(vtdde({"System", "request", "Topics"}), QStringLiteral("0:System\tSignals"));
    // The two kinds of failure differ in their exit code: 1 for a topic the server does not know,
    // 2 for a call with too few arguments.
    EXPECT_TRUE(vtdde({"Nowhere", "request", "x"}).startsWith("1:vtdde: unknown topic"));
    EXPECT_TRUE(vtdde({"System"}).startsWith("2:vtdde: usage"));
    // Has to come last, because it ends the program that the calls above talk to.
    EXPECT_EQ(vtdde({"System", "execute", "ApplicationExit"}), QStringLiteral("0:"));
    EXPECT_TRUE(program.waitForFinished(20000));
    // Reached with a running program only if the exit command did not work. It is killed here so
    // that no process is left behind by a failed test.
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

// A document's set for the properties window: its names and file date,
// read-only, in their categories.
TEST_F(AppDocuments, DocumentPropertiesShowNamesAndFileDate)
{
    TDocument *doc = TDocuments::Instance()->OpenFileByName(file("notes.txt", "x\n"));
    ASSERT_TRUE(doc);
    ComPtr<IVTProperties> set = doc->GetProperties();
    ASSERT_TRUE(set);
    ASSERT_EQ(set->Count(), 3);
    EXPECT_EQ(set->ObjectName(), "notes.txt");
    // Properties are looked up by name through a Variant. FullName carries the whole path in the
    // temporary directory, Name just its last part.
    EXPECT_EQ(set->Item(Variant(QStringLiteral("FullName")))->AsString(), dir.filePath("notes.txt"));
    EXPECT_EQ(set->Item(Variant(QStringLiteral("Name")))->AsString(), "notes.txt");
    ComPtr<IVTProperty> date = set->Item(Variant(QStringLiteral("FileDate")));
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Category(), "General");
    EXPECT_FALSE(date->Value().isEmpty());
}

namespace {

// A document closed from inside its own handlers goes only once the event
// is done; the question about unsaved changes comes then.
TEST_F(AppDocuments, DelayedCloseClosesAfterTheCurrentEvent)
{
    TDocument *doc = TDocuments::Instance()->OpenFileByName(file("later.txt", "x\n"));
    ASSERT_TRUE(doc);
    // A QPointer turns null when its object is destroyed, so the test can ask whether the document
    // still exists without touching freed memory.
    QPointer<TDocument> alive(doc);
    doc->DelayedCloseDocument(2);
    // Checked before any event is delivered: the call has only queued the close, and the document
    // is still there and still counted.
    EXPECT_TRUE(alive);
    EXPECT_EQ(TDocuments::Instance()->GetCount(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(TDocuments::Instance()->GetCount(), 0);

    // Closed meanwhile by another road: the queued close does nothing.
    doc = TDocuments::Instance()->OpenFileByName(file("twice.txt", "x\n"));
    ASSERT_TRUE(doc);
    doc->DelayedCloseDocument(2);
    doc->Close(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(TDocuments::Instance()->GetCount(), 0);
}

// Save without a file name would ask in a dialog; with no desktop and no
// presenter nobody could answer it: the call fails at once with a reason,
// and a named save still works.
TEST_F(AppDocuments, SaveWithoutANameFailsWhereNobodyCanChooseOne)
{
    // A precondition of the test: if a dialog could be answered here, the save below might wait
    // for one instead of failing.
    ASSERT_FALSE(FileDialogs::CanBeAnswered()) << "the tests run offscreen";
    TDocument *doc = TDocuments::Instance()->OpenFileByName(file("kept.txt", "x\n"));
    ASSERT_TRUE(doc);
    // Marked as changed so that the check after the failed save means something: the document must
    // still count as unsaved.
    doc->SetIsSaved(false);
    ComPtr<IDispatch> automation(static_cast<IVTDocument *>(doc->AutoObject()));
    QElapsedTimer clock;
    clock.start();
    try {
        // The empty Variant stands where the file name belongs. The call goes through IDispatch,
        // as a script would make it, so the failure has to come back as an EOleException carrying
        // the resource text.
        dispatchCall(automation.get(), QStringLiteral("Save"), {Variant(), Variant(false)});
        ADD_FAILURE() << "Save without a name answered success";
    } catch (const EOleException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(ZentGetResourceString(Document_SaveNeedsFileName))) << e.what();
    }
    // A bound on the time, since a save that waited for an answer would not return quickly.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(doc->IsSaved());
    const QString other = dir.filePath("named.txt");
    EXPECT_EQ(dispatchCall(automation.get(), QStringLiteral("Save"), {Variant(other), Variant(false)}).toInt(), 1);
    EXPECT_TRUE(QFile::exists(other));
}

// A document's own properties leave the properties window with the
// document; what others put there stays.
TEST_F(AppDocuments, ClosingADocumentTakesItsPropertiesOutOfTheWindow)
{
    // A properties window reduced to its list of cookies. Cookies count up from 1 and are not used
    // again, even after Clear, so a cookie kept by a closed document cannot match a later entry by
    // accident.
    struct TPropertiesWindow final : IPropertiesWindowOps {
        QList<int32_t> shown;
        int32_t next = 1;
        void Clear() override { shown.clear(); }
        int32_t AddProperties(IVTProperties *) override { shown << next; return next++; }
        void RemoveProperties(int32_t cookie) override { shown.removeAll(cookie); }
        void ShowProperties(int32_t) override {}
        bool ContainsProperties(int32_t cookie) override { return shown.contains(cookie); }
        void UpdateValues() override {}
    } window;
    // The host gets a pointer to a local object, so it is set back to null at the end, before
    // window leaves scope.
    PropertiesWindowHost::Set(&window);
    TDocument *doc = TDocuments::Instance()->OpenFileByName(file("shown.txt", "x\n"));
    ASSERT_TRUE(doc);
    doc->ShowOwnProperties();
    ASSERT_EQ(window.shown.size(), 1);
    doc->Close(2);
    pump();
    EXPECT_TRUE(window.shown.isEmpty());

    // Shown and then replaced by something else: the close leaves that alone.
    doc = TDocuments::Instance()->OpenFileByName(file("replaced.txt", "x\n"));
    ASSERT_TRUE(doc);
    doc->ShowOwnProperties();
    window.Clear();
    const int32_t other = window.AddProperties(nullptr);
    doc->Close(2);
    pump();
    EXPECT_EQ(window.shown, QList<int32_t>{other});
    PropertiesWindowHost::Set(nullptr);
}

} // namespace
