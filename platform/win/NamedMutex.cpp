/*
 * Runs a recursive, process-shared lock on a pthread mutex that lives in a SharedSegment block.
 * The constructor keeps either the block's address or the error text; wait() picks a pthread call
 * by its timeout and turns the return code into a WaitResult, and each successful wait() needs its
 * own release().
 */
#include "platform/win/NamedMutex.h"

#include "platform/win/SharedSegment.h"

#include <cerrno>
#include <ctime>

namespace platform {

namespace {

// SharedSegment calls this only while setting a block up, under the file lock, so a mutex already
// in use is not initialised again.
void initMutex(void *memory)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(static_cast<pthread_mutex_t *>(memory), &attr);
    pthread_mutexattr_destroy(&attr);
}

timespec deadlineAfter(int timeoutMs)
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    ts.tv_sec += timeoutMs / 1000;
    ts.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    // At 2.7 s, a timeout of 1500 ms gives 3 s and 1200000000 ns, carried here to 4.2 s; pthread
    // calls reject a tv_nsec of a full second with EINVAL.
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}

} // namespace

NamedMutex::NamedMutex(const QString &name)
    : m_strName(name)
{
    void *memory = SharedSegment::open(QStringLiteral("mutex"), name, sizeof(pthread_mutex_t), initMutex, &m_strError);
    m_pMutex = static_cast<pthread_mutex_t *>(memory);
}

WaitResult NamedMutex::wait(int timeoutMs)
{
    if (!m_pMutex)
        return WaitResult::Failed;
    int rc;
    if (timeoutMs < 0) {
        rc = pthread_mutex_lock(m_pMutex);
    } else if (timeoutMs == 0) {
        rc = pthread_mutex_trylock(m_pMutex);
    } else {
        const timespec deadline = deadlineAfter(timeoutMs);
        rc = pthread_mutex_clocklock(m_pMutex, CLOCK_MONOTONIC, &deadline);
    }
    switch (rc) {
    case 0:
        return WaitResult::Signaled;
    case EOWNERDEAD:
        // The owner died: whatever it guarded is the new owner's to judge, the
        // mutex itself is sound again.
        pthread_mutex_consistent(m_pMutex);
        return WaitResult::Abandoned;
    case EBUSY:
    case ETIMEDOUT:
        return WaitResult::Timeout;
    default:
        return WaitResult::Failed;
    }
}

bool NamedMutex::release()
{
    return m_pMutex && pthread_mutex_unlock(m_pMutex) == 0;
}

} // namespace platform
