#pragma once
// TTraceArena: the append-only side store of a trace buffer for what does not fit a
// 32-byte slot (data beyond 8 bytes, texts). Blocks live in 2 MiB chunks behind a table
// sized once, so a block never moves and a reader on another thread may read a block
// whose offset it got from a published slot. A chunk sits on a huge page where the
// system has them: loading CAN FD frames otherwise pays a page fault every 4 KiB. A ring
// buffer reuses a slot's block when the new content fits its capacity, so a wrapped ring
// of CAN FD frames does not grow; its blocks are made roomy for that (SetRoomyBlocks),
// other buffers keep them tight.
//
// When a chunk is put to use, the next one is made and touched on a helper thread, so that
// the writer (the receive path, a load) does not pay for fresh memory's page faults.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class TTraceArena
{
public:
    static constexpr uint32_t ChunkBits = 21;
    static constexpr uint32_t ChunkBytes = uint32_t(1) << ChunkBits;
    static constexpr uint32_t MaxChunks = uint32_t(1) << 16;
    // Longest block content; longer texts are cut (trace lines are capped at 64 KiB).
    static constexpr uint32_t MaxBlock = 65536;

    TTraceArena();
    ~TTraceArena();
    TTraceArena(const TTraceArena &) = delete;
    TTraceArena &operator=(const TTraceArena &) = delete;

    // Stores n bytes and answers the block's offset; with a reusable offset whose block
    // can hold n bytes, that block is overwritten instead.
    uint64_t Store(const void *bytes, uint32_t n, uint64_t reuse = NoBlock);
    const uint8_t *Bytes(uint64_t offset) const;
    uint32_t Capacity(uint64_t offset) const;
    void Clear();
    // Blocks of at least 64 bytes, so that a reused block takes the next frame of its
    // kind (rings); else blocks are rounded to 16 bytes.
    void SetRoomyBlocks(bool roomy) { m_minBlock = roomy ? 64 : 16; }
    uint64_t AllocatedBytes() const { return uint64_t(m_used) * ChunkBytes; }

    static constexpr uint64_t NoBlock = ~uint64_t(0);

private:
    uint8_t *chunk(uint32_t c) const { return m_chunks[c].load(std::memory_order_acquire); }
    uint8_t *nextChunk();
    void prepareNext();

    std::unique_ptr<std::atomic<uint8_t *>[]> m_chunks;
    std::atomic<uint8_t *> m_ready{nullptr};  // a chunk the helper made ready
    std::atomic<int> m_preparing{0};
    uint32_t m_used = 0;   // chunks allocated
    uint32_t m_pos = 0;    // fill position in the last chunk
    uint32_t m_minBlock = 16;
};
