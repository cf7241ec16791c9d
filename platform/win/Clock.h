#pragma once

#include <cstdint>
#include <stop_token>

namespace platform {

// The time source of code that waits on time (protocol time-outs, periodic
// sending, playback). Production code takes Clock::system(); tests hand in a
// ManualClock and move time forward themselves, so they neither sleep nor
// depend on the machine's load.
class Clock
{
public:
    virtual ~Clock() = default;

    // Monotonic microseconds; only differences mean anything.
    virtual std::int64_t nowUs() const = 0;
    std::int64_t nowMs() const { return nowUs() / 1000; }

    // Blocks until nowUs() >= deadlineUs or a stop is requested on `stop`.
    // True when the deadline was reached.
    virtual bool waitUntil(std::int64_t deadlineUs, std::stop_token stop) = 0;

    bool sleepFor(std::int64_t durationUs, std::stop_token stop = {})
    {
        return waitUntil(nowUs() + durationUs, stop);
    }

    // The machine's monotonic clock.
    static Clock &system();
};

} // namespace platform
