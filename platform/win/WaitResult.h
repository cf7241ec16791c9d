#pragma once

namespace platform {

// Outcome of a wait on a named mutex or event, in the sense of the Windows
// wait functions the suite was written against.
enum class WaitResult {
    Signaled,   // the object was taken (mutex) or was set (event)
    Abandoned,  // the mutex was taken, but its last owner ended without releasing it
    Timeout,    // the time-out passed first
    Failed,     // the object could not be opened or the wait itself failed
};

// Time-out value for a wait without limit.
inline constexpr int kInfinite = -1;

} // namespace platform
