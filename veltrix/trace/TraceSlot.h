#pragma once
// TTraceSlot: the packed 32-byte form of a trace entry in a buffer. Up to 8 data bytes sit
// in the slot; longer data and every text go to the buffer's side arena and the slot holds
// the block's offset instead. The bus (0..16) and the entry kind share one byte.

#include "veltrix/trace/LogEntry.h"

#include <cstdint>

class TTraceArena;

#pragma pack(push, 1)
struct TTraceSlot {
    uint64_t time;
    uint32_t id;
    uint16_t msgType;
    uint8_t flags;     // TLogEntryFlag
    uint8_t busKind;   // bus in bits 0..4, TLogEntryType in bits 5..7
    uint16_t length;   // data length of a message, byte length of a text
    uint8_t dlc;       // DLC code of CAN and CAN FD frames (J1939: the length is the DLC)
    uint8_t reserved;  // J1939 destination
    uint32_t index;
    union {
        uint8_t data[8];
        uint64_t block;  // arena offset when the content does not fit
    };

    uint8_t Bus() const { return busKind & 0x1F; }
    TLogEntryType Kind() const { return TLogEntryType(busKind >> 5); }
    bool InArena() const;
};
#pragma pack(pop)
static_assert(sizeof(TTraceSlot) == 32);

// Pack an entry into a slot (reusing the slot's old arena block when `reuseBlock` and it
// fits) and unpack it again.
void PackSlot(TTraceSlot &slot, const TLogEntry &entry, TTraceArena &arena, bool reuseBlock);
void PackMessage(TTraceSlot &slot, uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros,
                 uint32_t index, TTraceArena &arena, bool reuseBlock);
void UnpackSlot(const TTraceSlot &slot, TLogEntry &entry, const TTraceArena &arena);
