#pragma once

// The identifier as the automation objects keep it: four bytes (top byte with
// data page, extended data page, priority and the three bits above the
// 29-bit identifier; PDU format; PDU specific; source address) and the
// setters of the message, identifier and received-message objects, which
// deliberately keep bits 29 to 31 where a caller put them.

#include <cstdint>

struct TJ1939IdValue {
    uint8_t top = 0;
    uint8_t pf = 0;
    uint8_t ps = 0;
    uint8_t sa = 0;

    uint32_t id() const { return uint32_t(top) << 24 | uint32_t(pf) << 16 | uint32_t(ps) << 8 | sa; }
    void setId(uint32_t v)
    {
        top = uint8_t(v >> 24);
        pf = uint8_t(v >> 16);
        ps = uint8_t(v >> 8);
        sa = uint8_t(v);
    }
    bool pdu1() const { return pf < 240; }
    uint32_t pgn() const { return uint32_t(top & 3) << 16 | uint32_t(pf) << 8 | (pdu1() ? 0u : ps); }
    // Bits 18 to 23 of an out-of-range PGN land in the priority bits and
    // above, as callers of the identifier object have always seen.
    void setPgn(uint32_t v)
    {
        top = uint8_t((top & 0x1C) | uint8_t(v >> 16));
        pf = uint8_t(v >> 8);
        if (!pdu1())
            ps = uint8_t(v);
    }
    uint8_t priority() const { return (top >> 2) & 7; }
    void setPriority(uint8_t v) { top = uint8_t(((uint32_t(v) << 2) & 0xFF) | (top & 3)); }
    uint8_t dataPage() const { return top & 1; }
    void setDataPage(uint8_t v) { top = uint8_t((top & 0x1E) | (v & 1)); }
    uint8_t pduFormat() const { return pdu1() ? 1 : 2; }
};

// Number of 7-byte transport packets of a message.
inline int32_t J1939PacksCount(int32_t length) { return (length + 6) / 7; }
