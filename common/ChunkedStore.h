#pragma once
// TChunkedStore: an append-only array for one writer and readers on other threads.
// Elements sit in chunks of 65,536 behind a chunk table sized once, so an element never
// moves, indexing is O(1) and growing costs one allocation per chunk and no copy. The
// table's size (TableSize chunk pointers) bounds the element count: the trace's default
// of 2^16 chunks holds 4 G elements in a 512 KiB table; many small stores (the plot
// channels) take a smaller table. The
// writer fills the element at Count() and then publishes it with release; a reader that
// loads the count with acquire sees every element below it complete. Clear is for the
// owner when no reader runs (trace buffers clear on the main thread, which also reads).
//
// With PrepareAhead the next chunks are made and touched on a helper thread when the
// writer enters a chunk, so that the writer (the receive path) does not pay for the fresh
// memory's page faults; stores of small chunks leave it off (they may make chunks ahead
// from any thread with PrepareChunkOf).
//
// A Circular store (a ring buffer's) may drop its oldest chunks with ReleaseBefore and
// then reuses their table slots: the absolute indexes go on growing, and the capacity
// bounds only the elements kept. The owner drops chunks only while no reader is inside
// them; the dropped chunks are kept as spares for the writer's next chunks, so a ring
// that runs on takes no fresh memory.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <thread>
#include <type_traits>
#include <utility>

template <class T, uint64_t TableSize = uint64_t(1) << 16, unsigned ChunkBitsV = 16, bool PrepareAhead = true,
          bool Circular = false>
class TChunkedStore
{
public:
    static constexpr unsigned ChunkBits = ChunkBitsV;
    static constexpr uint64_t ChunkSize = uint64_t(1) << ChunkBits;
    // The table never grows: TableSize chunks of 2^16 elements is the store's capacity.
    static constexpr uint64_t MaxChunks = TableSize;
    static_assert(TableSize > 0, "a store needs at least one chunk");
    static_assert(!Circular || (TableSize & (TableSize - 1)) == 0, "a circular table is a power of two");
    static constexpr uint64_t Capacity() { return MaxChunks * ChunkSize; }

    TChunkedStore() : m_chunks(new std::atomic<T *>[MaxChunks]()) {}
    ~TChunkedStore() { Clear(); }
    TChunkedStore(const TChunkedStore &) = delete;
    TChunkedStore &operator=(const TChunkedStore &) = delete;

    uint64_t Count() const { return m_count.load(std::memory_order_acquire); }

    // The writer's slot for the next element; valid until Publish. Throws
    // std::bad_alloc when memory is out (nothing is published then).
    T &Next()
    {
        const uint64_t n = m_count.load(std::memory_order_relaxed);
        // Inside a chunk the writer took at its first element: no check, no call.
        if ((n & (ChunkSize - 1)) != 0) [[likely]]
            return m_chunks[slot(n >> ChunkBits)].load(std::memory_order_relaxed)[n & (ChunkSize - 1)];
        return enterChunk(n);
    }
    void Publish() { m_count.store(m_count.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    void Push(const T &v)
    {
        Next() = v;
        Publish();
    }

    // Element i below Count(); also the writer's way to rewrite a stored element (ring).
    T &At(uint64_t i) { return m_chunks[slot(i >> ChunkBits)].load(std::memory_order_acquire)[i & (ChunkSize - 1)]; }
    const T &At(uint64_t i) const
    {
        return m_chunks[slot(i >> ChunkBits)].load(std::memory_order_acquire)[i & (ChunkSize - 1)];
    }
    // Whether element i may be appended or read: below the table's reach of the kept chunks.
    bool InReach(uint64_t i) const { return (i >> ChunkBits) < m_firstKept.load(std::memory_order_acquire) + MaxChunks; }

    // Makes the chunk of the next element ready now, on the calling thread, so that the
    // first frames of a recording do not wait for fresh memory (false without memory).
    bool PrepareNext()
    {
        const uint64_t c = m_count.load(std::memory_order_relaxed) >> ChunkBits;
        if (c >= m_firstKept.load(std::memory_order_acquire) + MaxChunks || m_chunks[slot(c)].load(std::memory_order_acquire))
            return true;
        try {
            T *chunk = allocateChunk();
            touch(chunk);
            install(c, chunk);
            return true;
        } catch (const std::bad_alloc &) {
            return false;
        }
    }

    // Makes the chunk that will hold element i ready, on the calling thread, which may
    // be any thread while the writer appends (a chunk put there first is kept). Elements
    // at or below Count() and beyond the table's reach are left alone.
    bool PrepareChunkOf(uint64_t i)
    {
        const uint64_t c = i >> ChunkBits;
        if (i < m_count.load(std::memory_order_acquire))
            return true;  // the writer is there already
        if (c >= m_firstKept.load(std::memory_order_acquire) + MaxChunks || m_chunks[slot(c)].load(std::memory_order_acquire))
            return true;
        try {
            T *chunk = allocateChunk();
            touch(chunk);  // the first touch's page faults off the writer too
            install(c, chunk);
            return true;
        } catch (const std::bad_alloc &) {
            return false;
        }
    }

    // Drops the chunks that lie wholly below element i (a ring's start). The owner calls
    // it while no reader looks below i; the writer may append meanwhile.
    void ReleaseBefore(uint64_t i)
    {
        static_assert(Circular, "only a circular store drops chunks");
        const uint64_t end = std::min(i, m_count.load(std::memory_order_relaxed)) >> ChunkBits;
        uint64_t c = m_firstKept.load(std::memory_order_relaxed);
        for (; c < end; ++c)
            if (T *chunk = m_chunks[slot(c)].exchange(nullptr, std::memory_order_acq_rel))
                keepSpare(chunk);
        m_firstKept.store(std::max(c, m_firstKept.load(std::memory_order_relaxed)), std::memory_order_release);
    }
    // The first element whose chunk is still held.
    uint64_t FirstKept() const { return m_firstKept.load(std::memory_order_acquire) << ChunkBits; }

    // Forget the elements but keep the chunks (a ring or a cleared buffer refills them).
    void Reset() { m_count.store(0, std::memory_order_release); }
    void Clear()
    {
        while (m_preparing.load(std::memory_order_acquire) > 0)
            std::this_thread::yield();
        m_count.store(0, std::memory_order_release);
        for (uint64_t c = 0; c < MaxChunks; ++c) {
            T *chunk = m_chunks[c].exchange(nullptr);
            // A plain table fills from its start; a circular one has gaps.
            if (!chunk && !Circular)
                break;
            if (chunk)
                freeChunk(chunk);
        }
        if constexpr (Circular) {
            m_firstKept.store(0, std::memory_order_release);
            for (T *&spare : m_spares) {
                if (spare)
                    freeChunk(spare);
                spare = nullptr;
            }
        }
    }
    uint64_t AllocatedBytes() const
    {
        uint64_t n = 0;
        for (uint64_t c = 0; c < MaxChunks; ++c) {
            if (m_chunks[c].load(std::memory_order_relaxed))
                n += ChunkSize * sizeof(T);
            else if (!Circular)
                break;
        }
        for (T *spare : m_spares)
            if (spare)
                n += ChunkSize * sizeof(T);
        return n;
    }

private:
    // Next at a chunk's first element: takes the chunk (made ready or made now) and (with
    // PrepareAhead) makes the next two ready, since a fresh chunk on a loaded machine (a
    // huge page to find and clear) takes longer than half a chunk of frames.
    [[gnu::noinline]] T &enterChunk(uint64_t n)
    {
        const uint64_t c = n >> ChunkBits;
        if (c >= m_firstKept.load(std::memory_order_relaxed) + MaxChunks)
            throw std::bad_alloc();
        T *chunk = m_chunks[slot(c)].load(std::memory_order_acquire);
        if (!chunk)
            chunk = install(c, takeSpare());
        if constexpr (PrepareAhead)
            for (uint64_t a = c + 1; a <= c + 2 && a < MaxChunks; ++a)
                if (!m_chunks[a].load(std::memory_order_relaxed))
                    prepare(a);
        return chunk[0];
    }

    static uint64_t slot(uint64_t c)
    {
        if constexpr (Circular)
            return c & (MaxChunks - 1);
        else
            return c;
    }
    // A dropped chunk of a ring, before fresh memory (writer only).
    T *takeSpare()
    {
        for (T *&spare : m_spares)
            if (spare)
                return std::exchange(spare, nullptr);
        return allocateChunk();
    }
    void keepSpare(T *chunk)
    {
        for (T *&spare : m_spares)
            if (!spare) {
                spare = chunk;
                return;
            }
        freeChunk(chunk);
    }

    static constexpr size_t ChunkBytes = size_t(ChunkSize) * sizeof(T);
    static constexpr size_t HugePage = size_t(2) << 20;
    // Plain elements need no construction: they are written before they are published.
    // Their chunks sit on huge pages where the system has them, since a fresh chunk's
    // first touch of 512 small pages costs more than the frames written into it.
    static constexpr bool Raw = std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>;
    static T *allocateChunk()
    {
        if constexpr (Raw) {
            const bool huge = ChunkBytes % HugePage == 0;
            void *p = std::aligned_alloc(huge ? HugePage : 64, ChunkBytes);
            if (!p)
                throw std::bad_alloc();
            if (huge)
                ::madvise(p, ChunkBytes, MADV_HUGEPAGE);
            return static_cast<T *>(p);
        } else {
            return new T[ChunkSize]();
        }
    }
    // Puts a chunk in place unless another was put there first (that one is kept).
    T *install(uint64_t c, T *chunk)
    {
        T *expected = nullptr;
        if (m_chunks[slot(c)].compare_exchange_strong(expected, chunk, std::memory_order_acq_rel))
            return chunk;
        freeChunk(chunk);
        return expected;
    }
    void prepare(uint64_t c)
    {
        m_preparing.fetch_add(1, std::memory_order_acq_rel);
        try {
            std::thread([this, c] {
                try {
                    T *chunk = allocateChunk();
                    touch(chunk);
                    install(c, chunk);
                } catch (...) {
                    // No memory now: the writer tries again when it needs the chunk.
                }
                m_preparing.fetch_sub(1, std::memory_order_acq_rel);
            }).detach();
        } catch (...) {
            m_preparing.fetch_sub(1, std::memory_order_acq_rel);
        }
    }
    static void touch(T *chunk)
    {
        volatile char *bytes = reinterpret_cast<volatile char *>(chunk);
        for (size_t i = 0; i < ChunkBytes; i += 4096)
            bytes[i] = 0;
    }
    static void freeChunk(T *chunk)
    {
        if constexpr (Raw)
            std::free(chunk);
        else
            delete[] chunk;
    }

    std::unique_ptr<std::atomic<T *>[]> m_chunks;
    std::atomic<uint64_t> m_count{0};
    std::atomic<int> m_preparing{0};
    // Circular: the chunks below this one were dropped (their slots are free).
    std::atomic<uint64_t> m_firstKept{0};
    // Circular: dropped chunks kept for the writer (never touched by other threads).
    T *m_spares[Circular ? 2 : 1] = {};
};
