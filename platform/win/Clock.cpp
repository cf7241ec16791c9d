#include "platform/win/Clock.h"

#include "platform/win/TickCount.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

namespace {

class SystemClock : public Clock
{
public:
    std::int64_t nowUs() const override { return monotonicMicroseconds(); }

    bool waitUntil(std::int64_t deadlineUs, std::stop_token stop) override
    {
        // steady_clock is CLOCK_MONOTONIC on Linux, the clock of nowUs().
        const auto deadline = std::chrono::steady_clock::time_point(std::chrono::microseconds(deadlineUs));
        // One of each per thread: a condition_variable_any allocates when it
        // is made, and a periodic timer's waits must not allocate every time.
        static thread_local std::mutex mutex;
        static thread_local std::condition_variable_any wake;
        std::unique_lock<std::mutex> lock(mutex);
        while (nowUs() < deadlineUs) {
            if (stop.stop_requested())
                return false;
            wake.wait_until(lock, stop, deadline, [] { return false; });
        }
        return true;
    }
};

} // namespace

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

} // namespace platform
