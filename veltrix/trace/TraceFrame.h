#pragma once
// TTraceFrame: the fields of a frame that its trace file line shows. The recorder passes
// its message, a save the packed entry (TraceSlot.h), so that neither builds a message per
// line only to have it read back.

#include "busaccess/MsgBuff.h"

#include <cstdint>

struct TTraceFrame {
    uint32_t id = 0;
    TMsgType type = 0;
    uint16_t dlc = 0, length = 0;
    uint8_t reserved = 0;
    const uint8_t *data = nullptr;  // `length` bytes

    TTraceFrame() = default;
    explicit TTraceFrame(const TMsgBuff &m)
        : id(m.m_dwID), type(m.m_MsgType), dlc(m.DLC()), length(m.DataLength()), reserved(m.m_bReserved),
          data(m.GetDataPointer())
    {
    }
    bool Is(TMsgType bits) const { return type & bits; }
};
