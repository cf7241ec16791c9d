/*
 * Reads CLOCK_MONOTONIC as whole microseconds and derives both tick counts from that value,
 * dropping fractions of a millisecond and then the upper 32 bits.
 */
#include "platform/win/TickCount.h"

#include <ctime>

namespace platform {

std::int64_t monotonicMicroseconds()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

std::uint64_t getTickCount64()
{
    return static_cast<std::uint64_t>(monotonicMicroseconds() / 1000);
}

std::uint32_t getTickCount()
{
    return static_cast<std::uint32_t>(getTickCount64());
}

} // namespace platform
