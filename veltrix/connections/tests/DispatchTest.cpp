// The receive dispatch against recording fakes of its neighbours: merge
// order, budget, status values, the order of the steps.
#include "Fakes.h"

#include "veltrix/connections/MessageAuto.h"

#include "platform/com/ComObject.h"

#include <gtest/gtest.h>

namespace {

struct DispatchTest : ::testing::Test {
    TSeamsScope seams;
    TConnections all;
    QStringList rx()
    {
        QStringList out;
        for (const QString &line : seams.recorder.take())
            if (line.startsWith(QLatin1String("rx ")))
                out << line.section(QLatin1Char(' '), 1, 3);
        return out;
    }
};

// Changes byte 0 of every row it is told of.
class TDataChanger final : public ComObject<IVTReceiveCallback>
{
public:
    void OnReceive(IVTReceiveMessage *m) override { m->setData(0, 0x55); }
};

} // namespace

TEST_F(DispatchTest, MergeTakesSmallestTimeTiesInListOrderUnsigned)
{
    TQueueProtocol *a = addQueueConnection(all, "A");
    TQueueProtocol *b = addQueueConnection(all, "B");
    TQueueProtocol *c = addQueueConnection(all, "C");
    a->push(0x1, 10);
    a->push(0x1, 0x8000000000000000ull);  // top bit set: still after every smaller time
    b->push(0x2, 10);                      // tie with A: A first (earlier in the list)
    b->push(0x2, 30);
    c->push(0x3, 5);
    c->push(0x3, 30);                      // tie with B at 30: B first
    all.RcvCheck();
    EXPECT_EQ(rx(), (QStringList{"3 3 5", "1 1 10", "2 2 10", "2 2 30", "3 3 30",
                                 "1 1 " + QString::number(0x8000000000000000ull)}));
}

TEST_F(DispatchTest, BudgetBoundsOneCallAndEachConnectionReadsOneAhead)
{
    TQueueProtocol *a = addQueueConnection(all, "A");
    TQueueProtocol *b = addQueueConnection(all, "B");
    for (int i = 0; i < 1500; ++i) {
        a->push(0x10, uint64_t(2 * i + 1));
        b->push(0x20, uint64_t(2 * i + 2));
    }
    all.SetMaxMsgRead(1000);
    all.RcvCheck();
    EXPECT_EQ(rx().size(), 1000);
    // 3000 queued, 1000 dispatched, one read ahead per connection.
    EXPECT_EQ(a->queue.size() + b->queue.size(), 3000u - 1000u - 2u);

    all.SetMaxMsgRead(0);
    all.RcvCheck();
    EXPECT_TRUE(rx().isEmpty()) << "a budget of 0 dispatches nothing";
    EXPECT_EQ(a->queue.size() + b->queue.size(), 1998u);
}

TEST_F(DispatchTest, StatusValues)
{
    TQueueProtocol *a = addQueueConnection(all, "A");
    all.SetSuppressBuslight(true);
    a->pushStatus(0x0C, 1);  // bus light suppressed: 0x08
    a->pushStatus(0x0C, 2);  // the same again: registered, not traced
    a->pushStatus(0xC2 | 0x10, 3);  // no hardware: 0xC2 stripped, 0x10 traced
    all.RcvCheck();
    EXPECT_EQ(seams.recorder.take(), (QStringList{"status 1 8 1", "status 1 10 3"}));
    EXPECT_EQ(all.GetItem(0)->ControllerErrors() & 0x4, 0u);

    all.GetItem(0)->SetHardwareHandle(1);
    a->pushStatus(0x82, 4);  // with hardware the queue bits pass, every time
    a->pushStatus(0x82, 5);
    all.RcvCheck();
    EXPECT_EQ(seams.recorder.take(), (QStringList{"status 1 82 4", "status 1 82 5"}));
}

TEST_F(DispatchTest, StepsSeeCallbackDataEchoGoesOnlyToTracerRaisingFrameIsDropped)
{
    TQueueProtocol *a = addQueueConnection(all, "A");
    auto changer = makeComObject<TDataChanger>();
    TRcvMessagesCallbacks::RegisterCallback(changer.get());
    a->push(0x100, 1, false, 0x11);
    a->push(0x101, 2, true, 0x22);  // echo of an own transmission
    all.RcvCheck();
    EXPECT_EQ(seams.recorder.take(), (QStringList{"rx 1 100 1 55", "macro 1 100 55", "tx 1 101 2"}));
    EXPECT_EQ(all.RcvMessages().RowCount(), 1) << "the echo makes no row";
    TRcvMessagesCallbacks::UnregisterCallback(changer.get());

    seams.recorder.onRx = [](const TMsgBuff &m) {
        if (m.ID() == 0x200)
            throw std::runtime_error("broken frame");
    };
    a->push(0x200, 3);
    a->push(0x201, 4);
    all.RcvCheck();
    EXPECT_EQ(seams.recorder.take(), (QStringList{"rx 1 201 4 0", "macro 1 201 0"}));
    all.RcvCheck();
    EXPECT_TRUE(seams.recorder.take().isEmpty()) << "the dropped frame is not offered again";
}

TEST_F(DispatchTest, RemoteFramesAreAnsweredOnlyWithARowAndProcessRTR)
{
    TQueueProtocol *a = addQueueConnection(all, "A");
    TMsgBuff rtr;
    rtr.SetID(0x300);
    rtr.SetIsRTR(true);
    rtr.SetDLC(2);
    a->queue.push_back({rtr, 1, false});
    all.RcvCheck();
    EXPECT_TRUE(seams.recorder.take().contains("rtr 1 300 2 0"));
    all.SetProcessRTR(false);
    a->queue.push_back({rtr, 2, false});
    all.RcvCheck();
    for (const QString &line : seams.recorder.take())
        EXPECT_FALSE(line.startsWith("rtr")) << line.toStdString();
}
