#pragma once

#include <cstdint>

// Parts of 29-bit J1939 identifiers. Bits 0-7 source address, 8-15 PDU
// specific (destination address below PDU format 240, group extension from
// 240 on), 16-23 PDU format, 24 data page, 25 extended data page, 26-28
// priority. The PGN is right-aligned: bits 0-7 PDU specific, 8-15 PDU format,
// 16 data page, 17 extended data page. Setters leave the bits they do not own.
namespace J1939 {

inline constexpr std::uint8_t GlobalAddress = 255;
inline constexpr std::uint32_t PDU2Start = 240;

constexpr std::uint32_t IDtoPDUFormat(std::uint32_t id) { return (id >> 16) & 0xFF; }
constexpr std::uint32_t PGNtoPDUFormat(std::uint32_t pgn) { return (pgn >> 8) & 0xFF; }

// A PDU1 PGN does not hold the destination address.
constexpr std::uint32_t IDtoPGN(std::uint32_t id)
{
    return IDtoPDUFormat(id) >= PDU2Start ? (id >> 8) & 0x3FFFF : (id >> 8) & 0x3FF00;
}

// Bits 8 to 25 become the whole PGN, for PDU1 and PDU2 alike: set the
// destination address of a PDU1 identifier after the PGN.
constexpr std::uint32_t PGNToID(std::uint32_t pgn, std::uint32_t id) { return (id & 0xFC0000FFu) | (pgn << 8); }

constexpr std::uint32_t IDtoPriority(std::uint32_t id) { return (id >> 26) & 7; }
constexpr std::uint32_t PriorityToID(std::uint32_t priority, std::uint32_t id)
{
    return (id & 0xE3FFFFFFu) | ((priority & 7) << 26);
}

constexpr std::uint32_t IDtoSourceAddress(std::uint32_t id) { return id & 0xFF; }
constexpr std::uint32_t SourceAddressToID(std::uint32_t address, std::uint32_t id)
{
    return (id & ~0xFFu) | (address & 0xFF);
}

constexpr std::uint32_t IDtoDestinationAddress(std::uint32_t id)
{
    return IDtoPDUFormat(id) >= PDU2Start ? GlobalAddress : (id >> 8) & 0xFF;
}
constexpr std::uint32_t DestinationAddressToID(std::uint32_t address, std::uint32_t id)
{
    return (id & ~0xFF00u) | ((address & 0xFF) << 8);
}

} // namespace J1939
