#include "platform/threads/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

enum class JobState { Queued, Running, Done, Cancelled };

struct Job {
    MainThread::Work work;
    JobState state = JobState::Queued;
    bool waited = false;
    std::exception_ptr error;
};

// One lock and one condition for the whole queue: the queue is short and the
// condition serves the waiters of run() and waitServing() alike.
struct Queue {
    std::mutex lock;
    std::condition_variable_any changed;
    std::deque<std::shared_ptr<Job>> jobs;
    bool closed = false;
    std::uint64_t generation = 0; // changes on notify(), so waitServing looks at its condition again
    std::atomic<bool> wakePosted {false};
};

Queue &queue()
{
    static Queue q;
    return q;
}

bool isProcessFirstThread()
{
    return ::syscall(SYS_gettid) == ::getpid();
}

// Asks the event loop of the main thread to serve the queue; one queued call
// at a time is enough, as a call serves everything queued before it runs.
void wakeEventLoop()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || queue().wakePosted.exchange(true))
        return;
    QMetaObject::invokeMethod(app, [] {
        queue().wakePosted = false;
        MainThread::processQueued();
    }, Qt::QueuedConnection);
}

bool enqueue(const std::shared_ptr<Job> &job)
{
    Queue &q = queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        if (q.closed)
            return false;
        q.jobs.push_back(job);
    }
    q.changed.notify_all();
    wakeEventLoop();
    return true;
}

void runJob(Job &job)
{
    try {
        job.work();
    } catch (...) {
        if (job.waited) {
            job.error = std::current_exception();
        } else {
            try {
                throw;
            } catch (const std::exception &e) {
                qWarning("MainThread: posted work failed: %s", e.what());
            } catch (...) {
                qWarning("MainThread: posted work failed");
            }
        }
    }
}

} // namespace

bool MainThread::isMainThread()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return isProcessFirstThread();
}

bool MainThread::run(Work work, std::stop_token cancel)
{
    if (!work)
        return true;
    if (isMainThread()) {
        work();
        return true;
    }
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->waited = true;
    if (!enqueue(job))
        return false;

    Queue &q = queue();
    std::unique_lock<std::mutex> lock(q.lock);
    auto finished = [&] { return job->state == JobState::Done || job->state == JobState::Cancelled; };
    if (!q.changed.wait(lock, cancel, finished) && job->state == JobState::Queued) {
        // Cancelled before the main thread took it: withdraw it.
        job->state = JobState::Cancelled;
        std::erase(q.jobs, job);
        return false;
    }
    q.changed.wait(lock, finished); // begun on the main thread: it must end first
    if (job->state == JobState::Cancelled)
        return false;
    lock.unlock();
    if (job->error)
        std::rethrow_exception(job->error);
    return true;
}

bool MainThread::post(Work work)
{
    if (!work)
        return true;
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    return enqueue(job);
}

int MainThread::processQueued()
{
    if (!isMainThread())
        return 0;
    Queue &q = queue();
    std::size_t round;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        round = q.jobs.size();
    }
    int ran = 0;
    for (; round > 0; --round) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard<std::mutex> guard(q.lock);
            if (q.jobs.empty())
                break;
            job = q.jobs.front();
            q.jobs.pop_front();
            job->state = JobState::Running;
        }
        runJob(*job);
        job->work = nullptr; // captured objects go now, on the main thread, outside the lock
        {
            std::lock_guard<std::mutex> guard(q.lock);
            job->state = JobState::Done;
        }
        q.changed.notify_all();
        ++ran;
    }
    return ran;
}

bool MainThread::waitServing(const std::function<bool()> &done, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    const bool serve = isMainThread();
    Queue &q = queue();
    for (;;) {
        if (serve)
            processQueued();
        if (done())
            return true;
        const auto now = Clock::now();
        if (timeoutMs >= 0 && now >= deadline)
            return false;
        // A worker's end is not signalled to us, so look again every few
        // milliseconds; new queued work wakes us at once.
        auto until = now + std::chrono::milliseconds(5);
        if (timeoutMs >= 0 && until > deadline)
            until = deadline;
        std::unique_lock<std::mutex> lock(q.lock);
        const std::uint64_t seen = q.generation;
        q.changed.wait_until(lock, until, [&] { return q.generation != seen || (serve && !q.jobs.empty()); });
    }
}

bool MainThread::waitForThread(QThread *thread, int timeoutMs)
{
    if (!thread)
        return true;
    return waitServing([thread] { return thread->isFinished() || !thread->isRunning(); }, timeoutMs);
}

void MainThread::notify()
{
    Queue &q = queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        ++q.generation;
    }
    q.changed.notify_all();
}

void MainThread::shutdown()
{
    Queue &q = queue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        q.closed = true;
        for (const auto &job : q.jobs)
            job->state = JobState::Cancelled;
        q.jobs.clear();
    }
    q.changed.notify_all();
}

void MainThread::restart()
{
    std::lock_guard<std::mutex> guard(queue().lock);
    queue().closed = false;
}

} // namespace platform
