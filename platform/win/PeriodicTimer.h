#pragma once

#include "platform/win/Clock.h"

#include <atomic>
#include <functional>
#include <thread>

namespace platform {

// A periodic timer whose callback runs on a thread of its own, in place of
// the multimedia timer (timeSetEvent with TIME_PERIODIC). Ticks are kept on a
// fixed grid from the start, so the period does not drift with the time the
// callback takes; a tick that is missed because the callback or the machine
// was late is dropped rather than fired in a burst.
//
// The callback may hand work to the main thread and wait for it. The main
// thread must then not call stop() (which joins the timer thread) while it
// does not serve main-thread work: it calls requestStop() and waits for
// hasEnded() while serving (platform/threads, MainThread::waitServing).
// A timer must not be destroyed from its own callback.
class PeriodicTimer
{
public:
    using Callback = std::function<void()>;

    explicit PeriodicTimer(Clock &clock = Clock::system());
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer &) = delete;
    PeriodicTimer &operator=(const PeriodicTimer &) = delete;

    // Starts ticking every periodMs (at least 1); the first tick comes one
    // period after the start. A running timer is stopped first. False for an
    // empty callback.
    bool start(int periodMs, Callback callback);

    // Asks the timer thread to end after its current tick; does not wait.
    void requestStop();
    // requestStop() and waits for the timer thread; called from the callback
    // itself it only requests.
    void stop();

    bool isRunning() const { return m_thread.joinable() && !m_ended.load(); }
    bool hasEnded() const { return !m_thread.joinable() || m_ended.load(); }
    int periodMs() const { return m_periodMs; }

private:
    void run(std::stop_token stop, std::int64_t periodUs);

    Clock &m_clock;
    Callback m_callback;
    int m_periodMs = 0;
    std::atomic<bool> m_ended {false};
    std::jthread m_thread;
};

} // namespace platform
