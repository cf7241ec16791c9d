#pragma once
// TTraceTimingTable: the last time stamp of every (bus, direction, symbol, multiplexer) a
// tracer recorded, for the time-out and minimum-interval marks of the next frame of the
// same kind. It keeps the time by value: a ring buffer reuses its slots, so a reference
// to an older entry would read whatever frame took the slot since. One hash (identifier
// mod 2047) and a scan of one short bucket per frame; a bucket grows only for a kind of
// frame it has not seen, so a steady stream allocates nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TSymbol;
class TMultiplexer;

class TTraceTimingTable
{
public:
    static constexpr uint32_t Buckets = 2047;

    struct TResult {
        bool timeout = false;
        bool minInterval = false;
    };
    // Records the frame and answers its marks against the previous frame of its kind.
    TResult Check(uint32_t id, uint8_t bus, bool received, const TSymbol *symbol, const TMultiplexer *mux,
                  uint64_t micros, uint32_t timeoutMs, uint32_t minIntervalMs);
    void Clear();
    std::size_t Size() const;

private:
    struct TKey {
        const TSymbol *symbol;
        const TMultiplexer *mux;
        uint64_t time;
        uint8_t bus;
        bool received;
    };
    std::array<std::vector<TKey>, Buckets> m_buckets;
};
