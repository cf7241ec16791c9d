#include "veltrix/stdmacros/MacroWakeEvent.h"

#include <chrono>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace StdMacro {

namespace {

void futexWait(std::atomic<uint32_t> *word, uint32_t expected, const timespec *timeout)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t *>(word), FUTEX_WAIT_PRIVATE, expected, timeout, nullptr, 0);
}

void futexWakeAll(std::atomic<uint32_t> *word)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t *>(word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

} // namespace

void TMacroWakeEvent::Set()
{
    m_sequence.fetch_add(1, std::memory_order_seq_cst);
    if (m_waiters.load(std::memory_order_seq_cst) != 0)
        futexWakeAll(&m_sequence);
}

bool TMacroWakeEvent::TryReset()
{
    const uint32_t now = m_sequence.load(std::memory_order_acquire);
    const bool set = now != m_seen;
    m_seen = now;
    return set;
}

bool TMacroWakeEvent::Wait(int64_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    m_waiters.fetch_add(1, std::memory_order_seq_cst);
    for (;;) {
        if (m_sequence.load(std::memory_order_seq_cst) != m_seen)
            break;
        if (timeoutMs < 0) {
            futexWait(&m_sequence, m_seen, nullptr);
            continue;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            break;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec ts{time_t(ns / 1000000000), long(ns % 1000000000)};
        futexWait(&m_sequence, m_seen, &ts);
    }
    m_waiters.fetch_sub(1, std::memory_order_seq_cst);
    return TryReset();
}

} // namespace StdMacro
