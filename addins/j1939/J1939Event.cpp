/*
 * Implements an event that threads can wait on, alone or in a group, under the real clock or a
 * substituted one. A waiting thread registers a stack-held Waiter with each event; set() marks and
 * wakes them all, and each then competes through take() for the flag. With an auto-reset event one
 * wins and the others wait again.
 */
#include "addins/j1939/J1939Event.h"

#include <algorithm>
#include <chrono>

void clsJ1939Event::set()
{
    std::lock_guard guard(m_lock);
    m_set = true;
    for (Waiter *w : m_waiters) {
        // The event's lock is still held here, so remove() blocks and the Waiter cannot leave its
        // thread's stack during the wake-up.
        std::lock_guard wg(w->lock);
        w->woken = true;
        if (w->stop)
            w->stop->request_stop();
        w->wake.notify_one();
    }
}

void clsJ1939Event::reset()
{
    std::lock_guard guard(m_lock);
    m_set = false;
}

bool clsJ1939Event::isSet() const
{
    std::lock_guard guard(m_lock);
    return m_set;
}

bool clsJ1939Event::take()
{
    std::lock_guard guard(m_lock);
    if (!m_set)
        return false;
    if (!m_manual)
        m_set = false;
    return true;
}

void clsJ1939Event::add(Waiter *w)
{
    std::lock_guard guard(m_lock);
    m_waiters.push_back(w);
}

void clsJ1939Event::remove(Waiter *w)
{
    std::lock_guard guard(m_lock);
    // The waiter must be registered: erasing end() is undefined.
    m_waiters.erase(std::find(m_waiters.begin(), m_waiters.end(), w));
}

int clsJ1939Event::waitAny(std::initializer_list<clsJ1939Event *> events, int timeoutMs, platform::Clock &clock)
{
    const bool system = &clock == &platform::Clock::system();
    // In microseconds: 20 ms from 5,000,000 gives 5,020,000. A negative timeout never expires.
    const int64_t deadline = timeoutMs < 0 ? INT64_MAX : clock.nowUs() + int64_t(timeoutMs) * 1000;
    for (;;) {
        int index = 0;
        for (clsJ1939Event *e : events) {
            // The earliest set event in the list wins; null entries still count towards the index.
            if (e && e->take())
                return index;
            ++index;
        }
        // Tested after the events, so a zero timeout still polls them once.
        if (timeoutMs == 0 || (timeoutMs > 0 && clock.nowUs() >= deadline))
            return -1;
        Waiter w;
        std::stop_source stop = system ? std::stop_source(std::nostopstate) : std::stop_source();
        if (!system)
            w.stop = &stop;
        for (clsJ1939Event *e : events)
            if (e)
                e->add(&w);
        // Set between the look above and the registration: look again.
        bool ready = false;
        // isSet() leaves the flag alone; take() consumes it on the next pass, after
        // deregistration.
        for (clsJ1939Event *e : events)
            ready = ready || (e && e->isSet());
        if (!ready) {
            if (system) {
                std::unique_lock lock(w.lock);
                if (timeoutMs < 0)
                    w.wake.wait(lock, [&] { return w.woken; });
                else
                    w.wake.wait_until(lock,
                                      std::chrono::steady_clock::time_point(std::chrono::microseconds(deadline)),
                                      [&] { return w.woken; });
            } else {
                clock.waitUntil(timeoutMs < 0 ? clock.nowUs() + 3600LL * 1000000 * 24 * 365 : deadline,
                                stop.get_token());
            }
        }
        for (clsJ1939Event *e : events)
            if (e)
                e->remove(&w);
    }
}
