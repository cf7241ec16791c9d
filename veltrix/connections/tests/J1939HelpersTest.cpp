// The J1939 helpers: fields of a message buffer, the special SPN layouts,
// automatic counters and checksums, the auto-value list, and the device
// table and settings of the J1939 protocol while it has no node.
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/J1939AddressList.h"
#include "veltrix/connections/J1939AutoValues.h"
#include "veltrix/connections/J1939Helpers.h"

#include "busaccess/MsgBuff.h"

#include <gtest/gtest.h>

using namespace J1939Helpers;

namespace {

// Builds an extended J1939 frame with the given identifier. The length goes into both the data
// length and the DLC, because the buffer keeps the two through separate setters. The reserved byte
// carries the destination for frames whose identifier has no room for one, which is what the
// address test below varies. No payload is filled in, so tests that need data bring their own.
TMsgBuff j1939(uint32_t id, uint16_t length, uint8_t reserved = 0)
{
    TMsgBuff m;
    m.m_MsgType = mtJ1939 | mtExtended;
    m.m_dwID = id;
    m.SetDataLength(length);
    m.SetDLC(length);
    m.m_bReserved = reserved;
    return m;
}

} // namespace

// Bits 16 to 23 of the identifier, the PDU format, decide where the destination lies. In 18FEEE00h
// they are FEh, which is F0h or more, so EEh belongs to the PGN and is no address. In 18EA2300h
// they are EAh, below F0h, so 23h is the destination and the reserved byte (0 or 9 here) must not
// win over it.
TEST(J1939Helpers, DestinationByPduFormatAndLength)
{
    struct Case {
        uint32_t id;
        uint16_t length;
        uint8_t reserved;
        uint8_t destination;
    } cases[] = {
        {0x18FEEE00, 8, 17, 255},  // PDU2 single frame: global
        {0x18FEEE00, 20, 17, 17},  // PDU2 multi-packet: the session's destination
        {0x18EA2300, 3, 0, 0x23},  // PDU1: from the identifier, whatever the length
        {0x18EA2300, 20, 9, 0x23},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MsgBuffGetDestinationAddress(j1939(c.id, c.length, c.reserved)), c.destination) << std::hex << c.id;
    // Setting the address of a PDU2 frame may touch only the reserved byte. Written into the
    // identifier it would replace EEh and turn the frame into another parameter group.
    TMsgBuff pdu2 = j1939(0x18FEEE00, 8);
    MsgBuffSetDestinationAddress(pdu2, 5);
    EXPECT_EQ(pdu2.m_bReserved, 5);
    EXPECT_EQ(pdu2.ID(), 0x18FEEE00u);
    // For PDU1 the address is part of the identifier, so 23h is replaced by 44h in bits 8 to 15
    // while priority, format and source stay as they were.
    TMsgBuff pdu1 = j1939(0x18EA2300, 3);
    MsgBuffSetDestinationAddress(pdu1, 0x44);
    EXPECT_EQ(pdu1.ID(), 0x18EA4400u);
    EXPECT_EQ(MsgBuffGetPGNText(pdu2), QStringLiteral("FEEE"));
    EXPECT_EQ(MessagePGNText(pdu2, true), QStringLiteral("FEEEh"));
    // Source FEh is shown as the null-address text from the resources and not as a number; an
    // ordinary source such as 0Ah keeps its two hex digits.
    EXPECT_EQ(MessageSourceText(j1939(0x18FEEEFE, 8), false), ZentGetResourceString(J1939_AddressNull));
    EXPECT_EQ(MessageSourceText(j1939(0x18FEEE0A, 8), true), QStringLiteral("0Ah"));
    // Only a lower-case h marks a hexadecimal address; with a capital H the text is refused and -1
    // comes back.
    EXPECT_EQ(StrToAddressValue(QStringLiteral("FEh"), -1), 254);
    EXPECT_EQ(StrToAddressValue(QStringLiteral("FEH"), -1), -1);
}

// The fixed raw values pin down where the bits go, which a round trip alone can't: encoder and
// decoder could share the same mistake. For 19 bits the low three bits move to the top and the
// remaining 16 have their bytes swapped: 12345h gives 5 and 2468h, hence 56824h. For 11 bits 5A5h
// gives 5 and B4h, hence 5B4h. For 12 bits the low digit of ABCh moves to the front: CABh.
TEST(J1939Helpers, SpecialLayoutsRoundTripEveryValue)
{
    struct Case {
        TSpecialLayout layout;
        int bits;
        uint64_t value;
        uint64_t raw;
    } cases[] = {
        {TSpecialLayout::Bits19, 19, 0x12345, 0x56824},
        {TSpecialLayout::Bits11, 11, 0x5A5, 0x5B4},
        {TSpecialLayout::Bits12, 12, 0xABC, 0xCAB},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeSpecial(c.layout, c.value), c.raw);
        EXPECT_EQ(DecodeSpecial(c.layout, c.raw), c.value);
        // Trying each value of the width, 524288 of them for 19 bits, shows that no two values
        // share a raw form. ASSERT ends the test at the first mismatch, so a broken layout doesn't
        // flood the log.
        for (uint64_t v = 0; v < (1ull << c.bits); ++v)
            ASSERT_EQ(DecodeSpecial(c.layout, EncodeSpecial(c.layout, v)), v) << c.bits << " bits, " << v;
    }
    // The layout depends on both flags as well as on SPN and width: 1214 loses its special layout
    // when the last flag is false, 1640 when the first one is.
    EXPECT_EQ(SpecialLayout(1214, 19, true, true), TSpecialLayout::Bits19);
    EXPECT_EQ(SpecialLayout(1214, 19, true, false), TSpecialLayout::None);
    EXPECT_EQ(SpecialLayout(1640, 11, false, true), TSpecialLayout::None) << "Intel order stays plain";
}

// The width of a counter follows from its SPN: 4206 and 9171 go from 7 back to 0, 3189 only from
// 15. SPN 1234 is no counter and gets its value back unchanged, so 9 stays 9.
TEST(J1939Helpers, CountersWrapAtTheirLimits)
{
    struct Case {
        int spn;
        uint64_t raw;
        uint64_t next;
    } cases[] = {{4206, 7, 0}, {4206, 6, 7}, {3189, 15, 0}, {3189, 3, 4}, {9171, 7, 0}, {1234, 9, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(NextAutoCounter(c.spn, c.raw), c.next) << c.spn << " " << c.raw;
}

TEST(J1939Helpers, ChecksumsOfHandComputedMessages)
{
    // The last byte has its high digit set on purpose. The first three checksums count only its
    // low digit, 8; taking F8h whole would add 248 and spoil the sum of 51.
    const uint8_t data[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF8};
    // Data and identifier sum: 1+..+7 + (F8h & 0Fh) + 03h + 0Ch = 51.
    EXPECT_EQ(AutoChecksum(4207, data, 0x0C000003), 1);  // (51 + 0 + 6) & 7
    // Here the sum is folded once, by four bits: 51 >> 4 = 3, and 54 & 15 = 6.
    EXPECT_EQ(AutoChecksum(3188, data, 0x0C000003), 6);  // (51 + 3) & 15
    EXPECT_EQ(AutoChecksum(7042, data, 0x0C000003), 51);
    // d1..d7 = 275, source address 5, PGN 2600h bytes = 38: 318 & FFh.
    EXPECT_EQ(AutoChecksum(10157, data, 0x0C260005), 62);
    // -1 says that the SPN is no checksum; it can't be mistaken for a result, since those are
    // never negative in these cases.
    EXPECT_EQ(AutoChecksum(1234, data, 0), -1);
}

// Parsing and writing back normalise the text: "all" becomes "All", and in "12, x,13" the blank is
// trimmed and the entry that is no number is dropped. "All" also answers true for SPN 1, which no
// list names, while a text with no usable entry selects nothing.
TEST(J1939AutoValues, TextsAndSelections)
{
    struct Case {
        const char *text;
        const char *asString;
        int spn;
        bool checked;
    } cases[] = {
        {"", "", 4206, false},
        {"All", "All", 4206, true},
        {"all", "All", 1, true},
        {"4206,4207", "4206,4207", 4207, true},
        {"4206,4207", "4206,4207", 3189, false},
        {"12, x,13", "12,13", 13, true},
        {"x", "", 12, false},
    };
    for (const Case &c : cases) {
        TJ1939AutoValues v(QString::fromLatin1(c.text));
        EXPECT_EQ(v.AsString(), QString::fromLatin1(c.asString)) << c.text;
        EXPECT_EQ(v.CheckSPN(c.spn), c.checked) << c.text;
    }
    TJ1939AutoValues v;
    // A selection with each SPN ticked collapses to "All" instead of listing them, and one with
    // nothing ticked becomes the empty text. Only a mixed selection is written as numbers.
    v.SetFromSelection({{4206, true}, {4207, true}});
    EXPECT_EQ(v.AsString(), QStringLiteral("All"));
    v.SetFromSelection({{4206, false}, {4207, false}});
    EXPECT_EQ(v.AsString(), QString());
    v.SetFromSelection({{4206, false}, {4207, true}});
    EXPECT_EQ(v.AsString(), QStringLiteral("4207"));
}

TEST(J1939AutoValues, DefaultsComeFromTheProgramsSetting)
{
    struct THost final : IConnectionsHost {
        QString values;
        QString DefaultJ1939AutoValues() const override { return values; }
    } host;
    // The host is a local object behind a global pointer, so the pointer has to be cleared before
    // the test returns. The setting changes after the host is installed and the next
    // CreateWithDefaults() sees it, which shows that it is read at each creation.
    SetConnectionsHost(&host);
    EXPECT_FALSE(TJ1939AutoValues::CreateWithDefaults().CheckSPN(4206)) << "no setting: no SPN";
    host.values = QStringLiteral("4206,4207");
    EXPECT_EQ(TJ1939AutoValues::CreateWithDefaults().AsString(), QStringLiteral("4206,4207"));
    SetConnectionsHost(nullptr);
}

TEST(J1939Helpers, AddressPickLists)
{
    // The source list holds the null address and 0 to 253, which makes 255 entries, so address 2Ah
    // sits at index 2Bh. The global address takes index 1 of the destination list and shifts the
    // numbers by one more: 253 is at index 255.
    TJ1939AddressList source, destination;
    FillAddressComboBox(source, true, false);
    FillAddressComboBox(destination, false, true);
    ASSERT_EQ(source.items.size(), 255);
    ASSERT_EQ(destination.items.size(), 256);
    EXPECT_EQ(source.items[0], ZentGetResourceString(J1939_NullAddress));
    EXPECT_EQ(source.items[0x2B], QStringLiteral("2Ah"));
    EXPECT_EQ(destination.items[1], ZentGetResourceString(J1939_GlobalAddress));
    EXPECT_EQ(destination.items[255], QStringLiteral("253"));

    // Selections by address, and the address each gives back.
    for (auto [address, entry] : {std::pair {254, 0}, {0, 1}, {0x2A, 0x2B}, {253, 254}}) {
        SelectSourceAddress(uint8_t(address), source);
        EXPECT_EQ(source.selected, entry) << address;
        uint8_t got = 0;
        ASSERT_TRUE(GetSourceAddress(source, got));
        EXPECT_EQ(got, address);
    }
    // The loop left entry 254 selected, so -1 proves that an address without an entry clears the
    // selection instead of keeping the old one.
    SelectSourceAddress(255, source);
    EXPECT_EQ(source.selected, -1) << "the source list has no global entry";

    // Typed addresses: FEh is the null address, 255 no source; a destination takes 255.
    struct Typed {
        const char *text;
        bool source, destination;
        int address;
    } typed[] = {{"FEh", true, true, 254}, {"255", false, true, 255}, {"12", true, true, 12},
                 {"x", false, false, 0},   {"-1", false, false, 0},   {"100h", false, false, 0}};
    for (const Typed &t : typed) {
        TJ1939AddressList box;
        // This list was never filled, so the typed text alone decides. 100h is 256 and no longer
        // fits an address byte.
        box.typedText = QString::fromLatin1(t.text);
        uint8_t s = 0, d = 0;
        EXPECT_EQ(GetSourceAddress(box, s), t.source) << t.text;
        EXPECT_EQ(GetDestinationAddress(box, d), t.destination) << t.text;
        if (t.source)
            EXPECT_EQ(s, t.address) << t.text;
        if (t.destination)
            EXPECT_EQ(d, t.address) << t.text;
        if (!t.destination)
            EXPECT_EQ(d, 0) << "a refused text leaves the address: " << t.text;
    }

    // The destination by PDU format: PDU1 chooses (unless the symbol fixes
    // it), PDU2 shows the global address, fixed, unless forced.
    struct Dest {
        uint32_t pgn;
        uint8_t address;
        uint32_t mask;
        bool force;
        int selected;
        bool enabled;
    } dests[] = {{0xEA00, 0x23, 0, false, 0x25, true},  {0xEA00, 254, 0, false, 0, true},
                 {0xEA00, 255, 0, false, 1, true},      {0xEA00, 0x23, 4, false, 0x25, false},
                 {0xFEF1, 0x23, 0, false, 1, false},    {0xFEF1, 0x23, 0, true, 0x25, true}};
    // One list serves all rows, so each call has to set selection and enabled state anew: the last
    // row must enable again what the row before it disabled. Address 23h is 35, and two entries
    // precede the numbers, hence index 37, 25h.
    for (const Dest &d : dests) {
        SetupDestinationComboBox(d.pgn, destination, d.address, d.mask, d.force);
        EXPECT_EQ(destination.selected, d.selected) << std::hex << d.pgn << " " << int(d.address);
        EXPECT_EQ(destination.enabled, d.enabled) << std::hex << d.pgn << " " << int(d.address);
    }
    uint8_t got = 0;
    destination.selected = 1;
    ASSERT_TRUE(GetDestinationAddress(destination, got));
    EXPECT_EQ(got, 255);
}

// Names are matched without regard to case, while DeviceName() gives the lower-case form. Number 0
// stands for an unknown device, and numbers outside the table, such as 10, give an empty name.
TEST(J1939Protocol, DeviceTable)
{
    struct Case {
        const char *name;
        int number;
    } cases[] = {{"zentcan", 1}, {"MIVO_USB", 5}, {"mivo_virtual", 7}, {"orbi_can", 9}, {"foo", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TConnectionProtocolJ1939::DeviceNumber(QString::fromLatin1(c.name)), c.number) << c.name;
    EXPECT_EQ(TConnectionProtocolJ1939::DeviceName(5), QStringLiteral("mivo_usb"));
    EXPECT_EQ(TConnectionProtocolJ1939::DeviceName(0), QString());
    EXPECT_EQ(TConnectionProtocolJ1939::DeviceName(10), QString());
}
