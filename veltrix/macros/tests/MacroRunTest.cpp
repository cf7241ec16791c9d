#include "MacroFixture.h"

#include "tests/support/WaitFor.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/OleException.h"
#include "platform/com/TypeLib.h"
#include "platform/threads/MainThread.h"
#include "veltrix/macros/VBSMacroScriptHost.h"
#include "veltrix/macros/VBSMacroThread.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

class MacroRunTest : public MacroFixture
{
protected:
    // Starts proc of a file with text and waits for its end.
    void RunToEnd(const QByteArray &text, const QString &proc)
    {
        file = std::make_unique<TVBSMacroFile>(Write("Run.vtm", text));
        file->SetEnabled(true);
        ASSERT_TRUE(file->IsEnabled());
        file->SetOnThreadFinished([this](TMacroFile *) { ++finished; });
        ASSERT_TRUE(file->Run(proc, "", true));
        ASSERT_TRUE(TestWait::until([this] { return finished > 0; }));
    }
    std::unique_ptr<TVBSMacroFile> file;
    int finished = 0;
};

TEST_F(MacroRunTest, RunErrorIsOneMessageWithTheOneBasedLine)
{
    answer = true;
    RunToEnd("Sub Main()\n  Dim a\n  a = 1 / 0\nEnd Sub\n", "Main");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("Line 3: Division by zero")) << questions[0].toStdString();
    ASSERT_EQ(edited.size(), 3);
    EXPECT_EQ(edited[1], "3");
    EXPECT_TRUE(file->IsEnabled());
}

// The message comes after the worker has ended: its Yes reopens the file in
// the editor, which reloads it and so stops the file's run; shown while the
// worker still waited for the message, that stop waited for the worker and
// the program hung.
TEST_F(MacroRunTest, TheRunErrorIsShownAfterTheRunSoThatItsEditorCanReloadTheFile)
{
    answer = true;
    bool runningWhenAsked = true;
    TVBSMacroHost host = TVBSMacroHost::Instance();
    host.ask = [&](const QString &text, TVBSMacroHost::TButtons) {
        questions.append(text);
        runningWhenAsked = file->IsRunning();
        return answer;
    };
    host.editAt = [&](const QString &, int, int) {
        file->Stop();     // what a reload of the open document does
        file->Update();
        return true;
    };
    TVBSMacroHost::Set(host);
    RunToEnd("Sub Main()\n  Err.Raise 5\nEnd Sub\n", "Main");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_FALSE(runningWhenAsked);
    EXPECT_FALSE(file->IsRunning());
    // A stopped run still reports nothing, and the next run reports its own.
    questions.clear();
    finished = 0;
    ASSERT_TRUE(file->Run("Main", "", true));
    ASSERT_TRUE(TestWait::until([this] { return finished > 0; }));
    EXPECT_EQ(questions.size(), 1);
}

// The editor that a load error's Yes opens reloads the file when it is open
// already, and with it the code: that second load's error is the one being
// shown, not a new message inside it (each Yes opened another).
TEST_F(MacroRunTest, ALoadErrorsEditorReloadsTheFileWithoutAskingAgain)
{
    answer = true;
    file = std::make_unique<TVBSMacroFile>(Write("Bad.vtm", "Sub Main(\nEnd Sub\n"));
    TVBSMacroHost host = TVBSMacroHost::Instance();
    int reloads = 0;
    host.editAt = [&](const QString &, int, int) {
        ++reloads;
        file->Update();
        return true;
    };
    TVBSMacroHost::Set(host);
    file->SetEnabled(true);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(file->IsEnabled());
    file->Update();   // a later reload asks again
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(MacroRunTest, FailuresWithoutScriptErrorAreReportedByName)
{
    struct Case { QByteArray text; QString proc; QString expected; };
    const Case cases[] = {
        {"Sub Main()\nEnd Sub\n", "Missing", "no Sub named \"Missing\""},
        {"Sub Main(p)\nEnd Sub\n", "Main", "\"Main\" takes arguments"},
    };
    for (const Case &c : cases) {
        questions.clear();
        finished = 0;
        answer = false;
        RunToEnd(c.text, c.proc);
        ASSERT_EQ(questions.size(), 1) << c.proc.toStdString();
        EXPECT_TRUE(questions[0].contains(c.expected)) << questions[0].toStdString();
        EXPECT_TRUE(file->IsEnabled()) << "No leaves the file listed";
    }
}

// A run error answered No leaves the file listed with its Subs; mended on
// disk, it is read again at its next run (it was disabled and dropped out of
// the macro box until it was removed from the project and added again).
TEST_F(MacroRunTest, ARunErrorAnsweredNoKeepsTheFileListedAndItsMendedTextRunsNextTime)
{
    answer = false;
    RunToEnd("Sub Main()\n  Dim a\n  a = 1 / 0\nEnd Sub\n", "Main");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(file->IsEnabled());
    ASSERT_EQ(file->Commands().size(), 1);
    EXPECT_EQ(file->Commands()[0].name, "Main");
    EXPECT_NE(RegValue(file->FullName()), "0");

    QFile f(file->FullName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Sub Main()\n  Dim a\n  a = 1 / 1\nEnd Sub\n");
    f.flush();
    f.setFileTime(QDateTime::currentDateTime().addSecs(100), QFileDevice::FileModificationTime);
    f.close();
    answer = true;   // load the changed file
    questions.clear();
    finished = 0;
    ASSERT_TRUE(file->Run("Main", "", true));
    ASSERT_TRUE(TestWait::until([this] { return finished > 0; }));
    ASSERT_EQ(questions.size(), 1) << "only whether to load it again: " << questions.join(u'|').toStdString();
    EXPECT_FALSE(questions[0].contains("Division")) << questions[0].toStdString();
}

TEST_F(MacroRunTest, TopLevelCodeRunsFirstAndAGoodRunReportsNothing)
{
    RunToEnd("Dim n\nn = 41\nSub Main()\n  n = n + 1\n  If n <> 42 Then Err.Raise 5\nEnd Sub\n", "Main");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(file->IsRunning());
}

TEST_F(MacroRunTest, StopEndsAnEndlessLoopQuicklyWithoutAMessage)
{
    file = std::make_unique<TVBSMacroFile>(Write("Loop.vtm", "Sub Main()\n  Do: Loop\nEnd Sub\n"));
    file->SetEnabled(true);
    file->SetOnThreadFinished([this](TMacroFile *) { ++finished; });
    ASSERT_TRUE(file->Run("Main", "", true));
    EXPECT_FALSE(file->Run("Main", "", true));   // one run per file
    QThread::msleep(50);
    QElapsedTimer timer;
    timer.start();
    file->Stop();
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(file->IsRunning());
    TestWait::drainPostedEvents();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(finished, 0);
}

TEST(MacroThread, TheRunKeepsItsOwnCopyOfTheLibrariesConstants)
{
    RegisterScriptModule();
    // An add-in's library lives in its module, which may be unloaded while
    // the run goes on: the thread copies the constants when it is made.
    auto lib = std::make_unique<TypeLib>(GUID::parse("{6A1D2C3B-0F4E-4A5B-9C8D-7E6F5A4B3C2D}"), QStringLiteral("Plug"), 1,
                                         0, QList<TypeLibInterface>{},
                                         QList<TypeLibEnum>{{GUID{}, QStringLiteral("PlugModes"),
                                                             {{QStringLiteral("plugFast"), 7},
                                                              {QStringLiteral("plugWide"), 100000}}}});
    TVBSMacroThread thread({"Sub Main()", "If plugFast <> 7 Or plugWide <> 100000 Then Err.Raise 5", "End Sub"}, "Main",
                           nullptr, {lib.get()});
    lib.reset();
    std::atomic<bool> failed = false;
    thread.SetOnError([&](TVBSMacroThread *) { failed = true; });
    thread.start();
    ASSERT_TRUE(TestWait::until([&] { return thread.isFinished(); }));
    TestWait::drainPostedEvents();
    EXPECT_FALSE(failed) << thread.ErrorDescription().toStdString();
    EXPECT_EQ(thread.ErrorNumber(), 0);
}

TEST(MacroThread, BreakOfARunWaitingForTheMainThreadDoesNotDeadlock)
{
    RegisterScriptModule();
    // The error report waits for the main thread; a Break meanwhile must
    // release it while the main thread waits for the worker.
    TVBSMacroThread thread({"Sub Main()", "Err.Raise 9", "End Sub"}, "Main");
    std::atomic<bool> reported = false;
    thread.SetOnError([&](TVBSMacroThread *) { reported = true; });
    thread.start();
    QThread::msleep(20);
    thread.Break();
    EXPECT_TRUE(thread.wait(10000));
    EXPECT_TRUE(thread.IsBreaking());
}

} // namespace

// A script control of the test's own, served by this process under the script
// module's class id: what it is given is what a run hands to the object that
// the class id makes. Its Run fails with an error of its own.
struct TRecordedRun {
    QStringList calls;
};
TRecordedRun g_recorded;

class TRecordingControl final : public ComObject<IVTScriptControl>
{
public:
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }
    void AddObject(const QString &name, IUnknown *, bool) override { g_recorded.calls << "AddObject " + name; }
    void AddCode(const QString &code) override { g_recorded.calls << "AddCode " + code; }
    void Run(const QString &name) override
    {
        g_recorded.calls << "Run " + name;
        m_failed = true;
        throw EOleSysError(hresult(0x800A0009u), QStringLiteral("thrown"));
    }
    void Break() override { g_recorded.calls << "Break"; }
    ComPtr<IVTScriptError> Error() override { return nullptr; }
    int32_t ErrorNumber() override { return m_failed ? 9 : 0; }
    QString ErrorSource() override { return m_failed ? QStringLiteral("the class") : QString(); }
    QString ErrorDescription() override { return m_failed ? QStringLiteral("made by class id") : QString(); }
    QString ErrorText() override { return m_failed ? QStringLiteral("  x(5) = 1") : QString(); }
    int32_t ErrorLine() override { return m_failed ? 1 : 0; }
    int32_t ErrorColumn() override { return m_failed ? 2 : 0; }
    void Reset() override { g_recorded.calls << "Reset"; }
    void AddTypeLib(const GUID &libid) override { g_recorded.calls << "AddTypeLib " + libid.toString(); }
    void AttachHostWindow(int32_t) override {}

private:
    bool m_failed = false;
};

class TRecordingFactory final : public ComObject<IClassFactory>
{
public:
    HRESULT CreateInstance(IUnknown *, const IID &iid, void **object) override
    {
        return makeComObject<TRecordingControl>()->QueryInterface(iid, object);
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

TEST(MacroThread, TheRunGoesThroughTheScriptControlThatTheClassIdMakes)
{
    auto factory = makeComObject<TRecordingFactory>();
    uint32_t cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_VTScriptControl, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie),
              S_OK);
    const GUID libid = GUID::parse("{6A1D2C3B-0F4E-4A5B-9C8D-7E6F5A4B3C2D}");
    TypeLib lib(libid, QStringLiteral("Plug"), 1, 0, {}, {});
    TVBSMacroThread thread({"Sub Main()", "  x(5) = 1", "End Sub"}, "Main", nullptr, {&lib});
    std::atomic<int> reports = 0;
    thread.SetOnError([&](TVBSMacroThread *) { ++reports; });
    thread.start();
    ASSERT_TRUE(TestWait::until([&] { return thread.isFinished(); }));
    TestWait::drainPostedEvents();
    CoRevokeClassObject(cookie);
    EXPECT_EQ(g_recorded.calls, (QStringList{"AddTypeLib " + libid.toString(), "AddCode Sub Main()\n  x(5) = 1\nEnd Sub",
                                             "Run Main", "Reset"}));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(thread.ErrorDescription(), QStringLiteral("made by class id"));
    EXPECT_EQ(thread.ErrorSource(), QStringLiteral("the class"));
    EXPECT_EQ(thread.ErrorNumber(), 9);
    EXPECT_EQ(thread.ErrorLine(), 1);     // zero-based, as the control gives it
    EXPECT_EQ(thread.ErrorColumn(), 3);   // the control's is zero-based
}

// The tests that need an unregistered script module start from one: a test
// program run as one process (as under the thread sanitizer) keeps what the
// earlier tests registered.
static void forgetScriptModuleRegistration()
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    reg.DeleteKey(QStringLiteral("\\CLSID\\") + CLSID_VTScriptControl.toString());
    ASSERT_TRUE(TVBSScriptModule::RegisteredModule().isEmpty());
}

TEST(MacroThread, NoScriptModuleIsReportedByName)
{
    // Nothing serves the class in this process and the registry names no module.
    forgetScriptModuleRegistration();
    TVBSMacroThread thread({"Sub Main()", "End Sub"}, "Main");
    std::atomic<int> reports = 0;
    thread.SetOnError([&](TVBSMacroThread *) { ++reports; });
    thread.start();
    ASSERT_TRUE(TestWait::until([&] { return thread.isFinished(); }));
    TestWait::drainPostedEvents();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(thread.ErrorDescription().contains("script module")) << thread.ErrorDescription().toStdString();
}

TEST(ScriptModuleRegistration, TheModuleBesideTheProgramStandsInForAMissingOrVanishedOne)
{
    forgetScriptModuleRegistration();
    const QString module = QFileInfo(QStringLiteral(SCRIPT_MODULE_PATH)).absoluteFilePath();
    EXPECT_FALSE(TVBSScriptModule::EnsureRegistered(QString()));   // nothing registered, nothing beside
    // An installation that was moved away: its registration names no file.
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\CLSID\\") + CLSID_VTScriptControl.toString() +
                                QStringLiteral("\\InprocServer32"),
                            true));
    reg.WriteString(QString(), QStringLiteral("/nowhere/ScriptModule.so"));
    reg.CloseKey();
    EXPECT_FALSE(TVBSScriptModule::EnsureRegistered(QString()));
    ASSERT_TRUE(TVBSScriptModule::EnsureRegistered(module));
    EXPECT_EQ(QFileInfo(TVBSScriptModule::RegisteredModule()).absoluteFilePath(), module);
    // A registration that names an existing module is left as it is.
    EXPECT_TRUE(TVBSScriptModule::EnsureRegistered(QStringLiteral("/nowhere/else.so")));
    EXPECT_EQ(QFileInfo(TVBSScriptModule::RegisteredModule()).absoluteFilePath(), module);
    EXPECT_TRUE(createInstance<IVTScriptControl>(CLSID_VTScriptControl));
}

TEST(MacroScriptHost, MessageBoxStylesGiveTheLanguagesButtonsAndAnswers)
{
    struct Case {
        int style;
        QList<int> buttons;
        int defaultIndex;
        int unanswered;
    } cases[] = {
        {0, {1}, 0, 1},                     // vbOKOnly
        {1, {1, 2}, 0, 2},                  // vbOKCancel: closing is Cancel
        {2, {3, 4, 5}, 0, 3},               // vbAbortRetryIgnore: no Cancel, the default
        {3 + 512, {6, 7, 2}, 2, 2},         // vbYesNoCancel, third button default
        {4 + 256 + 32, {6, 7}, 1, 7},       // vbYesNo, second default, question icon
        {5, {4, 2}, 0, 2},                  // vbRetryCancel
        {4 + 768, {6, 7}, 0, 6},            // a default beyond the set falls back to the first
        {9, {1}, 0, 1},                     // unknown set: OK alone
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TVBSMacroScriptHost::ButtonsOf(c.style), c.buttons) << c.style;
        EXPECT_EQ(TVBSMacroScriptHost::DefaultButtonOf(c.style), c.defaultIndex) << c.style;
        EXPECT_EQ(TVBSMacroScriptHost::UnansweredResult(c.style), c.unanswered) << c.style;
    }
    EXPECT_EQ(TVBSMacroScriptHost::IconOf(4 + 32), 32);
}

TEST_F(MacroRunTest, MessageAndInputBoxesOfAWorkerRunAreShownByTheMainThread)
{
    QStringList shown;
    bool onMain = true;
    TVBSMacroHost host = TVBSMacroHost::Instance();
    host.msgBox = [&](const QString &prompt, int style, const QString &title) {
        onMain = onMain && platform::MainThread::isMainThread();
        shown << QStringLiteral("%1|%2|%3").arg(prompt).arg(style).arg(title);
        return 7; // No
    };
    host.inputBox = [&](const QString &prompt, const QString &, const QString &def, QString *text) {
        onMain = onMain && platform::MainThread::isMainThread();
        *text = def + QStringLiteral("!");
        shown << prompt;
        return true;
    };
    TVBSMacroHost::Set(host);
    RunToEnd("Sub Main()\n"
             "  r = MsgBox(\"Go on?\", vbYesNo + vbQuestion, \"Ask\")\n"
             "  If r <> vbNo Then Err.Raise 5\n"
             "  t = InputBox(\"Name\", \"T\", \"abc\")\n"
             "  If t <> \"abc!\" Then Err.Raise 6\n"
             "End Sub\n",
             "Main");
    EXPECT_TRUE(questions.isEmpty()) << questions.value(0).toStdString();
    EXPECT_EQ(shown, (QStringList{"Go on?|36|Ask", "Name"}));
    EXPECT_TRUE(onMain);
}
