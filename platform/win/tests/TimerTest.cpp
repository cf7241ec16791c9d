#include "platform/win/ManualClock.h"
#include "platform/win/PeriodicTimer.h"
#include "platform/win/TickCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using platform::ManualClock;
using platform::PeriodicTimer;

namespace {

// Counts ticks and lets the test wait for a given count.
class TickCounter
{
public:
    void tick()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    bool waitFor(int count, int timeoutMs = 30000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_count >= count; });
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

} // namespace

TEST(PeriodicTimer, TicksOnTheGridOfAManualClock)
{
    ManualClock clock(1000000);
    TickCounter ticks;
    PeriodicTimer timer(clock);
    ASSERT_TRUE(timer.start(10, [&] { ticks.tick(); }));
    ASSERT_TRUE(clock.waitForWaiters(1));
    clock.advanceMs(9);
    clock.advanceMs(1);
    ASSERT_TRUE(ticks.waitFor(1));
    ASSERT_TRUE(clock.waitForWaiters(1));
    EXPECT_EQ(ticks.count(), 1);

    // 35 ms late: one tick, not a burst of three, and the next stays on the grid (at 50).
    clock.advanceMs(35);
    ASSERT_TRUE(ticks.waitFor(2));
    ASSERT_TRUE(clock.waitForWaiters(1));
    EXPECT_EQ(ticks.count(), 2);
    clock.advanceMs(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks.count(), 2);
    clock.advanceMs(1);
    ASSERT_TRUE(ticks.waitFor(3));

    timer.stop();
    EXPECT_TRUE(timer.hasEnded());
    clock.advanceMs(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ticks.count(), 3);
}

TEST(PeriodicTimer, RealPeriodRoughlyRight)
{
    TickCounter ticks;
    PeriodicTimer timer;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(timer.start(10, [&] { ticks.tick(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    timer.stop();
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    // No tick comes early; a loaded machine drops some.
    EXPECT_LE(ticks.count(), elapsedMs / 10);
    EXPECT_GE(ticks.count(), elapsedMs / 10 * 4 / 10);
}

TEST(PeriodicTimer, StopsFromItsOwnCallback)
{
    ManualClock clock;
    TickCounter ticks;
    PeriodicTimer timer(clock);
    ASSERT_TRUE(timer.start(5, [&] {
        ticks.tick();
        timer.stop(); // must not join itself
    }));
    ASSERT_TRUE(clock.waitForWaiters(1));
    clock.advanceMs(5);
    ASSERT_TRUE(ticks.waitFor(1));
    for (int i = 0; i < 6000 && !timer.hasEnded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(timer.hasEnded());
    EXPECT_FALSE(timer.start(5, {}));
}

TEST(TickCount, MonotonicMilliseconds)
{
    const std::uint64_t before = platform::getTickCount64();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint64_t after = platform::getTickCount64();
    EXPECT_GE(after - before, 29u);
    EXPECT_LT(after - before, 5000u);
    // The 32-bit count is the low half of the 64-bit one.
    const std::uint32_t low = platform::getTickCount();
    const std::uint64_t full = platform::getTickCount64();
    EXPECT_LE(static_cast<std::uint32_t>(full) - low, 5u);
}
