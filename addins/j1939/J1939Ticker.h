#pragma once

// One 1 ms ticker for all J1939 nodes of the process: it supervises their
// transport sessions. It ticks only while some node has a session to watch:
// a tick in which no target has timed work left puts the ticker to sleep
// until a target wakes it (a node that opens a session), so idle nodes cost
// nothing. With no node left the ticker thread ends.

#include "platform/win/Clock.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class IJ1939TickTarget {
public:
    virtual ~IJ1939TickTarget() = default;
    // True while the target has timed work that needs further ticks.
    virtual bool OnTick() = 0;
};

class clsJ1939Ticker {
public:
    static constexpr int64_t PeriodUs = 1000;

    explicit clsJ1939Ticker(platform::Clock &clock = platform::Clock::system());
    ~clsJ1939Ticker();
    static clsJ1939Ticker &shared();

    void Subscribe(IJ1939TickTarget *target);
    // Returns only when no tick of target runs any more.
    void Unsubscribe(IJ1939TickTarget *target);
    // A target has new timed work: ticking resumes (one period from now when
    // the ticker slept). Takes no lock a tick holds, so a target may call it
    // under its own lock.
    void Wake();
    platform::Clock &clock() { return m_clock; }

private:
    void Run(std::stop_token stop);
    bool Tick();
    void StopThread();

    platform::Clock &m_clock;
    std::mutex m_tickLock;  // held while a tick runs; guards the targets
    std::vector<IJ1939TickTarget *> m_targets;
    std::mutex m_wakeLock;  // a leaf: nothing is called while it is held
    std::condition_variable_any m_wakeCv;
    bool m_woken = false;
    std::jthread m_thread;
};
