/*
 * Appends blocks, each behind a 4-byte capacity header, to the last chunk and identifies them by
 * an offset made of chunk number and position. Store moves the fill position without a lock, so
 * there must be one writer at a time; the helper thread touches nothing but m_ready and
 * m_preparing.
 */
#include "veltrix/trace/TraceArena.h"

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>
#include <cstring>
#include <new>
#include <thread>

namespace {
constexpr uint32_t HeaderBytes = 4;
// Rounds up to a multiple of 16, then to the minimum: 20 bytes take 32, or 64 with roomy blocks.
uint32_t roundedCapacity(uint32_t n, uint32_t minBlock) { return std::max<uint32_t>(minBlock, (n + 15) & ~15u); }

uint8_t *allocateChunk()
{
    auto *c = static_cast<uint8_t *>(std::aligned_alloc(TTraceArena::ChunkBytes, TTraceArena::ChunkBytes));
    if (!c)
        throw std::bad_alloc();
    ::madvise(c, TTraceArena::ChunkBytes, MADV_HUGEPAGE);
    return c;
}
}  // namespace

uint8_t *TTraceArena::nextChunk()
{
    uint8_t *c = m_ready.exchange(nullptr, std::memory_order_acq_rel);
    return c ? c : allocateChunk();
}

void TTraceArena::prepareNext()
{
    if (m_ready.load(std::memory_order_acquire) || m_preparing.load(std::memory_order_acquire) > 0)
        return;
    m_preparing.fetch_add(1, std::memory_order_acq_rel);
    try {
        std::thread([this] {
            try {
                uint8_t *c = allocateChunk();
                volatile uint8_t *bytes = c;
                // One write per 4 KiB page makes the system back it with memory here and not in
                // the writer.
                for (uint32_t i = 0; i < ChunkBytes; i += 4096)
                    bytes[i] = 0;
                uint8_t *expected = nullptr;
                if (!m_ready.compare_exchange_strong(expected, c, std::memory_order_acq_rel))
                    std::free(c);
            } catch (...) {
                // No memory now: the writer allocates when it needs the chunk.
            }
            m_preparing.fetch_sub(1, std::memory_order_acq_rel);
        }).detach();
    } catch (...) {
        m_preparing.fetch_sub(1, std::memory_order_acq_rel);
    }
}

TTraceArena::TTraceArena() : m_chunks(new std::atomic<uint8_t *>[MaxChunks]()) {}

TTraceArena::~TTraceArena() { Clear(); }

uint64_t TTraceArena::Store(const void *bytes, uint32_t n, uint64_t reuse)
{
    n = std::min(n, MaxBlock);
    // A block too small for the content is left where it is and a new one is appended.
    if (reuse != NoBlock && Capacity(reuse) >= n) {
        std::memcpy(const_cast<uint8_t *>(Bytes(reuse)), bytes, n);
        return reuse;
    }
    const uint32_t capacity = roundedCapacity(n, m_minBlock);
    const uint32_t need = capacity + HeaderBytes;
    if (m_used == 0 || m_pos + need > ChunkBytes) {
        if (m_used >= MaxChunks)
            throw std::bad_alloc();
        // Published with release for the acquire in chunk().
        m_chunks[m_used].store(nextChunk(), std::memory_order_release);
        ++m_used;
        m_pos = 0;
        prepareNext();
    }
    uint8_t *p = chunk(m_used - 1) + m_pos;
    std::memcpy(p, &capacity, HeaderBytes);
    std::memcpy(p + HeaderBytes, bytes, n);
    // The offset points behind the header: the first block of chunk 2 gets 2 * 2097152 + 4 =
    // 4194308.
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
    // The helper uses this object and may still hand over a chunk, so it has to finish before
    // anything is freed.
    while (m_preparing.load(std::memory_order_acquire) > 0)
        std::this_thread::yield();
    std::free(m_ready.exchange(nullptr, std::memory_order_acq_rel));
    for (uint32_t c = 0; c < m_used; ++c)
        std::free(m_chunks[c].exchange(nullptr));
    m_used = 0;
    m_pos = 0;
}
