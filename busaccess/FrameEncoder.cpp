#include "busaccess/FrameEncoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <type_traits>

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
// before the next bit, which then starts a new run. Tables built from this
// one step take a whole byte (or the few bits left of a field) per lookup.
constexpr int StuffStates = 10;
constexpr int stuffState(uint32_t last, int run) { return int(last) * 5 + run; }
constexpr int InitialStuffState = 5;  // "last bit recessive": SOF starts a run

struct TStuffStep {
    int stuffs = 0;
    uint32_t out = 0;  // the bits sent, stuff bits included, MSB first
    int outLen = 0;
};

constexpr void stuffStep(int &state, uint32_t b, TStuffStep &r)
{
    uint32_t last = uint32_t(state / 5);
    int run = state % 5;
    if (run == 4) {
        last ^= 1u;
        r.out = (r.out << 1) | last;
        ++r.outLen;
        ++r.stuffs;
        run = 0;
    }
    run = b == last ? run + 1 : 0;
    r.out = (r.out << 1) | b;
    ++r.outLen;
    state = stuffState(b, run);
}

// One table entry: the next state times 256 (so that adding the next byte
// gives the next index at once), the stuff bits inserted (at most 2 per
// byte), and the bits sent (at most 10) for a CRC that covers stuff bits.
constexpr uint32_t packStep(int next, const TStuffStep &r)
{
    return uint32_t(next) << 8 | uint32_t(r.stuffs) << 12 | uint32_t(r.outLen) << 14 | r.out << 18;
}
constexpr uint32_t stepNextBase(uint32_t e) { return e & 0xF00; }
constexpr int stepStuffs(uint32_t e) { return int(e >> 12) & 3; }
constexpr int stepOutLen(uint32_t e) { return int(e >> 14) & 15; }
constexpr uint32_t stepOut(uint32_t e) { return e >> 18; }

// Layout: whole bytes [state * 256 + byte]; then the stuff bit due before
// the bit that follows a range [state]; then, for k = 1..7, k bits
// [state * 2^k + bits].
constexpr int FlushOffset = StuffStates * 256;
constexpr int partialOffset(int k) { return FlushOffset + StuffStates + StuffStates * ((1 << k) - 2); }
constexpr int StuffTableSize = partialOffset(8);

constexpr std::array<uint32_t, StuffTableSize> makeStuffTable()
{
    std::array<uint32_t, StuffTableSize> t{};
    for (int s = 0; s < StuffStates; ++s) {
        for (int k = 1; k <= 8; ++k)
            for (uint32_t v = 0; v < (1u << k); ++v) {
                TStuffStep r;
                int state = s;
                for (int i = k - 1; i >= 0; --i)
                    stuffStep(state, (v >> i) & 1u, r);
                t[size_t(k == 8 ? s * 256 + int(v) : partialOffset(k) + (s << k) + int(v))] = packStep(state, r);
            }
        TStuffStep r;
        int state = s;
        if (s % 5 == 4) {
            const uint32_t bit = uint32_t(s / 5) ^ 1u;
            r = {1, bit, 1};
            state = stuffState(bit, 0);
        }
        t[size_t(FlushOffset + s)] = packStep(state, r);
    }
    return t;
}
constexpr std::array<uint32_t, StuffTableSize> StuffTable = makeStuffTable();

// For counting alone, the whole-byte steps split in two: the next index base
// with nothing to mask off (it is all the chain from byte to byte waits
// for), and the stuff bits, which nothing waits for.
constexpr auto makeNextTable()
{
    std::array<uint16_t, FlushOffset> t{};
    for (int i = 0; i < FlushOffset; ++i)
        t[size_t(i)] = uint16_t(stepNextBase(StuffTable[size_t(i)]));
    return t;
}
constexpr auto makeStuffsTable()
{
    std::array<uint8_t, FlushOffset> t{};
    for (int i = 0; i < FlushOffset; ++i)
        t[size_t(i)] = uint8_t(stepStuffs(StuffTable[size_t(i)]));
    return t;
}
constexpr std::array<uint16_t, FlushOffset> NextTable = makeNextTable();
constexpr std::array<uint8_t, FlushOffset> StuffsTable = makeStuffsTable();

// A CRC register fed k bits (0..10) per step: u * x^n mod P for the k bits
// u that leave the register, looked up from the table of k-bit values at
// [2^k - 1 + u].
constexpr int CrcChunkMax = 10;
using TCrcTable = std::array<uint32_t, (2u << CrcChunkMax) - 1>;

constexpr TCrcTable makeCrcTable(const TCrcKind &kind)
{
    TCrcTable t{};
    const uint32_t mask = (1u << kind.n) - 1;
    for (int k = 1; k <= CrcChunkMax; ++k)
        for (uint32_t u = 0; u < (1u << k); ++u) {
            uint32_t reg = u << (kind.n - k);
            for (int i = 0; i < k; ++i)
                reg = ((reg << 1) & mask) ^ ((reg >> (kind.n - 1)) & 1u ? kind.poly : 0u);
            t[(1u << k) - 1 + u] = reg;
        }
    return t;
}
constexpr TCrcTable CrcTable15 = makeCrcTable(CrcKinds[0]);
constexpr TCrcTable CrcTable17 = makeCrcTable(CrcKinds[1]);
constexpr TCrcTable CrcTable21 = makeCrcTable(CrcKinds[3]);

struct TChunkCrc {
    uint32_t reg, mask;
    int n;
    const TCrcTable &table;
    TChunkCrc(const TCrcKind &k, const TCrcTable &t) : reg(k.init), mask((1u << k.n) - 1), n(k.n), table(t) {}
    // The k bits v, MSB first.
    void feed(uint32_t v, int k)
    {
        // reg < 2^n and v < 2^k, so u is below 2^k without a mask.
        const uint32_t u = (reg >> (n - k)) ^ v;
        reg = ((reg << k) & mask) ^ table[(1u << k) - 1 + u];
    }
    // The lowest len bits of w (len <= 64), MSB first.
    void word(uint64_t w, int len)
    {
        for (; len >= 8; len -= 8)
            feed(uint32_t(w >> (len - 8)) & 0xFF, 8);
        feed(uint32_t(w) & ((1u << len) - 1), len);
    }
};

// Counting only: the bits sent go nowhere.
struct TNoCrc {
    void feed(uint32_t, int) {}
};

// Walks bits through the stuffing tables; the CRC sink sees every bit sent.
template <class Crc> struct TStuffer {
    Crc &crc;
    uint32_t base = InitialStuffState << 8;
    int stuffs = 0;

    explicit TStuffer(Crc &c) : crc(c) {}
    void take(uint32_t e)
    {
        base = stepNextBase(e);
        stuffs += stepStuffs(e);
        crc.feed(stepOut(e), stepOutLen(e));
    }
    void byte(uint32_t v)
    {
        if constexpr (std::is_same_v<Crc, TNoCrc>) {
            stuffs += StuffsTable[base | v];
            base = NextTable[base | v];
        } else {
            take(StuffTable[base | v]);
        }
    }
    void bytes(const uint8_t *p, int n)
    {
        for (int i = 0; i < n; ++i)
            byte(p[i]);
    }
    // The lowest len bits of w (len <= 64), MSB first.
    void word(uint64_t w, int len)
    {
        for (; len >= 8; len -= 8)
            byte(uint32_t(w >> (len - 8)) & 0xFF);
        if (len)
            take(StuffTable[size_t(partialOffset(len)) + (base >> (8 - len)) + (uint32_t(w) & ((1u << len) - 1))]);
    }
    // A stuff bit due at the end of a range is sent before the next bit.
    void flush() { take(StuffTable[FlushOffset + (base >> 8)]); }
};

// The arbitration and control bits of a classic frame, SOF to DLC.
uint64_t classicHeader(const can_msg_t &frame, bool remote, int &len)
{
    const uint64_t id = frame.id, dlc = frame.dlc & 0x0F, r = remote;
    if (frame.msgtype & Type4Extended) {
        len = 39;  // SOF, base ID, SRR, IDE, ID extension, RTR, r1, r0, DLC
        return ((id >> 18) & 0x7FF) << 27 | 0b11u << 25 | (id & 0x3FFFF) << 7 | r << 6 | dlc;
    }
    len = 19;      // SOF, ID, RTR, IDE, r0, DLC
    return (id & 0x7FF) << 7 | r << 6 | dlc;
}

// The bits of an FD frame that run at the nominal rate, SOF to BRS.
uint64_t fdArbitration(const can_msg_fd_t &frame, int &len)
{
    const uint64_t id = frame.id, brs = (frame.msgtype & Type4BRS) != 0;
    if (frame.msgtype & Type4Extended) {
        len = 36;  // SOF, base ID, SRR, IDE, ID extension, RRS, FDF, res, BRS
        return ((id >> 18) & 0x7FF) << 24 | 0b11u << 22 | (id & 0x3FFFF) << 4 | 0b100u | brs;
    }
    len = 17;      // SOF, ID, RRS, IDE, FDF, res, BRS
    return (id & 0x7FF) << 5 | 0b100u | brs;
}

// ESI and DLC, the first bits at the data rate.
uint32_t fdEsiDlc(const can_msg_fd_t &frame) { return ((frame.msgtype & Type4ESI) ? 0x10u : 0u) | (frame.dlc & 0x0Fu); }

// Stuffs an FD frame from SOF to its last data bit. A stuff bit due after
// BRS is sent before ESI and still runs at the nominal rate; one due after
// the last data bit is not sent, as the CRC field starts with a fixed one.
template <class Crc> void stuffFD(const can_msg_fd_t &frame, TStuffer<Crc> &st, int &nominalStuffs)
{
    int len;
    const uint64_t arbitration = fdArbitration(frame, len);
    st.word(arbitration, len);
    st.flush();
    nominalStuffs = st.stuffs;
    st.word(fdEsiDlc(frame), 5);
    st.bytes(frame.data, fdDlcToLength(frame.dlc & 0x0F));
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
    m_crcPending = false;

    int headerLen;
    const uint64_t header = classicHeader(frame, remote, headerLen);
    const int n = remote ? 0 : std::min<int>(frame.dlc & 0x0F, 8);
    // The CRC is taken over the bits without stuffing, and stuffing covers
    // the CRC too: one pass over the bytes feeds both, the CRC field follows.
    TChunkCrc crc(CrcKinds[0], CrcTable15);
    TNoCrc none;
    TStuffer<TNoCrc> st(none);
    crc.word(header, headerLen);
    st.word(header, headerLen);
    for (int i = 0; i < n; ++i) {
        crc.feed(frame.data[i], 8);
        st.byte(frame.data[i]);
    }
    m_crc = crc.reg;
    st.word(m_crc, 15);
    st.flush();  // before the CRC delimiter
    m_stuffBitCount = st.stuffs;
    m_nominalBits = headerLen + 8 * n + 15 + st.stuffs + 1 + 2 + 7 + 3;  // CRC delimiter, ACK, EOF, IFS
    m_dataBits = 0;
}

void TFrameEncoder::calcMessageFrameFD(const can_msg_fd_t &frame, bool fd_iso_mode)
{
    m_kind = TKind::FD;
    m_isoMode = fd_iso_mode;
    std::memcpy(&m_frame, &frame, sizeof frame);
    m_built = false;
    // The length of the CRC field does not depend on the CRC value (its
    // stuff bits are fixed), so the CRC is only computed when asked for.
    m_crcPending = true;

    const int n = fdDlcToLength(frame.dlc & 0x0F);
    TNoCrc none;
    TStuffer<TNoCrc> st(none);
    int nominalStuffs;
    stuffFD(frame, st, nominalStuffs);
    const int dataStuffs = st.stuffs - nominalStuffs;
    const int fieldLen = (n > 16 ? 21 : 17) + (fd_iso_mode ? 4 : 0);  // CRC and the ISO stuff count
    const int fixedStuffs = (fieldLen + 3) / 4;
    m_stuffBitCount = st.stuffs + fixedStuffs;
    const int nominalLen = (frame.msgtype & Type4Extended) ? 36 : 17;  // SOF to BRS
    const int dataPhase = 5 + 8 * n + dataStuffs + fieldLen + fixedStuffs + 1;  // ESI to the CRC delimiter
    const bool dt = frame.msgtype & Type4BRS;  // the data phase runs at the data bit rate only with BRS
    m_nominalBits = nominalLen + nominalStuffs + (dt ? 0 : dataPhase) + 2 + 7 + 3;
    m_dataBits = dt ? dataPhase : 0;
}

uint32_t TFrameEncoder::crc() const
{
    if (m_crcPending) {
        m_crcPending = false;
        m_crc = fdCrc(m_frame, m_isoMode);
    }
    return m_crc;
}

uint32_t TFrameEncoder::fdCrc(const can_msg_fd_t &frame, bool fd_iso_mode)
{
    // In CAN FD the CRC covers the dynamic stuff bits and the stuff count.
    const int n = fdDlcToLength(frame.dlc & 0x0F);
    const int kind = fdCrcKind(n, fd_iso_mode);
    TChunkCrc crc(CrcKinds[kind], n > 16 ? CrcTable21 : CrcTable17);
    TStuffer<TChunkCrc> st(crc);
    int nominalStuffs;
    stuffFD(frame, st, nominalStuffs);
    if (fd_iso_mode) {
        uint8_t gray, parity;
        StuffCountToGrayCode(st.stuffs, gray, parity);
        crc.feed(uint32_t(gray) << 1 | parity, 4);
    }
    return crc.reg;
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
