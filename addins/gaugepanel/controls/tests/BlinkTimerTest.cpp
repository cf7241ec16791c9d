#include "addins/gaugepanel/controls/BlinkTimer.h"

#include "platform/win/ManualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct TTarget : IFlashTarget
{
    bool visible = true;
    std::vector<std::pair<std::int64_t, std::int64_t>> reports; // (counter, value)
    bool FlashVisible() const override { return visible; }
    void Flash(std::int64_t counter, std::int64_t value) override { reports.push_back({counter, value}); }
};

struct BlinkTimer : ::testing::Test
{
    platform::ManualClock clock{1'000'000'000}; // far from 0, like a machine that ran a while
    TBlinkTimer timer{clock};

    // Ticks every 16 ms for `ms` milliseconds.
    void Run(std::int64_t ms)
    {
        for (std::int64_t t = 0; t < ms; t += TBlinkTimer::IntervalMs) {
            clock.advanceMs(TBlinkTimer::IntervalMs);
            timer.Tick();
        }
    }
};

TEST_F(BlinkTimer, OneReportPerPhase)
{
    for (int rate = 2; rate <= 6; ++rate) {
        TTarget t;
        timer.RegisterFlash(&t, rate);
        const std::int64_t phase = 20 << rate;
        Run(phase * 8);
        SCOPED_TRACE(rate);
        ASSERT_GE(t.reports.size(), 7u);
        ASSERT_LE(t.reports.size(), 9u);
        for (size_t i = 1; i < t.reports.size(); ++i) {
            EXPECT_NE(t.reports[i].second, t.reports[i - 1].second);
            // The phase follows bit `rate` of the shared counter.
            EXPECT_EQ(t.reports[i].second, (t.reports[i].first >> rate) & 1);
            // The first report may come mid-phase; later ones a phase apart.
            const std::int64_t gapMs = (t.reports[i].first - t.reports[i - 1].first) * 20;
            if (i > 1)
                EXPECT_NEAR(double(gapMs), double(phase), 20.0);
        }
        timer.UnregisterFlash(&t);
    }
}

TEST_F(BlinkTimer, IntervalCatchesUpLateTicks)
{
    std::vector<std::int64_t> deviations;
    const int key = 0;
    timer.RegisterFlash(&key, [&](std::int64_t, std::int64_t d) { deviations.push_back(d); }, 500);
    clock.advanceMs(530); // handled 30 ms late
    timer.Tick();
    clock.advanceMs(469);
    timer.Tick();
    EXPECT_EQ(deviations, (std::vector<std::int64_t>{30}));
    clock.advanceMs(1);
    timer.Tick(); // 470 ms after the late tick
    EXPECT_EQ(deviations, (std::vector<std::int64_t>{30, 0}));

    clock.advanceMs(500 + 1500); // 1500 ms late: no catching up beyond a second
    timer.Tick();
    EXPECT_EQ(deviations.back(), 0);
    clock.advanceMs(499);
    timer.Tick();
    EXPECT_EQ(deviations.size(), 3u);
    clock.advanceMs(1);
    timer.Tick();
    EXPECT_EQ(deviations.size(), 4u);
}

TEST_F(BlinkTimer, SecondRate)
{
    TTarget t;
    timer.RegisterFlash(&t, TBlinkTimer::RateSecond);
    Run(3000);
    EXPECT_EQ(t.reports.size(), 3u);
    // After a stall the seconds are caught up one per tick.
    clock.advanceMs(5000);
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(t.reports.size(), 5u);
}

TEST_F(BlinkTimer, ThrowingEntryDoesNotStopTheTick)
{
    const int bad = 0, good = 0;
    int goodCalls = 0;
    timer.RegisterFlash(&bad, [](std::int64_t, std::int64_t) { throw std::runtime_error("broken"); }, 16);
    timer.RegisterFlash(&good, [&](std::int64_t, std::int64_t) { ++goodCalls; }, 16);
    Run(160);
    EXPECT_GE(goodCalls, 9);
}

TEST_F(BlinkTimer, RegistrationAndVisibility)
{
    TTarget a, b;
    timer.RegisterFlash(&a, 2);
    timer.RegisterFlash(&a, 3);
    EXPECT_EQ(timer.Count(), 1);
    EXPECT_TRUE(timer.IsRunning());

    a.visible = false;
    Run(1000);
    EXPECT_TRUE(a.reports.empty());
    a.visible = true;
    Run(400);
    ASSERT_FALSE(a.reports.empty());
    EXPECT_EQ(a.reports.back().second, (a.reports.back().first >> 3) & 1);

    // An entry that unregisters itself while handled: the next one still runs.
    struct TSelfRemoving : TTarget
    {
        TBlinkTimer *timer = nullptr;
        void Flash(std::int64_t c, std::int64_t v) override
        {
            TTarget::Flash(c, v);
            timer->UnregisterFlash(this);
        }
    } self;
    self.timer = &timer;
    timer.UnregisterFlash(&a);
    timer.RegisterFlash(&self, 16);
    timer.RegisterFlash(&b, 16);
    Run(32);
    EXPECT_EQ(self.reports.size(), 1u);
    EXPECT_GE(b.reports.size(), 1u);
    timer.UnregisterFlash(&b);
    EXPECT_EQ(timer.Count(), 0);
    EXPECT_FALSE(timer.IsRunning());
}

} // namespace
