// Scripts and their host: calls on automation objects (arguments, out
// arguments, collections, global members, host errors), objects created by
// name, events by procedure name, the procedure table, and stopping.
#include "platform/script/tests/ScriptTestSupport.h"

#include "common/automation/tests/SampleAutomation.h"
#include "common/automation/tests/server/TestServerLib.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/DispatchCall.h"

#include <QElapsedTimer>
#include <QLibrary>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using vbs::ScriptEngine;
using vbs::ScriptError;
using vbs::Value;

// Counted before the first reference is taken: a reference taken while the
// object is uncounted would be released by the count without being in it.
ComPtr<TSample> countedSample()
{
    auto *s = new TSample;
    s->setCountedObject(true);
    return ComPtr<TSample>(s);
}

// Gives scripts a sample collection under the name S, holding a = 1 and b = 2. The engine is
// declared after the sample and so is destroyed first, while the object it was given still exists.
class ScriptHost : public testing::Test
{
protected:
    void SetUp() override
    {
        sample = countedSample();
        sample->Add(QStringLiteral("a"), 1);
        sample->Add(QStringLiteral("b"), 2);
        engine.addNamedItem(QStringLiteral("S"), sample->dispatch());
    }
    // Runs the code, then returns the value of the expression as text. A script error becomes a
    // text too, so it shows up in the failed comparison and does not end the test as an exception.
    QString result(const QString &code, const QString &expr = QStringLiteral("r"))
    {
        try {
            engine.addCode(code);
            return vbs::toStr(engine.eval(expr));
        } catch (const ScriptError &e) {
            return QStringLiteral("error %1: %2").arg(e.number).arg(e.description);
        }
    }
    ComPtr<TSample> sample;
    ScriptEngine engine;
};

TEST_F(ScriptHost, ArgumentsOptionalArgumentsAndOutArguments)
{
    // Without its second argument Scale doubles, 3 to 6; with 4 it gives 12.
    EXPECT_EQ(result(QStringLiteral("r = S.Scale(3) & \",\" & S.Scale(3, 4)")), QStringLiteral("6,12"));
    // TryFind writes the position into the script's variable idx: b is at 2, and True & 2 reads
    // "True2".
    EXPECT_EQ(result(QStringLiteral("ok = S.TryFind(\"b\", idx)\nr = ok & idx")), QStringLiteral("True2"));
    EXPECT_EQ(result(QStringLiteral("S.Name = \"n1\"\nr = S.Name")), QStringLiteral("n1"));
}

TEST_F(ScriptHost, CollectionsByIndexByNameAndForEach)
{
    // Positions count from 1. The parts are a, the value 2, b and the count 2.
    EXPECT_EQ(result(QStringLiteral("r = S(1).Name & S(\"b\").Value & S.Item(2).Name & S.Count")),
              QStringLiteral("a2b2"));
    EXPECT_EQ(result(QStringLiteral("r = \"\"\nFor Each it In S\nr = r & it.Name & it.Value\nNext")), QStringLiteral("a1b2"));
    EXPECT_EQ(result(QStringLiteral("Set x = S.Add(\"c\", 3)\nr = x.Name & S.Count")), QStringLiteral("c3"));
}

TEST_F(ScriptHost, HostErrorsReachErrWithTheirText)
{
    // Err.Number is a signed 32-bit number, so E_FAIL arrives as a negative value, hence the cast.
    EXPECT_EQ(result(QStringLiteral("On Error Resume Next\nS.Fail \"boom\"\nr = Err.Number & \"|\" & Err.Description")),
              QStringLiteral("%1|boom").arg(int32_t(E_FAIL)));
    EXPECT_EQ(result(QStringLiteral("On Error Resume Next\nS.Name = \"\"\nr = Err.Description")),
              QStringLiteral("The name of a sample must not be empty"));
    // The two numbers are VBScript's own: 9 for a subscript out of range, 438 for a member the
    // object does not have.
    EXPECT_EQ(result(QStringLiteral("On Error Resume Next\nx = S(9)\nr = Err.Number")), QStringLiteral("9"));
    EXPECT_EQ(result(QStringLiteral("On Error Resume Next\nS.NoSuchMember\nr = Err.Number")), QStringLiteral("438"));
}

TEST_F(ScriptHost, GlobalMembersAreReachedWithoutTheItemName)
{
    auto other = countedSample();
    // With the last argument true the object's members can be called by their bare names. Add,
    // Name and Count below all reach this second object, which starts empty, and so its count is 1
    // at the end.
    engine.addNamedItem(QStringLiteral("G"), other->dispatch(), true);
    EXPECT_EQ(result(QStringLiteral("Add \"x\", 5\nName = \"global\"\nr = Count & Name & G.Item(1).Value")),
              QStringLiteral("1global5"));
    EXPECT_EQ(other->Count(), 1);
}

TEST_F(ScriptHost, ProcedureTableAndRunWithArguments)
{
    engine.addCode(QStringLiteral("Sub NoArgs : End Sub\nFunction Twice(ByRef x) : x = x * 2 : Twice = x : End Function"));
    const QList<vbs::ProcedureInfo> procs = engine.procedures();
    ASSERT_EQ(procs.size(), 2);
    EXPECT_EQ(procs[0].name, QStringLiteral("NoArgs"));
    EXPECT_FALSE(procs[0].hasResult);
    EXPECT_EQ(procs[1].argCount, 1);
    EXPECT_TRUE(procs[1].hasResult);
    // The argument list is changed by the call: x is ByRef, so 21 comes back as 42 in the list as
    // well as in the result. The lower-case name shows that the engine finds procedures in any
    // case.
    std::vector<Value> args{Value::lng(21)};
    EXPECT_EQ(vbs::toStr(engine.run(QStringLiteral("twice"), args)), QStringLiteral("42"));
    EXPECT_EQ(vbs::toStr(args[0]), QStringLiteral("42"));
    try {
        engine.run(QStringLiteral("Missing"));
        FAIL();
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.number, vbs::ErrNotDefined);
    }
}

TEST_F(ScriptHost, SixtyFourBitValuesStayExact)
{
    engine.addCode(QStringLiteral("Function Next1(x) : Next1 = x + 1 : End Function\nFunction Text(x) : Text = CStr(x) : End Function"));
    // 2^53 + 1 = 9007199254740993 is the first whole number a double cannot hold. A detour through
    // a double would give a number ending in 992.
    const int64_t big = (int64_t(1) << 53) + 1;
    std::vector<Value> args{Value::fromVariant(Variant(big))};
    EXPECT_EQ(engine.run(QStringLiteral("Next1"), args).toVariant().toInt64(), big + 1);
    // The same list can be used again, because Next1 reads x without assigning to it.
    EXPECT_EQ(vbs::toStr(engine.run(QStringLiteral("Text"), args)), QString::number(big));
}

TEST(ScriptEvents, SubsNamedAfterItemAndEventHandleEvents)
{
    // Declared before the server pointer, so the interface is released before the loader goes.
    TCOMObjectLoader loader(QStringLiteral(VELTRIX_TEST_SERVER_MODULE));
    ComPtr<ITestServer> server;
    ASSERT_TRUE(loader.GetObjectInterface(CLSID_TestServer, server)) << qPrintable(loader.lastError());
    {
        ScriptEngine engine;
        // The event description lets the engine connect Subs named after the item and the event:
        // Srv and OnTick make Srv_OnTick.
        engine.addNamedItem(QStringLiteral("Srv"), server.as<IDispatch>().get(), false, &TestServerEventsInfo());
        engine.addCode(QStringLiteral("Dim log\nSub Srv_OnTick(count, text)\nlog = log & count & \"=\" & text & \";\"\nEnd Sub"));
        server->Tick(1);
        server->Tick(2);
        EXPECT_EQ(vbs::toStr(engine.eval(QStringLiteral("log"))), QStringLiteral("1=tick 1;2=tick 2;"));
        // Reset has to cut the connection, as the server lives on and fires once more.
        engine.reset();
        server->Tick(3); // no longer bound
    }
}

TEST(ScriptCreateObject, RegisteredClassesAreCreatedByProgId)
{
    QLibrary module(QStringLiteral(VELTRIX_TEST_SERVER_MODULE));
    ASSERT_TRUE(module.load());
    using RegisterFunc = HRESULT (*)();
    // resolve() gives null when the export is missing, so the pointer is checked before the call.
    // Registration comes first because CreateObject looks the class up by its ProgID.
    auto reg = reinterpret_cast<RegisterFunc>(module.resolve("DllRegisterServer"));
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg(), S_OK);
    const ScriptOutcome r = runScript(QStringLiteral("Set o = CreateObject(\"VeltrixTest.Server\")\nr = o.Greet(\"script\")"),
                                      QStringLiteral("r"));
    EXPECT_EQ(r.error, 0) << qPrintable(r.description);
    EXPECT_EQ(r.text, QStringLiteral("Hello, script"));
}

// Runs code on a worker thread; the engine lives there.
class Worker
{
public:
    // The thread works on this object's members, so the object has to stay in place until the
    // thread ends. m_error is a plain integer: it is written before m_done is set, and a test may
    // read it after it has seen m_done.
    explicit Worker(QString code) : m_code(std::move(code))
    {
        m_thread = QThread::create([this] {
            ScriptEngine engine;
            // Published before the code runs, since addCode does not return while the script is
            // looping.
            m_engine.store(&engine);
            try {
                engine.addCode(m_code);
            } catch (const ScriptError &e) {
                m_error = e.number;
            }
            // Withdrawn while the engine still exists; it is destroyed when the lambda ends.
            m_engine.store(nullptr);
            m_done.store(true);
        });
        m_thread->start();
    }
    // Waits without a limit, so the script must end by itself or have been interrupted by then.
    ~Worker()
    {
        m_thread->wait();
        delete m_thread;
    }
    // Polls once a millisecond until the condition holds or the time is up. The condition is asked
    // once more at the end, so a change at the last moment still counts.
    bool waitFor(const std::function<bool()> &cond, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!cond() && t.elapsed() < ms)
            QThread::msleep(1);
        return cond();
    }
    std::atomic<ScriptEngine *> m_engine{nullptr};
    std::atomic<bool> m_done{false};
    int32_t m_error = 0;

private:
    QString m_code;
    QThread *m_thread;
};

TEST(ScriptStopping, AnEndlessLoopEndsSoonAfterInterrupt)
{
    Worker w(QStringLiteral("Do : Loop"));
    ASSERT_TRUE(w.waitFor([&] { return w.m_engine.load() != nullptr; }));
    // The pointer is visible before addCode starts, so this pause gives the loop time to get
    // going.
    QThread::msleep(20);
    w.m_engine.load()->interrupt();
    // "Soon" is the wait's limit: a loaded machine (or a sanitizer build)
    // may hold the worker back for a while, so no tighter time is asserted.
    ASSERT_TRUE(w.waitFor([&] { return w.m_done.load(); }));
    EXPECT_EQ(w.m_error, vbs::ErrInterrupted);
}

TEST(ScriptStopping, InterruptIsNotCaughtByResumeNext)
{
    Worker w(QStringLiteral("On Error Resume Next\nDo\nx = x + 1\nLoop"));
    ASSERT_TRUE(w.waitFor([&] { return w.m_engine.load() != nullptr; }));
    // No pause here: the interrupt may come before the first statement runs, and the test counts
    // on it stopping the script all the same.
    w.m_engine.load()->interrupt();
    ASSERT_TRUE(w.waitFor([&] { return w.m_done.load(); }));
    EXPECT_EQ(w.m_error, vbs::ErrInterrupted);
}

// interrupt() may come from another thread at any moment, also while the
// engine's own thread resets it between runs (the macro thread does so when
// a macro ends). The sanitizer builds see a use of the old runtime here.
TEST(ScriptStopping, InterruptWhileTheEngineResetsTouchesNoOldRuntime)
{
    ScriptEngine engine;
    std::atomic<bool> stop {false};
    // Interrupts without a pause, so that the calls fall into as many different moments of the
    // reset as possible.
    std::thread interrupter([&] {
        while (!stop.load())
            engine.interrupt();
    });
    for (int i = 0; i < 300; ++i) {
        engine.reset();
        try {
            engine.addCode(QStringLiteral("x = 1"));
        } catch (const ScriptError &e) {
            // Both outcomes are fine, a finished run or an interrupted one; another error number
            // is not.
            EXPECT_EQ(e.number, vbs::ErrInterrupted);
        }
    }
    stop.store(true);
    // Joined before the engine goes out of scope. No fatal check may stand between start and join,
    // because destroying a std::thread that is still joinable ends the program.
    interrupter.join();
    // Once the other thread has stopped, a reset engine runs again.
    engine.reset();
    EXPECT_NO_THROW(engine.addCode(QStringLiteral("x = 2")));
}

TEST(ScriptStopping, TheTimeLimitEndsARun)
{
    ScriptEngine engine;
    engine.setTimeLimit(200);
    QElapsedTimer t;
    t.start();
    try {
        engine.addCode(QStringLiteral("Do : Loop"));
        FAIL();
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.number, vbs::ErrTimeout);
        EXPECT_EQ(e.description, QStringLiteral("script timed out"));
    }
    // The lower bound allows 10 ms less than the limit for differences between clocks; the upper
    // one is wide, for slow machines.
    EXPECT_GE(t.elapsed(), 190);
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(ScriptStopping, RunawayRecursionIsError28OnBothThreads)
{
    // The function calls itself without an end. It must finish with the script error for a full
    // stack on the main thread and on a worker, whose stack may have another size, and not crash
    // the process.
    const QString code = QStringLiteral("Function f(n)\nf = f(n + 1)\nEnd Function\nf 1");
    EXPECT_EQ(runScript(code).error, vbs::ErrOutOfStack);
    Worker w(code);
    ASSERT_TRUE(w.waitFor([&] { return w.m_done.load(); }));
    EXPECT_EQ(w.m_error, vbs::ErrOutOfStack);
}

} // namespace

#include "platform/script/ScriptControl.h"

namespace {

TEST(ScriptControlFacade, SyntaxCheckGivesLineColumnOffsetAndTokenLength)
{
    const auto ok = vbs::ScriptControl::checkSyntax(QStringLiteral("x = 1\nMsgBox x"));
    EXPECT_FALSE(ok.has_value());
    const QString text = QStringLiteral("a = 1\nb = 2\nc = (3 nope)");
    const auto e = vbs::ScriptControl::checkSyntax(text);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->number, vbs::ErrExpectedRParen);
    EXPECT_EQ(e->line, 3);
    EXPECT_EQ(e->column, 8);
    EXPECT_EQ(e->offset, text.indexOf(QStringLiteral("nope")));
    EXPECT_EQ(e->length, 4);
}

TEST(ScriptControlFacade, SyntaxCheckRunsNothing)
{
    auto sample = countedSample();
    // The loop would never end if it ran, so coming back at all shows that the code was just
    // parsed.
    EXPECT_FALSE(vbs::ScriptControl::checkSyntax(QStringLiteral("S.Add \"x\"\nDo : Loop")).has_value());
    EXPECT_EQ(sample->Count(), 0);
}

TEST(ScriptControlFacade, MainThreadRunsHaveATimeLimit)
{
    vbs::ScriptControl control;
    control.setTimeLimit(100);
    // This merely defines Spin; the endless loop starts with run, and there the limit of 100 ms
    // applies.
    control.addCode(QStringLiteral("Sub Spin : Do : Loop : End Sub"));
    std::vector<Value> none;
    try {
        control.run(QStringLiteral("Spin"), none);
        FAIL();
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.number, vbs::ErrTimeout);
        // The line counts from 1 here, unlike in CScriptControl, which stores it from 0.
        EXPECT_EQ(e.line, 1);
    }
}

} // namespace
