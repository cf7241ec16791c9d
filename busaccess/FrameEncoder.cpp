#include "busaccess/FrameEncoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Driver;

namespace {

constexpr uint32_t SJA1000Clock = 8000000;

struct TCrcKind {
    int n;
    uint32_t poly;
    uint32_t init;
};
// Generator polynomials of ISO 11898-1 without their leading term.
constexpr TCrcKind CrcKinds[5] = {
    {15, 0x4599, 0},         // classic
    {17, 0x1685B, 0},        // non-ISO FD, up to 16 bytes
    {17, 0x1685B, 0x10000},  // ISO FD, up to 16 bytes
    {21, 0x102899, 0},       // non-ISO FD, more than 16 bytes
    {21, 0x102899, 0x100000} // ISO FD, more than 16 bytes
};

int fdCrcKind(int dataLength, bool iso) { return dataLength > 16 ? (iso ? 4 : 3) : (iso ? 2 : 1); }

struct TCrc {
    uint32_t reg, poly, mask, top;
    explicit TCrc(const TCrcKind &k) : reg(k.init), poly(k.poly), mask((1u << k.n) - 1), top(k.n - 1) {}
    void bit(uint32_t b)
    {
        const uint32_t feedback = (b ^ (reg >> top)) & 1u;
        reg = ((reg << 1) & mask) ^ (poly & (0u - feedback));
    }
};

// One pass over the bits of a frame in transmission order: counts the bits
// of each timing, inserts dynamic stuff bits (after five equal bits, a stuff
// bit of the opposite level that starts the next run) and, when asked, feeds
// every bit including the stuff bits to a CRC. A stuff bit due after the
// last bit of the stuffed region stays pending; the caller keeps or drops it.
struct TStuffPass {
    TCrc *crc = nullptr;
    bool crcOverStuff = false;
    uint32_t last = 2;
    int run = 0;
    bool pending = false;
    bool pendingData = false;
    int counts[2] = {0, 0};  // nominal, data
    int stuffs = 0;

    void flushStuff()
    {
        pending = false;
        const uint32_t s = last ^ 1u;
        ++counts[pendingData];
        ++stuffs;
        if (crc && crcOverStuff)
            crc->bit(s);
        last = s;
        run = 0;
    }
    void bit(uint32_t b, bool data)
    {
        if (pending)
            flushStuff();
        if (crc)
            crc->bit(b);
        ++counts[data];
        if (b == last) {
            if (++run == 4) {
                pending = true;
                pendingData = data;
            }
        } else {
            run = 0;
        }
        last = b;
    }
    void bits(uint32_t value, int count, bool data)
    {
        for (int i = count - 1; i >= 0; --i)
            bit((value >> i) & 1u, data);
    }
};

struct TFieldSpec {
    TFieldType field;
    TBitGroupType group;
};

} // namespace

// ---------------------------------------------------------------------------

void TBitList::InsertBit(int idx, const char *, TBitTiming timing, uint8_t val)
{
    Bits.insert(Bits.begin() + idx, TBit{val, timing, TStuffBit::sbNone});
}

TBitGroup *TBitGroups::BitGroupByType(TBitGroupType type)
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const TBitGroup &g) { return g.type == type; });
    return it == m_items.end() ? nullptr : &*it;
}

const TBitGroup *TBitGroups::BitGroupByType(TBitGroupType type) const
{
    return const_cast<TBitGroups *>(this)->BitGroupByType(type);
}

void TBitGroups::UpdateAfterStuffBitInsert(int bitidx)
{
    for (TBitGroup &g : m_items) {
        if (g.start >= bitidx)
            ++g.start;
        else if (bitidx < g.start + g.len)
            ++g.len;
    }
}

void TBitGroups::getBitgroupRangeForField(TFieldType fieldtype, const TBitGroup *&firstBitgroup,
                                          const TBitGroup *&lastBitGroup) const
{
    firstBitgroup = lastBitGroup = nullptr;
    for (const TBitGroup &g : m_items) {
        if (g.fieldtype != fieldtype)
            continue;
        if (!firstBitgroup)
            firstBitgroup = &g;
        lastBitGroup = &g;
    }
}

// ---------------------------------------------------------------------------

TFrameEncoder::TFrameEncoder() = default;

void TFrameEncoder::Clear()
{
    m_bitlist.Clear();
    m_groups.Clear();
    m_kind = TKind::None;
    m_nominalBits = m_dataBits = 0;
    m_built = true;
}

void TFrameEncoder::Init(const can_any_bitrate_t &aBitrate)
{
    switch (aBitrate.base.type) {
    case ParamBitrate: {
        const uint32_t w = aBitrate.btr0btr1.value & 0xFFFF;
        const double quanta = (w & 0x0F) + 1 + ((w >> 4) & 0x07) + 1 + 1;
        const double prescaler = ((w >> 8) & 0x3F) + 1;
        bitPeriodNominalNs = quanta / (SJA1000Clock / prescaler) * 1e9;
        bitPeriodDataNs = 0;
        break;
    }
    case ParamBitrateNom: {
        const auto &r = aBitrate.nom;
        // A record without clock or prescaler gives no period rather than an
        // infinite one, so the load of such a net reads 0, not 100.
        bitPeriodNominalNs = r.f_core && r.brp ? (double(r.tseg1) + r.tseg2 + 1) / (double(r.f_core) / r.brp) * 1e9 : 0;
        bitPeriodDataNs = 0;
        break;
    }
    case ParamBitrateFD: {
        const auto &r = aBitrate.fd;
        if (r.data_brp == 0 || r.data_tseg1 == 0 || r.data_tseg2 == 0)
            throw EFrameEncoderError("calcTiming(): no FD bitrate?");
        bitPeriodNominalNs =
            r.f_core && r.nom_brp ? (double(r.nom_tseg1) + r.nom_tseg2 + 1) / (double(r.f_core) / r.nom_brp) * 1e9 : 0;
        bitPeriodDataNs =
            r.f_core ? (double(r.data_tseg1) + r.data_tseg2 + 1) / (double(r.f_core) / r.data_brp) * 1e9 : 0;
        break;
    }
    default:
        break;
    }
}

void TFrameEncoder::CalcMsg(const can_any_msg_t &aMsg, bool fd_iso_mode)
{
    switch (aMsg.h.type) {
    case RecMsg:
        calcMessageFrameNonFD(aMsg.msg, false);
        break;
    case RecMsgRtr: {
        // The remote record has no data bytes; the classic view reads only its header fields.
        can_msg_t m{};
        std::memcpy(&m, &aMsg.rtr, sizeof aMsg.rtr);
        calcMessageFrameNonFD(m, true);
        break;
    }
    case RecMsgFD:
        calcMessageFrameFD(aMsg.fd, fd_iso_mode);
        break;
    default: {
        char text[96];
        std::snprintf(text, sizeof text, "Unknown frame record:  type %u is not a valid CAN frame",
                      unsigned(aMsg.h.type));
        throw EFrameEncoderError(text);
    }
    }
}

void TFrameEncoder::calcMessageFrameNonFD(const can_msg_t &frame, bool remote)
{
    remote = remote || frame.h.type == RecMsgRtr;
    m_kind = TKind::Classic;
    m_remote = remote;
    std::memcpy(&m_frame, &frame, remote ? sizeof(can_msg_rtr_t) : sizeof frame);
    m_built = false;

    const bool ext = frame.msgtype & Type4Extended;
    const uint32_t id = frame.id;
    const uint32_t dlc = frame.dlc & 0x0F;
    const int n = remote ? 0 : std::min<int>(dlc, 8);

    TCrc crc(CrcKinds[0]);
    TStuffPass pass;
    pass.crc = &crc;
    pass.bit(0, false);  // SOF
    if (ext) {
        pass.bits(id >> 18, 11, false);
        pass.bits(0b11, 2, false);  // SRR, IDE
        pass.bits(id, 18, false);
        pass.bit(remote, false);
        pass.bits(0, 2, false);     // r1, r0
    } else {
        pass.bits(id, 11, false);
        pass.bit(remote, false);
        pass.bits(0, 2, false);     // IDE, r0
    }
    pass.bits(dlc, 4, false);
    for (int i = 0; i < n; ++i)
        pass.bits(frame.data[i], 8, false);
    m_crc = crc.reg;
    // The CRC is taken over the bits without stuffing; stuffing covers it too.
    pass.crc = nullptr;
    pass.bits(m_crc, 15, false);
    if (pass.pending)
        pass.flushStuff();
    m_stuffBitCount = pass.stuffs;
    m_nominalBits = pass.counts[0] + 1 + 2 + 7 + 3;  // CRC delimiter, ACK, EOF, IFS
    m_dataBits = 0;
}

void TFrameEncoder::calcMessageFrameFD(const can_msg_fd_t &frame, bool fd_iso_mode)
{
    m_kind = TKind::FD;
    m_isoMode = fd_iso_mode;
    std::memcpy(&m_frame, &frame, sizeof frame);
    m_built = false;

    const bool ext = frame.msgtype & Type4Extended;
    const bool brs = frame.msgtype & Type4BRS;
    const bool esi = frame.msgtype & Type4ESI;
    const uint32_t id = frame.id;
    const uint32_t dlc = frame.dlc & 0x0F;
    const int n = fdDlcToLength(int(dlc));
    const bool dt = brs;  // the data phase runs at the data bit rate only with BRS
    const int kind = fdCrcKind(n, fd_iso_mode);
    const int crcLen = CrcKinds[kind].n;

    TCrc crc(CrcKinds[kind]);
    TStuffPass pass;
    pass.crc = &crc;
    pass.crcOverStuff = true;
    pass.bit(0, false);
    if (ext) {
        pass.bits(id >> 18, 11, false);
        pass.bits(0b11, 2, false);  // SRR, IDE
        pass.bits(id, 18, false);
        pass.bit(0, false);         // RRS
    } else {
        pass.bits(id, 11, false);
        pass.bits(0, 2, false);     // RRS, IDE
    }
    pass.bits(0b10, 2, false);      // FDF, res
    pass.bit(brs, false);
    pass.bit(esi, dt);
    pass.bits(dlc, 4, dt);
    for (int i = 0; i < n; ++i)
        pass.bits(frame.data[i], 8, dt);
    // A stuff bit due after the last data bit is not sent: the CRC field
    // starts with a fixed stuff bit instead.
    pass.pending = false;
    const int dynamicStuffs = pass.stuffs;
    int fieldLen = crcLen;
    if (fd_iso_mode) {
        uint8_t gray, parity;
        StuffCountToGrayCode(dynamicStuffs, gray, parity);
        for (int i = 2; i >= 0; --i)
            crc.bit((gray >> i) & 1u);
        crc.bit(parity);
        fieldLen += 4;
    }
    m_crc = crc.reg;
    const int fixedStuffs = (fieldLen + 3) / 4;
    m_stuffBitCount = dynamicStuffs + fixedStuffs;
    const int dataPhase = fieldLen + fixedStuffs + 1;  // CRC field, fixed stuff bits, delimiter
    m_nominalBits = pass.counts[0] + (dt ? 0 : dataPhase) + 2 + 7 + 3;
    m_dataBits = pass.counts[1] + (dt ? dataPhase : 0);
}

void TFrameEncoder::calcErrorFrame(const can_errorframe_t &frame)
{
    m_kind = TKind::Error;
    m_ecc = frame.ecc;
    m_built = false;
    m_stuffBitCount = 0;
    m_nominalBits = ErrorBitsBefore(frame.ecc) + 25;
    m_dataBits = 0;
}

int TFrameEncoder::ErrorBitsBefore(uint8_t ecc)
{
    switch (ecc) {
    case 3: return 1;
    case 2: return 9;
    case 6: case 14: case 15: return 12;
    case 4: case 12: return 13;
    case 5: return 14;
    case 9: return 15;
    case 7: case 11: return 19;
    case 8: case 13: return 34;
    case 10: return 51;
    case 24: return 67;
    case 27: return 69;
    case 26: return 76;
    case 25: return 100;
    default: return 0;
    }
}

void TFrameEncoder::StuffCountToGrayCode(int count, uint8_t &gray, uint8_t &parity)
{
    static const uint8_t grays[8] = {0b000, 0b001, 0b011, 0b010, 0b110, 0b111, 0b101, 0b100};
    const int c = count & 7;
    gray = grays[c];
    parity = uint8_t(c & 1);
}

// ---- the bit list, built on demand ----

const TBitList &TFrameEncoder::Bitlist()
{
    materialize();
    return m_bitlist;
}

const TBitGroups &TFrameEncoder::BitGroups()
{
    materialize();
    return m_groups;
}

double TFrameEncoder::DurationOfBitlist()
{
    materialize();
    double ns = 0;
    for (const TBit &b : m_bitlist.Bits)
        ns += b.timing == TBitTiming::btNominal ? bitPeriodNominalNs : bitPeriodDataNs;
    return ns / 1000.0;
}

void TFrameEncoder::materialize()
{
    if (m_built)
        return;
    m_built = true;
    m_bitlist.Clear();
    m_groups.Clear();
    m_buildStuffCount = 0;
    switch (m_kind) {
    case TKind::Classic: buildClassic(); break;
    case TKind::FD: buildFD(); break;
    case TKind::Error: buildError(); break;
    case TKind::None: break;
    }
}

void TFrameEncoder::AddBitToGroup(TFieldType f, TBitGroupType g, TBitTiming timing, uint8_t value)
{
    TBitGroup *group = m_groups.BitGroupByType(g);
    if (!group) {
        group = &m_groups.Add();
        group->fieldtype = f;
        group->type = g;
        group->Bitlist = &m_bitlist;
        group->start = m_bitlist.Count();
        group->len = 0;
    }
    m_bitlist.AddBit(timing, value);
    ++group->len;
}

void TFrameEncoder::AddBitsToGroup(TFieldType f, TBitGroupType g, int msb, TBitTiming timing, uint32_t value,
                                   int count)
{
    for (int i = 0; i < count; ++i)
        AddBitToGroup(f, g, timing, uint8_t((value >> (msb - i)) & 1u));
}

void TFrameEncoder::InsertStuffBit(int idx, TStuffBit kind)
{
    if (idx < 1)
        throw EFrameEncoderError("Stuff bit can not be inserted at position 0!");
    const TBit before = m_bitlist.Bits[size_t(idx - 1)];
    m_bitlist.InsertBit(idx, kind == TStuffBit::sbFix ? "Fix stuff" : "Stuff", before.timing, before.val ^ 1u);
    m_bitlist.Bits[size_t(idx)].stuff = kind;
    m_groups.UpdateAfterStuffBitInsert(idx);
    ++m_buildStuffCount;
}

void TFrameEncoder::InsertDynamicStuffBits()
{
    int run = 0;
    for (int i = 1; i < m_bitlist.Count(); ++i) {
        if (m_bitlist.Bits[size_t(i)].val != m_bitlist.Bits[size_t(i - 1)].val) {
            run = 0;
        } else if (++run == 4) {
            InsertStuffBit(i + 1, TStuffBit::sbStandard);
            run = 0;
        }
    }
}

void TFrameEncoder::InsertFixedStuffBits(int start)
{
    for (int idx = start; idx < m_bitlist.Count(); idx += 5)
        InsertStuffBit(idx, TStuffBit::sbFix);
}

uint32_t TFrameEncoder::CalcCRC(int kind, int first, int last)
{
    if (kind < 0 || kind > 4)
        throw EFrameEncoderError("TCANFrame.calcCRC(): polynom must be 15, 17 or 21");
    TCrc crc(CrcKinds[kind]);
    for (int i = first; i <= last; ++i)
        crc.bit(m_bitlist.Bits[size_t(i)].val);
    return crc.reg;
}

void TFrameEncoder::buildClassic()
{
    using F = TFieldType;
    using G = TBitGroupType;
    const auto N = TBitTiming::btNominal;
    const auto &fr = m_frame;
    const bool ext = fr.msgtype & Type4Extended;
    const uint32_t dlc = fr.dlc & 0x0F;
    AddBitToGroup(F::ftSOF, G::bgtSOF, N, 0);
    if (ext) {
        AddBitsToGroup(F::ftArbitration, G::bgtBaseID, 28, N, fr.id, 11);
        AddBitToGroup(F::ftArbitration, G::bgtSRR, N, 1);
        AddBitToGroup(F::ftArbitration, G::bgtIDE, N, 1);
        AddBitsToGroup(F::ftArbitration, G::bgtIDextension, 17, N, fr.id, 18);
        AddBitToGroup(F::ftArbitration, G::bgtRTR, N, m_remote);
        AddBitToGroup(F::ftControl, G::bgtFDF, N, 0);
        AddBitToGroup(F::ftControl, G::bgtR0, N, 0);
    } else {
        AddBitsToGroup(F::ftArbitration, G::bgtBaseID, 10, N, fr.id, 11);
        AddBitToGroup(F::ftArbitration, G::bgtRTR, N, m_remote);
        AddBitToGroup(F::ftControl, G::bgtIDE, N, 0);
        AddBitToGroup(F::ftControl, G::bgtFDF, N, 0);
    }
    AddBitsToGroup(F::ftControl, G::bgtDLC, 3, N, dlc, 4);
    const int n = m_remote ? 0 : std::min<int>(dlc, 8);
    for (int i = 0; i < n; ++i)
        AddBitsToGroup(F::ftData, G::bgtData, 7, N, fr.data[i], 8);
    const uint32_t crc = CalcCRC(0, 0, m_bitlist.Count() - 1);
    AddBitsToGroup(F::ftCRC, G::bgtCRCsequence, 14, N, crc, 15);
    InsertDynamicStuffBits();
    AddBitToGroup(F::ftCRC, G::bgtCRCdelimiter, N, 1);
    AddBitToGroup(F::ftACK, G::bgtACK, N, 0);
    AddBitToGroup(F::ftACK, G::bgtACK, N, 1);
    AddBitsToGroup(F::ftEOF, G::bgtEOF, 6, N, 0x7F, 7);
    AddBitsToGroup(F::ftNone, G::bgtIFS, 2, N, 0x7, 3);
}

void TFrameEncoder::buildFD()
{
    using F = TFieldType;
    using G = TBitGroupType;
    const auto N = TBitTiming::btNominal;
    const auto &fr = m_frame;
    const bool ext = fr.msgtype & Type4Extended;
    const bool brs = fr.msgtype & Type4BRS;
    const bool esi = fr.msgtype & Type4ESI;
    const auto D = brs ? TBitTiming::btData : N;
    const uint32_t dlc = fr.dlc & 0x0F;
    const int n = fdDlcToLength(int(dlc));
    AddBitToGroup(F::ftSOF, G::bgtSOF, N, 0);
    if (ext) {
        AddBitsToGroup(F::ftArbitration, G::bgtBaseID, 28, N, fr.id, 11);
        AddBitToGroup(F::ftArbitration, G::bgtSRR, N, 1);
        AddBitToGroup(F::ftArbitration, G::bgtIDE, N, 1);
        AddBitsToGroup(F::ftArbitration, G::bgtIDextension, 17, N, fr.id, 18);
        AddBitToGroup(F::ftArbitration, G::bgtRRS, N, 0);
    } else {
        AddBitsToGroup(F::ftArbitration, G::bgtBaseID, 10, N, fr.id, 11);
        AddBitToGroup(F::ftArbitration, G::bgtRRS, N, 0);
        AddBitToGroup(F::ftControl, G::bgtIDE, N, 0);
    }
    AddBitToGroup(F::ftControl, G::bgtFDF, N, 1);
    AddBitToGroup(F::ftControl, G::bgtRes, N, 0);
    AddBitToGroup(F::ftControl, G::bgtBRS, N, brs);
    AddBitToGroup(F::ftControl, G::bgtESI, D, esi);
    AddBitsToGroup(F::ftControl, G::bgtDLC, 3, D, dlc, 4);
    for (int i = 0; i < n; ++i)
        AddBitsToGroup(F::ftData, G::bgtData, 7, D, fr.data[i], 8);
    InsertDynamicStuffBits();
    if (m_bitlist.Bits.back().stuff == TStuffBit::sbStandard) {
        m_bitlist.DeleteLastBit();
        --m_buildStuffCount;
    }
    const int crcStart = m_bitlist.Count();
    if (m_isoMode) {
        uint8_t gray, parity;
        StuffCountToGrayCode(m_buildStuffCount, gray, parity);
        AddBitsToGroup(F::ftCRC, G::bgtStuff, 2, D, gray, 3);
        AddBitToGroup(F::ftCRC, G::bgtStuff, D, parity);
    }
    const int kind = fdCrcKind(n, m_isoMode);
    const uint32_t crc = CalcCRC(kind, 0, m_bitlist.Count() - 1);
    const int crcLen = CrcKinds[kind].n;
    AddBitsToGroup(F::ftCRC, G::bgtCRCsequence, crcLen - 1, D, crc, crcLen);
    InsertFixedStuffBits(crcStart);
    AddBitToGroup(F::ftCRC, G::bgtCRCdelimiter, D, 1);
    AddBitToGroup(F::ftACK, G::bgtACK, N, 0);
    AddBitToGroup(F::ftACK, G::bgtACK, N, 1);
    AddBitsToGroup(F::ftEOF, G::bgtEOF, 6, N, 0x7F, 7);
    AddBitsToGroup(F::ftNone, G::bgtIFS, 2, N, 0x7, 3);
}

void TFrameEncoder::buildError()
{
    const int bits = ErrorBitsBefore(m_ecc) + 25;
    for (int i = 0; i < bits; ++i)
        AddBitToGroup(TFieldType::ftNone, TBitGroupType::bgtNone, TBitTiming::btNominal, 0);
}
