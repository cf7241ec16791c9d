// A connection protocol that makes its frames in memory instead of reading
// the driver, so a benchmark sees what the dispatch itself costs. Frame n of
// bus b has identifier 100h + n mod idCount, the 8 data bytes n * dataFactor
// and the time stamp n * 16 + b, so the buses' frames interleave by time.
#pragma once

#include "veltrix/connections/ConnectionProtocol.h"

#include <cstdint>

class TMemoryProtocol final : public TConnectionProtocol
{
public:
    TMemoryProtocol(TConnection *owner, int bus, int idCount, uint64_t dataFactor = 1);
    uint64_t left = 0; // frames still to come
    void ReadNextMessageFromQueue() override;

private:
    int m_bus;
    int m_idCount;
    uint64_t m_dataFactor;
    uint64_t m_n = 0;
};
