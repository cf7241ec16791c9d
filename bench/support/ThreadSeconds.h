// The calling thread's CPU time: what the measured loop itself costs, apart
// from the helper threads of the process.
#pragma once

#include <ctime>

namespace bench {

inline double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace bench
