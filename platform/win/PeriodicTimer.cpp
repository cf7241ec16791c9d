/*
 * Calls a callback from a std::jthread that sleeps until absolute due times on the given Clock.
 * start() first ends the previous thread, so m_callback and m_periodMs are not replaced while
 * run() can still use them; run() sets m_ended as its last step.
 */
#include "platform/win/PeriodicTimer.h"

namespace platform {

PeriodicTimer::PeriodicTimer(Clock &clock)
    : m_clock(clock)
{
}

PeriodicTimer::~PeriodicTimer()
{
    stop();
}

bool PeriodicTimer::start(int periodMs, Callback callback)
{
    if (!callback)
        return false;
    stop();
    if (m_thread.joinable())
        return false; // restarted from its own callback: the old thread still runs
    m_callback = std::move(callback);
    m_periodMs = periodMs < 1 ? 1 : periodMs;
    m_ended = false;
    const std::int64_t periodUs = static_cast<std::int64_t>(m_periodMs) * 1000;
    m_thread = std::jthread([this, periodUs](std::stop_token stop) { run(stop, periodUs); });
    return true;
}

void PeriodicTimer::run(std::stop_token stop, std::int64_t periodUs)
{
    std::int64_t next = m_clock.nowUs() + periodUs;
    while (m_clock.waitUntil(next, stop)) {
        if (stop.stop_requested())
            break;
        m_callback();
        next += periodUs;
        const std::int64_t now = m_clock.nowUs();
        // With a period of 10000, next at 20000 and now at 45000, this adds 30000 and waits for
        // 50000. A tick due exactly now is dropped too.
        if (next <= now)
            next += ((now - next) / periodUs + 1) * periodUs; // drop the missed ticks, stay on the grid
    }
    m_ended = true;
}

void PeriodicTimer::requestStop()
{
    m_thread.request_stop();
}

void PeriodicTimer::stop()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    // A thread cannot join itself, so the callback's own call leaves the thread joinable.
    if (m_thread.get_id() == std::this_thread::get_id())
        return;
    m_thread.join();
}

} // namespace platform
