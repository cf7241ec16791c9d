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

// Dynamic stuffing as a state machine over the bits in transmission order:
// the state is the level of the last bit and the number of equal bits after
// the first of its run (0..4); at 4 a stuff bit of the other level is due
// before the next bit, which then starts a new run. The same step builds the
// tables that take 8 bits at a time, so both always agree.
constexpr int StuffStates = 10;
inline int stuffState(uint32_t last, int run) { return int(last) * 5 + run; }
constexpr int InitialStuffState = 5;  // "last bit recessive": SOF starts a run

struct TStuffStep {
    uint8_t stuffs = 0;
    uint8_t next = 0;
    uint16_t out = 0;   // the bits sent, stuff bits included, MSB first
    uint8_t outLen = 0;
};

inline void stuffStep(int &state, uint32_t b, TStuffStep &r)
{
    uint32_t last = uint32_t(state / 5);
    int run = state % 5;
    if (run == 4) {
        last ^= 1u;
        r.out = uint16_t((r.out << 1) | last);
        ++r.outLen;
        ++r.stuffs;
        run = 0;
    }
    run = b == last ? run + 1 : 0;
    r.out = uint16_t((r.out << 1) | b);
    ++r.outLen;
    state = stuffState(b, run);
}

struct TStuffTable {
    TStuffStep step[StuffStates][256];
    TStuffTable()
    {
        for (int s = 0; s < StuffStates; ++s)
            for (int v = 0; v < 256; ++v) {
                TStuffStep r;
                int state = s;
                for (int i = 7; i >= 0; --i)
                    stuffStep(state, (uint32_t(v) >> i) & 1u, r);
                r.next = uint8_t(state);
                step[s][v] = r;
            }
    }
};
const TStuffTable StuffTable;

struct TCrcTable {
    uint32_t t[256];
    explicit TCrcTable(const TCrcKind &k)
    {
        const uint32_t mask = (1u << k.n) - 1;
        for (uint32_t v = 0; v < 256; ++v) {
            uint32_t reg = v << (k.n - 8);
            for (int i = 0; i < 8; ++i)
                reg = ((reg << 1) & mask) ^ ((reg >> (k.n - 1)) & 1u ? k.poly : 0u);
            t[v] = reg;
        }
    }
};
const TCrcTable CrcTables[3] = {TCrcTable(CrcKinds[0]), TCrcTable(CrcKinds[1]), TCrcTable(CrcKinds[3])};

struct TFastCrc : TCrc {
    const uint32_t *table;
    TFastCrc(const TCrcKind &k, const uint32_t *t) : TCrc(k), table(t) {}
    void byte(uint32_t v) { reg = ((reg << 8) & mask) ^ table[((reg >> (top - 7)) ^ v) & 0xFF]; }
    void bits(uint32_t v, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bit((v >> i) & 1u);
    }
};

// The unstuffed bits of a frame, MSB first, with zero padding behind.
struct TBitBuf {
    uint8_t b[96];
    int nBytes = 0;
    uint64_t acc = 0;
    int accBits = 0;

    void put(uint32_t v, int count)
    {
        acc = (acc << count) | (v & uint32_t((1ull << count) - 1));
        accBits += count;
        while (accBits >= 8) {
            accBits -= 8;
            b[nBytes++] = uint8_t(acc >> accBits);
        }
    }
    int count() const { return nBytes * 8 + accBits; }
    // The pending bits as a partial last byte, and two zero bytes of padding.
    void finish()
    {
        b[nBytes] = accBits ? uint8_t(acc << (8 - accBits)) : 0;
        b[nBytes + 1] = 0;
        b[nBytes + 2] = 0;
    }
    uint32_t get8(int pos) const
    {
        const int i = pos >> 3;
        return ((uint32_t(b[i]) << 8 | b[i + 1]) >> (8 - (pos & 7))) & 0xFF;
    }
    uint32_t bit(int pos) const { return (b[pos >> 3] >> (7 - (pos & 7))) & 1u; }
};

// Stuffs the bits [from, to) of the buffer; with a CRC, feeds it every bit
// sent including the stuff bits. Returns the number of stuff bits.
int stuffRange(const TBitBuf &buf, int from, int to, int &state, TFastCrc *crc)
{
    int stuffs = 0;
    int pos = from;
    for (; to - pos >= 8; pos += 8) {
        const uint32_t v = buf.get8(pos);
        const TStuffStep &e = StuffTable.step[state][v];
        stuffs += e.stuffs;
        state = e.next;
        if (crc) {
            if (e.stuffs == 0) {
                crc->byte(v);
            } else {
                const int extra = e.outLen - 8;
                crc->byte(uint32_t(e.out) >> extra);
                crc->bits(e.out, extra);
            }
        }
    }
    for (; pos < to; ++pos) {
        TStuffStep r;
        stuffStep(state, buf.bit(pos), r);
        stuffs += r.stuffs;
        if (crc)
            crc->bits(r.out, r.outLen);
    }
    return stuffs;
}

// A stuff bit due at the end of a range is sent before the next bit; with
// the same timing as the bit before it.
int flushPendingStuff(int &state, TFastCrc *crc)
{
    if (state % 5 != 4)
        return 0;
    const uint32_t s = uint32_t(state / 5) ^ 1u;
    if (crc)
        crc->bit(s);
    state = stuffState(s, 0);
    return 1;
}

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

    TBitBuf buf;
    buf.put(0, 1);  // SOF
    if (ext) {
        buf.put(id >> 18, 11);
        buf.put(0b11, 2);  // SRR, IDE
        buf.put(id & 0x3FFFF, 18);
        buf.put(remote, 1);
        buf.put(0, 2);     // r1, r0
    } else {
        buf.put(id & 0x7FF, 11);
        buf.put(remote, 1);
        buf.put(0, 2);     // IDE, r0
    }
    buf.put(dlc, 4);
    for (int i = 0; i < n; ++i)
        buf.put(frame.data[i], 8);
    // The CRC is taken over the bits without stuffing; stuffing covers it too.
    TFastCrc crc(CrcKinds[0], CrcTables[0].t);
    for (int i = 0; i < buf.nBytes; ++i)
        crc.byte(buf.b[i]);
    crc.bits(uint32_t(buf.acc), buf.accBits);
    m_crc = crc.reg;
    buf.put(m_crc, 15);
    buf.finish();
    int state = InitialStuffState;
    int stuffs = stuffRange(buf, 0, buf.count(), state, nullptr);
    stuffs += flushPendingStuff(state, nullptr);
    m_stuffBitCount = stuffs;
    m_nominalBits = buf.count() + stuffs + 1 + 2 + 7 + 3;  // CRC delimiter, ACK, EOF, IFS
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

    TBitBuf buf;
    buf.put(0, 1);
    if (ext) {
        buf.put(id >> 18, 11);
        buf.put(0b11, 2);  // SRR, IDE
        buf.put(id & 0x3FFFF, 18);
        buf.put(0, 1);     // RRS
    } else {
        buf.put(id & 0x7FF, 11);
        buf.put(0, 2);     // RRS, IDE
    }
    buf.put(0b10, 2);      // FDF, res
    buf.put(brs, 1);
    const int nominalEnd = buf.count();
    buf.put(esi, 1);
    buf.put(dlc, 4);
    for (int i = 0; i < n; ++i)
        buf.put(frame.data[i], 8);
    buf.finish();
    const int dataEnd = buf.count();

    TFastCrc crc(CrcKinds[kind], CrcTables[crcLen == 17 ? 1 : 2].t);
    int state = InitialStuffState;
    int nominalStuffs = stuffRange(buf, 0, nominalEnd, state, &crc);
    nominalStuffs += flushPendingStuff(state, &crc);  // after BRS: a nominal bit
    const int dataStuffs = stuffRange(buf, nominalEnd, dataEnd, state, &crc);
    // A stuff bit due after the last data bit is not sent: the CRC field
    // starts with a fixed stuff bit instead.
    const int dynamicStuffs = nominalStuffs + dataStuffs;
    int fieldLen = crcLen;
    if (fd_iso_mode) {
        uint8_t gray, parity;
        StuffCountToGrayCode(dynamicStuffs, gray, parity);
        crc.bits(gray, 3);
        crc.bit(parity);
        fieldLen += 4;
    }
    m_crc = crc.reg;
    const int fixedStuffs = (fieldLen + 3) / 4;
    m_stuffBitCount = dynamicStuffs + fixedStuffs;
    const int dataPhase = (dataEnd - nominalEnd) + dataStuffs + fieldLen + fixedStuffs + 1;  // to the delimiter
    m_nominalBits = nominalEnd + nominalStuffs + (dt ? 0 : dataPhase) + 2 + 7 + 3;
    m_dataBits = dt ? dataPhase : 0;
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
