#include "veltrix/trace/TraceTimingTable.h"

TTraceTimingTable::TResult TTraceTimingTable::Check(uint32_t id, uint8_t bus, bool received, const TSymbol *symbol,
                                                    const TMultiplexer *mux, uint64_t micros, uint32_t timeoutMs,
                                                    uint32_t minIntervalMs)
{
    TResult r;
    std::vector<TKey> &bucket = m_buckets[id % Buckets];
    for (TKey &k : bucket) {
        if (k.bus != bus || k.received != received || k.symbol != symbol || k.mux != mux)
            continue;
        const uint64_t period = (micros - k.time) / 1000;  // unsigned: a time going back is huge
        r.timeout = timeoutMs > 0 && period > timeoutMs;
        r.minInterval = minIntervalMs > 0 && period < minIntervalMs;
        k.time = micros;
        return r;
    }
    bucket.push_back({symbol, mux, micros, bus, received});
    return r;
}

void TTraceTimingTable::Clear()
{
    for (auto &b : m_buckets)
        b.clear();
}

std::size_t TTraceTimingTable::Size() const
{
    std::size_t n = 0;
    for (const auto &b : m_buckets)
        n += b.size();
    return n;
}
