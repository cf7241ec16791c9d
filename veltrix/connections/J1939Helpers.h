// J1939 parameters whose value is not laid out as one plain Motorola bit
// field: their raw value is re-ordered after it was read and before it is
// written. Writing and reading back gives every value of the bit length.
#pragma once

#include <cstdint>

namespace J1939Helpers {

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
