#pragma once

#include "platform/win/Clock.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// A clock that moves only when told: waits on it end as soon as advance() or
// set() carries the time past their deadline.
class ManualClock : public Clock
{
public:
    explicit ManualClock(std::int64_t startUs = 0) : m_nowUs(startUs) {}

    std::int64_t nowUs() const override;
    bool waitUntil(std::int64_t deadlineUs, std::stop_token stop) override;

    void advanceUs(std::int64_t us);
    void advanceMs(std::int64_t ms) { advanceUs(ms * 1000); }
    void setUs(std::int64_t us);

    // Number of threads blocked in waitUntil now, so a test can wait until
    // the code under test has reached its wait before moving time.
    int waiters() const;
    // Blocks until at least `count` threads wait on the clock; false after
    // timeoutMs of real time.
    bool waitForWaiters(int count, int timeoutMs = 5000) const;
    // Blocks until thread waits for a deadline the clock has not reached:
    // it has done all that the current time asked of it (a periodic timer's
    // thread, once its tick is over).
    bool waitForIdle(std::thread::id thread, int timeoutMs = 30000) const;
    // Blocks until every thread whose deadline the clock has reached has left
    // its wait, so those still waiting are due later: a test can then tell
    // that nothing is due yet without waiting for real time to pass.
    bool waitUntilNoneDue(int timeoutMs = 30000) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable_any m_changed;
    std::int64_t m_nowUs;
    int m_waiters = 0;
    std::vector<std::pair<std::int64_t, std::thread::id>> m_deadlines; // of the threads waiting now
};

} // namespace platform
