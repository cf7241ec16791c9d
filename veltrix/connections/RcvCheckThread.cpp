/*
 * Runs a worker loop that waits for a signal or time-out and then hands the dispatch to the main
 * thread. Stop and the loop meet through the stop token, the event and m_ended.
 */
#include "veltrix/connections/RcvCheckThread.h"

#include "platform/threads/MainThread.h"
#include "platform/win/NamedEvent.h"

#include <QString>

#include <chrono>

TRcvCheckThread::TRcvCheckThread(platform::NamedEvent &event, std::function<uint32_t()> timeoutMs,
                                 std::function<bool()> dispatch, std::function<void(const QString &)> log)
    : m_event(event), m_timeoutMs(std::move(timeoutMs)), m_dispatch(std::move(dispatch)), m_log(std::move(log))
{
    // Started in the body, when the members that run uses are initialised.
    m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
}

TRcvCheckThread::~TRcvCheckThread() { Stop(); }

void TRcvCheckThread::Stop()
{
    if (!m_thread.joinable())
        return;
    // The request precedes the signal, so the woken thread finds it and leaves.
    m_thread.request_stop();
    m_event.set();
    platform::MainThread::waitServing([this] { return m_ended.load(); });
    // The thread has left its loop; the join only collects it.
    m_thread.join();
}

void TRcvCheckThread::run(std::stop_token stop)
{
    if (m_log)
        m_log(QStringLiteral("RcvCheckThread created"));
    bool backlog = false;
    while (!stop.stop_requested()) {
        const platform::WaitResult r = backlog ? platform::WaitResult::Signaled : m_event.wait(int(m_timeoutMs()));
        if (stop.stop_requested())
            break;
        if (r != platform::WaitResult::Signaled && r != platform::WaitResult::Timeout)
            continue;
        // Reset first: a dispatch that throws leaves no backlog, and the next round waits on the
        // event again.
        backlog = false;
        try {
            platform::MainThread::run([this, &backlog] { backlog = m_dispatch(); }, stop);
        } catch (const std::exception &e) {
            if (m_log)
                m_log(QStringLiteral("RcvCheckThread.Execute: ") + QString::fromUtf8(e.what()));
        }
        ++m_rounds;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_log)
        m_log(QStringLiteral("Exiting thread"));
    // Stored before the notify, so that waitServing finds its condition true when woken.
    m_ended.store(true);
    platform::MainThread::notify();
}
