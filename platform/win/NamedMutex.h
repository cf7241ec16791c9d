#pragma once

#include "platform/win/WaitResult.h"

#include <QString>

#include <pthread.h>

namespace platform {

// A mutex that every process of the user shares by name ("Global\BusApiMutex"),
// with the semantics of a Windows mutex: owned by a thread, recursive for that
// thread, and abandoned when its owning thread or process ends without
// releasing it. The next waiter then owns it and is told so (Abandoned), so a
// crashed process never blocks the others.
//
// It is a process-shared robust pthread mutex in a SharedSegment. Opening
// never throws: a mutex that cannot be opened is invalid, and every wait on it
// reports Failed, which the driver layer turns into its "unknown error". A
// mutex needs a name; a mutex private to the process is a std::recursive_mutex.
class NamedMutex
{
public:
    explicit NamedMutex(const QString &name);
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    bool isValid() const { return m_pMutex != nullptr; }
    QString name() const { return m_strName; }
    // Why the mutex could not be opened; empty when it is valid.
    QString errorString() const { return m_strError; }

    // Takes the mutex, waiting at most timeoutMs milliseconds (kInfinite: no
    // limit, 0: only try). Signaled or Abandoned mean the caller owns it.
    WaitResult wait(int timeoutMs = kInfinite);

    // Gives one level of ownership back; false when the calling thread does
    // not own the mutex.
    bool release();

private:
    QString m_strName;
    QString m_strError;
    pthread_mutex_t *m_pMutex = nullptr;
};

// Holds a NamedMutex for one scope, also when an exception passes.
class NamedMutexLocker
{
public:
    explicit NamedMutexLocker(NamedMutex &mutex, int timeoutMs = kInfinite)
        : m_mutex(mutex), m_result(mutex.wait(timeoutMs))
    {
    }
    ~NamedMutexLocker()
    {
        if (owns())
            m_mutex.release();
    }
    NamedMutexLocker(const NamedMutexLocker &) = delete;
    NamedMutexLocker &operator=(const NamedMutexLocker &) = delete;

    WaitResult result() const { return m_result; }
    bool owns() const { return m_result == WaitResult::Signaled || m_result == WaitResult::Abandoned; }

private:
    NamedMutex &m_mutex;
    WaitResult m_result;
};

} // namespace platform
