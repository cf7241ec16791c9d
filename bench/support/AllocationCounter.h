// Heap allocation counting for the benchmarks. Linking AllocationCounter.cpp
// replaces malloc and its kin (operator new under the sanitizers, which own
// malloc), so the heap blocks of C++, Qt and C code all count. Allocations are
// counted only while counting is on, either for the calling thread (the measured loop's thread,
// so that helper threads do not blur the figure) or for every thread.
#pragma once

namespace bench {

class AllocationCounter
{
public:
    static void reset();
    static long count();
    // Counts the allocations of the calling thread only.
    static void countThisThread(bool on);
    // Counts the allocations of every thread of the process.
    static void countAllThreads(bool on);
};

} // namespace bench
