/*
 * Builds an auto-reset event from two atomics and a futex. Wait counts itself in m_waiters, then
 * alternates TryReset with a kernel sleep until it takes the 1 or the deadline passes. Set stores
 * the 1 and wakes sleepers if it saw a waiter.
 */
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
    // Only the step from "not set" to "set" can find a sleeper to wake.
    if (m_state.exchange(1, std::memory_order_seq_cst) == 0 && m_waiters.load(std::memory_order_seq_cst) != 0)
        futexWakeAll(&m_state);
}

bool TMacroWakeEvent::TryReset()
{
    return m_state.exchange(0, std::memory_order_seq_cst) == 1;
}

bool TMacroWakeEvent::Wait(int64_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    // Counted before the first TryReset: either Set sees this waiter and wakes it, or TryReset
    // sees Set's 1.
    m_waiters.fetch_add(1, std::memory_order_seq_cst);
    bool set = false;
    for (;;) {
        if (TryReset()) {
            set = true;
            break;
        }
        if (timeoutMs < 0) {
            futexWait(&m_state, 0, nullptr);
            continue;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            break;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec ts{time_t(ns / 1000000000), long(ns % 1000000000)};
        // The kernel sleeps only while the word is still 0, so a Set just before this call is not
        // lost; a spurious wake just loops.
        futexWait(&m_state, 0, &ts);
    }
    m_waiters.fetch_sub(1, std::memory_order_seq_cst);
    return set;
}

} // namespace StdMacro
