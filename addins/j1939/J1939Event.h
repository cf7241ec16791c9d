#pragma once

// The events the J1939 engine waits on (received frames queued, echo seen,
// bus off, stop, claim contention, session ends), with the two kinds of
// Windows events: an auto-reset event lets one wait through per set(), a
// manual-reset one stays set until reset(). A wait takes any number of
// events and a time-out measured on an injectable clock, so that protocol
// time-outs run on a ManualClock in tests.

#include "platform/win/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <stop_token>
#include <vector>

class clsJ1939Event {
public:
    // Room for the usual few waiters up front: a wait then allocates nothing.
    explicit clsJ1939Event(bool manualReset) : m_manual(manualReset) { m_waiters.reserve(4); }
    clsJ1939Event(const clsJ1939Event &) = delete;
    clsJ1939Event &operator=(const clsJ1939Event &) = delete;

    void set();
    void reset();
    bool isSet() const;

    // Index of the first event that is or becomes set (an auto-reset one is
    // then clear again), -1 after timeoutMs on clock (below 0: no limit).
    static int waitAny(std::initializer_list<clsJ1939Event *> events, int timeoutMs,
                       platform::Clock &clock = platform::Clock::system());

private:
    struct Waiter {
        std::mutex lock;
        std::condition_variable wake;
        bool woken = false;
        std::stop_source *stop = nullptr; // waits on a clock of a test
    };
    bool take();
    void add(Waiter *w);
    void remove(Waiter *w);

    mutable std::mutex m_lock;
    bool m_manual;
    bool m_set = false;
    std::vector<Waiter *> m_waiters;
};
