// Buffer types, counters and the packed store.
#include "TraceTestSupport.h"

namespace {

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
    t.SetClock(FixedClock());
    t.ClearBuffer();
    t.SetBufferType(c.type);
    t.SetBufferSize(c.size);
    for (int i = 0; i < c.logged; ++i)
        t.LogMsg(1, Frame(uint32_t(0x100 + i), {uint8_t(i)}), i % 2 == 0, kStart + uint64_t(i) * 10);
    EXPECT_EQ(t.EntryCount(), uint32_t(c.held));
    EXPECT_EQ(t.IsFull(), c.full);
    TLogEntry e;
    ASSERT_TRUE(t.GetEntry(0, e));
    EXPECT_EQ(e.MsgBuff()->ID(), c.firstId);
    // Counters equal those of the held entries.
    uint32_t rx = 0, tx = 0;
    for (uint64_t i = 0; i < t.Count(); ++i) {
        ASSERT_TRUE(t.GetEntry(i, e));
        (e.IsReceived() ? rx : tx)++;
        if (i > 0) {
            TLogEntry prev;
            t.GetEntry(i - 1, prev);
            EXPECT_LT(prev.Time(), e.Time());
        }
    }
    EXPECT_EQ(t.RcvCount(), rx);
    EXPECT_EQ(t.XmtCount(), tx);
}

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
    EXPECT_FALSE(base.LogMsg(1, Frame(0x10, {1}), true, kStart + 5));
    EXPECT_TRUE(base.LogEvent(1, QStringLiteral("plugged"), kStart + 5));
    EXPECT_FALSE(base.LogEvent(1, QStringLiteral("early"), kStart - 1));
    TLogEntry pe(ltParseError);
    EXPECT_FALSE(base.LogEntry(pe));
    EXPECT_EQ(base.EntryCount(), 1u);
    EXPECT_EQ(base.EventCount(), 1u);

    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    EXPECT_FALSE(t.LogMsg(1, Frame(0x10, {1}), true, kStart - 1));
    EXPECT_TRUE(t.LogMsg(1, Frame(0x10, {1}), true, kStart));
}

TEST(CANLogBuffer, LinearBufferAcceptsAgainAfterClear)
{
    TTracer t;
    t.SetClock(FixedClock());
    t.SetBufferType(TCANLogBuffer::btLinear);
    t.SetBufferSize(1);
    t.ClearBuffer();
    EXPECT_TRUE(t.LogMsg(1, Frame(1, {}), true, kStart));
    EXPECT_FALSE(t.LogMsg(1, Frame(2, {}), true, kStart + 1));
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
    std::initializer_list<uint8_t> fd64 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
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
    c.SetTime(kStart);
    t.LogEntry(c);
    t.LogMsg(1, Frame(0x30, {}), true, kStart + 30);
    c.SetText(QStringLiteral("after 30"));
    t.LogEntry(c);
    t.LogMsg(1, Frame(0x10, {}), true, kStart + 10);
    t.LogMsg(1, Frame(0x11, {}), true, kStart + 10);
    EXPECT_TRUE(t.SortRequired());
    t.Sort();
    QStringList order;
    TLogEntry e;
    for (uint64_t i = 0; i < t.Count(); ++i) {
        t.GetEntry(i, e);
        order << (e.IsComment() ? e.Text() : QString::number(e.MsgBuff()->ID(), 16));
    }
    EXPECT_EQ(order.join(u','), QStringLiteral("leading,10,11,30,after 30"));
}

TEST(CANLogBuffer, ClassicEntriesTakeThirtyTwoBytes)
{
    EXPECT_EQ(sizeof(TTraceSlot), 32u);
    TTracer t;
    t.SetClock(FixedClock());
    t.ClearBuffer();
    for (int i = 0; i < 200000; ++i)
        t.RecordMessage(1, Frame(0x123, {1, 2, 3, 4, 5, 6, 7, 8}), true, nullptr, nullptr, kStart + uint64_t(i));
    EXPECT_EQ(t.EntryCount(), 200000u);
    // Whole chunks: 4 of 65,536 slots, and nothing in the arena.
    EXPECT_EQ(t.MemoryBytes(), 4u * 65536u * 32u);
    EXPECT_EQ(t.GetDuration(199999), 199999u);
    EXPECT_EQ(TCANLogBuffer::CalcMemoryUsage(0), 0.0);
}

}  // namespace
