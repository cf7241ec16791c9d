#pragma once
// TTransmitPass: one pass of a transmit scheduler over its sources. For each bus every
// source is asked for its next due message and the earliest due one is sent, bus after
// bus. A source may leave the list while it is asked (a player that reaches its end).

#include "veltrix/trace/TransmitSource.h"

#include <vector>

class TTransmitPass
{
public:
    static constexpr int MaxPerBus = 10000;
    void Register(ITransmitSource *source);
    void Remove(ITransmitSource *source);
    bool IsEmpty() const { return m_sources.empty(); }
    // Runs one pass over buses 1..16 at time `now`; answers how many messages were sent.
    int Run(uint64_t now, int firstBus = 1, int lastBus = 16);

private:
    std::vector<ITransmitSource *> m_sources;
    std::vector<ITransmitSource *> m_snapshot;
};
