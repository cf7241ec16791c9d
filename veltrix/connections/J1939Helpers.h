// J1939 parameters whose value is not laid out as one plain Motorola bit
// field: their raw value is re-ordered after it was read and before it is
// written. Writing and reading back gives every value of the bit length.
#pragma once

#include <QString>

#include <cstdint>

class TMsgBuff;
struct TJ1939AddressList;

namespace J1939Helpers {

// ---- the J1939 fields of a message buffer ----
uint32_t MsgBuffGetPGN(const TMsgBuff &msg);
void MsgBuffSetPGN(TMsgBuff &msg, uint32_t pgn);
// Four upper-case hexadecimal digits for an extended identifier, else empty.
QString MsgBuffGetPGNText(const TMsgBuff &msg);
uint8_t MsgBuffGetPriority(const TMsgBuff &msg);
void MsgBuffSetPriority(TMsgBuff &msg, uint8_t priority);
uint8_t MsgBuffGetSourceAddress(const TMsgBuff &msg);
void MsgBuffSetSourceAddress(TMsgBuff &msg, uint8_t address);
// PDU1: from the identifier; PDU2: 255 up to 8 bytes, else m_bReserved.
uint8_t MsgBuffGetDestinationAddress(const TMsgBuff &msg);
// Stores the address in m_bReserved and, for PDU1, in the identifier.
void MsgBuffSetDestinationAddress(TMsgBuff &msg, uint8_t address);

// ---- texts of the message lists ----
QString MessagePriorityText(const TMsgBuff &msg);
QString MessagePGNText(const TMsgBuff &msg, bool hex);
QString MessageSourceText(const TMsgBuff &msg, bool hex);
QString MessageDestinationText(const TMsgBuff &msg, bool hex);
// 254 and 255 by their texts, else "%.2Xh" or decimal.
QString AddressText(uint8_t address, bool hex);

// A text ending in a lower-case "h" is hexadecimal; what does not read gives def.
int StrToAddressValue(const QString &text, int def);

// ---- address pick lists ----
// The null address, the global one when withGlobal, then 0 to 253 ("%.2Xh" or decimal).
void FillAddressComboBox(TJ1939AddressList &box, bool hex, bool withGlobal);
// A list without the global entry: 254 entry 0, 255 nothing, else address + 1.
void SelectSourceAddress(uint8_t address, TJ1939AddressList &box);
// A list with the global entry. A PDU1 PGN (or force) lets the user choose,
// unless the symbol's J1939 mask fixes the destination (flag 4); a PDU2 PGN
// shows the global address, fixed.
void SetupDestinationComboBox(uint32_t pgn, TJ1939AddressList &box, uint8_t address, uint32_t symbolMask, bool force);
// The chosen address; a typed one only from 0 to 254 (source) or 0 to 255
// (destination), else false and address unchanged.
bool GetSourceAddress(const TJ1939AddressList &box, uint8_t &address);
bool GetDestinationAddress(const TJ1939AddressList &box, uint8_t &address);

// ---- automatic values before a message is sent ----
// The counter limit of a counter SPN (15 or 7); 0 for other SPNs.
int AutoCounterLimit(int spn);
// The next counter value: raw + 1, or 0 above the limit.
uint64_t NextAutoCounter(int spn, uint64_t raw);
// Whether the SPN is a checksum the helpers compute.
bool IsAutoChecksum(int spn);
// The checksum of 8 data bytes for its SPN; -1 for another SPN.
int AutoChecksum(int spn, const uint8_t (&data)[8], uint32_t id);

enum class TSpecialLayout { None, Bits11, Bits12, Bits19 };

// The layout of a Motorola variable by its SPN and bit length; bit31Clear
// is whether the data bit at start bit + 31 (Intel numbering) is clear, which
// SPN 1214 depends on.
inline TSpecialLayout SpecialLayout(int spn, int bitCount, bool motorola, bool bit31Clear)
{
    if (!motorola)
        return TSpecialLayout::None;
    switch (spn) {
    case 1214: return bitCount == 19 && bit31Clear ? TSpecialLayout::Bits19 : TSpecialLayout::None;
    case 1596: return bitCount == 12 ? TSpecialLayout::Bits12 : TSpecialLayout::None;
    case 1640:
    case 1649: return bitCount == 11 ? TSpecialLayout::Bits11 : TSpecialLayout::None;
    case 3036:
    case 3066:
    case 3297:
    case 4148: return bitCount == 19 ? TSpecialLayout::Bits19 : TSpecialLayout::None;
    default: return TSpecialLayout::None;
    }
}

inline std::uint64_t DecodeSpecial(TSpecialLayout layout, std::uint64_t raw)
{
    const std::uint64_t b0 = raw & 0xFF, b1 = (raw >> 8) & 0xFF, b2 = (raw >> 16) & 0xFF;
    switch (layout) {
    case TSpecialLayout::Bits11: return (b0 << 3) | (b1 >> 5) | (b1 & 7);
    case TSpecialLayout::Bits12: return (b0 << 4) | (b1 >> 4) | (b1 & 0x0F);
    case TSpecialLayout::Bits19: return (b0 << 11) | (b1 << 3) | (b2 >> 5) | (b2 & 7);
    case TSpecialLayout::None: break;
    }
    return raw;
}

inline std::uint64_t EncodeSpecial(TSpecialLayout layout, std::uint64_t v)
{
    switch (layout) {
    case TSpecialLayout::Bits11: return ((v & 7) << 8) | ((v >> 3) & 0xFF);
    case TSpecialLayout::Bits12: return ((v & 0x0F) << 8) | ((v >> 4) & 0xFF);
    case TSpecialLayout::Bits19: return ((v & 7) << 16) | (((v >> 3) & 0xFF) << 8) | ((v >> 11) & 0xFF);
    case TSpecialLayout::None: break;
    }
    return v;
}

} // namespace J1939Helpers
