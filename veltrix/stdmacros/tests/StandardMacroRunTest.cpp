// The interpreter with a hand-driven clock and queue: waits against their
// time-outs, the receive filter and queue, calls, branches, the check
// instructions, status lines and their times, and a stop from another thread.
#include "tests/support/WaitFor.h"
#include "veltrix/stdmacros/MacroCompiler.h"
#include "veltrix/stdmacros/StandardMacroRun.h"

#include "FakeCompileContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace StdMacro;

namespace {

class FakeHost : public IMacroRunHost
{
public:
    uint64_t now = 5'000'000;
    TDefaultConnection connection{true, true, 1};
    std::map<int, TSendResult> sendResults;
    std::vector<std::pair<int, TMacroMessage>> sent;
    QStringList lines;
    QStringList calls;
    int msgBoxAnswer = 1;
    QString msgBoxCaption;
    int beeps = 0;
    int waits = 0;
    // Called at every wait before it times out; may queue frames or stop.
    std::function<void(int wait)> onWait;
    std::function<void(const QString &line)> onStatus;

    uint64_t Now() override { return now; }
    void Sleep(uint32_t ms) override { now += uint64_t(ms) * 1000; }
    bool Wait(TMacroWakeEvent &event, int64_t timeoutMs) override
    {
        if (event.TryReset())
            return true;
        if (onWait)
            onWait(++waits);
        if (event.TryReset()) {
            now += 1000;   // time passes while frames arrive
            return true;
        }
        if (timeoutMs < 0) {
            ADD_FAILURE() << "an endless wait that nothing ends";
            return false;
        }
        now += uint64_t(timeoutMs) * 1000;
        return false;
    }
    QString StartTimeText() override { return "12:00:00"; }
    TDefaultConnection DefaultConnection(bool, int) override { return connection; }
    TSendResult Send(int bus, const TMacroMessage &msg) override
    {
        const auto it = sendResults.find(bus);
        const TSendResult r = it == sendResults.end() ? TSendResult::Sent : it->second;
        if (r == TSendResult::Sent)
            sent.push_back({bus, msg});
        return r;
    }
    TTraceStepResult TraceStep(uint8_t op, const QString &name, bool, int32_t, uint32_t) override
    {
        calls << QStringLiteral("trace %1 %2").arg(op).arg(name);
        return {};
    }
    void ExecuteCommand(const QString &text) override { calls << "command " + text; }
    void PrintToOutputWindow(const QString &text) override { calls << "output " + text; }
    int MessageBox(const QString &, const QString &caption, uint32_t) override
    {
        msgBoxCaption = caption;
        return msgBoxAnswer;
    }
    QString SetSignal(const QString &signal, const QString &value) override
    {
        calls << "set " + signal + "=" + value;
        return signal;
    }
    void Beep() override { ++beeps; }
    void Status(const QString &line) override
    {
        lines << line;
        if (onStatus)
            onStatus(line);
    }
};

struct Macro {
    TCompiledMacro compiled;
};

TCompiledMacro compile(const QString &body)
{
    static const TFakeCompileContext context;
    const QString source = "FormatVersion=6.0\r\n" + body;
    TStandardMacroHeader header;
    TMacroErrorInfo err;
    TCompiledMacro m;
    EXPECT_TRUE(PreCompileMacro(source, header, context, true, err) &&
                CompileMacro(source, header, context, true, m, err))
        << "error " << err.nType << " at " << err.dwIndex;
    return m;
}

std::unique_ptr<TStandardMacroRun> makeRun(const TCompiledMacro &m, FakeHost &host, TMacroRunOptions options = {})
{
    options.showTimestamps = false;
    options.signalNames = m.signalNames;
    return std::make_unique<TStandardMacroRun>(m.header, m.program, host, options);
}

TMacroMessage frame(uint32_t id, uint16_t flags = 0, std::initializer_list<uint8_t> data = {})
{
    TMacroMessage m;
    m.id = id;
    m.flags = flags;
    m.SetDataLength(uint32_t(data.size()));
    int i = 0;
    for (uint8_t b : data)
        m.data[i++] = b;
    return m;
}

QStringList printed(const FakeHost &host)
{
    QStringList out;
    for (const QString &l : host.lines)
        if (l.startsWith('>'))
            out << l.mid(1);
    return out;
}

} // namespace

TEST(StandardMacroRun, WaitsSucceedOnAFrameAndFailOnTheirTimeOut)
{
    const TCompiledMacro m = compile("waitid 100 1 100h\r\nif true\r\nprint yes\r\nif false\r\nprint no");
    {
        FakeHost host;
        auto run = makeRun(m, host);
        host.onWait = [&](int) { run->ProcessMessage(1, frame(0x100)); };
        const uint64_t start = host.now;
        EXPECT_EQ(run->Execute(), TStandardMacroRun::ecPastEnd);
        EXPECT_EQ(printed(host), QStringList{"yes"});
        EXPECT_TRUE(run->ResultFlag());
        EXPECT_LE(host.now - start, 1000u);
        EXPECT_TRUE(host.lines.contains("Done"));
    }
    {
        FakeHost host;
        auto run = makeRun(m, host);
        // A frame of another bus, another identifier or a remote frame does not end it.
        host.onWait = [&](int) {
            run->ProcessMessage(2, frame(0x100));
            run->ProcessMessage(1, frame(0x101));
            run->ProcessMessage(1, frame(0x100, mfRemote));
        };
        const uint64_t start = host.now;
        run->Execute();
        EXPECT_EQ(printed(host), QStringList{"no"});
        EXPECT_GE(host.now - start, 100'000u);
        EXPECT_FALSE(host.lines.contains("Done"));
    }
}

TEST(StandardMacroRun, QueueTakesFramesBeforeTheWaitDropsThe513thAndClearQueueEmptiesIt)
{
    FakeHost host;
    const TCompiledMacro m = compile("wait 1\r\nwaitid 10 1 7FFh\r\nif true\r\nprint early");
    auto run = makeRun(m, host);
    // Frames arrive while the macro still sleeps: 512 that pass the receive
    // filter but come from another bus, and a 513th that would match, which
    // the full queue drops. Frames the filter refuses are not queued at all.
    host.onWait = [&](int n) {
        if (n != 1)
            return;
        run->ProcessMessage(1, frame(0x100));
        for (int i = 0; i < 512; ++i)
            run->ProcessMessage(2, frame(0x7FF));
        run->ProcessMessage(1, frame(0x7FF));
        EXPECT_EQ(run->Queue().Count(), 512u);
    };
    run->Execute();
    EXPECT_TRUE(printed(host).isEmpty());

    FakeHost host2;
    const TCompiledMacro early = compile("wait 1\r\nwaitid 10 0 7FFh\r\nif true\r\nprint early");
    auto run2 = makeRun(early, host2);
    host2.onWait = [&](int n) {
        if (n == 1)
            run2->ProcessMessage(3, frame(0x7FF));
    };
    run2->Execute();
    EXPECT_EQ(printed(host2), QStringList{"early"});
    EXPECT_TRUE(host2.lines.contains("Done (bus 3)"));

    FakeHost host3;
    const TCompiledMacro cleared = compile("wait 1\r\nclearqueue\r\nwaitid 10 0 7FFh\r\nif true\r\nprint early");
    auto run3 = makeRun(cleared, host3);
    host3.onWait = [&](int n) {
        if (n == 1)
            run3->ProcessMessage(3, frame(0x7FF));
    };
    run3->Execute();
    EXPECT_TRUE(printed(host3).isEmpty());
}

TEST(StandardMacroRun, CallDepthOf100WorksAnd101Overflows)
{
    auto nested = [](int depth) {
        QString src = "call L1\r\nprint done\r\nend\r\n";
        for (int i = 1; i <= depth; ++i)
            src += QStringLiteral("L%1: ").arg(i) + (i < depth ? QStringLiteral("call L%1\r\nreturn\r\n").arg(i + 1)
                                                              : QStringLiteral("return\r\n"));
        return compile(src);
    };
    FakeHost ok;
    makeRun(nested(100), ok)->Execute();
    EXPECT_EQ(printed(ok), QStringList{"done"});
    EXPECT_EQ(ok.beeps, 0);

    FakeHost over;
    makeRun(nested(101), over)->Execute();
    EXPECT_TRUE(printed(over).isEmpty());
    EXPECT_TRUE(over.lines.contains("!Too many nested calls; the macro ends."));
    EXPECT_EQ(over.beeps, 1);

    FakeHost empty;
    makeRun(compile("return"), empty)->Execute();
    EXPECT_TRUE(empty.lines.contains("!Return without call; the macro ends."));
}

TEST(StandardMacroRun, CheckInstructionsSeeTheLastWaitedFrame)
{
    struct Case {
        QString body;
        TMacroMessage received;
        bool result;
    };
    const Case cases[] = {
        {"waitrtr 10 1 100h\r\ncheckid 100h", frame(0x100, mfRemote), false},
        {"waitmsg 10\r\ncheckid 100h", frame(0x100), true},
        {"waitmsg 10\r\ncheckid 1 Range", frame(0x20F), true},
        {"waitmsg 10\r\ncheckid 100h", frame(0x100, mfExtended), false},
        {"waitmsg 10\r\ncheckdata 2 11h 2*h", frame(0x1, 0, {0x11, 0x2F}), true},
        {"waitmsg 10\r\ncheckdata 2 11h 2*h", frame(0x1, 0, {0x11, 0x3F}), false},
        {"waitmsg 10\r\ncheckdata 2 11h 22h", frame(0x1, 0, {0x11}), false},
        {"waitmsg 10\r\ncheckmsgtype STD", frame(0x1), true},
        {"waitmsg 10\r\ncheckmsgtype EXT", frame(0x1), false},
        {"waitmsg 10\r\ncheckmsgtype RTR", frame(0x1, mfRemote), true},
        {"waitmsg 10\r\ncheckmsgtype FD,STD", frame(0x1, mfFD | mfExtended), false},
        {"checkid 100h", frame(0x100), false},
        {"waitdata 10 1 100h 2 1 *\r\nif true\r\nprint x", frame(0x100, 0, {1, 0x55}), true},
        {"waitdata 10 1 100h 2 1 *", frame(0x100, 0, {2, 0x55}), false},
    };
    for (const Case &c : cases) {
        FakeHost host;
        const TCompiledMacro m = compile(c.body);
        auto run = makeRun(m, host);
        host.onWait = [&](int) { run->ProcessMessage(1, c.received); };
        run->Execute();
        EXPECT_EQ(run->ResultFlag(), c.result) << c.body.toStdString();
    }
}

TEST(StandardMacroRun, IfSkipsTheWholeNextInstructionAndRepeatStartsAtOffsetZero)
{
    FakeHost host;
    const TCompiledMacro m = compile("waitid 1 1 100h\r\nif true\r\nstarttrace \"long file name.trc\"\r\nprint after");
    makeRun(m, host)->Execute();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(printed(host), QStringList{"after"});

    FakeHost rep;
    const TCompiledMacro r = compile("print a\r\nL: print b\r\nrepeat");
    TMacroRunOptions options;
    ASSERT_TRUE(r.labels.FindPC("L", options.startPC));
    auto run = makeRun(r, rep, options);
    rep.onStatus = [&](const QString &) {
        if (printed(rep).size() == 4)
            run->RequestStop();
    };
    run->Execute();
    EXPECT_EQ(printed(rep), (QStringList{"b", "a", "b", "a"}));
    EXPECT_TRUE(rep.lines.contains(QString(29, u'-')));
}

TEST(StandardMacroRun, SendsAndTheirStatusLines)
{
    FakeHost host;
    host.sendResults[3] = TSendResult::NoConnection;
    host.sendResults[4] = TSendResult::NotEnabled;
    const TCompiledMacro m = compile("send 1 123h 1 5\r\nsend 3 12345h 0\r\nsend 4 7FFh 0\r\nsend 0 1h 0");
    makeRun(m, host)->Execute();
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[0].second.id, 0x123u);
    EXPECT_EQ(host.sent[0].second.data[0], 5);
    EXPECT_EQ(host.sent[1].first, 0);
    const QStringList expected = {"Started at 12:00:00",
                                  "Sending 123h on bus 1",
                                  "Sending 00012345h on bus 3",
                                  "!There is no connection on bus 3.",
                                  "Sending 7FFh on bus 4",
                                  "!The connection on bus 4 is not enabled.",
                                  "Sending 001h on every bus"};
    EXPECT_EQ(host.lines, expected);

    FakeHost quiet;
    quiet.sendResults[3] = TSendResult::NoConnection;
    makeRun(compile("statusoutput false\r\nsend 3 1h 0"), quiet)->Execute();
    EXPECT_TRUE(quiet.sent.empty());
    EXPECT_EQ(quiet.lines, QStringList{"Started at 12:00:00"});

    FakeHost failing;
    failing.sendResults[1] = TSendResult::Failed;
    EXPECT_EQ(makeRun(compile("send 1 1h 0\r\nprint no"), failing)->Execute(), TStandardMacroRun::ecSendFailed);
    EXPECT_TRUE(printed(failing).isEmpty());
}

TEST(StandardMacroRun, DefaultConnectionMissingOrDisabledRunsNothing)
{
    const TCompiledMacro m = compile("send 1 1h 0");
    FakeHost disabled;
    disabled.connection = {true, false, 2};
    makeRun(m, disabled)->Execute();
    EXPECT_TRUE(disabled.sent.empty());
    EXPECT_EQ(disabled.lines, QStringList{"!The connection on bus 2 is not enabled."});

    FakeHost none;
    none.connection = {};
    makeRun(m, none)->Execute();
    EXPECT_EQ(none.lines, QStringList{"!No connection is enabled."});
}

TEST(StandardMacroRun, MessageBoxCaptionSignalsAndMainThreadSteps)
{
    FakeHost host;
    const TCompiledMacro m = compile("msgbox \"Go?\"\r\nsetsignal Speed \"12.5\"\r\nexecutecommand Cmd\r\n"
                                     "printtooutputwindow out\r\nstarttrace t.trc");
    TMacroRunOptions options;
    options.displayName = QString(40, u'N');
    host.msgBoxAnswer = 6;
    auto run = makeRun(m, host, options);
    run->Execute();
    EXPECT_EQ(host.msgBoxCaption, QString(30, u'N'));
    EXPECT_TRUE(run->ResultFlag());
    EXPECT_EQ(host.calls, (QStringList{"set Speed=12.5", "command Cmd", "output out", "trace 15 t.trc",
                                       "trace 17 "}));   // the started trace is stopped at the end
    EXPECT_TRUE(host.lines.contains("Signal Speed = 12.5"));
}

TEST(StandardMacroRun, TimeTextsAndTimestampedLines)
{
    EXPECT_EQ(TStandardMacroRun::TimeText(0, u'.'), "0.0000");
    EXPECT_EQ(TStandardMacroRun::TimeText(1'500'000, u'.'), "1.5000");
    EXPECT_EQ(TStandardMacroRun::TimeText(10'800'000'000ull, u'.'), "10800.000");
    EXPECT_EQ(TStandardMacroRun::TimeText(1'500'000, u','), "1,5000");

    FakeHost host;
    const TCompiledMacro m = compile("wait 1500\r\nprint hi");
    TMacroRunOptions options;
    auto run = std::make_unique<TStandardMacroRun>(m.header, m.program, host, options);
    run->Execute();
    EXPECT_EQ(host.lines.value(1), "0.0000  Waiting 1500 ms...");
    EXPECT_EQ(host.lines.value(2), ">1.5000  hi");
}

TEST(StandardMacroRun, DamagedProgramsEndWithoutReadingPastTheirEnd)
{
    const TCompiledMacro good = compile("send 1 1h 0\r\nstarttrace abc");
    struct Case {
        std::vector<uint8_t> program;
        int exitCode;
    };
    std::vector<uint8_t> cutSend(good.program.begin(), good.program.begin() + 30);
    std::vector<uint8_t> cutText(good.program.begin(), good.program.end() - 2);   // text without NUL
    std::vector<uint8_t> badOp = {0x21};
    std::vector<uint8_t> nop = {0x00};
    std::vector<uint8_t> jumpAway = {opGoto, 0xFF, 0xFF, 0xFF, 0x7F};
    std::vector<uint8_t> ifAtEnd = {opIf, 0x01};
    for (const Case &c : {Case{cutSend, 0}, Case{cutText, 0}, Case{badOp, 0}, Case{nop, 0}, Case{jumpAway, 1},
                          Case{ifAtEnd, 1}}) {
        FakeHost host;
        TStandardMacroRun run(good.header, c.program, host, {});
        EXPECT_EQ(run.Execute(), c.exitCode);
    }
}

TEST(StandardMacroRun, StopFromAnotherThreadEndsAnEndlessWait)
{
    struct RealHost : FakeHost {
        bool Wait(TMacroWakeEvent &event, int64_t timeoutMs) override { return event.Wait(timeoutMs); }
    } host;
    const TCompiledMacro m = compile("waitmsg infinite 1\r\nprint never");
    auto run = makeRun(m, host);
    std::thread worker([&] { run->Execute(); });
    // Frames of other buses do not end it; the stop does.
    for (int i = 0; i < 100; ++i)
        run->ProcessMessage(uint8_t(2 + i % 3), frame(0x100));
    run->RequestStop();
    worker.join();
    EXPECT_FALSE(run->ResultFlag());
    EXPECT_TRUE(printed(host).isEmpty());
}

// The worker is woken only while it waits, for a frame that can end the wait or when the
// queue is half full; every frame is queued either way.
TEST(MacroReceiveQueue, WakesOnlyForAWantedFrameOrAHalfFullQueue)
{
    struct Row {
        int armedBus;  // -1: not waiting
        uint32_t key;
        uint8_t bus;
        uint32_t id;
        bool extended;
        bool wakes;
    } rows[] = {
        {-1, TMacroReceiveQueue::AnyId, 1, 0x100, false, false},
        {0, TMacroReceiveQueue::AnyId, 5, 0x100, false, true},
        {1, TMacroReceiveQueue::AnyId, 2, 0x100, false, false},
        {1, TMacroReceiveQueue::IdKey(0x100, false), 1, 0x100, false, true},
        {1, TMacroReceiveQueue::IdKey(0x100, false), 1, 0x101, false, false},
        {1, TMacroReceiveQueue::IdKey(0x100, false), 1, 0x100, true, false},
        {0, TMacroReceiveQueue::IdKey(0x100, true), 3, 0x100, true, true},
    };
    for (const Row &r : rows) {
        TMacroReceiveQueue q;
        if (r.armedBus >= 0)
            q.Arm(uint8_t(r.armedBus), r.key);
        EXPECT_TRUE(q.Push(r.bus, frame(r.id, r.extended ? mfExtended : 0)));
        EXPECT_EQ(q.PutEvent().TryReset(), r.wakes) << r.armedBus << ' ' << r.bus << ' ' << r.id;
        EXPECT_EQ(q.Count(), 1u);
    }
    // Frames the wait does not want: the wake comes with the half-full queue.
    TMacroReceiveQueue q;
    q.Arm(1, TMacroReceiveQueue::IdKey(0x100, false));
    for (uint32_t i = 1; i < TMacroReceiveQueue::Capacity / 2; ++i)
        q.Push(2, frame(0x100));
    EXPECT_FALSE(q.PutEvent().TryReset());
    q.Push(2, frame(0x100));
    EXPECT_TRUE(q.PutEvent().TryReset());
    q.Disarm();
    q.Push(1, frame(0x100));
    EXPECT_FALSE(q.PutEvent().TryReset());
}

// While the worker blocks on an empty queue, a frame its wait cannot take is dropped at
// once (its drain would drop it unseen); once a frame it can take is queued, everything
// behind that one is kept for the instructions after the wait.
TEST(MacroReceiveQueue, ABlockedWaitDropsOnlyWhatItsDrainWouldDrop)
{
    struct Push {
        uint8_t bus;
        uint32_t id;
        uint32_t count;   // frames in the queue after the push
        bool wakes;
    };
    struct Row {
        const char *what;
        bool frameBefore;   // an unwanted frame queued before the worker blocks
        std::vector<Push> pushes;
    } rows[] = {
        {"empty queue", false, {{2, 0x100, 0, false}, {1, 0x101, 0, false}, {1, 0x100, 1, true}, {2, 0x100, 2, false}}},
        {"a frame already queued", true, {{2, 0x100, 2, false}, {1, 0x100, 3, true}}},
    };
    for (const Row &r : rows) {
        TMacroReceiveQueue q;
        q.Arm(1, TMacroReceiveQueue::IdKey(0x100, false));
        if (r.frameBefore)
            q.Push(2, frame(0x100));
        q.Block();
        for (const Push &p : r.pushes) {
            q.Push(p.bus, frame(p.id));
            EXPECT_EQ(q.Count(), p.count) << r.what << ": bus " << int(p.bus) << " id " << p.id;
            EXPECT_EQ(q.PutEvent().TryReset(), p.wakes) << r.what << ": bus " << int(p.bus) << " id " << p.id;
        }
    }
    // Woken, the worker takes frames again: nothing more is dropped.
    TMacroReceiveQueue q;
    q.Arm(1, TMacroReceiveQueue::IdKey(0x100, false));
    q.Block();
    q.Unblock();
    q.Push(2, frame(0x100));
    EXPECT_EQ(q.Count(), 1u);
}

// Many frames the wait does not want while it blocks cannot crowd out the one it wants,
// and the frame right after that one is still there for the next wait.
TEST(StandardMacroRun, FramesBehindTheWantedOneSurviveABlockedWait)
{
    FakeHost host;
    const TCompiledMacro m = compile("waitid infinite 1 100h\r\nwaitid 10 1 200h\r\nif true\r\nprint both");
    auto run = makeRun(m, host);
    host.onWait = [&](int n) {
        if (n != 1)
            return;
        for (uint32_t i = 0; i < 3 * TMacroReceiveQueue::Capacity; ++i)
            run->ProcessMessage(2, frame(0x100));
        run->ProcessMessage(1, frame(0x100));
        run->ProcessMessage(1, frame(0x200));
    };
    run->Execute();
    EXPECT_EQ(printed(host), QStringList{"both"});
}

// A wanted frame that arrives while the worker blocks wakes it on a real event, also
// after many unwanted ones, which the worker drains in batches.
TEST(StandardMacroRun, AWantedFrameWakesABlockedWait)
{
    struct RealHost : FakeHost {
        std::atomic<bool> blocked{false};
        bool Wait(TMacroWakeEvent &event, int64_t timeoutMs) override
        {
            blocked = true;
            return event.Wait(timeoutMs);
        }
    } host;
    const TCompiledMacro m = compile("waitid infinite 1 100h\r\nif true\r\nprint got");
    auto run = makeRun(m, host);
    std::thread worker([&] { run->Execute(); });
    ASSERT_TRUE(TestWait::until([&] { return host.blocked.load(); }, 20000));
    for (int i = 0; i < 2000; ++i) {
        run->ProcessMessage(2, frame(0x100));  // another bus: never wanted
        ASSERT_TRUE(TestWait::until([&] { return run->Queue().Count() < TMacroReceiveQueue::Capacity - 1; }, 20000));
    }
    run->ProcessMessage(1, frame(0x100));
    worker.join();
    EXPECT_TRUE(run->ResultFlag());
    EXPECT_EQ(printed(host), QStringList{"got"});
}
