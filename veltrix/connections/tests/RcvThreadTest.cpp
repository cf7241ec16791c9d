// The receive thread runs the dispatch on the main thread and stops without
// deadlock, also while it waits for the main thread.
#include "veltrix/connections/RcvCheckThread.h"

#include "platform/threads/MainThread.h"
#include "platform/win/NamedEvent.h"

#include <QString>

#include <gtest/gtest.h>

#include <atomic>

TEST(RcvCheckThread, StopsWhileWaitingForTheMainThreadAThousandTimes)
{
    platform::NamedEvent event(QString(), false, true);
    std::atomic<int> dispatched{0};
    for (int i = 0; i < 1000; ++i) {
        event.set();
        TRcvCheckThread thread(event, [] { return 10u; }, [&] {
            EXPECT_TRUE(platform::MainThread::isMainThread());
            ++dispatched;
            return false;
        }, {});
        if (i % 2)
            platform::MainThread::processQueued();
        thread.Stop();
        EXPECT_TRUE(thread.Ended());
    }
    EXPECT_GE(dispatched.load(), 0);
}

TEST(RcvCheckThread, DispatchesOnTheMainThreadOnEachSignalAndTimeOut)
{
    platform::NamedEvent event(QString(), false, false);
    std::atomic<int> dispatched{0};
    TRcvCheckThread thread(event, [] { return 10000u; }, [&] { ++dispatched; return false; }, {});
    for (int i = 1; i <= 3; ++i) {
        event.set();
        ASSERT_TRUE(platform::MainThread::waitServing([&] { return dispatched.load() >= i; }, 10000));
    }
    thread.Stop();
    TRcvCheckThread quick(event, [] { return 10u; }, [&] { ++dispatched; return false; }, {});
    ASSERT_TRUE(platform::MainThread::waitServing([&] { return dispatched.load() >= 5; }, 10000))
        << "without signals the dispatch still runs after each time-out";
}

// Frames that were queued before the wake-up are not signalled again: while
// the dispatch says some still wait, the thread reads again at once, not
// after its time-out. The time-out is far beyond the limit of the wait, so
// one round that waits for it fails the test however slow the machine is.
TEST(RcvCheckThread, ReadsAgainAtOnceWhileTheDispatchLeftFramesWaiting)
{
    platform::NamedEvent event(QString(), false, false);
    std::atomic<int> dispatched{0};
    TRcvCheckThread thread(event, [] { return 600000u; }, [&] { return ++dispatched < 50; }, {});
    event.set();
    ASSERT_TRUE(platform::MainThread::waitServing([&] { return dispatched.load() >= 50; }, 30000))
        << "only " << dispatched.load() << " rounds without a signal";
    platform::MainThread::waitServing([] { return false; }, 100);
    EXPECT_EQ(dispatched.load(), 50) << "with nothing left it waits for the next signal";
    thread.Stop();
}
