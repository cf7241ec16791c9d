// The CAN engine against a driver of the test's own behind the table.

#include "FakeMivoApi.h"

#include "addins/j1939/CANEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace Driver;

namespace {

struct CANEngineTest : ::testing::Test {
    void SetUp() override { TFakeMivo::instance().reset(); }
    TMivoApiTable table = TFakeMivo::table();
    clsCANEngine engine {7, QStringLiteral("Virtual1"), table, nullptr, platform::Clock::system()};

    bool connect()
    {
        return engine.Connect() && engine.SetReceiving(true);
    }
};

TMultiReadEntry frame(uint32_t id, uint8_t type, uint8_t net = 1)
{
    TMultiReadEntry e {};
    e.msg.dwID = id;
    e.msg.bMsgType = type;
    e.msg.bDLC = 12; // a driver may say more than 8
    e.hNet = net;
    return e;
}

} // namespace

TEST_F(CANEngineTest, QueuesByKindAndCutsTheLength)
{
    ASSERT_TRUE(connect());
    TFakeMivo &f = TFakeMivo::instance();
    f.deliver(frame(0x123, 0x01));          // standard remote: include remote is on
    f.deliver(frame(0x18FEF100, 0x02));     // extended data
    f.deliver(frame(0x18FEF101, 0x04));     // received self-receive marks: never
    f.deliver(frame(0x18FEF102, 0x02, 0)); // an echo: echoes are off
    TMultiReadEntry r;
    ASSERT_EQ(engine.ReadMessage(r, true, 5000), 1);
    EXPECT_EQ(r.msg.dwID, 0x123u);
    ASSERT_EQ(engine.ReadMessage(r, true, 5000), 1);
    EXPECT_EQ(r.msg.dwID, 0x18FEF100u);
    EXPECT_EQ(r.msg.bDLC, 8);
    EXPECT_EQ(engine.ReadMessage(r, false, 0), 0);
}

TEST_F(CANEngineTest, WaitingWriteEndsWithItsEcho)
{
    ASSERT_TRUE(connect());
    TCANMsg m {0x18EAFF00, 0x02, 3, {0, 0xEE, 0}};
    EXPECT_TRUE(engine.WriteNow(m, true, 5000));
    TFakeMivo::instance().echo = false;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(engine.WriteNow(m, true, 100)) << "no echo: time-out";
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(90));
}

TEST_F(CANEngineTest, DelayedSendTimeCarriesIntoTheOverflowWord)
{
    ASSERT_TRUE(connect());
    TFakeMivo &f = TFakeMivo::instance();
    const TCANMsg m {0x18EEFF20, 0x02, 8, {}};
    struct {
        TCANTimestamp now;
        uint16_t delayMs;
        TCANTimestamp due;
    } cases[] = {
        {{1000, 0, 250}, 100, {1100, 0, 250}},
        // 49.7 days after the driver's start the millisecond word wraps.
        {{0xFFFFFFF0u, 0, 999}, 100, {0x54, 1, 999}},
        {{0xFFFFFFFFu, 0xFFFE, 0}, 1, {0, 0xFFFF, 0}},
    };
    for (const auto &c : cases) {
        {
            std::lock_guard g(f.lock);
            f.systemTime = c.now;
            f.sendTimes.clear();
        }
        ASSERT_TRUE(engine.WriteDelayed(m, c.delayMs, false, 0));
        std::lock_guard g(f.lock);
        ASSERT_EQ(f.sendTimes.size(), 1u);
        EXPECT_EQ(f.sendTimes[0].millis, c.due.millis) << c.now.millis;
        EXPECT_EQ(f.sendTimes[0].millis_overflow, c.due.millis_overflow) << c.now.millis;
        EXPECT_EQ(f.sendTimes[0].micros, c.due.micros) << c.now.millis;
    }
}

TEST_F(CANEngineTest, FailedWriteLeavesNoEchoToWaitFor)
{
    ASSERT_TRUE(connect());
    TCANMsg m {0x18EAFF00, 0x02, 3, {0, 0xEE, 0}};
    TFakeMivo::instance().failWrites = 1;
    EXPECT_FALSE(engine.WriteNow(m, true, 5000));
    EXPECT_EQ(engine.GetLastCANError(), 1u);
    // The same frame again: its own echo ends its wait, not a stale entry's.
    EXPECT_TRUE(engine.WriteNow(m, true, 5000));
    EXPECT_TRUE(engine.WriteNow(m, true, 5000));
}

TEST_F(CANEngineTest, BusOffWakesWriterAndReader)
{
    ASSERT_TRUE(connect());
    TFakeMivo &f = TFakeMivo::instance();
    f.echo = false;
    auto reader = std::async(std::launch::async, [&] {
        TMultiReadEntry r;
        return engine.ReadMessage(r, true, 20000);
    });
    auto writer = std::async(std::launch::async, [&] {
        TCANMsg m {0x18EAFF00, 0x02, 0, {}};
        const bool ok = engine.WriteNow(m, true, 20000);
        return std::make_pair(ok, engine.GetLastCANError());
    });
    // Deliver status records until both waiters are gone (bounded).
    for (int i = 0; i < 2000; ++i) {
        if (reader.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready
            && writer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready)
            break;
        TMultiReadEntry s = frame(0, 0x80);
        s.msg.data[3] = 0x10;
        f.status = 0x10;
        f.deliver(s);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(reader.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_EQ(writer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(reader.get(), -2);
    const auto w = writer.get();
    EXPECT_FALSE(w.first);
    EXPECT_EQ(w.second, 16u);
    EXPECT_GE(f.resets.load(), 1) << "reset on bus off";
}

TEST_F(CANEngineTest, StopsWhileTheReadKeepsFailing)
{
    ASSERT_TRUE(connect());
    TFakeMivo &f = TFakeMivo::instance();
    f.readResult = 0x10000; // neither data nor an empty queue
    f.fire();
    for (int i = 0; i < 2000 && f.reads.load() < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(f.reads.load(), 3) << "the read repeats";
    auto done = std::async(std::launch::async, [&] { engine.Disconnect(); });
    EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(engine.IsConnected());
}

TEST_F(CANEngineTest, SettingsRefusedWhileConnected)
{
    ASSERT_TRUE(connect());
    EXPECT_FALSE(engine.SetNetName("Other"));
    EXPECT_EQ(engine.GetLastCANError(), 1024u);
    EXPECT_FALSE(engine.SetClientName("Other"));
    EXPECT_EQ(engine.GetLastCANError(), 7168u);
    EXPECT_TRUE(engine.OpenFilter());
    EXPECT_TRUE(engine.IsFilterOpen());
    EXPECT_TRUE(engine.CloseFilter());
    EXPECT_FALSE(engine.IsFilterOpen());
}
