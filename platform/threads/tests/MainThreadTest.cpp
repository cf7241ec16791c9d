#include "platform/threads/MainThread.h"

#include "platform/win/PeriodicTimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

using platform::MainThread;

// GoogleTest runs the tests on the thread of the QCoreApplication: the main thread.

TEST(MainThread, OnTheMainThreadWorkRunsAtOnce)
{
    ASSERT_TRUE(MainThread::isMainThread());
    const auto self = std::this_thread::get_id();
    std::thread::id ranOn;
    EXPECT_TRUE(MainThread::run([&] { ranOn = std::this_thread::get_id(); }));
    EXPECT_EQ(ranOn, self);
    // Nested: work that itself asks for the main thread does not wait for itself.
    int depth = 0;
    EXPECT_TRUE(MainThread::run([&] { MainThread::run([&] { depth = 2; }); }));
    EXPECT_EQ(depth, 2);
}

TEST(MainThread, WorkFromAWorkerRunsOnTheMainThreadInOrder)
{
    const auto mainId = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> allOnMain {true};
    std::atomic<bool> ended {false};
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::isMainThread());
        for (int i = 0; i < 3; ++i)
            MainThread::post([&, i] { order.push_back(i); });
        MainThread::run([&] {
            allOnMain = std::this_thread::get_id() == mainId;
            order.push_back(3);
        });
        ended = true;
    });
    ASSERT_TRUE(MainThread::waitServing([&] { return ended.load(); }, 5000));
    worker.join();
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(order, (std::vector<int> {0, 1, 2, 3}));
}

TEST(MainThread, TheEventLoopServesTheQueue)
{
    int value = 0;
    QThread *worker = QThread::create([&] { MainThread::run([&] { value = 42; }); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    EXPECT_TRUE(worker->isFinished());
    EXPECT_EQ(value, 42);
    worker->wait();
    delete worker;
}

TEST(MainThread, ExceptionReachesTheCaller)
{
    // The main thread watches an atomic flag, not the string the worker writes.
    std::string message;
    std::atomic<bool> caught {false};
    std::thread worker([&] {
        try {
            MainThread::run([] { throw std::runtime_error("bad value in row 3"); });
        } catch (const std::runtime_error &e) {
            message = e.what();
            caught.store(true);
        }
    });
    MainThread::waitServing([&] { return caught.load(); }, 5000);
    worker.join();
    EXPECT_EQ(message, "bad value in row 3");
}

TEST(MainThread, CancelledWaitWithdrawsTheWork)
{
    std::stop_source cancel;
    std::atomic<int> ran {0};
    std::atomic<int> result {-1};
    std::thread worker([&] { result = MainThread::run([&] { ++ran; }, cancel.get_token()) ? 1 : 0; });
    // The main thread is busy elsewhere and does not serve; the caller gives up.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    cancel.request_stop();
    worker.join();
    EXPECT_EQ(result.load(), 0);
    MainThread::processQueued();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.load(), 0); // withdrawn work never runs, its captures may be gone
}

// The main thread stops a worker that keeps waiting for the main thread. A
// plain join would deadlock: the worker sits in run() until the main thread
// serves it. Serving while waiting lets the worker reach its stop flag.
TEST(MainThread, StoppingAWorkerThatWaitsForTheMainThreadDoesNotDeadlock)
{
    std::atomic<bool> stop {false};
    std::atomic<bool> ended {false};
    int served = 0; // main thread only
    std::thread worker([&] {
        while (!stop)
            MainThread::run([&] { ++served; });
        ended = true;
        MainThread::notify();
    });
    ASSERT_TRUE(MainThread::waitServing([&] { return served >= 20; }, 5000));
    stop = true;
    EXPECT_TRUE(MainThread::waitServing([&] { return ended.load(); }, 5000));
    worker.join();
}

TEST(MainThread, StoppingATimerWhoseCallbackWaitsForTheMainThread)
{
    std::atomic<int> ticks {0};
    platform::PeriodicTimer timer;
    ASSERT_TRUE(timer.start(1, [&] { MainThread::run([&] { ++ticks; }); }));
    ASSERT_TRUE(MainThread::waitServing([&] { return ticks >= 5; }, 5000));
    timer.requestStop();
    EXPECT_TRUE(MainThread::waitServing([&] { return timer.hasEnded(); }, 5000));
    timer.stop();
}

TEST(MainThread, ShutdownReleasesEveryWaiter)
{
    std::atomic<int> result {-1};
    std::thread worker([&] { result = MainThread::run([] {}) ? 1 : 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    MainThread::shutdown();
    worker.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_FALSE(MainThread::post([] {}));
    std::thread late([&] { result = MainThread::run([] {}) ? 1 : 0; });
    late.join();
    EXPECT_EQ(result.load(), 0);
    MainThread::restart();
    EXPECT_TRUE(MainThread::post([] {}));
    EXPECT_EQ(MainThread::processQueued(), 1);
}

TEST(MainThread, WaitServingTimesOut)
{
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(MainThread::waitServing([] { return false; }, 30));
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_GE(took, std::chrono::milliseconds(29));
    EXPECT_LT(took, std::chrono::seconds(3));
}
