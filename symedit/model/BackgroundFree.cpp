#include "symedit/model/BackgroundFree.h"

#include <QCoreApplication>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace symedit {

namespace {

class TFreeThread
{
public:
    TFreeThread() : m_thread([this] { run(); }) {}
    ~TFreeThread()
    {
        {
            std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void Post(std::function<void()> job)
    {
        {
            std::lock_guard lock(m_lock);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_all();
    }

    void WaitIdle()
    {
        std::unique_lock lock(m_lock);
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;  // stopping, everything freed
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
            m_busy = false;
            if (m_jobs.empty())
                m_idle.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

std::mutex g_threadLock;
TFreeThread *g_thread = nullptr;

// At the application's end the thread frees what it still holds and goes, before the
// objects' libraries and statics do.
void endFreeThread()
{
    std::lock_guard lock(g_threadLock);
    delete g_thread;
    g_thread = nullptr;
}

} // namespace

void FreeInBackground(std::function<void()> free)
{
    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) {
        free();
        return;
    }
    std::lock_guard lock(g_threadLock);
    if (!g_thread) {
        g_thread = new TFreeThread;
        qAddPostRoutine(endFreeThread);
    }
    g_thread->Post(std::move(free));
}

void WaitForBackgroundFrees()
{
    std::lock_guard lock(g_threadLock);
    if (g_thread)
        g_thread->WaitIdle();
}

} // namespace symedit
