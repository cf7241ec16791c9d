// TRcvCheckThread: waits on the connections' shared receive event (at most
// WaitRcvEventTimeout ms) and has the receive dispatch run on the main
// thread, waiting until it has run. It never touches a connection itself.
// A dispatch that answers true left frames waiting: the thread then runs it
// again after its 1 ms pause instead of waiting for a signal, since the
// driver does not signal frames that were already queued.
// Stopping sets its flag and serves the main thread's queue until the
// thread has ended, so a thread that waits for the main thread can finish.
#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace platform { class NamedEvent; }

class TRcvCheckThread
{
public:
    // dispatch runs on the main thread and answers whether frames still
    // wait; timeoutMs is read before every wait.
    TRcvCheckThread(platform::NamedEvent &event, std::function<uint32_t()> timeoutMs, std::function<bool()> dispatch,
                    std::function<void(const QString &)> log);
    ~TRcvCheckThread();
    // Sets the stop flag, wakes the thread and serves the main thread until it has ended.
    void Stop();
    bool Ended() const { return m_ended.load(); }
    uint64_t Rounds() const { return m_rounds.load(); }

private:
    void run(std::stop_token stop);

    platform::NamedEvent &m_event;
    std::function<uint32_t()> m_timeoutMs;
    std::function<bool()> m_dispatch;
    std::function<void(const QString &)> m_log;
    std::atomic<bool> m_ended{false};
    std::atomic<uint64_t> m_rounds{0};
    std::jthread m_thread;
};
