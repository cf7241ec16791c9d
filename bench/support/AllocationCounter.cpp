#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
std::atomic<bool> g_countingAll{false};
std::atomic<long> g_allocations{0};

void note()
{
    if (t_counting || g_countingAll.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers own malloc: count what goes through operator new only.
void *operator new(size_t n)
{
    note();
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
#else
// Counting at malloc catches what operator new alone misses: Qt's containers
// and strings, C libraries and aligned allocations all come through here. Each
// entry hands the work to the C library's own allocator, so blocks from either
// side may be freed by the other.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void *__libc_valloc(size_t);
void *__libc_pvalloc(size_t);
void __libc_free(void *);

void *malloc(size_t n)
{
    note();
    return __libc_malloc(n);
}
void *calloc(size_t count, size_t n)
{
    note();
    return __libc_calloc(count, n);
}
void *realloc(void *p, size_t n)
{
    note();
    return __libc_realloc(p, n);
}
void free(void *p) { __libc_free(p); }
void *memalign(size_t alignment, size_t n)
{
    note();
    return __libc_memalign(alignment, n);
}
void *aligned_alloc(size_t alignment, size_t n)
{
    note();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void **out, size_t alignment, size_t n)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void *) != 0)
        return EINVAL;
    note();
    void *p = __libc_memalign(alignment, n);
    if (!p && n)
        return ENOMEM;
    *out = p;
    return 0;
}
void *valloc(size_t n)
{
    note();
    return __libc_valloc(n);
}
void *pvalloc(size_t n)
{
    note();
    return __libc_pvalloc(n);
}
}
#endif

namespace bench {

void AllocationCounter::reset() { g_allocations = 0; }
long AllocationCounter::count() { return g_allocations; }
void AllocationCounter::countThisThread(bool on) { t_counting = on; }
void AllocationCounter::countAllThreads(bool on) { g_countingAll = on; }

} // namespace bench
