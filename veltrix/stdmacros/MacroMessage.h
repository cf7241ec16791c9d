// TMacroMessage: the CAN or CAN FD frame a standard macro sends, waits for or
// checks, in the layout of the compiled program's 72-byte message image
// (identifier, message-type flags, data length code, 64 data bytes). The
// macro core keeps its own small value so that the compiler, the compiled
// format and the interpreter need nothing of the bus access layer; the glue
// converts to and from TMsgBuff.
#pragma once

#include <cstdint>
#include <cstring>

namespace StdMacro {

// Message-type flags as the bus access layer numbers them.
enum : uint16_t {
    mfRemote = 0x0002,
    mfExtended = 0x0004,
    mfSingleShot = 0x0020,
    mfFD = 0x1000,
    mfBRS = 0x2000,
    mfESI = 0x4000,
};

constexpr uint32_t MaxStandardId = 0x7FF;
constexpr uint32_t MaxExtendedId = 0x1FFFFFFF;
constexpr uint32_t MessageImageSize = 72;

// CAN FD: code 0..15 <-> length; false for a code above 15 or a length
// that is no CAN FD length.
bool FDCodeToLength(uint32_t code, uint16_t &length);
bool FDLengthToCode(uint32_t length, uint16_t &code);

struct TMacroMessage {
    uint32_t id = 0;
    uint16_t flags = 0;
    uint16_t dlc = 0;
    uint16_t length = 0;
    uint8_t data[64] = {};

    bool IsExtended() const { return flags & mfExtended; }
    bool IsRemote() const { return flags & mfRemote; }
    bool IsFD() const { return flags & mfFD; }
    // Sets the data length and the code for it: 0..8 for any frame, the
    // longer CAN FD lengths only on an FD frame. False (nothing changed)
    // for a length the frame cannot take.
    bool SetDataLength(uint32_t n);
    void ClearData() { std::memset(data, 0, sizeof data); }

    // The image of the compiled program; Load takes the length from the code
    // (classic 0..8, CAN FD up to 64) and false for a code the frame cannot
    // carry (a classic code above 8, any code above 15).
    void SaveImage(uint8_t *p) const;
    bool LoadImage(const uint8_t *p);
};

} // namespace StdMacro
