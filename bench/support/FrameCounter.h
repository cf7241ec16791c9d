// Stands in the tracer's place at the end of the receive dispatch and counts
// the frames that get there.
#pragma once

#include "veltrix/connections/ReceiveSeams.h"

#include <cstdint>

class TFrameCounter final : public ITraceManager
{
public:
    uint64_t frames = 0;
    void ProcessTxMessage(TConnection *, const TMsgBuff &, uint64_t) override {}
    void ProcessErrorWarning(int, uint32_t, uint64_t) override {}
    void ProcessRxMessage(int, const TMsgBuff &, TMultiplexer *, TSymbol *, uint64_t) override { ++frames; }
    void ProcessEventPnP(int, uint8_t, uint32_t, uint64_t) override {}
    void ProcessHardwareEventParam(int, uint8_t, const QString &, uint16_t, uint64_t) override {}
    bool StartedTracerUsesBus(int) override { return false; }
};
