// The transmit scheduler: the pass over connections and sources, the
// trigger's start and stop (also from inside a pass and while the trigger
// waits for the main thread), and its settings.
#include "XmtFakes.h"

#include "platform/threads/MainThread.h"
#include "platform/win/ManualClock.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {

// A source with queued messages per bus, each (due time, name).
struct TFakeSource : ITransmitSource {
    QString name;
    QStringList *log;
    std::map<int, std::deque<std::pair<uint64_t, QString>>> queue;
    std::map<int, bool> failOn;
    // Hooks that run inside the scheduler's calls, so a test can change sources or queues in the
    // middle of a pass.
    std::function<void()> onQuery;
    std::function<void(const QString &)> onSend;
    int queries = 0;

    TFakeSource(QString n, QStringList *l) : name(std::move(n)), log(l) {}
    void add(int bus, uint64_t due, const QString &what) { queue[bus].push_back({due, what}); }
    // Looks at the front entry only and leaves it queued. The returned address serves as the token
    // for SendDueMessage; it stays valid when more entries are appended, because push_back on a
    // deque does not move existing elements.
    const void *GetNextDueMessage(int bus, uint64_t &due, uint64_t now) override
    {
        ++queries;
        // The hook runs before the queue is looked up, so messages it adds can be returned by this
        // same query.
        if (onQuery)
            onQuery();
        auto &q = queue[bus];
        if (q.empty() || q.front().first > now)
            return nullptr;
        due = q.front().first;
        return &q.front();
    }
    // Finds the bus by comparing the token with the front of each queue. The entry is logged and
    // removed even when failOn makes the result false, so a failed send shows in the log and is
    // not offered again.
    bool SendDueMessage(const void *message, uint64_t) override
    {
        for (auto &[bus, q] : queue) {
            if (!q.empty() && &q.front() == message) {
                // Copied because pop_front destroys the entry, while the hook still needs the
                // name.
                const QString what = q.front().second;
                *log << QStringLiteral("%1:%2").arg(bus).arg(what);
                q.pop_front();
                if (onSend)
                    onSend(what);
                return !failOn[bus];
            }
        }
        return false;
    }
};

// Two separate times drive these tests: clock decides when the trigger wakes, and now, in the same
// unit as the due times, decides which messages are due. Moving one does not move the other.
struct TransmitManagerTest : ::testing::Test {
    TManagerScope scope;
    TTransmitManager &m = *scope.manager;
    platform::ManualClock clock{0};
    QStringList log;
    std::vector<int> buses{1, 2};
    uint64_t now = 1000;

    TransmitManagerTest()
    {
        m.SetClock(&clock);
        m.SetNowSource([this] { return now; });
        // Fills the list in the order of buses and returns the count, so a test sets the order of
        // a pass by changing the vector.
        m.SetBusesSource([this](TTransmitManager::TBusList &list) {
            int n = 0;
            for (int b : buses)
                list[n++] = b;
            return n;
        });
    }
};

// Polls until done() holds or the limit passes. The limit runs on the real steady clock, because
// the manual clock moves only when a test advances it. The condition may do work itself, such as
// serving the main thread's queue.
bool spinUntil(const std::function<bool()> &done, int limitMs = 30000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

TEST_F(TransmitManagerTest, PassOrderTiesBlockedBusesAndSourcesLeavingMidQuery)
{
    TFakeSource a(QStringLiteral("a"), &log), b(QStringLiteral("b"), &log), c(QStringLiteral("c"), &log);
    ASSERT_TRUE(TTransmitManager::RegisterSource(&a));
    ASSERT_TRUE(TTransmitManager::RegisterSource(&b));
    EXPECT_FALSE(TTransmitManager::RegisterSource(&a)) << "registered once only";
    EXPECT_TRUE(m.IsStarted());
    // Bus 2 first; it fails on its first send. Within its loop the sends go
    // on; a message that becomes due there later in the pass waits for the
    // next pass.
    buses = {2, 1};
    a.failOn[2] = true;
    a.add(2, 100, QStringLiteral("fail"));
    a.add(2, 200, QStringLiteral("sameConnection"));
    // Same due time on bus 1: the first registered goes first; the earlier one always wins.
    b.add(1, 400, QStringLiteral("b400"));
    b.add(1, 500, QStringLiteral("b500"));
    a.add(1, 500, QStringLiteral("a500"));
    a.add(1, 2000, QStringLiteral("later"));  // not due
    // When b500 goes out on bus 1, the loop over bus 2 is already over, so the entry added here
    // tests a message that arrives behind the pass.
    b.onSend = [&](const QString &what) {
        if (what == QLatin1String("b500"))
            b.add(2, 900, QStringLiteral("nextSweep"));
    };
    // The count includes the send that reported failure: two on bus 2 and three on bus 1 make 5.
    // On bus 1, 400 goes before 500, and at 500 a goes before b because it registered first.
    EXPECT_EQ(m.TransmitCheck(), 5);
    EXPECT_EQ(log, (QStringList{"2:fail", "2:sameConnection", "1:b400", "1:a500", "1:b500"}));
    log.clear();
    a.failOn[2] = false;
    EXPECT_EQ(m.TransmitCheck(), 1) << "the next pass tries bus 2 again";
    EXPECT_EQ(log, QStringList{"2:nextSweep"});

    // A source that removes itself while it is asked: the others are served, none twice.
    log.clear();
    ASSERT_TRUE(TTransmitManager::RegisterSource(&c));
    // The source leaves the list while the scheduler is working through it. Neither b nor c, which
    // stand behind it, may be skipped or served twice, so the log must hold exactly one line for
    // each.
    a.onQuery = [&] { TTransmitManager::RemoveSource(&a); };
    a.add(1, 10, QStringLiteral("gone"));
    b.add(1, 20, QStringLiteral("b20"));
    c.add(1, 30, QStringLiteral("c30"));
    const int before = b.queries;
    m.TransmitCheck();
    EXPECT_EQ(log, (QStringList{"1:b20", "1:c30"}));
    EXPECT_EQ(m.SourceCount(), 2);
    EXPECT_GE(b.queries - before, 1);

    EXPECT_TRUE(TTransmitManager::RemoveSource(&b));
    EXPECT_FALSE(TTransmitManager::RemoveSource(&b));
    EXPECT_TRUE(m.IsStarted());
    EXPECT_TRUE(TTransmitManager::RemoveSource(&c));
    EXPECT_FALSE(m.IsStarted()) << "the last source stops the trigger";
    // With no bus left the pass has nothing to ask and must still come to an end.
    buses.clear();
    EXPECT_EQ(m.TransmitCheck(), 0) << "no connection, no source: one idle sweep";
}

TEST_F(TransmitManagerTest, WithoutInstanceRegistrationFails)
{
    TFakeSource a(QStringLiteral("a"), &log);
    // The fixture's m was bound to the manager that ends here, so the rest of the test uses only
    // the static functions. They report false without an instance. The new manager is stored in
    // the scope, which expects to hold one.
    TTransmitManager::Cleanup();
    EXPECT_FALSE(TTransmitManager::RegisterSource(&a));
    EXPECT_FALSE(TTransmitManager::RemoveSource(&a));
    scope.manager = TTransmitManager::Initialize();
}

TEST_F(TransmitManagerTest, TriggersRunPassesOnTheMainThreadAndStopWithoutDeadlock)
{
    // The debug log tells how the trigger started and ended (lines also come from the thread).
    struct THost final : IConnectionsHost {
        // Guards lines, because the trigger's thread and the test's thread both write to it.
        std::mutex lock;
        QStringList lines;
        bool DebugLogEnabled() const override { return true; }
        void DebugOut(const QString &tag, const QString &text) override
        {
            std::lock_guard guard(lock);
            lines << tag + u'|' + text;
        }
    } host;
    SetConnectionsHost(&host);
    // Indexed by the loop's bool: entry 0 is the log of the thread, entry 1 that of the timer.
    const QStringList expected[] = {
        {QStringLiteral("TransmitManager.Start|Creating thread"), QStringLiteral("TransmitCheckThread.Create|Thread created"),
         QStringLiteral("TransmitCheckThread.Execute|Thread terminating"),
         QStringLiteral("TransmitManager.ThreadTerminate|Thread terminated")},
        {QStringLiteral("TransmitManager.Start|Creating timer"),
         QStringLiteral("TransmitManager.CreateTimer|TransmitCheck timer created"),
         QStringLiteral("TransmitManager.Stop|Transmit timer killed")}};
    for (const bool timer : {false, true}) {
        SCOPED_TRACE(timer ? "timer" : "thread");
        host.lines.clear();
        // The kind of trigger is chosen before the registration, because the first source starts
        // the trigger.
        TTransmitManager::SetUseTransmitMMTimer(timer);
        TFakeSource a(QStringLiteral("a"), &log);
        ASSERT_TRUE(TTransmitManager::RegisterSource(&a));
        // The trigger must already be waiting on the clock before time is advanced, so that the 10
        // ms reach a wait that has begun.
        ASSERT_TRUE(clock.waitForWaiters(1));
        const uint64_t passes = m.PassCount();
        clock.advanceMs(10);
        ASSERT_TRUE(spinUntil([&] {
            // Passes run on the main thread, which is this one. Without serving the queue here,
            // the pass count would not rise and the loop would run into its limit.
            platform::MainThread::processQueued();
            return m.PassCount() > passes;
        }));
        EXPECT_TRUE(TTransmitManager::RemoveSource(&a));
        EXPECT_FALSE(m.IsStarted());
        std::lock_guard guard(host.lock);
        // The whole log is compared right after RemoveSource, so the thread's closing lines must
        // already be there: a stop from outside a pass waits for the thread to end.
        EXPECT_EQ(host.lines, expected[timer]);
    }
    SetConnectionsHost(nullptr);
}

TEST_F(TransmitManagerTest, ManyStopsWhileTheThreadWaitsForTheMainThread)
{
    TFakeSource a(QStringLiteral("a"), &log);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(TTransmitManager::RegisterSource(&a));
        ASSERT_TRUE(clock.waitForWaiters(1));
        clock.advanceMs(10);
        // The main thread's queue is deliberately not served here, so the thread stays blocked
        // with its pass requested. The stop below then meets it in that state, 1000 times over to
        // vary the timing.
        ASSERT_TRUE(spinUntil([&] { return m.IsSynchronizing(); })) << i;
        ASSERT_TRUE(TTransmitManager::RemoveSource(&a));  // stops: serves the waiting pass or cancels it
        ASSERT_FALSE(m.IsStarted());
    }
}

TEST_F(TransmitManagerTest, StopInsideAPassReturnsAndTheThreadEndsAfterIt)
{
    TFakeSource a(QStringLiteral("a"), &log);
    // The stop comes from within the pass, on the main thread. Waiting for the trigger's thread at
    // that point would deadlock, because that thread is itself waiting for the pass to finish.
    a.onQuery = [&] { TTransmitManager::RemoveSource(&a); };
    ASSERT_TRUE(TTransmitManager::RegisterSource(&a));
    ASSERT_TRUE(clock.waitForWaiters(1));
    clock.advanceMs(10);
    ASSERT_TRUE(spinUntil([&] {
        platform::MainThread::processQueued();
        return !m.IsStarted();
    }));
    EXPECT_EQ(m.SourceCount(), 0);
    // Starting again makes a fresh trigger; the retired one is gone by Cleanup.
    a.onQuery = nullptr;
    ASSERT_TRUE(TTransmitManager::RegisterSource(&a));
    EXPECT_TRUE(m.IsStarted());
    EXPECT_TRUE(TTransmitManager::RemoveSource(&a));
}

TEST(TransmitManagerSettings, SetupDelayIsClampedAndSettingsHaveTheirDefaults)
{
    // Values are clamped to 0..60000 ms. The entry 1 << 40 shows that the limit applies to the
    // full 64 bits: its low 32 bits are zero, so cutting it to int first would give 0 and not
    // 60000.
    struct {
        int64_t in;
        int ms;
    } const cases[] = {{500, 500}, {-1, 0}, {0, 0}, {60000, 60000}, {60001, 60000}, {int64_t(1) << 40, 60000}};
    for (const auto &c : cases) {
        TTransmitManager::SetTransmitSetupTimeDelay(c.in);
        EXPECT_EQ(TTransmitManager::TransmitSetupTimeDelay(), c.ms) << c.in;
        EXPECT_EQ(TTransmitManager::TransmitSetupTimeDelayMicros(), uint64_t(c.ms) * 1000);
    }
    TTransmitManager::SetSendThreadPriority(7);
    TTransmitManager::SetSendThreadPriority(-1);
    EXPECT_EQ(TTransmitManager::SendThreadPriority(), 3) << "values outside 0..6 are ignored";
    // Both settings now differ from their defaults, the delay still being 60000 from the last
    // case, so the reset is seen to change them.
    TTransmitManager::SetSendThreadPriority(5);
    TTransmitManager::ResetAdvancedOptions();
    EXPECT_EQ(TTransmitManager::TransmitSetupTimeDelay(), 500);
    EXPECT_EQ(TTransmitManager::SendThreadPriority(), 3);
    EXPECT_FALSE(TTransmitManager::UseTransmitMMTimer());
}
