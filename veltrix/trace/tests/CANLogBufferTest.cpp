// Buffer types, counters and the packed store.
#include "TraceTestSupport.h"

#include "platform/threads/MainThread.h"

#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace {

// One row of the table. The test logs frames with identifiers 0x100 + i, so firstId tells how many
// were dropped at the front: 0x102 means that the entries i = 0 and 1 are gone.
struct TypeCase {
    const char *name;
    TCANLogBuffer::TBufferType type;
    uint32_t size;
    int logged;
    int held;
    bool full;
    uint32_t firstId;  // identifier of logical entry 0
};

class BufferTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(BufferTypes, HoldsWhatTheTypeAllows)
{
    const TypeCase &c = GetParam();
    TTracer t;
    // The fixed clock goes in before the clear, so that the buffer starts at kStart and takes
    // times from kStart on.
    t.SetClock(FixedClock());
    t.ClearBuffer();
    t.SetBufferType(c.type);
    t.SetBufferSize(c.size);
    // The result of LogMsg is ignored because the linear row logs one frame more than it can hold.
    // Even i are received and odd i are sent, so both counters move.
    for (int i = 0; i < c.logged; ++i)
        t.LogMsg(1, Frame(uint32_t(0x100 + i), {uint8_t(i)}), i % 2 == 0, kStart + uint64_t(i) * 10);
    EXPECT_EQ(t.EntryCount(), uint32_t(c.held));
    // A ring that holds its whole size still reports false, since it goes on accepting entries; in
    // this table just the linear buffer becomes full.
    EXPECT_EQ(t.IsFull(), c.full);
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(0, e));
    EXPECT_EQ(e.MsgBuff()->ID(), c.firstId);
    // Counters equal those of the held entries.
    uint32_t rx = 0, tx = 0;
    // The counters must go down when a ring drops an entry. Ring3of5 logs three received and two
    // sent frames but keeps i = 2, 3 and 4, which makes rx 2 and tx 1.
    for (uint64_t i = 0; i < t.Count(); ++i) {
        ASSERT_TRUE(t.GetEntry(i, e));
        (e.IsReceived() ? rx : tx)++;
        // Index i is the logical position, so times must rise strictly even where a ring wraps
        // inside its storage.
        if (i > 0) {
            TLogEntry prev;
            t.GetEntry(i - 1, prev);
            EXPECT_LT(prev.Time(), e.Time());
        }
    }
    EXPECT_EQ(t.RcvCount(), rx);
    EXPECT_EQ(t.XmtCount(), tx);
}

// The dynamic row holds five entries with a size of 3: the size does not limit that type.
INSTANTIATE_TEST_SUITE_P(Table, BufferTypes,
                         ::testing::Values(TypeCase{"Linear3of4", TCANLogBuffer::btLinear, 3, 4, 3, true, 0x100},
                                           TypeCase{"Ring3of5", TCANLogBuffer::btRing, 3, 5, 3, false, 0x102},
                                           TypeCase{"Ring1of3", TCANLogBuffer::btRing, 1, 3, 1, false, 0x102},
                                           TypeCase{"Dynamic", TCANLogBuffer::btDynamic, 3, 5, 5, false, 0x100}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CANLogBuffer, RefusesEntriesBeforeTheStartAndBaseRefusesMessages)
{
    TCANLogBuffer base;
    base.SetClock(FixedClock());
    base.ClearBuffer();
    // The time is valid here, so the refusal comes from the base class, which takes events but no
    // messages.
    EXPECT_FALSE(base.LogMsg(1, Frame(0x10, {1}), true, kStart + 5));
    EXPECT_TRUE(base.LogEvent(1, QStringLiteral("plugged"), kStart + 5));
    EXPECT_FALSE(base.LogEvent(1, QStringLiteral("early"), kStart - 1));
    TLogEntry pe(ltParseError);
    EXPECT_FALSE(base.LogEntry(pe));
    // Of the four attempts just the event at kStart + 5 was accepted, and refused entries leave
    // the counts alone.
    EXPECT_EQ(base.EntryCount(), 1u);
    EXPECT_EQ(base.EventCount(), 1u);

    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    // The start itself is the first accepted time: kStart - 1 is refused and kStart is taken.
    EXPECT_FALSE(t.LogMsg(1, Frame(0x10, {1}), true, kStart - 1));
    EXPECT_TRUE(t.LogMsg(1, Frame(0x10, {1}), true, kStart));
}

TEST(CANLogBuffer, LinearBufferAcceptsAgainAfterClear)
{
    TTracer t;
    t.SetClock(FixedClock());
    // Type and size are set before the clear here and after it in BufferTypes; the clear must keep
    // both settings.
    t.SetBufferType(TCANLogBuffer::btLinear);
    t.SetBufferSize(1);
    t.ClearBuffer();
    EXPECT_TRUE(t.LogMsg(1, Frame(1, {}), true, kStart));
    EXPECT_FALSE(t.LogMsg(1, Frame(2, {}), true, kStart + 1));
    // The clear must also lift the full state, or the third message would be refused like the
    // second.
    t.ClearBuffer();
    EXPECT_TRUE(t.LogMsg(1, Frame(3, {}), true, kStart + 2));
}

TEST(CANLogBuffer, LongDataAndTextsSurviveTheRingReusingSlots)
{
    TTracer t;
    t.SetClock(FixedClock());
    t.SetBufferType(TCANLogBuffer::btRing);
    t.SetBufferSize(2);
    t.ClearBuffer();
    // Twelve bytes are more than the eight of a classic frame, so the data has to be kept as CAN
    // FD data.
    std::initializer_list<uint8_t> fd64 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Frames and events alternate through two places. After i = 5 just the frame with identifier 4
    // and event 5 are left, and text and data must not mix with those of dropped entries.
    for (int i = 0; i < 6; ++i) {
        if (i % 2)
            t.LogEvent(2, QStringLiteral("event %1 with a long text").arg(i), kStart + uint64_t(i));
        else
            t.LogMsg(1, Frame(uint32_t(i), fd64, mtFD | mtBRS), true, kStart + uint64_t(i));
    }
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(0, e));
    ASSERT_TRUE(e.IsFD());
    EXPECT_EQ(e.MsgBuff()->DataLength(), 12);
    EXPECT_EQ(e.MsgBuff()->GetData8(11), 12);
    EXPECT_EQ(e.MsgBuff()->ID(), 4u);
    ASSERT_TRUE(t.GetEntry(1, e));
    EXPECT_EQ(e.Text(), QStringLiteral("event 5 with a long text"));
    // Three FD frames and three events were logged, but the counters cover the one of each still
    // held.
    EXPECT_EQ(t.FDCount(), 1u);
    EXPECT_EQ(t.EventCount(), 1u);
}

TEST(CANLogBuffer, SortIsStableAndKeepsTimelessEntriesBehindTheirPredecessor)
{
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    TLogEntry c(ltComment);
    c.SetText(QStringLiteral("leading"));
    // Both comments carry kStart as their time, yet "after 30" ends up last: the sort goes by the
    // predecessor of a comment and not by its own time.
    c.SetTime(kStart);
    t.LogEntry(c);
    t.LogMsg(1, Frame(0x30, {}), true, kStart + 30);
    c.SetText(QStringLiteral("after 30"));
    t.LogEntry(c);
    t.LogMsg(1, Frame(0x10, {}), true, kStart + 10);
    t.LogMsg(1, Frame(0x11, {}), true, kStart + 10);
    // The message at kStart + 10 came after the one at kStart + 30, which is what makes a sort
    // necessary.
    EXPECT_TRUE(t.SortRequired());
    t.Sort();
    QStringList order;
    TLogEntry e;
    for (uint64_t i = 0; i < t.Count(); ++i) {
        t.GetEntry(i, e);
        order << (e.IsComment() ? e.Text() : QString::number(e.MsgBuff()->ID(), 16));
    }
    // 10 and 11 share one time and keep the order they were logged in. "leading" has no
    // predecessor and stays first, while "after 30" moves along with message 30.
    EXPECT_EQ(order.join(u','), QStringLiteral("leading,10,11,30,after 30"));
}

TEST(CANLogBuffer, ClassicEntriesTakeThirtyTwoBytes)
{
    // The memory limits below are worked out from this slot size, so a larger slot has to fail
    // here first.
    EXPECT_EQ(sizeof(TTraceSlot), 32u);
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    for (int i = 0; i < 200000; ++i)
        t.RecordMessage(1, Frame(0x123, {1, 2, 3, 4, 5, 6, 7, 8}), true, nullptr, nullptr, kStart + uint64_t(i));
    EXPECT_EQ(t.EntryCount(), 200000u);
    // Whole chunks: 4 of 65,536 slots, at most two more made ready ahead, and nothing in
    // the arena.
    constexpr uint64_t chunk = 65536u * 32u;
    // 200,000 / 65,536 is about 3.05, so four chunks are needed: at least 8,388,608 and at most
    // 12,582,912 bytes.
    EXPECT_GE(t.MemoryBytes(), 4 * chunk);
    EXPECT_LE(t.MemoryBytes(), 6 * chunk);
    EXPECT_EQ(t.GetDuration(199999), 199999u);
    EXPECT_EQ(TCANLogBuffer::CalcMemoryUsage(0), 0.0);
}

// A wrapped ring takes CAN FD frames of changing lengths into the blocks of the frames it
// drops, so its side store stays at one chunk; the frames read back whole.
TEST(CANLogBuffer, WrappedRingOfFdFramesKeepsItsMemory)
{
    TTracer t;
    t.SetClock(FixedClock());
    t.SetBufferType(TCANLogBuffer::btRing);
    t.SetBufferSize(100);
    t.ClearBuffer();
    const TMsgBuff short12 = Frame(0x123, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, mtFD);
    TMsgBuff long64 = Frame(0x124, {}, mtFD);
    long64.SetDataLength(64);
    for (int i = 0; i < 64; ++i)
        long64.SetData8(i, uint8_t(i));
    // Three short frames alternate with three long ones. As 100 is no multiple of 6, lengths
    // change between rounds: i = 0 is short, and i = 100, which drops it, is long.
    for (int i = 0; i < 100000; ++i)
        t.RecordMessage(1, (i / 3) % 2 ? long64 : short12, true, nullptr, nullptr, kStart + uint64_t(i));
    EXPECT_EQ(t.EntryCount(), 100u);
    constexpr uint64_t slotChunk = 65536u * 32u, arenaChunk = uint64_t(1) << 21;
    // The frames carry about 3.8 million data bytes in total, more than one arena chunk of
    // 2,097,152, so the limit holds only if blocks are used again.
    EXPECT_LE(t.MemoryBytes(), 3 * slotChunk + arenaChunk);
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(99, e));
    // The last entry is i = 99999; 99999 / 3 is 33333, which is odd, so it is a long frame whose
    // byte 63 holds 63.
    const bool isLong = (99999 / 3) % 2;
    EXPECT_EQ(e.MsgBuff()->DataLength(), isLong ? 64 : 12);
    EXPECT_EQ(e.MsgBuff()->GetData8(isLong ? 63 : 11), isLong ? 63 : 12);
}

// The version a cleared buffer saves in and reads headerless files as follows the
// connections' driver interface: 2.1 with the fourth one, else 1.3.
TEST(CANLogBuffer, ClearedBufferVersionFollowsTheDriverInterface)
{
    // The function is shared by all buffers, so it is kept here and put back at the end for the
    // tests that follow.
    const auto saved = TCANLogBuffer::UsesBusApi4();
    QTemporaryDir dir;
    QByteArray lines21;  // entry lines of a 2.1 file, without its header
    // The order matters: the pass with true fills lines21, and both passes load those lines.
    for (bool api4 : {true, false}) {
        // This has to be set before the clear, which picks the version.
        TCANLogBuffer::UsesBusApi4() = [api4] { return api4; };
        TTracer t;
        t.SetClock(FixedClock());
        t.ClearBuffer();
        EXPECT_EQ(t.FileFormat().m_version, api4 ? TTraceFileFormat::Version21 : TTraceFileFormat::Version13);
        t.LogMsg(1, Frame(0x100, {1, 2}), true, kStart + 1000);
        const QString path = dir.filePath(QStringLiteral("saved.trc"));
        ASSERT_TRUE(t.SaveToFile(path, false));
        const QByteArray bytes = ReadFile(path);
        EXPECT_TRUE(bytes.contains(api4 ? ";$FILEVERSION=2.1" : ";$FILEVERSION=1.3")) << api4;
        if (api4)
            for (const QByteArray &l : bytes.split('\n'))
                if (!l.trimmed().isEmpty() && !l.startsWith(';'))
                    lines21 += l + '\n';
        // The headerless 2.1 lines read as entries only where 2.1 is the version.
        const QString headerless = dir.filePath(QStringLiteral("bare.trc"));
        WriteFile(headerless, lines21);
        TTracer loaded;
        // Loading succeeds in both passes, even where no line is recognised. The count is read
        // after WaitIdle, when the buffer has finished its work.
        ASSERT_TRUE(loaded.LoadFromFile(headerless));
        ASSERT_TRUE(WaitIdle(loaded));
        EXPECT_EQ(loaded.EntryCount(), api4 ? 1u : 0u) << api4;
    }
    TCANLogBuffer::UsesBusApi4() = saved;
}

// Cleared from another thread, the buffer is cleared on the main thread, and the caller
// returns once it is.
TEST(CANLogBuffer, ClearBufferFromAnotherThreadRunsOnTheMainThread)
{
    // Counts on which thread the clear hook runs. The counters are atomic because the hook might
    // be called from either thread.
    struct TWatched final : TCANLogBuffer {
        std::atomic<int> onMain{0}, elsewhere{0};
        void OnBufferCleared() override { (platform::MainThread::isMainThread() ? onMain : elsewhere)++; }
    } b;
    // No fixed clock is set here, so the time is taken from the buffer's own start to be accepted.
    b.LogEvent(1, QStringLiteral("x"), b.StartTime() + 1);
    ASSERT_EQ(b.Count(), 1u);
    std::atomic<bool> done{false};
    // 99 cannot be mistaken for the result 0, so a worker that never stored its count is noticed.
    uint64_t countAfter = 99;
    std::thread worker([&] {
        b.ClearBuffer();
        countAfter = b.Count();
        done = true;
    });
    // The main thread has to serve calls while it waits. Joining at once would block both threads,
    // the worker waiting for the clear and the main thread for the worker.
    EXPECT_TRUE(platform::MainThread::waitServing([&] { return done.load(); }, 60000));
    worker.join();
    EXPECT_EQ(countAfter, 0u);
    EXPECT_EQ(b.onMain.load(), 1);
    EXPECT_EQ(b.elsewhere.load(), 0);
}

}  // namespace
