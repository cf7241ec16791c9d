#pragma once

#include <functional>
#include <stop_token>

class QThread;

namespace platform {

// The main-thread call queue. The main thread owns every window, list, trace
// and document; other threads hand their work to it here:
//  - run() queues work and waits until the main thread has run it (called on
//    the main thread it runs at once), which is what RunInMainThread and the
//    host's Synchronize need;
//  - post() queues work without waiting (deferred work);
//  - the main thread serves the queue from the Qt event loop (a queued call
//    wakes it) and from waitServing(), the wait it uses for its own workers,
//    so a worker that waits for the main thread can always finish.
// The main thread is the thread of the QCoreApplication object, or the
// process's first thread before there is one.
class MainThread
{
public:
    using Work = std::function<void()>;
    static constexpr int Infinite = -1;

    static bool isMainThread();

    // Runs `work` on the main thread and returns when it has run; an
    // exception of the work reaches the caller. False when the work did not
    // run and never will: `cancel` was requested before the main thread took
    // it up, or the queue is shut down. Once the main thread has begun the
    // work, run() waits for its end even when cancelled, since the work may
    // use the caller's data.
    static bool run(Work work, std::stop_token cancel = {});

    // Queues `work` for the main thread without waiting (also from the main
    // thread itself: it then runs after the current work). An exception of
    // posted work is reported as a warning. False when shut down.
    static bool post(Work work);

    // Runs the work queued now, on the main thread; work queued meanwhile
    // waits for the next round, so a chain of posts cannot starve the caller.
    // Returns how many ran; 0 on any other thread.
    static int processQueued();

    // On the main thread: serves queued work until `done` returns true or
    // timeoutMs passes; true when done. This is how the main thread waits for
    // a worker it stopped. On another thread it only waits for `done`.
    static bool waitServing(const std::function<bool()> &done, int timeoutMs = Infinite);

    // waitServing() until `thread` has finished.
    static bool waitForThread(QThread *thread, int timeoutMs = Infinite);

    // Wakes a waitServing() early, for a worker that has just ended.
    static void notify();

    // Program end: queued work is dropped, its waiters return false, and new
    // run()s and post()s fail at once. restart() opens the queue again.
    static void shutdown();
    static void restart();
};

} // namespace platform
