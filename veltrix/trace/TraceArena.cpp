#include "veltrix/trace/TraceArena.h"

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>
#include <cstring>
#include <new>

namespace {
constexpr uint32_t HeaderBytes = 4;
uint32_t roundedCapacity(uint32_t n, uint32_t minBlock) { return std::max<uint32_t>(minBlock, (n + 15) & ~15u); }
}  // namespace

TTraceArena::TTraceArena() : m_chunks(new std::atomic<uint8_t *>[MaxChunks]()) {}

TTraceArena::~TTraceArena() { Clear(); }

uint64_t TTraceArena::Store(const void *bytes, uint32_t n, uint64_t reuse)
{
    n = std::min(n, MaxBlock);
    if (reuse != NoBlock && Capacity(reuse) >= n) {
        std::memcpy(const_cast<uint8_t *>(Bytes(reuse)), bytes, n);
        return reuse;
    }
    const uint32_t capacity = roundedCapacity(n, m_minBlock);
    const uint32_t need = capacity + HeaderBytes;
    if (m_used == 0 || m_pos + need > ChunkBytes) {
        if (m_used >= MaxChunks)
            throw std::bad_alloc();
        auto *c = static_cast<uint8_t *>(std::aligned_alloc(ChunkBytes, ChunkBytes));
        if (!c)
            throw std::bad_alloc();
        ::madvise(c, ChunkBytes, MADV_HUGEPAGE);
        m_chunks[m_used].store(c, std::memory_order_release);
        ++m_used;
        m_pos = 0;
    }
    uint8_t *p = chunk(m_used - 1) + m_pos;
    std::memcpy(p, &capacity, HeaderBytes);
    std::memcpy(p + HeaderBytes, bytes, n);
    const uint64_t offset = (uint64_t(m_used - 1) << ChunkBits) | (m_pos + HeaderBytes);
    m_pos += need;
    return offset;
}

const uint8_t *TTraceArena::Bytes(uint64_t offset) const
{
    return chunk(uint32_t(offset >> ChunkBits)) + (offset & (ChunkBytes - 1));
}

uint32_t TTraceArena::Capacity(uint64_t offset) const
{
    uint32_t capacity;
    std::memcpy(&capacity, Bytes(offset) - HeaderBytes, HeaderBytes);
    return capacity;
}

void TTraceArena::Clear()
{
    for (uint32_t c = 0; c < m_used; ++c)
        std::free(m_chunks[c].exchange(nullptr));
    m_used = 0;
    m_pos = 0;
}
