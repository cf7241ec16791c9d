#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define VELTRIX_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELTRIX_TSAN 1
#endif
#endif

#ifdef VELTRIX_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

namespace platform {

#ifdef VELTRIX_TSAN
// The work as Qt's slot object holds it: the posting thread's last write to
// it (the move into the slot object) is released, and the receiver acquires
// before it reads the work.
template <class Work>
class TOrderedWork
{
public:
    explicit TOrderedWork(Work work) : m_work(std::move(work)) { __tsan_release(this); }
    TOrderedWork(TOrderedWork &&other) : m_work(std::move(other.m_work)) { __tsan_release(this); }
    TOrderedWork(const TOrderedWork &) = delete;
    TOrderedWork &operator=(const TOrderedWork &) = delete;
    TOrderedWork &operator=(TOrderedWork &&) = delete;
    ~TOrderedWork() { __tsan_acquire(this); } // also when dropped unrun
    void operator()()
    {
        __tsan_acquire(this);
        m_work();
    }

private:
    Work m_work;
};
#endif

// Queues `work` for the thread of `context`: it runs from that thread's event
// loop and is dropped when `context` goes first (a queued
// QMetaObject::invokeMethod). For work handed over from another thread.
// Qt orders the post before the call with a lock inside its own library,
// which ThreadSanitizer cannot see; in that build the order is stated here,
// so the captures, written by the posting thread, are not reported as raced
// with their use, and a race of what the work itself touches still is.
template <class Work>
bool queueCall(QObject *context, Work work)
{
#ifdef VELTRIX_TSAN
    return QMetaObject::invokeMethod(context, TOrderedWork<Work>(std::move(work)), Qt::QueuedConnection);
#else
    return QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
#endif
}

} // namespace platform
