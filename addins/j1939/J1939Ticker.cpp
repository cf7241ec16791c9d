#include "addins/j1939/J1939Ticker.h"

#include <algorithm>

clsJ1939Ticker::clsJ1939Ticker(platform::Clock &clock) : m_clock(clock) {}

clsJ1939Ticker::~clsJ1939Ticker()
{
    if (m_timer)
        m_timer->stop();
}

clsJ1939Ticker &clsJ1939Ticker::shared()
{
    static clsJ1939Ticker *ticker = new clsJ1939Ticker(); // lives until the process ends
    return *ticker;
}

void clsJ1939Ticker::Subscribe(IJ1939TickTarget *target)
{
    std::unique_ptr<platform::PeriodicTimer> old;
    std::lock_guard guard(m_tickLock);
    if (std::find(m_targets.begin(), m_targets.end(), target) != m_targets.end())
        return;
    m_targets.push_back(target);
    if (!m_timer || !m_timer->isRunning()) {
        old = std::move(m_timer);
        m_timer = std::make_unique<platform::PeriodicTimer>(m_clock);
        m_timer->start(1, [this] { Tick(); });
    }
}

void clsJ1939Ticker::Unsubscribe(IJ1939TickTarget *target)
{
    std::unique_ptr<platform::PeriodicTimer> stopping;
    {
        std::lock_guard guard(m_tickLock);
        m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), target), m_targets.end());
        if (m_targets.empty() && m_timer) {
            m_timer->requestStop();
            stopping = std::move(m_timer);
        }
    }
    if (stopping)
        stopping->stop(); // outside the tick lock: the last tick may be waiting for it
}

void clsJ1939Ticker::Tick()
{
    std::lock_guard guard(m_tickLock);
    for (IJ1939TickTarget *t : m_targets)
        t->OnTick();
}
