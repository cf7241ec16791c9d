#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock (CLOCK_MONOTONIC: does not jump with the
// wall clock). GetTickCount64 counts from the machine's start; so does this.
std::uint64_t getTickCount64();

// The low 32 bits, wrapping after 49.7 days like GetTickCount: compare two
// of them only by unsigned difference.
std::uint32_t getTickCount();

// Microseconds of the same clock.
std::int64_t monotonicMicroseconds();

} // namespace platform
