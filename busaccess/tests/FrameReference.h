#pragma once

// An encoder of CAN frames written for the tests only, from the frame
// formats of ISO 11898-1, on strings of '0' and '1': each bit is a character,
// stuffing is a scan of the string, the CRC a long division by the generator
// polynomial with its leading term. It shares nothing with the encoder.

#include <cstdint>
#include <string>
#include <vector>

struct TReferenceFrame {
    std::string bits;    // the whole frame, SOF to the interframe space
    std::string timing;  // 'N' nominal or 'D' data, per bit
    int stuffBits = 0;   // dynamic and fixed
    uint32_t crc = 0;
};

// Remainder of the division; generator given with its leading term, init
// value XORed into the first bits of the message, MSB first.
uint32_t referenceCrc(const std::string &message, uint32_t generator, int degree, uint32_t init);

TReferenceFrame referenceClassic(uint32_t id, bool extended, bool remote, int dlc, const std::vector<uint8_t> &data);
TReferenceFrame referenceFD(uint32_t id, bool extended, bool brs, bool esi, int dlc, const std::vector<uint8_t> &data,
                            bool iso);
