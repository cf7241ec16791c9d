// A tracer's entries as automation clients read them.
#include "TraceTestSupport.h"

#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TraceMessages.h"

namespace {

struct TraceMessages : ::testing::Test {
    void SetUp() override { TTraceManager::Initialize(false)->SetDefaultBufferType(TCANLogBuffer::btDynamic); }
    void TearDown() override { TTraceManager::Cleanup(); }
    static void Fill(TTracer &t)
    {
        t.SetClock(FixedClock());
        t.ClearBuffer();
        t.LogMsg(1, Frame(0x100, {1}), true, kStart + 1000);     // t1
        t.LogStatus(1, 0x10, kStart + 2000);                     // t2
        TLogEntry comment(ltComment);
        comment.SetText(QStringLiteral("note"));
        t.LogEntry(comment);
        t.LogMsg(2, Frame(0x100, {}, mtRemote), false, kStart + 3000);  // t3
        t.LogEventPnP(1, 1, kStart + 3000);
    }
    static double At(const TTracer &t, uint64_t offset) { return t.TimestampToMicroDateTime(offset); }
};

TEST_F(TraceMessages, ItemsCountAndTypes)
{
    TTracer t;
    Fill(t);
    TTraceMessages messages(&t);
    EXPECT_EQ(messages.Count(), int(t.EntryCount()));
    EXPECT_FALSE(messages.Item(0));
    EXPECT_FALSE(messages.Item(messages.Count() + 1));
    const VtTraceEntryType types[] = {vtTraceEntryTypeData, vtTraceEntryTypeStatus, vtTraceEntryTypeComment,
                                      vtTraceEntryTypeRTR, vtTraceEntryTypeEvent};
    for (int i = 1; i <= 5; ++i) {
        auto m = messages.Item(i);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Type(), types[i - 1]) << i;
    }
    auto first = messages.Item(1);
    EXPECT_EQ(first->LastEvent(), 1000u);
    EXPECT_DOUBLE_EQ(first->TimestampAbs(), At(t, 1000));
    int changes = 0;
    first->m_onChanged = [&] { ++changes; };
    first->SetIsReceived(false);
    first->SetIsReceived(false);
    EXPECT_FALSE(first->IsReceived());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(messages.Item(1)->IsReceived()) << "the tracer's entry is unchanged";
    EXPECT_EQ(messages.Item(3)->Comment(), QStringLiteral("note"));
    EXPECT_TRUE(messages.Item(1)->Comment().isEmpty());
}

TEST_F(TraceMessages, SearchesOnlyWhileTheTracerRests)
{
    TTracer t;
    Fill(t);
    TTraceMessages messages(&t);
    auto found = messages.FindID(0x100);
    ASSERT_EQ(found->Count(), 2);
    EXPECT_EQ(found->Item(1)->Type(), vtTraceEntryTypeData);
    EXPECT_EQ(found->Item(2)->Type(), vtTraceEntryTypeRTR);
    EXPECT_EQ(found->Item(2)->LastEvent(), 3000u);
    EXPECT_EQ(messages.Snapshot().size(), 5u);
    t.TraceStart();
    Fill(t);
    EXPECT_EQ(messages.FindID(0x100)->Count(), 0);
    EXPECT_TRUE(messages.Snapshot().empty());
}

TEST_F(TraceMessages, FindTimestamp)
{
    TTracer t;
    Fill(t);
    TTraceMessages messages(&t);
    const double eps = 1.0 / 86400000000.0 / 2;
    struct Row {
        double at;
        int index;
    } rows[] = {
        {At(t, 1000), 0}, {At(t, 1500), 0}, {At(t, 2000), 0}, {At(t, 2500), 2},  // the line before t3 is the comment
        {At(t, 3000), 2},        {At(t, 1000) - eps * 1000, -1},     {At(t, 3000) + eps * 1000, -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(messages.FindTimestamp(r.at), r.index) << r.at;
    TTraceMessages detached(kStart, kStartDate);
    EXPECT_EQ(detached.FindTimestamp(At(t, 1000)), -1);
}

}  // namespace
