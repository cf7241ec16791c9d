// TMacroWakeEvent: an auto-reset event between setters that must never
// block or allocate (the receive dispatch, a key press, a stop) and one
// waiting worker. Set is one atomic exchange and, only when it sets the
// event while someone waits, a futex wake: no lock, and a burst of frames
// costs one wake. Wait blocks in the kernel up to a time-out; it never polls.
#pragma once

#include <atomic>
#include <cstdint>

namespace StdMacro {

class TMacroWakeEvent
{
public:
    static constexpr int64_t Infinite = -1;

    void Set();
    // Waits until Set was called since the last wait (then resets) or the
    // time-out passed; true when it was set.
    bool Wait(int64_t timeoutMs);
    // Resets without waiting; true when it was set.
    bool TryReset();

private:
    std::atomic<uint32_t> m_state{0};   // 1 = set; the futex word
    std::atomic<uint32_t> m_waiters{0};
};

} // namespace StdMacro
