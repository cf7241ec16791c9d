// The CAN engine against a driver of the test's own behind the table.

#include "FakeMivoApi.h"

#include "addins/j1939/CANEngine.h"
#include "addins/j1939/J1939Texts.h"
#include "common/ZentLanguage.h"
#include "platform/win/NamedEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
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

TEST_F(CANEngineTest, WritersWaitingAtOnceEachSeeTheirOwnEcho)
{
    // Two writers wait for echoes while a third writes without waiting: no
    // writer's wake-up may be taken by another's write or echo.
    ASSERT_TRUE(connect());
    std::atomic<int> failed {0};
    auto writer = [&](uint32_t id, bool wait) {
        const TCANMsg m {id, 0x02, 3, {1, 2, 3}};
        for (int i = 0; i < 300; ++i)
            if (!engine.WriteNow(m, wait, 2000) && wait)
                ++failed;
    };
    std::thread a(writer, 0x18EAFF01, true), b(writer, 0x18EAFF02, true), c(writer, 0x18EAFF03, false);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(failed.load(), 0);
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

TEST_F(CANEngineTest, ABusOffWhoseStatusRecordIsLostIsSeenWithinTheFastPoll)
{
    // The receive event is attached, but no status record arrives: only the
    // receive thread's own look at the status finds the bus off.
    ASSERT_TRUE(connect());
    TFakeMivo &f = TFakeMivo::instance();
    const auto start = std::chrono::steady_clock::now();
    f.status = 0x10;
    TMultiReadEntry r;
    EXPECT_EQ(engine.ReadMessage(r, true, 20000), -2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(CANEngineTest, BusOffWakingOneWriterLeavesTheOthersWaitUnanswered)
{
    // Two writers wait for echoes that never come; one bus off wakes one of
    // them. The other must still fail at its time limit, not take its
    // entry, gone with the first writer's, for an echo.
    ASSERT_TRUE(connect());
    TFakeMivo &f = TFakeMivo::instance();
    f.echo = false;
    auto write = [&](uint32_t id) {
        TCANMsg m {id, 0x02, 0, {}};
        return engine.WriteNow(m, true, 3000);
    };
    auto a = std::async(std::launch::async, write, 0x18EAFF01u);
    auto b = std::async(std::launch::async, write, 0x18EAFF02u);
    for (int i = 0; i < 2000; ++i) {
        {
            std::lock_guard g(f.lock);
            if (f.written.size() == 2)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    TMultiReadEntry s = frame(0, 0x80);
    s.msg.data[3] = 0x10;
    f.status = 0x10;
    f.deliver(s);
    ASSERT_EQ(a.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    ASSERT_EQ(b.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(a.get());
    EXPECT_FALSE(b.get());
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

namespace {
// The fake's MIVO_WriteEx: answers g_writeExResult; on 0 the records go out
// as the driver would send them, through the fake's write.
uint32_t g_writeExResult = 0;
int g_writeExCalls = 0;
uint32_t fakeWriteEx(uint32_t device, const void *buffer, uint32_t bytes, uint32_t *written)
{
    ++g_writeExCalls;
    if (g_writeExResult)
        return g_writeExResult;
    const auto *p = static_cast<const uint8_t *>(buffer);
    for (uint32_t at = 0; at + sizeof(can_msg_t) <= bytes; at += sizeof(can_msg_t)) {
        can_msg_t rec;
        std::memcpy(&rec, p + at, sizeof rec);
        if (rec.h.type != RecMsg || rec.h.size != sizeof rec || rec.h.client != 1 || rec.h.net != 1)
            return 0x8000; // not what the driver takes
        MIVO_CANMSG m {rec.id, uint8_t((rec.msgtype & Type4Extended) ? Type2Extended : 0), rec.dlc, {}};
        std::memcpy(m.data, rec.data, 8);
        const MIVO_TIMESTAMP now {};
        TFakeMivo::table().MIVO_Write(device, 1, 1, &m, &now);
    }
    *written = bytes;
    return 0;
}
} // namespace

TEST_F(CANEngineTest, BatchesGoInOneRequestOrFrameByFrame)
{
    TCANMsg frames[3];
    for (int i = 0; i < 3; ++i)
        frames[i] = TCANMsg {0x1CEB2120u, 0x02, 8, {uint8_t(i + 1), 1, 2, 3, 4, 5, 6, 7}};
    struct Case {
        const char *what;
        bool withWriteEx;
        uint32_t writeExResult;
        uint32_t failWrites; // of the frame-by-frame writes
        int sent, requests;
    };
    const Case cases[] = {
        {"one request", true, 0, 0, 3, 1},
        {"no record road: frame by frame", true, 0x20000, 0, 3, 1},
        {"refused: none sent twice", true, 0x1, 0, 0, 1},
        {"library without it", false, 0, 0, 3, 0},
        {"a frame that fails ends the batch", false, 0, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFakeMivo &f = TFakeMivo::instance();
        f.reset();
        f.echo = false;
        f.failWrites = c.failWrites;
        g_writeExResult = c.writeExResult;
        g_writeExCalls = 0;
        TMivoApiTable t = TFakeMivo::table();
        if (c.withWriteEx)
            t.MIVO_WriteEx = fakeWriteEx;
        clsCANEngine e {7, QStringLiteral("Virtual1"), t, nullptr, platform::Clock::system()};
        ASSERT_TRUE(e.Connect());
        EXPECT_EQ(e.WriteBatch(frames, 3), c.sent);
        EXPECT_EQ(g_writeExCalls, c.requests);
        ASSERT_EQ(f.written.size(), size_t(c.sent));
        for (int i = 0; i < c.sent; ++i) {
            EXPECT_EQ(f.written[size_t(i)].dwID, 0x1CEB2120u);
            EXPECT_EQ(f.written[size_t(i)].bMsgType, 0x02);
            EXPECT_EQ(f.written[size_t(i)].data[0], i + 1) << "in order";
        }
        e.Disconnect();
    }
}

// The driver is handed the receive event; when it cannot be made the user is
// told once, in the add-in's language, and the engine refuses to connect.
TEST(CANEngineCreate, ReceiveEventThatCannotBeMadeIsReportedAndBlocksConnect)
{
    TFakeMivo::instance().reset();
    struct Shown {
        QString text, caption;
    };
    std::vector<Shown> shown;
    clsCANEngine::SetErrorReport([&](const QString &text, const QString &caption) { shown.push_back({text, caption}); });
    const clsCANEngine::TEventMaker failing[] = {
        [] { return std::shared_ptr<platform::NamedEvent>(); },
        []() -> std::shared_ptr<platform::NamedEvent> { throw std::bad_alloc(); },
    };
    const struct {
        int language;
        const char *text;
    } languages[] = {{ZENT_LANGUAGE_ENGLISH, "Event handlers could not be allocated."},
                     {ZENT_LANGUAGE_GERMAN, "Ereignisbehandlungen konnten nicht angelegt werden."}};
    for (const auto &l : languages) {
        ApplyJ1939Language(l.language);
        for (const auto &maker : failing) {
            shown.clear();
            clsCANEngine engine {7, QStringLiteral("Virtual1"), TFakeMivo::table(), nullptr, platform::Clock::system(),
                                 maker};
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, QString::fromUtf8(l.text));
            EXPECT_EQ(shown[0].caption, QStringLiteral("clsCANEngine - Create"));
            EXPECT_FALSE(engine.Connect());
            EXPECT_FALSE(engine.IsConnected());
        }
    }
    ApplyJ1939Language(ZENT_LANGUAGE_ENGLISH);
    shown.clear();
    clsCANEngine sound {7, QStringLiteral("Virtual1"), TFakeMivo::table(), nullptr, platform::Clock::system()};
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(sound.Connect());
    sound.Disconnect();
    clsCANEngine::SetErrorReport({});
}
