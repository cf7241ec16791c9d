#pragma once

// Rings in memory that two processes may share: the receive queue of one
// driver client (filled by the driver, emptied by the reader) and the transmit
// ring of one device connection (filled by the writer, emptied by the
// service). Indices are free-running 64-bit counters; a slot is index & mask.
// The side that trusts the other least keeps its own index privately and only
// publishes it, so a peer that scribbles over the shared words can lose its own
// frames but never steer the driver outside the ring.

#include "platform/driver/DriverDefs.h"

#include <atomic>
#include <cstdint>

namespace Driver {

// Kinds of receive entries.
enum EntryKind : uint8_t {
    KindFrame = 0,
    KindStatus = 1,      // data[0..3]: status flags
    KindErrorFrame = 2,  // id: error type; data: direction, ecc, rx, tx, source
    KindErrorCounter = 3,
    KindBusload = 4,     // data[0..1]: percent
    KindEventPnP = 5,    // data[0] hw, data[1] hw net, data[4..7] plug type
    KindEventParam = 6,  // data[0..3] class, [4..7] handle, [8..9] parameter
};

// Frame flags of receive and transmit entries.
enum EntryFlag : uint16_t {
    FlagExtended = 0x01,
    FlagSelfReceive = 0x02,
    FlagSingleShot = 0x08,
    FlagBRS = 0x10,
    FlagESI = 0x20,
    FlagRemote = 0x40,
    FlagFD = 0x80,
};

struct RcvEntry {
    uint64_t time;      // microseconds of the driver clock
    uint32_t id;
    uint16_t flags;
    uint8_t dlc;
    uint8_t len;        // data bytes (0..64)
    uint8_t net;
    uint8_t kind;
    uint8_t client;     // writer's client handle for echoes
    uint8_t pad;
    uint8_t tag[8];
    uint8_t data[64];
};
static_assert(sizeof(RcvEntry) == 96);

constexpr uint32_t RcvRingMagic = 0x56524E47u; // "VRNG"

struct alignas(64) RcvRingHeader {
    uint32_t magic;
    uint32_t capacity;                   // entries, a power of two
    std::atomic<uint32_t> limit;         // receive queue size (parameter 24)
    std::atomic<uint32_t> overrun;       // set by the driver, cleared by a read
    std::atomic<uint64_t> netsMask;      // bit n-1: the client is connected to net n
    std::atomic<uint32_t> wakeSeq;       // futex word for readers that wait
    std::atomic<uint32_t> waiters;
    std::atomic<uint32_t> alive;         // cleared when the client is removed
    alignas(64) std::atomic<uint64_t> head; // written by the driver only
    alignas(64) std::atomic<uint64_t> tail; // advanced by readers
};

inline size_t rcvRingBytes(uint32_t capacity) { return sizeof(RcvRingHeader) + size_t(capacity) * sizeof(RcvEntry); }
inline RcvEntry *rcvEntries(RcvRingHeader *h) { return reinterpret_cast<RcvEntry *>(h + 1); }

inline void prefetchEntry(const RcvEntry *e)
{
    __builtin_prefetch(e);
    __builtin_prefetch(reinterpret_cast<const char *>(e) + 64);
}

// Reader side: hands the oldest entries to sink.put(entry) until it returns
// false or the ring is empty, then commits what was taken. Safe against
// several readers of the same client: a reader that lost the race to another
// one calls sink.reset() and starts again.
template <typename Sink> uint32_t rcvRingTake(RcvRingHeader *h, Sink &&sink)
{
    RcvEntry *entries = rcvEntries(h);
    const uint64_t mask = uint64_t(h->capacity) - 1;
    for (;;) {
        uint64_t tail = h->tail.load(std::memory_order_acquire);
        const uint64_t head = h->head.load(std::memory_order_acquire);
        const uint64_t avail = head - tail;
        if (head < tail || avail > h->capacity) {
            // The shared tail was spoiled: start again at the newest entry.
            h->tail.store(head, std::memory_order_release);
            return 0;
        }
        uint32_t n = 0;
        // The entries were written on the driver's core: asking for the
        // next ones early overlaps their transfer with the work on this one.
        constexpr uint32_t ahead = 16;
        for (uint32_t k = 0; k < ahead && k < avail; ++k)
            prefetchEntry(&entries[(tail + k) & mask]);
        while (n < avail) {
            if (n + ahead < avail)
                prefetchEntry(&entries[(tail + n + ahead) & mask]);
            if (!sink.put(entries[(tail + n) & mask]))
                break;
            ++n;
        }
        if (n == 0)
            return 0;
        if (h->tail.compare_exchange_strong(tail, tail + n, std::memory_order_acq_rel))
            return n;
        sink.reset();
    }
}

// ---- transmit ring (writer -> service) ----
enum TxKind : uint16_t { TxWrite2 = 2, TxRecord4 = 4 };

struct TxSlot {
    uint16_t kind;
    uint16_t len;
    uint32_t pad;
    uint8_t bytes[120];
};
static_assert(sizeof(TxSlot) == 128);

struct alignas(64) TxRingHeader {
    uint32_t magic;
    uint32_t capacity;
    std::atomic<uint64_t> fdNets;  // bit n-1: net n carries CAN FD (kept by the service)
    alignas(64) std::atomic<uint64_t> head; // advanced by the writer
    alignas(64) std::atomic<uint64_t> tail; // advanced by the service
};

inline size_t txRingBytes(uint32_t capacity) { return sizeof(TxRingHeader) + size_t(capacity) * sizeof(TxSlot); }
inline TxSlot *txSlots(TxRingHeader *h) { return reinterpret_cast<TxSlot *>(h + 1); }

// The service's doorbell: writers ring it only while the service sleeps.
struct alignas(64) Doorbell {
    std::atomic<uint32_t> seq;
    std::atomic<uint32_t> sleeping;
};

// Futex helpers on words in shared memory.
void futexWake(std::atomic<uint32_t> *word);
// Waits while *word == expected, at most timeoutUs (negative: no limit).
void futexWait(std::atomic<uint32_t> *word, uint32_t expected, int64_t timeoutUs);

} // namespace Driver
