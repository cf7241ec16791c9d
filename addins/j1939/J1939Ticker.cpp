#include "addins/j1939/J1939Ticker.h"

#include <algorithm>

clsJ1939Ticker::clsJ1939Ticker(platform::Clock &clock) : m_clock(clock) {}

clsJ1939Ticker::~clsJ1939Ticker() { StopThread(); }

clsJ1939Ticker &clsJ1939Ticker::shared()
{
    static clsJ1939Ticker *ticker = new clsJ1939Ticker(); // lives until the process ends
    return *ticker;
}

void clsJ1939Ticker::Subscribe(IJ1939TickTarget *target)
{
    {
        std::lock_guard guard(m_tickLock);
        if (std::find(m_targets.begin(), m_targets.end(), target) != m_targets.end())
            return;
        m_targets.push_back(target);
        if (!m_thread.joinable())
            m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    Wake(); // a new target gets its first tick one period from now
}

void clsJ1939Ticker::Unsubscribe(IJ1939TickTarget *target)
{
    bool last;
    {
        std::lock_guard guard(m_tickLock);
        m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), target), m_targets.end());
        last = m_targets.empty();
    }
    if (last)
        StopThread(); // outside the tick lock: the thread may be waiting for it
}

void clsJ1939Ticker::StopThread()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    if (m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void clsJ1939Ticker::Wake()
{
    {
        std::lock_guard guard(m_wakeLock);
        m_woken = true;
    }
    m_wakeCv.notify_one();
}

void clsJ1939Ticker::Run(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        {
            std::unique_lock guard(m_wakeLock);
            if (!m_wakeCv.wait(guard, stop, [this] { return m_woken; }))
                return;
        }
        // Ticks on a fixed grid from the wake-up; ticks missed because a tick
        // or the machine was late are dropped rather than fired in a burst.
        int64_t next = m_clock.nowUs() + PeriodUs;
        for (;;) {
            if (!m_clock.waitUntil(next, stop) || stop.stop_requested())
                return;
            {
                std::lock_guard guard(m_wakeLock);
                m_woken = false; // a wake from now on asks for the next tick
            }
            if (!Tick()) {
                std::lock_guard guard(m_wakeLock);
                if (!m_woken)
                    break; // nothing timed anywhere: sleep until woken
            }
            next += PeriodUs;
            const int64_t now = m_clock.nowUs();
            if (next <= now)
                next += ((now - next) / PeriodUs + 1) * PeriodUs;
        }
    }
}

bool clsJ1939Ticker::Tick()
{
    std::lock_guard guard(m_tickLock);
    bool busy = false;
    for (IJ1939TickTarget *t : m_targets)
        busy = t->OnTick() || busy;
    return busy;
}
