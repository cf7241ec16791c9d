// The protocol core's operations and their LastError values.

#include "J1939NetTest.h"

#include "mivoapi/MivoApi.h"

#include <future>

using CoreTest = J1939NetTest;

TEST_F(CoreTest, ConnectReadAndErrors)
{
    clsJ1939Core &n = addNode(0x1000, 0x20);
    // addNode has already connected the node, so this second Connect still returns true and
    // errAlreadyConnected tells the two cases apart.
    EXPECT_TRUE(n.Connect());
    EXPECT_EQ(n.LastError(), errAlreadyConnected);
    clsJ1939RcvMsg m;
    EXPECT_EQ(n.Read(m, false, 0), 0);
    EXPECT_EQ(n.LastError(), errQueueEmpty);
    // The read runs on its own thread because the manual clock moves when this thread calls
    // advanceMs; made inline, it would block with nobody left to move the clock.
    auto timed = std::async(std::launch::async, [&] { return n.Read(m, true, 100); });
    // The reader must be waiting before the clock moves, or its 100 ms would start at the new time
    // and not run out.
    ASSERT_TRUE(waitForClockWaiters(1));
    advanceMs(100);
    ASSERT_EQ(timed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(timed.get(), -1);
    EXPECT_EQ(n.LastError(), errWaitTimedOut);
    EXPECT_FALSE(n.SetPacksCountOnReadSessions(0));
    EXPECT_TRUE(n.SetPacksCountOnReadSessions(1));

    // A timeout of -1 sets no deadline, so here Disconnect is what ends the wait, with -3 in place
    // of the timeout's -1.
    auto stopped = std::async(std::launch::async, [&] { return n.Read(m, true, -1); });
    ASSERT_TRUE(waitForClockWaiters(1));
    n.Disconnect();
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(stopped.get(), -3);
    EXPECT_FALSE(n.SetReceiving(false));
    EXPECT_EQ(n.LastError(), errNotConnected);
}

TEST_F(CoreTest, OnlyExtendedFramesEnterTheQueue)
{
    clsJ1939Core &n = addNode(0x1000, 0x20);
    MIVO_CANMSG std {0x123, 0x00, 2, {1, 2}}, remote {0x123, 0x01, 0, {}};
    MIVO_TIMESTAMP now {};
    ASSERT_EQ(MIVO_Write(Device, m_hClient, m_hNet, &std, &now), 0u);
    ASSERT_EQ(MIVO_Write(Device, m_hClient, m_hNet, &remote, &now), 0u);
    // The extended frame goes last: once it has been read, the two before it have passed the node
    // too, so the empty queue below shows they were dropped and are not merely late.
    send(0x18FEF130, {1, 2, 3});
    clsJ1939RcvMsg m;
    ASSERT_TRUE(waitFor([&] { return n.Read(m, false, 0) == 1; }));
    EXPECT_EQ(m.GetID(), 0x18FEF130u);
    EXPECT_EQ(m.m_echo, 0);
    EXPECT_EQ(n.Read(m, false, 0), 0) << "standard data and remote frames are not J1939";
}

TEST_F(CoreTest, EchoesAndLongMessageRules)
{
    clsJ1939Core &n = addNode(0x1000, 0x20);
    n.SetIncludeEchoes(true);
    clsJ1939Msg single;
    single.SetID(0x18FEF120);
    single.SetLength(3);
    ASSERT_TRUE(n.Write(&single, nullptr, true, 5000));
    clsJ1939RcvMsg m;
    ASSERT_TRUE(waitFor([&] { return n.Read(m, false, 0) == 1; }));
    EXPECT_EQ(m.m_echo, 1);

    clsJ1939Msg longTo;
    // PF 0xEF is below 0xF0, so 0x21 is a destination address, and 20 bytes do not fit one frame.
    // Such a message needs a claimed address, which this node has not got.
    longTo.SetID(0x18EF2180);
    longTo.SetLength(20);
    EXPECT_FALSE(n.Write(&longTo, nullptr, false, 0));
    EXPECT_EQ(n.LastError(), errAddrNotClaimed);
    clsJ1939Msg broadcast;
    broadcast.SetID(0x18FEF180);
    broadcast.SetLength(20);
    n.SetInterpacketTime(0);
    EXPECT_TRUE(n.Write(&broadcast, nullptr, false, 0)) << "a broadcast needs no claim";
    ASSERT_TRUE(tickUntil([&] {
        // Messages of other lengths are skipped, and m keeps the long one for the echo check
        // below.
        while (n.Read(m, false, 0) == 1)
            if (m.Length() == 20)
                return true;
        return false;
    }));
    EXPECT_EQ(m.m_echo, 1) << "the long message sent, assembled once";
    EXPECT_FALSE(n.Write(nullptr, nullptr, false, 0));
    EXPECT_EQ(n.LastError(), errWrongParamValue);
}
