/*
 * Keeps a simulated time that threads sleep on and a test moves. One mutex guards the time and the
 * list of waiting threads, and one condition variable announces changes to either, so it wakes
 * sleepers and the test's own waitFor calls alike; each then rechecks its own condition.
 */
#include "platform/win/ManualClock.h"

#include <algorithm>
#include <chrono>

namespace platform {

std::int64_t ManualClock::nowUs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nowUs;
}

bool ManualClock::waitUntil(std::int64_t deadlineUs, std::stop_token stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_waiters;
    m_deadlines.emplace_back(deadlineUs, std::this_thread::get_id());
    m_changed.notify_all(); // waiters() changed
    // The mutex is released while blocked, so the time can move. A stop request ends the wait with
    // false, unless the deadline is already reached, which gives true.
    const bool reached = m_changed.wait(lock, stop, [&] { return m_nowUs >= deadlineUs; });
    --m_waiters;
    m_deadlines.erase(std::find(m_deadlines.begin(), m_deadlines.end(),
                                std::make_pair(deadlineUs, std::this_thread::get_id())));
    // Wakes waitUntilNoneDue, which may be blocked on the entry just erased.
    m_changed.notify_all();
    return reached;
}

void ManualClock::advanceUs(std::int64_t us)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nowUs += us;
    m_changed.notify_all();
}

void ManualClock::setUs(std::int64_t us)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nowUs = us;
    m_changed.notify_all();
}

int ManualClock::waiters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiters;
}

} // namespace platform

namespace platform {

bool ManualClock::waitForWaiters(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_waiters >= count; });
}

} // namespace platform

namespace platform {

bool ManualClock::waitForIdle(std::thread::id thread, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        // An entry whose deadline has passed does not count: after a move from 0 to 1000, a thread
        // listed for 1000 is idle only once it waits again for a later time.
        return std::any_of(m_deadlines.begin(), m_deadlines.end(),
                           [&](const auto &d) { return d.second == thread && d.first > m_nowUs; });
    });
}

bool ManualClock::waitUntilNoneDue(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] {
                                  // With nobody waiting this is true at once, so a thread still on
                                  // its way to its wait is not noticed.
                                  return std::all_of(m_deadlines.begin(), m_deadlines.end(),
                                                     [&](const auto &d) { return d.first > m_nowUs; });
                              });
}

} // namespace platform
