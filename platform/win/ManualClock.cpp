#include "platform/win/ManualClock.h"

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
    const auto mine = m_deadlines.insert(deadlineUs);
    m_changed.notify_all(); // waiters() changed
    const bool reached = m_changed.wait(lock, stop, [&] { return m_nowUs >= deadlineUs; });
    --m_waiters;
    m_deadlines.erase(mine);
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

bool ManualClock::waitForWaiterUntil(std::int64_t deadlineUs, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_deadlines.count(deadlineUs) > 0; });
}

bool ManualClock::waitUntilNoneDue(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_deadlines.empty() || *m_deadlines.begin() > m_nowUs; });
}

} // namespace platform
