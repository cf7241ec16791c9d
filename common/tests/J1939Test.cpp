/*
 * Checks the functions that read and replace the J1939 fields of a 29-bit CAN identifier. A table
 * of identifiers with their expected parts drives the reading test. A second test writes single
 * fields into existing identifiers and compares the whole result, so a change to a neighbouring
 * bit shows up too.
 */
#include "common/J1939.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace J1939;

struct IdCase
{
    std::uint32_t id, pduFormat, pgn, priority, source, destination;

    friend void PrintTo(const IdCase &c, std::ostream *os) { *os << std::hex << std::uppercase << c.id; }
};

class J1939Identifiers : public ::testing::TestWithParam<IdCase> {};

TEST_P(J1939Identifiers, TakeApart)
{
    const IdCase &c = GetParam();
    EXPECT_EQ(IDtoPDUFormat(c.id), c.pduFormat);
    EXPECT_EQ(IDtoPGN(c.id), c.pgn);
    EXPECT_EQ(PGNtoPDUFormat(c.pgn), c.pduFormat);
    EXPECT_EQ(IDtoPriority(c.id), c.priority);
    EXPECT_EQ(IDtoSourceAddress(c.id), c.source);
    EXPECT_EQ(IDtoDestinationAddress(c.id), c.destination);
}

// Below format 240, bits 8-15 hold the destination and the PGN's low byte is zero; from 240 on,
// that byte belongs to the PGN and the destination reads 255.
INSTANTIATE_TEST_SUITE_P(J1939, J1939Identifiers, ::testing::Values(
    IdCase{0x18FEF100, 254, 0xFEF1, 6, 0x00, 255},    // PDU2
    IdCase{0x18EA00F9, 234, 0xEA00, 6, 0xF9, 0x00},   // PDU1 request to 0
    IdCase{0x0CEFFE21, 239, 0xEF00, 3, 0x21, 0xFE},   // last PDU1 format
    IdCase{0x0CF00421, 240, 0xF004, 3, 0x21, 255},    // first PDU2 format
    IdCase{0x1DEA12F9, 234, 0x1EA00, 7, 0xF9, 0x12},  // data page set
    IdCase{0x03FFFFFF, 255, 0x3FFFF, 0, 0xFF, 255},   // both data pages, priority 0
    IdCase{0xE0000000, 0, 0, 0, 0, 0}));              // bits 29-31 belong to nobody

TEST(J1939, SettersReplaceOnlyTheirBits)
{
    // The PGN covers the destination bits: 0x12 is wiped to 00 here, so the destination has to be
    // set after the PGN.
    EXPECT_EQ(PGNToID(0xEA00, 0x18EA12F9), 0x18EA00F9u);
    EXPECT_EQ(DestinationAddressToID(0x12, 0x18EA00F9), 0x18EA12F9u);
    EXPECT_EQ(PGNToID(0x3FFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(PGNToID(0x3FFFF, 0), 0x03FFFF00u);
    EXPECT_EQ(PriorityToID(9, 0x18FEF100), 0x04FEF100u); // only the low 3 bits count
    EXPECT_EQ(IDtoPriority(PriorityToID(7, 0xE0000000)), 7u);
    EXPECT_EQ(PriorityToID(7, 0xE0000000), 0xFC000000u);
    EXPECT_EQ(SourceAddressToID(0x1F3, 0x18FEF100), 0x18FEF1F3u);
    EXPECT_EQ(DestinationAddressToID(0x1FF, 0x18EA00F9), 0x18EAFFF9u);
}

} // namespace
