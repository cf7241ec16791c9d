#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
std::atomic<bool> g_countingAll{false};
std::atomic<long> g_allocations{0};
} // namespace

void *operator new(size_t n)
{
    if (t_counting || g_countingAll.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }

namespace bench {

void AllocationCounter::reset() { g_allocations = 0; }
long AllocationCounter::count() { return g_allocations; }
void AllocationCounter::countThisThread(bool on) { t_counting = on; }
void AllocationCounter::countAllThreads(bool on) { g_countingAll = on; }

} // namespace bench
