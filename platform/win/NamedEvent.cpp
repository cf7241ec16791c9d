#include "platform/win/NamedEvent.h"

#include "platform/win/SharedSegment.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <new>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t), "futex word must be a plain 32-bit word");

// Shared (not private) futex operations, as the word lies in memory that
// other processes map.
long futexWait(std::atomic<std::uint32_t> *word, std::uint32_t expected, const timespec *deadline)
{
    return ::syscall(SYS_futex, reinterpret_cast<std::uint32_t *>(word), FUTEX_WAIT_BITSET, expected, deadline,
                     nullptr, FUTEX_BITSET_MATCH_ANY);
}

void futexWakeAll(std::atomic<std::uint32_t> *word)
{
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t *>(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

timespec monotonicAfter(int timeoutMs)
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    ts.tv_sec += timeoutMs / 1000;
    ts.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (ts.tv_nsec >= 1000000000L) {
        ts.tv_sec += 1;
        ts.tv_nsec -= 1000000000L;
    }
    return ts;
}

} // namespace

NamedEvent::NamedEvent(const QString &name, bool manualReset, bool initiallySet)
    : m_strName(name)
{
    auto init = [manualReset, initiallySet](void *memory) {
        auto *state = new (memory) State;
        state->sequence.store(0);
        state->signaled.store(initiallySet ? 1 : 0);
        state->manualReset = manualReset ? 1 : 0;
    };
    if (name.isEmpty()) {
        m_pPrivate = std::make_unique<State>();
        init(m_pPrivate.get());
        m_pState = m_pPrivate.get();
        return;
    }
    m_pState = static_cast<State *>(SharedSegment::open(QStringLiteral("event"), name, sizeof(State), init, &m_strError));
}

bool NamedEvent::isManualReset() const
{
    return m_pState && m_pState->manualReset != 0;
}

void NamedEvent::set()
{
    if (!m_pState)
        return;
    m_pState->signaled.store(1);
    m_pState->sequence.fetch_add(1);
    // Every waiter wakes and they race for an auto-reset event: waking one
    // only would lose the set when that one died before taking it.
    futexWakeAll(&m_pState->sequence);
}

void NamedEvent::reset()
{
    if (m_pState)
        m_pState->signaled.store(0);
}

WaitResult NamedEvent::wait(int timeoutMs)
{
    if (!m_pState)
        return WaitResult::Failed;
    const timespec deadline = monotonicAfter(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        // Read the sequence before looking at the flag: a set() in between
        // changes it, and the futex wait below then returns at once.
        const std::uint32_t seen = m_pState->sequence.load();
        if (m_pState->manualReset) {
            if (m_pState->signaled.load())
                return WaitResult::Signaled;
        } else {
            std::uint32_t expected = 1;
            if (m_pState->signaled.compare_exchange_strong(expected, 0))
                return WaitResult::Signaled;
        }
        if (timeoutMs == 0)
            return WaitResult::Timeout;
        if (futexWait(&m_pState->sequence, seen, timeoutMs < 0 ? nullptr : &deadline) != 0) {
            if (errno == ETIMEDOUT)
                return WaitResult::Timeout;
            if (errno != EAGAIN && errno != EINTR)
                return WaitResult::Failed;
        }
    }
}

} // namespace platform
