// Playback on a fake clock: send times, repeats with pauses, pause and resume, frames the
// buses cannot take, and the commands a trace holds.
#include "TraceTestSupport.h"
#include "TracerFakes.h"

#include "veltrix/trace/TraceManager.h"

#include <QTemporaryDir>

namespace {

constexpr uint64_t kPlay = 50000000;  // the fake clock when playback starts
constexpr uint64_t ms = 1000;

struct Playback : ::testing::Test {
    TTraceManager *manager = nullptr;
    TFakeBuses buses;
    QStringList output, executed;
    void SetUp() override
    {
        manager = TTraceManager::Initialize(false);
        manager->SetDefaultBufferType(TCANLogBuffer::btDynamic);
        manager->SetBuses(&buses);
        manager->DefaultPorts().output = [this](const QString &t, int) { output << t; };
        manager->DefaultPorts().executeCommand = [this](const QString &c) { executed << c; };
        buses.now = kPlay;
    }
    void TearDown() override { TTraceManager::Cleanup(); }
    // A trace with frames on bus 1 at the given offsets (ms) after the trace start.
    void Record(TTracer &t, std::initializer_list<uint64_t> offsets, int bus = 1)
    {
        t.SetClock(FixedClock());
        t.ClearBuffer();
        uint32_t id = 0x100;
        for (uint64_t o : offsets)
            t.LogMsg(uint8_t(bus), Frame(id++, {1}), true, kStart + o * ms);
    }
    std::vector<uint64_t> SendTimes() const
    {
        std::vector<uint64_t> v;
        for (const auto &s : buses.sent)
            v.push_back(s.sendTime);
        return v;
    }
};

TEST_F(Playback, FramesKeepTheirSpacingAndLeaveTheSetupTimeEarly)
{
    TTracer t;
    Record(t, {0, 10, 30});
    t.TracePlay();
    ASSERT_EQ(t.State(), vtTracePlaying);
    buses.RunUntil(kPlay + 2000 * ms);
    EXPECT_EQ(SendTimes(), (std::vector<uint64_t>{kPlay + 500 * ms, kPlay + 510 * ms, kPlay + 530 * ms}));
    for (const auto &s : buses.sent) {
        EXPECT_LE(s.handedAt + 500 * ms, s.sendTime + 10 * ms);  // within one pass of due
        EXPECT_GE(s.handedAt + 500 * ms, s.sendTime);
    }
    EXPECT_EQ(t.State(), vtTraceStopped);  // ends by itself
}

// A played frame hands its data to the multiplexer that decodes it, with its send time.
TEST_F(Playback, PlayedFramesSetTheirMultiplexersData)
{
    TFakeSymbols symbols;
    symbols.Install();
    std::vector<std::pair<TMultiplexer *, uint64_t>> taken;
    TraceSymbolSearch().takeData = [&](TMultiplexer *mux, const TMsgBuff &msg, uint64_t micros) {
        EXPECT_EQ(msg.ID(), 0x100u);
        taken.emplace_back(mux, micros);
    };
    TTracer t;
    Record(t, {0, 10});  // 100h decodes on bus 1, 101h does not
    t.TracePlay();
    buses.RunUntil(kPlay + 2000 * ms);
    ASSERT_EQ(buses.sent.size(), 2u);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].first, symbols.run);
    EXPECT_EQ(taken[0].second, kPlay + 500 * ms);
    TFakeSymbols::Uninstall();
}

TEST_F(Playback, RepeatsCountAndPause)
{
    struct Row {
        int count;
        uint32_t pause;
        uint64_t runMs;
        size_t frames;
        uint64_t gapMs;  // last frame of cycle 1 to first of cycle 2
        bool stopped;
    } rows[] = {{2, 1000, 10000, 4, 1000, true}, {0, 0, 3000, 0, 1, false}};
    for (const Row &r : rows) {
        buses.sent.clear();
        buses.now = kPlay;
        TTracer t;
        Record(t, {0, 20});
        t.SetPlaybackRepeat(true);
        t.SetPlaybackRepeatCount(r.count);
        t.SetPlaybackRepeatPause(r.pause);
        t.TracePlay();
        buses.RunUntil(kPlay + r.runMs * ms);
        const auto times = SendTimes();
        ASSERT_GE(times.size(), 4u);
        if (r.frames)
            EXPECT_EQ(times.size(), r.frames);
        EXPECT_EQ(times[2] - times[1], r.gapMs * ms) << r.count;
        EXPECT_EQ(times[1] - times[0], 20 * ms);
        EXPECT_EQ(t.State() == vtTraceStopped, r.stopped) << r.count;
        t.TraceStop();
    }
}

TEST_F(Playback, PauseAndResumeSendTheNextFrameAfterTheSetupTime)
{
    TTracer t;
    Record(t, {0, 1000, 2000});
    t.TracePlay();
    buses.RunUntil(kPlay + 100 * ms);  // the first frame is handed over
    ASSERT_EQ(buses.sent.size(), 1u);
    t.TracePause();
    EXPECT_EQ(t.State(), vtTracePlaybackPaused);
    buses.now += 5000 * ms;
    const uint64_t resumed = buses.now;
    t.TracePause();  // a second pause resumes
    EXPECT_EQ(t.State(), vtTracePlaying);
    buses.RunUntil(buses.now + 4000 * ms);
    ASSERT_EQ(buses.sent.size(), 3u);
    EXPECT_EQ(buses.sent[1].id, 0x101u);
    EXPECT_EQ(buses.sent[1].sendTime, resumed + 500 * ms);
    EXPECT_EQ(buses.sent[2].sendTime - buses.sent[1].sendTime, 1000 * ms);
}

TEST_F(Playback, FramesTheBusesCannotTakeAreSkipped)
{
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    TMsgBuff classic12 = Frame(0x200, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, mtFD);
    classic12.m_MsgType &= ~mtFD;  // 12 bytes, not marked CAN FD
    ASSERT_EQ(classic12.DataLength(), 12);
    t.LogMsg(1, Frame(0x100, {1}), true, kStart + 1 * ms);
    t.LogMsg(3, Frame(0x300, {1}), true, kStart + 2 * ms);  // bus 3 has no connection
    // A buffer keeps a classic frame as the bus carries it (at most 8 bytes), so the
    // 12-byte classic frame is only asked of the filter directly.
    t.LogMsg(1, Frame(0x201, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, mtFD), true, kStart + 4 * ms);
    t.LogStatus(1, 0x10, kStart + 5 * ms);  // no frame to send
    t.TracePlay();
    buses.RunUntil(kPlay + 2000 * ms);
    ASSERT_EQ(buses.sent.size(), 2u);
    EXPECT_EQ(buses.sent[0].id, 0x100u);
    EXPECT_EQ(buses.sent[1].id, 0x201u);
    EXPECT_FALSE(t.Playback().FilterPlaybackMessage(1, classic12));
}

TEST_F(Playback, CommandsPrintAndRunOncePerCycle)
{
    TTracer t;
    Record(t, {0});
    TLogEntry print(ltCommand), run(ltCommand);
    print.SetFlags(lfCommandPrint);
    print.SetText(QStringLiteral("x=5"));
    run.SetFlags(lfCommandExecute);
    run.SetText(QStringLiteral("TraceStopAll"));
    t.LogEntry(print);
    t.LogEntry(run);
    t.SetPlaybackRepeat(true);
    t.SetPlaybackRepeatCount(2);
    t.TracePlay();
    buses.RunUntil(kPlay + 10000 * ms);
    EXPECT_EQ(buses.sent.size(), 2u);
    EXPECT_EQ(executed, (QStringList{QStringLiteral("TraceStopAll"), QStringLiteral("TraceStopAll")}));
    ASSERT_EQ(output.size(), 2);
    EXPECT_TRUE(output[0].endsWith(QStringLiteral(": x=5")));
    EXPECT_EQ(t.State(), vtTraceStopped);
}

TEST_F(Playback, FileTypeTracePlaysFromItsFile)
{
    QTemporaryDir dir;
    TTracer t;
    t.SetClock(FixedClock());
    t.SetBufferType(TCANLogBuffer::btFile);
    t.SetFileName(dir.filePath(QStringLiteral("played.trc")));
    t.TraceStart(false);
    ASSERT_EQ(t.State(), vtTraceStarted);
    for (uint64_t o : {5, 15, 35})
        manager->ProcessRxMessage(2, Frame(0x700 + uint32_t(o), {1, 2}), nullptr, nullptr, kStart + o * ms);
    t.TraceStop();
    t.TracePlay();
    ASSERT_EQ(t.State(), vtTracePlaying);
    buses.RunUntil(kPlay + 2000 * ms);
    EXPECT_EQ(SendTimes(), (std::vector<uint64_t>{kPlay + 500 * ms, kPlay + 510 * ms, kPlay + 530 * ms}));
    ASSERT_EQ(buses.sent.size(), 3u);
    EXPECT_EQ(buses.sent[2].id, 0x723u);
    EXPECT_EQ(buses.sent[2].bus, 2);
}

TEST_F(Playback, WithoutActiveConnectionsItWarnsAndPlays)
{
    TTracer t;
    Record(t, {0});
    buses.active = false;
    t.TracePlay();
    EXPECT_EQ(t.State(), vtTracePlaying);
    EXPECT_EQ(buses.beeps, 1);
    ASSERT_EQ(output.size(), 1);
    EXPECT_TRUE(output[0].contains(QStringLiteral("no active connections")));
    t.TraceStop();
    EXPECT_TRUE(buses.pass.IsEmpty());
}

}  // namespace
