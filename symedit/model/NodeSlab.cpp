#include "symedit/model/NodeSlab.h"

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SYMEDIT_NODE_SLABS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SYMEDIT_NODE_SLABS 0
#endif
#endif
#ifndef SYMEDIT_NODE_SLABS
#define SYMEDIT_NODE_SLABS 1
#endif

namespace symedit {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kSlabBytes = 64 * 1024;

struct TSlab
{
    // The nodes in the slab, and one more while it is the thread's slab to allocate from.
    std::atomic<int> Live{1};
    std::size_t Used = 0;
    alignas(kAlign) unsigned char Bytes[kSlabBytes];
};

// In front of every block: its slab, or none for a block of its own.
struct alignas(kAlign) THeader
{
    TSlab *Slab;
};

void release(TSlab *slab) noexcept
{
    if (slab->Live.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete slab;
}

// The slab this thread allocates from, given up at the thread's end.
struct TCurrent
{
    TSlab *Slab = nullptr;
    ~TCurrent()
    {
        if (Slab)
            release(Slab);
    }
};

thread_local TCurrent t_current;

} // namespace

void *TNodeSlab::Allocate(std::size_t size)
{
    const std::size_t need = (sizeof(THeader) + size + kAlign - 1) / kAlign * kAlign;
    if (!SYMEDIT_NODE_SLABS || need > kSlabBytes / 8) {
        auto *own = static_cast<THeader *>(::operator new(sizeof(THeader) + size));
        own->Slab = nullptr;
        return own + 1;
    }
    TSlab *&slab = t_current.Slab;
    if (!slab || slab->Used + need > kSlabBytes) {
        if (slab)
            release(slab);
        slab = new TSlab;
    }
    auto *header = reinterpret_cast<THeader *>(slab->Bytes + slab->Used);
    slab->Used += need;
    slab->Live.fetch_add(1, std::memory_order_relaxed);
    header->Slab = slab;
    return header + 1;
}

void TNodeSlab::Free(void *block) noexcept
{
    if (!block)
        return;
    THeader *header = static_cast<THeader *>(block) - 1;
    if (header->Slab)
        release(header->Slab);
    else
        ::operator delete(header);
}

} // namespace symedit
