// The connections on the emulated driver through the Mivo4 module, as the
// program loads it: two nets, a peer sends time-stamped frames; the rows,
// counts, cycle times and the merge order come out right.
#include "Fakes.h"

#include "busaccess/Client_Impl.h"
#include "busaccess/Connections_Impl.h"
#include "platform/threads/MainThread.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct EndToEnd : ::testing::Test {
    EndToEnd()
    {
        setenv("VELTRIX_DRIVER_LINGER_MS", "300", 1);
        SetMivo4ModulePath(QStringLiteral(VELTRIX_MIVO4_MODULE));
    }
    ~EndToEnd() override { SetMivo4ModulePath(QString()); }
};

} // namespace

TEST_F(EndToEnd, TwoNetsMergeInTimeOrderIntoRows)
{
    TSeamsScope seams;
    TConnections all;
    all.SetUseRcvEvent(false);  // the test runs the dispatch itself
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    TConnection *two = all.AddConnection("Virtual2@mivo_virtual", "Two");
    TConnection *bad = all.AddConnection("Nowhere@mivo_virtual", "Bad");
    TConnection *noAt = all.AddConnection("Virtual1", "NoAt");
    ASSERT_TRUE(one->IsValid() && two->IsValid());
    EXPECT_FALSE(bad->IsValid()) << "an unknown net";
    EXPECT_FALSE(noAt->IsValid()) << "a text without @";
    one->SetEnabled(true);
    two->SetEnabled(true);
    bad->SetEnabled(true);
    ASSERT_TRUE(one->Enabled() && two->Enabled());
    EXPECT_FALSE(bad->Enabled()) << "the invalid connection stays off, the others run";
    EXPECT_FALSE(one->BitRate().isEmpty());

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p1 = peer.Connections().AddConnection();
    p1->SetNetName(QStringLiteral("Virtual1"));
    TMivoClient peer2;
    peer2.SetName(QStringLiteral("peer2"));
    auto *p2 = peer2.Connections().AddConnection();
    p2->SetNetName(QStringLiteral("Virtual2"));
    TMsgBuff m;
    m.SetDLC(8);
    const uint64_t base = one->ConnectionProtocol() ? 0 : 0;
    (void)base;
    for (int i = 0; i < 10; ++i) {
        m.SetID(0x100);
        m.SetData64(uint64_t(i));
        ASSERT_EQ(p1->Write(m, 0), 0u);
        m.SetID(0x200);
        ASSERT_EQ(p2->Write(m, 0), 0u);
        usleep(2000);
    }
    TRcvMessages &list = all.RcvMessages();
    auto count = [&] {
        uint64_t n = 0;
        list.ForEachStored([&](TBaseMessage *r) { n += r->EventCount(); });
        return n;
    };
    for (int i = 0; i < 2000 && count() < 20; ++i) {
        all.RcvCheck();
        usleep(1000);
    }
    ASSERT_EQ(count(), 20u);
    ASSERT_EQ(list.RowCount(), 2);
    TRcvMsg *row1 = list.GetHashedHexMsg(one->Bus(), 0x100, 0);
    TRcvMsg *row2 = list.GetHashedHexMsg(two->Bus(), 0x200, 0);
    ASSERT_TRUE(row1 && row2);
    EXPECT_EQ(row1->EventCount(), 10u);
    EXPECT_EQ(row1->MsgBuff().GetData8(0), 9);
    EXPECT_GT(row1->MinCycleTime(), 1000) << "frames were sent 2 ms apart";
    // The tracer saw the frames of both buses in time-stamp order.
    uint64_t last = 0;
    int frames = 0;
    for (const QString &line : seams.recorder.take()) {
        if (!line.startsWith("rx "))
            continue;
        const uint64_t t = line.section(' ', 3, 3).toULongLong();
        EXPECT_GE(t, last) << line.toStdString();
        last = t;
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    all.Stop();
    EXPECT_TRUE(one->Enabled()) << "Stop keeps the wish to run";
}

#include "veltrix/connections/MessageFilters.h"

TEST_F(EndToEnd, OnlyFramesThatPassTheConnectionsFilterReachTheList)
{
    TSeamsScope seams;
    TMessageFilters filters;
    ReceiveSeams().filters = &filters;
    TMessageFilter *filter = filters.AddFilter("Low");
    TMessageFilterItem *range = filter->AddFilterItem();
    range->SetIDfrom(0x100);
    range->SetIDto(0x1FF);
    TConnections all;
    all.SetUseRcvEvent(false);
    TConnection *one = all.AddConnection("Virtual1@mivo_virtual", "One");
    ASSERT_TRUE(one->IsValid());
    one->SetFilterName("low");
    ASSERT_EQ(one->Filter(), filter);
    one->SetEnabled(true);

    TMivoClient peer;
    peer.SetName(QStringLiteral("peer"));
    auto *p = peer.Connections().AddConnection();
    p->SetNetName(QStringLiteral("Virtual1"));
    TMsgBuff m;
    m.SetDLC(2);
    for (uint32_t id : {0x100u, 0x250u, 0x1FFu, 0x300u, 0x150u}) {
        m.SetID(id);
        ASSERT_EQ(p->Write(m, 0), 0u);
    }
    m.SetID(0x1F0);
    ASSERT_EQ(p->Write(m, 0), 0u);  // passes and comes last: once it is there, all were read
    TRcvMessages &list = all.RcvMessages();
    for (int i = 0; i < 2000 && !list.GetHashedHexMsg(one->Bus(), 0x1F0, 0); ++i) {
        all.RcvCheck();
        usleep(1000);
    }
    ASSERT_TRUE(list.GetHashedHexMsg(one->Bus(), 0x1F0, 0));
    EXPECT_EQ(list.RowCount(), 4) << "the list takes only the frames in 100h..1FFh";
    EXPECT_TRUE(list.GetHashedHexMsg(one->Bus(), 0x150, 0));
    EXPECT_FALSE(list.GetHashedHexMsg(one->Bus(), 0x250, 0));
    EXPECT_FALSE(list.GetHashedHexMsg(one->Bus(), 0x300, 0));
    all.Stop();
    one->ForgetFilter(filter);
    ReceiveSeams().filters = nullptr;
}
