#include "platform/driver/RcvRing.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

namespace Driver {

// Shared words are waited on by several processes, so the futex calls leave
// out the private flag.
void futexWake(std::atomic<uint32_t> *word)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t *>(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void futexWait(std::atomic<uint32_t> *word, uint32_t expected, int64_t timeoutUs)
{
    timespec ts{};
    timespec *pts = nullptr;
    if (timeoutUs >= 0) {
        ts.tv_sec = timeoutUs / 1000000;
        ts.tv_nsec = (timeoutUs % 1000000) * 1000;
        pts = &ts;
    }
    syscall(SYS_futex, reinterpret_cast<uint32_t *>(word), FUTEX_WAIT, expected, pts, nullptr, 0);
}

} // namespace Driver
