#pragma once

// One 1 ms ticker for all J1939 nodes of the process: it supervises their
// transport sessions. A node joins while it is connected; with no node left
// the ticker thread stops, so idle processes do not wake every millisecond.

#include "platform/win/Clock.h"
#include "platform/win/PeriodicTimer.h"

#include <memory>
#include <mutex>
#include <vector>

class IJ1939TickTarget {
public:
    virtual ~IJ1939TickTarget() = default;
    virtual void OnTick() = 0;
};

class clsJ1939Ticker {
public:
    explicit clsJ1939Ticker(platform::Clock &clock = platform::Clock::system());
    ~clsJ1939Ticker();
    static clsJ1939Ticker &shared();

    void Subscribe(IJ1939TickTarget *target);
    // Returns only when no tick of target runs any more.
    void Unsubscribe(IJ1939TickTarget *target);
    platform::Clock &clock() { return m_clock; }

private:
    void Tick();
    platform::Clock &m_clock;
    std::mutex m_tickLock;  // held while a tick runs
    std::vector<IJ1939TickTarget *> m_targets;
    std::unique_ptr<platform::PeriodicTimer> m_timer;
};
