#pragma once
// TTraceSlot: the packed 32-byte form of a trace entry in a buffer. Up to 8 data bytes sit
// in the slot; longer data and every text go to the buffer's side arena and the slot holds
// the block's offset instead. The bus (0..16) and the entry kind share one byte.

#include "veltrix/trace/LogEntry.h"
#include "veltrix/trace/TraceFrame.h"

#include <cstdint>
#include <cstring>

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
    bool InArena() const { return Kind() == ltMessage ? length > 8 : length > 0; }
};
#pragma pack(pop)
static_assert(sizeof(TTraceSlot) == 32);

// Pack an entry into a slot (reusing the slot's old arena block when `reuseBlock` and it
// fits) and unpack it again.
void PackSlot(TTraceSlot &slot, const TLogEntry &entry, TTraceArena &arena, bool reuseBlock);
// Stores data beyond 8 bytes in the arena (reusing the slot's old block when `reuseBlock`
// and it fits) and answers the block; called before the slot is overwritten.
uint64_t PackLongData(const TTraceSlot &slot, const TMsgBuff &msg, TTraceArena &arena, bool reuseBlock);
// Inline: the receive path packs each recorded frame.
inline void PackMessage(TTraceSlot &slot, uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros,
                        uint32_t index, TTraceArena &arena, bool reuseBlock)
{
    const uint16_t length = msg.DataLength();
    const uint64_t block = length > 8 ? PackLongData(slot, msg, arena, reuseBlock) : 0;
    slot.time = micros;
    slot.id = msg.m_dwID;
    slot.msgType = msg.m_MsgType;
    slot.flags = received ? lfReceived : 0;
    slot.busKind = uint8_t((bus & 0x1F) | (ltMessage << 5));
    slot.length = length;
    slot.dlc = uint8_t(msg.DLC());
    slot.reserved = msg.m_bReserved;
    slot.index = index;
    if (length > 8) {
        slot.block = block;
    } else {
        // All eight bytes at once; the mask keeps those beyond the length 0.
        uint64_t data;
        std::memcpy(&data, msg.GetDataPointer(), 8);
        data &= DataMasks64[length];
        std::memcpy(slot.data, &data, 8);
    }
}
void UnpackSlot(const TTraceSlot &slot, TLogEntry &entry, const TTraceArena &arena);
// The frame of a message slot as its line shows it, read in place (a save's way through
// a buffer). False for other kinds and for a length that does not go with the slot's code
// as a message has it: there the unpacked message, which settles the pair, is the way.
bool SlotFrame(const TTraceSlot &slot, const TTraceArena &arena, TTraceFrame &frame);
