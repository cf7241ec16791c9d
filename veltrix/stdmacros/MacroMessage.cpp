/*
 * Converts between data lengths and CAN FD codes and packs a frame into its byte image. One table
 * serves both directions. SetDataLength and LoadImage write dlc and length together, so the two
 * agree after either succeeds.
 */
#include "veltrix/stdmacros/MacroMessage.h"

namespace StdMacro {

namespace {
const uint16_t kFDLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

void put16(uint8_t *p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
} // namespace

bool FDCodeToLength(uint32_t code, uint16_t &length)
{
    if (code > 15)
        return false;
    length = kFDLengths[code];
    return true;
}

bool FDLengthToCode(uint32_t length, uint16_t &code)
{
    // Above 8 the lengths have gaps: 12 gives code 9, while 10 is in no slot and fails.
    for (uint16_t c = 0; c < 16; ++c)
        if (kFDLengths[c] == length) {
            code = c;
            return true;
        }
    return false;
}

bool TMacroMessage::SetDataLength(uint32_t n)
{
    uint16_t code = 0;
    if (n <= 8)
        code = uint16_t(n);
    else if (!IsFD() || !FDLengthToCode(n, code))
        return false;
    length = uint16_t(n);
    dlc = code;
    return true;
}

void TMacroMessage::SaveImage(uint8_t *p) const
{
    put32(p, id);
    put16(p + 4, flags);
    put16(p + 6, dlc);
    // Bytes past the data length go out as zero.
    std::memset(p + 8, 0, 64);
    std::memcpy(p + 8, data, length <= 64 ? length : 64);
}

bool TMacroMessage::LoadImage(const uint8_t *p)
{
    const uint32_t i = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    const uint16_t f = uint16_t(p[4] | p[5] << 8);
    const uint16_t code = uint16_t(p[6] | p[7] << 8);
    uint16_t n = 0;
    // The code is checked before any member is written, so a refused image leaves the message as
    // it was.
    if ((f & mfFD) ? !FDCodeToLength(code, n) : code > 8)
        return false;
    if (!(f & mfFD))
        n = code;
    id = i;
    flags = f;
    dlc = code;
    length = n;
    std::memcpy(data, p + 8, 64);
    return true;
}

} // namespace StdMacro
