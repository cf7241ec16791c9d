/*
 * Serves keyed entries from one QTimer, which Add starts and UnregisterFlash stops with the last
 * entry. Both registrations build an entry and pass it to Add, which merges by key. Each timeout
 * runs Tick, which reads the clock once and walks the list through Handle, where the rate decides
 * whether a value is delivered. Handlers may register or unregister during that walk, so its
 * position lives in m_current, which UnregisterFlash corrects.
 */
#include "addins/gaugepanel/controls/BlinkTimer.h"

#include "platform/win/Clock.h"

#include <algorithm>
#include <cstdlib>

TBlinkTimer::TBlinkTimer(platform::Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_timer.setInterval(IntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TBlinkTimer::Tick);
}

TBlinkTimer::~TBlinkTimer() = default;

TBlinkTimer &TBlinkTimer::Instance()
{
    static TBlinkTimer timer(platform::Clock::system());
    return timer;
}

TBlinkTimer::TEntry *TBlinkTimer::Find(const void *key)
{
    for (TEntry &e : m_entries)
        if (e.Key == key)
            return &e;
    return nullptr;
}

void TBlinkTimer::Add(TEntry entry)
{
    entry.NextTick = m_clock.nowMs() + entry.Rate;
    if (TEntry *e = Find(entry.Key)) {
        e->Rate = entry.Rate;
        e->NextTick = entry.NextTick;
        if (entry.Callback)
            e->Callback = std::move(entry.Callback);
    } else {
        if (m_entries.empty())
            m_nextSecond = m_clock.nowMs() + 1000;
        m_entries.push_back(std::move(entry));
    }
    if (!m_timer.isActive())
        m_timer.start();
}

void TBlinkTimer::RegisterFlash(IFlashTarget *target, std::int64_t rate)
{
    if (!target)
        return;
    TEntry e;
    e.Key = target;
    e.Target = target;
    e.Rate = rate;
    Add(std::move(e));
}

void TBlinkTimer::RegisterFlash(const void *key, TCallback callback, std::int64_t rate)
{
    if (!key || !callback)
        return;
    TEntry e;
    e.Key = key;
    e.Callback = std::move(callback);
    e.Rate = rate;
    Add(std::move(e));
}

void TBlinkTimer::UnregisterFlash(const void *key)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [key](const TEntry &e) { return e.Key == key; });
    if (it == m_entries.end())
        return;
    const std::ptrdiff_t index = it - m_entries.begin();
    m_entries.erase(it);
    // With entry 2 being handled and entry 0 erased, m_current drops to 1, so the loop's increment
    // lands on the entry that was 3.
    if (m_current >= 0 && index <= m_current)
        --m_current;
    if (m_entries.empty())
        m_timer.stop();
}

void TBlinkTimer::Tick()
{
    const std::int64_t tick = m_clock.nowMs();
    const std::int64_t counter = tick / 20;
    const bool second = tick >= m_nextSecond;
    if (second)
        m_nextSecond += 1000; // one second per tick after a delay
    for (m_current = 0; m_current < std::ptrdiff_t(m_entries.size()); ++m_current) {
        try {
            Handle(m_entries[size_t(m_current)], tick, counter, second);
        } catch (...) {
            // One failing instrument must not stop the others from blinking.
        }
    }
    m_current = -1;
}

void TBlinkTimer::Handle(TEntry &e, std::int64_t tick, std::int64_t counter, bool second)
{
    if (e.Target && !e.Target->FlashVisible())
        return;
    // Copies, because the handler may unregister its own entry.
    IFlashTarget *const target = e.Target;
    auto deliver = [&](std::int64_t value) {
        if (target) {
            target->Flash(counter, value);
        } else {
            const TCallback callback = e.Callback;
            callback(counter, value);
        }
    };
    // Bit r flips every 2^r counts of 20 ms: rate 2 each 80 ms, rate 6 each 1280 ms.
    if (e.Rate >= 2 && e.Rate <= 6) {
        const bool phase = (counter >> e.Rate) & 1;
        if (phase != e.Phase) {
            // State is written before delivery, because the handler may erase this entry or grow
            // the vector and leave e dangling.
            e.Phase = phase;
            deliver(phase ? 1 : 0);
        }
    } else if (e.Rate == RateSecond) {
        if (second)
            deliver(0);
    } else if (tick >= e.NextTick) {
        // Lateness shortens the next interval: rate 100 due at 1000 and served at 1012 is next due
        // at 1100. Beyond 1000 ms the old rhythm is dropped and counted afresh from now.
        std::int64_t deviation = tick - e.NextTick;
        if (deviation > 1000)
            deviation = 0;
        e.NextTick = tick + e.Rate - deviation;
        deliver(deviation);
    }
}
