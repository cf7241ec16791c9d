/*
 * Reads and writes the J1939 fields of a message, turns them into text, maps addresses to pick
 * list entries and back, and computes counters and checksums. The field setters build the new
 * identifier from the message's present one. The list functions share one entry order, set by
 * FillAddressComboBox: null address, global address if wanted, then 0 to 253. A counter inside the
 * summed bytes must be advanced before AutoChecksum runs.
 */
#include "veltrix/connections/J1939Helpers.h"

#include "veltrix/connections/ConnectionProtocolJ1939Texts.h"
#include "veltrix/connections/J1939AddressList.h"

#include "busaccess/MsgBuff.h"
#include "common/J1939.h"

#include <algorithm>
#include <iterator>

namespace J1939Helpers {

uint32_t MsgBuffGetPGN(const TMsgBuff &msg) { return J1939::IDtoPGN(msg.ID()); }
void MsgBuffSetPGN(TMsgBuff &msg, uint32_t pgn) { msg.m_dwID = J1939::PGNToID(pgn, msg.ID()); }

QString MsgBuffGetPGNText(const TMsgBuff &msg)
{
    // The 4 is a minimum width: PGN FEh becomes "00FE", while one above FFFFh takes five digits.
    return msg.IsExtended() ? QStringLiteral("%1").arg(MsgBuffGetPGN(msg), 4, 16, QLatin1Char('0')).toUpper() : QString();
}

uint8_t MsgBuffGetPriority(const TMsgBuff &msg) { return uint8_t(J1939::IDtoPriority(msg.ID())); }
void MsgBuffSetPriority(TMsgBuff &msg, uint8_t priority) { msg.m_dwID = J1939::PriorityToID(priority, msg.ID()); }
uint8_t MsgBuffGetSourceAddress(const TMsgBuff &msg) { return uint8_t(J1939::IDtoSourceAddress(msg.ID())); }
void MsgBuffSetSourceAddress(TMsgBuff &msg, uint8_t address)
{
    msg.m_dwID = J1939::SourceAddressToID(address, msg.ID());
}

// Only a PDU1 identifier has room for a destination. A longer PDU2 message keeps it beside the
// identifier, in m_bReserved.
uint8_t MsgBuffGetDestinationAddress(const TMsgBuff &msg)
{
    if (J1939::IDtoPDUFormat(msg.ID()) < J1939::PDU2Start)
        return uint8_t(J1939::IDtoDestinationAddress(msg.ID()));
    return msg.DLC() <= 8 ? 255 : msg.m_bReserved;
}

// m_bReserved is set for both formats. With a PDU2 message of 8 bytes, setting 20h still reads
// back as 255; the stored 20h shows once the length exceeds 8.
void MsgBuffSetDestinationAddress(TMsgBuff &msg, uint8_t address)
{
    msg.m_bReserved = address;
    if (J1939::IDtoPDUFormat(msg.ID()) < J1939::PDU2Start)
        msg.m_dwID = J1939::DestinationAddressToID(address, msg.ID());
}

QString MessagePriorityText(const TMsgBuff &msg) { return QString::number(MsgBuffGetPriority(msg)); }

QString MessagePGNText(const TMsgBuff &msg, bool hex)
{
    const uint32_t pgn = MsgBuffGetPGN(msg);
    // toUpper also raises the suffix, so it is lowered again: PGN 65226 gives "FECAh". No
    // hexadecimal digit is an H, so only the suffix is touched.
    return hex ? QStringLiteral("%1h").arg(pgn, 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1Char('H'), QLatin1Char('h'))
               : QString::number(pgn);
}

QString AddressText(uint8_t address, bool hex)
{
    if (address == 254)
        return ZentGetResourceString(J1939_AddressNull);
    if (address == 255)
        return ZentGetResourceString(J1939_AddressAll);
    return hex ? QStringLiteral("%1h").arg(address, 2, 16, QLatin1Char('0')).toUpper().replace(QLatin1Char('H'), QLatin1Char('h'))
               : QString::number(address);
}

QString MessageSourceText(const TMsgBuff &msg, bool hex) { return AddressText(MsgBuffGetSourceAddress(msg), hex); }
QString MessageDestinationText(const TMsgBuff &msg, bool hex)
{
    return AddressText(MsgBuffGetDestinationAddress(msg), hex);
}

// "10" gives 10 and "10h" gives 16; "10H" or a lone "h" gives def. The range is not checked, so
// callers must do that.
int StrToAddressValue(const QString &text, int def)
{
    bool ok = false;
    int value = 0;
    if (!text.isEmpty() && text.endsWith(QLatin1Char('h')))
        value = text.chopped(1).toInt(&ok, 16);
    else
        value = text.toInt(&ok);
    return ok ? value : def;
}

// Clears the selection, so an address has to be selected after filling. typedText and enabled stay
// as they were.
void FillAddressComboBox(TJ1939AddressList &box, bool hex, bool withGlobal)
{
    box.items.clear();
    box.selected = -1;
    box.items << ZentGetResourceString(J1939_NullAddress);
    if (withGlobal)
        box.items << ZentGetResourceString(J1939_GlobalAddress);
    for (int a = 0; a <= 253; ++a)
        box.items << (hex ? QStringLiteral("%1h").arg(a, 2, 16, QLatin1Char('0')).toUpper().replace(u'H', u'h')
                          : QString::number(a));
}

// Address 33 selects entry 34, after the null address. 255 has no entry here, so GetSourceAddress
// would then go by the typed text.
void SelectSourceAddress(uint8_t address, TJ1939AddressList &box)
{
    box.selected = address == 254 ? 0 : address == 255 ? -1 : address + 1;
}

void SetupDestinationComboBox(uint32_t pgn, TJ1939AddressList &box, uint8_t address, uint32_t symbolMask, bool force)
{
    constexpr uint32_t destinationFixed = 4;
    // The PDU format is the second byte of the PGN: EA00h has EAh, below PDU2Start, and is PDU1;
    // FECAh has FEh and is PDU2.
    const bool pdu1 = ((pgn >> 8) & 0xFF) < J1939::PDU2Start;
    if (pdu1 || force) {
        // The mask can lock the list even when force is set. Two entries precede address 0, so
        // address 5 is entry 7.
        box.enabled = !(symbolMask & destinationFixed);
        box.selected = address == 254 ? 0 : address == 255 ? 1 : address + 2;
    } else {
        box.selected = 1;
        box.enabled = false;
    }
}

namespace {

// The address of a pick list; global: the list has the global entry.
bool pickedAddress(const TJ1939AddressList &box, bool global, uint8_t &address)
{
    if (box.selected < 0) {
        // Unreadable text becomes -1 and fails the same range test as a number out of range.
        const int typed = StrToAddressValue(box.typedText.trimmed(), -1);
        if (typed < 0 || typed > (global ? 255 : 254))
            return false;
        address = uint8_t(typed);
        return true;
    }
    // The entry of address 0. With the global entry, entry 7 is address 5; without it, address 6.
    // An entry past the last address gives 254.
    const int first = global ? 2 : 1;
    if (box.selected == 0)
        address = 254;
    else if (global && box.selected == 1)
        address = 255;
    else if (box.selected - first <= 253)
        address = uint8_t(box.selected - first);
    else
        address = 254;
    return true;
}

} // namespace

bool GetSourceAddress(const TJ1939AddressList &box, uint8_t &address) { return pickedAddress(box, false, address); }
bool GetDestinationAddress(const TJ1939AddressList &box, uint8_t &address) { return pickedAddress(box, true, address); }

namespace {

// The lists choose the counter limit or checksum formula by SPN. Keep a checksum SPN in one list
// only, as AutoChecksum takes the first match; a new list must also go into IsAutoChecksum.
constexpr int kCounters15[] = {3189,  3689,  4974,  5682,  7041,  7750,  7757,  10158, 10165, 10169,
                               10174, 10177, 10183, 10189, 10195, 10201, 10205, 10211, 10224, 10231,
                               10235, 10240, 10243, 10249, 10255, 10261, 10267, 10271, 10277};
constexpr int kCounters7[] = {4206, 9171};
constexpr int kChecksums3[] = {4207, 9172};
constexpr int kChecksums4[] = {3188, 3690, 4975, 5683};
constexpr int kChecksums8[] = {7042, 7751, 7758};
constexpr int kChecksumsPgn[] = {10157, 10164, 10168, 10173, 10176, 10182, 10188, 10194, 10200, 10204, 10210,
                                 10223, 10230, 10234, 10239, 10242, 10248, 10254, 10260, 10266, 10270, 10276};

template <size_t N> bool in(const int (&list)[N], int spn) { return std::find(std::begin(list), std::end(list), spn) != std::end(list); }

// d0 .. d6, the low nibble of d7 and the four identifier bytes.
uint32_t dataAndIdSum(const uint8_t (&d)[8], uint32_t id)
{
    // The high nibble of d7 stays out, so changing it leaves the sum as it was.
    uint32_t s = d[7] & 0x0F;
    for (int i = 0; i < 7; ++i)
        s += d[i];
    for (int i = 0; i < 4; ++i)
        s += (id >> (8 * i)) & 0xFF;
    return s;
}

} // namespace

int AutoCounterLimit(int spn)
{
    if (in(kCounters15, spn))
        return 15;
    if (in(kCounters7, spn))
        return 7;
    return 0;
}

// With limit 7, 6 becomes 7, and 7 or a raw value already above the limit becomes 0. Other SPNs
// keep their value.
uint64_t NextAutoCounter(int spn, uint64_t raw)
{
    const int limit = AutoCounterLimit(spn);
    if (!limit)
        return raw;
    return raw + 1 > uint64_t(limit) ? 0 : raw + 1;
}

bool IsAutoChecksum(int spn)
{
    return in(kChecksums3, spn) || in(kChecksums4, spn) || in(kChecksums8, spn) || in(kChecksumsPgn, spn);
}

int AutoChecksum(int spn, const uint8_t (&d)[8], uint32_t id)
{
    if (in(kChecksums3, spn)) {
        const uint32_t s = dataAndIdSum(d, id);
        // Folds higher bits into the low three: s = 200 gives 200 + 3 + 25 = 228, and 228 & 7 = 4.
        return int((s + ((s >> 6) & 3) + (s >> 3)) & 7);
    }
    if (in(kChecksums4, spn)) {
        const uint32_t s = dataAndIdSum(d, id);
        // s = 300 gives 300 + 18 = 318, and the low four bits are 14.
        return int((s + (s >> 4)) & 0x0F);
    }
    if (in(kChecksums8, spn))
        return int(dataAndIdSum(d, id) & 0xFF);
    if (in(kChecksumsPgn, spn)) {
        const uint32_t pgn = J1939::IDtoPGN(id);
        // This sum starts with the source address, leaves out d[0], takes d[7] whole and adds the
        // bytes of the PGN instead of those of the full identifier.
        uint32_t s = id & 0xFF;
        for (int i = 1; i < 8; ++i)
            s += d[i];
        for (int i = 0; i < 4; ++i)
            s += (pgn >> (8 * i)) & 0xFF;
        return int(s & 0xFF);
    }
    // Checksums lie between 0 and 255, so -1 can't be mistaken for one.
    return -1;
}

} // namespace J1939Helpers
