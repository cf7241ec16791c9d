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
uint64_t PackLongData(const TTraceSlot &slot, const uint8_t *data, uint16_t length, TTraceArena &arena,
                      bool reuseBlock);
// A frame from its parts. Inline: the receive path packs each recorded frame, the loader
// each frame line. `data` has 8 readable bytes at least; those beyond `length` are not used.
[[gnu::always_inline]] inline void PackFrame(TTraceSlot &slot, uint8_t bus, TMsgType type, uint32_t id,
                                             uint16_t length, uint8_t dlc, uint8_t reserved, const uint8_t *data,
                                             bool received, uint64_t micros, uint32_t index, TTraceArena &arena,
                                             bool reuseBlock)
{
    const uint64_t block = length > 8 ? PackLongData(slot, data, length, arena, reuseBlock) : 0;
    slot.time = micros;
    slot.id = id;
    slot.msgType = type;
    slot.flags = received ? lfReceived : 0;
    slot.busKind = uint8_t((bus & 0x1F) | (ltMessage << 5));
    slot.length = length;
    slot.dlc = dlc;
    slot.reserved = reserved;
    slot.index = index;
    if (length > 8) {
        slot.block = block;
    } else {
        // All eight bytes at once; the mask keeps those beyond the length 0.
        uint64_t bytes;
        std::memcpy(&bytes, data, 8);
        bytes &= DataMasks64[length];
        std::memcpy(slot.data, &bytes, 8);
    }
}
inline void PackMessage(TTraceSlot &slot, uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros,
                        uint32_t index, TTraceArena &arena, bool reuseBlock)
{
    PackFrame(slot, bus, msg.m_MsgType, msg.m_dwID, msg.DataLength(), uint8_t(msg.DLC()), msg.m_bReserved,
              msg.GetDataPointer(), received, micros, index, arena, reuseBlock);
}
void UnpackSlot(const TTraceSlot &slot, TLogEntry &entry, const TTraceArena &arena);
// The frame of a message slot as its line shows it, read in place (a save's way through
// a buffer). False for other kinds and for a length that does not go with the slot's code
// as a message has it: there the unpacked message, which settles the pair, is the way.
bool SlotFrame(const TTraceSlot &slot, const TTraceArena &arena, TTraceFrame &frame);
