#include "busaccess/FrameEncoder.h"

#include "FrameReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace Driver;

namespace {

can_any_bitrate_t btr(uint16_t w)
{
    can_any_bitrate_t r{};
    r.base.type = ParamBitrate;
    r.btr0btr1.value = w;
    return r;
}

can_any_bitrate_t fdRate(uint32_t clock, uint32_t nbrp, uint32_t ns1, uint32_t ns2, uint32_t dbrp, uint32_t ds1,
                         uint32_t ds2)
{
    can_any_bitrate_t r{};
    r.base.type = ParamBitrateFD;
    r.fd.f_core = clock;
    r.fd.nom_brp = nbrp;
    r.fd.nom_tseg1 = ns1;
    r.fd.nom_tseg2 = ns2;
    r.fd.data_brp = dbrp;
    r.fd.data_tseg1 = ds1;
    r.fd.data_tseg2 = ds2;
    return r;
}

can_any_msg_t classic(uint32_t id, bool ext, int dlc, const std::vector<uint8_t> &data, bool remote = false)
{
    can_any_msg_t m{};
    m.h.type = remote ? RecMsgRtr : RecMsg;
    m.h.size = remote ? 29 : 37;
    m.msg.id = id;
    m.msg.msgtype = ext ? Type4Extended : 0;
    m.msg.dlc = uint8_t(dlc);
    if (!remote)
        for (size_t i = 0; i < data.size() && i < 8; ++i)
            m.msg.data[i] = data[i];
    return m;
}

can_any_msg_t fd(uint32_t id, bool ext, bool brs, bool esi, int dlc, const std::vector<uint8_t> &data)
{
    can_any_msg_t m{};
    m.h.type = RecMsgFD;
    m.h.size = 93;
    m.fd.id = id;
    m.fd.msgtype = uint16_t((ext ? Type4Extended : 0) | (brs ? Type4BRS : 0) | (esi ? Type4ESI : 0));
    m.fd.dlc = uint8_t(dlc);
    for (size_t i = 0; i < data.size() && i < 64; ++i)
        m.fd.data[i] = data[i];
    return m;
}

std::string bitsOf(TFrameEncoder &e, std::string *timing = nullptr)
{
    std::string s;
    for (const TBit &b : e.Bitlist().Bits) {
        s += b.val ? '1' : '0';
        if (timing)
            *timing += b.timing == TBitTiming::btData ? 'D' : 'N';
    }
    return s;
}

int countData(const std::string &timing) { return int(std::count(timing.begin(), timing.end(), 'D')); }

// Checks the encoder's one-pass figures and its built bit list against the reference.
void expectMatches(TFrameEncoder &e, const TReferenceFrame &ref, const char *what)
{
    SCOPED_TRACE(what);
    // The one-pass figures first, so that none of them leans on the built list.
    EXPECT_EQ(e.stuffBitCount(), ref.stuffBits);
    EXPECT_EQ(e.crc(), ref.crc);
    const int dataBits = countData(ref.timing);
    EXPECT_EQ(e.dataBitCount(), dataBits);
    EXPECT_EQ(e.nominalBitCount(), int(ref.bits.size()) - dataBits);
    std::string timing;
    EXPECT_EQ(bitsOf(e, &timing), ref.bits);
    EXPECT_EQ(timing, ref.timing);
    EXPECT_NEAR(e.Duration(), e.DurationOfBitlist(), 1e-9);
}

std::vector<uint8_t> randomBytes(std::mt19937 &rng, int n)
{
    std::vector<uint8_t> v(static_cast<size_t>(n));
    // Mostly runs of equal bits, which is where stuffing happens.
    std::uniform_int_distribution<int> pick(0, 3);
    for (auto &b : v) {
        const int k = pick(rng);
        b = k == 0 ? 0x00 : k == 1 ? 0xFF : uint8_t(rng());
    }
    return v;
}

} // namespace

TEST(FrameEncoder, UnstuffedBitCountsOfClassicFrames)
{
    // All-alternating content is impossible, so check the stuff-free count.
    TFrameEncoder e;
    e.Init(btr(0x001C));
    for (int dlc = 0; dlc <= 15; ++dlc) {
        const int n = dlc > 8 ? 8 : dlc;
        e.CalcMsg(classic(0x555, false, dlc, std::vector<uint8_t>(8, 0x55)), false);
        EXPECT_EQ(e.Bitlist().Count() - e.stuffBitCount(), 47 + 8 * n) << dlc;
        e.CalcMsg(classic(0x15555555, true, dlc, std::vector<uint8_t>(8, 0x55)), false);
        EXPECT_EQ(e.Bitlist().Count() - e.stuffBitCount(), 67 + 8 * n) << dlc;
        // The DLC field keeps the record's code.
        const TBitGroup *g = e.BitGroups().BitGroupByType(TBitGroupType::bgtDLC);
        ASSERT_NE(g, nullptr);
        int code = 0;
        for (int i = 0; i < g->len; ++i) {
            const TBit &b = e.Bitlist().Bits[size_t(g->start + i)];
            if (b.stuff == TStuffBit::sbNone)
                code = code * 2 + b.val;
        }
        EXPECT_EQ(code, dlc);
    }
}

TEST(FrameEncoder, ClassicFramesMatchReference)
{
    std::mt19937 rng(7);
    TFrameEncoder e;
    e.Init(btr(0x001C));
    for (int i = 0; i < 400; ++i) {
        const bool ext = i & 1;
        const bool remote = (i % 7) == 0;
        const uint32_t id = ext ? (rng() & 0x1FFFFFFF) : (rng() & 0x7FF);
        const int dlc = int(rng() % 16);
        auto data = randomBytes(rng, 8);
        if (i % 5 == 0)
            std::fill(data.begin(), data.end(), 0);
        e.CalcMsg(classic(id, ext, dlc, data, remote), false);
        const auto ref = referenceClassic(id, ext, remote, dlc, data);
        expectMatches(e, ref, "classic");
        EXPECT_NEAR(e.Duration(), ref.bits.size() * 2.0, 1e-9);  // 500 kbit/s: 2 us per bit
    }
}

TEST(FrameEncoder, FDFramesMatchReference)
{
    std::mt19937 rng(11);
    TFrameEncoder e;
    e.Init(fdRate(80000000, 2, 63, 16, 2, 15, 4));  // 500 kbit/s, 2 Mbit/s
    EXPECT_DOUBLE_EQ(e.bitPeriodNominalNs, 2000);
    EXPECT_DOUBLE_EQ(e.bitPeriodDataNs, 500);
    for (int i = 0; i < 600; ++i) {
        const bool ext = i & 1;
        const bool brs = i & 2;
        const bool esi = i & 4;
        const bool iso = i & 8;
        const uint32_t id = ext ? (rng() & 0x1FFFFFFF) : (rng() & 0x7FF);
        const int dlc = int(rng() % 16);
        auto data = randomBytes(rng, 64);
        e.CalcMsg(fd(id, ext, brs, esi, dlc, data), iso);
        const auto ref = referenceFD(id, ext, brs, esi, dlc, data, iso);
        expectMatches(e, ref, "fd");
        if (!brs)
            EXPECT_EQ(e.dataBitCount(), 0);
    }
}

// The encoder steps a byte at a time through its tables; a run of equal bits
// is placed at every offset of the data field (across byte edges, ending on
// the last data bit before the CRC) in a background that needs no stuffing.
TEST(FrameEncoder, RunsAtEveryOffsetMatchReference)
{
    struct Case {
        const char *what;
        bool isFD, ext, brs, iso;
        int dlc;
    } cases[] = {
        {"classic std 1 byte", false, false, false, false, 1},
        {"classic ext 8 bytes", false, true, false, false, 8},
        {"classic std 8 bytes", false, false, false, false, 8},
        {"fd std 3 bytes iso", true, false, true, true, 3},
        {"fd ext 8 bytes non-iso", true, true, true, false, 8},
        {"fd std 16 bytes iso", true, false, true, true, 10},
        {"fd ext 20 bytes iso, no brs", true, true, false, true, 11},
        {"fd std 64 bytes non-iso", true, false, true, false, 15},
    };
    const int runLengths[] = {4, 5, 6, 9, 10, 11, 14, 15, 16};
    TFrameEncoder e;
    e.Init(fdRate(80000000, 2, 63, 16, 2, 15, 4));
    for (const Case &c : cases) {
        const int n = c.isFD ? fdDlcToLength(c.dlc) : c.dlc;
        const uint32_t id = c.ext ? 0x0A5A5A5A : 0x2AA;
        for (int level = 0; level <= 1; ++level)
            for (int len : runLengths)
                for (int from = 0; from + len <= 8 * n; ++from) {
                    std::vector<uint8_t> data(size_t(n), 0x55);
                    for (int b = from; b < from + len; ++b) {
                        const uint8_t bit = uint8_t(0x80 >> (b % 8));
                        data[size_t(b / 8)] = uint8_t(level ? data[size_t(b / 8)] | bit : data[size_t(b / 8)] & ~bit);
                    }
                    const std::string what = std::string(c.what) + ", level " + std::to_string(level) +
                                             ", run of " + std::to_string(len) + " from bit " + std::to_string(from);
                    if (c.isFD) {
                        e.CalcMsg(fd(id, c.ext, c.brs, false, c.dlc, data), c.iso);
                        expectMatches(e, referenceFD(id, c.ext, c.brs, false, c.dlc, data, c.iso), what.c_str());
                    } else {
                        e.CalcMsg(classic(id, c.ext, c.dlc, data), false);
                        expectMatches(e, referenceClassic(id, c.ext, false, c.dlc, data), what.c_str());
                    }
                    if (HasFailure())
                        return;
                }
    }
}

// Data of one level runs into the CRC field, whose first bits in ISO mode
// are the stuff count: every count modulo 8 meets the run.
TEST(FrameEncoder, UniformDataIntoStuffCountField)
{
    TFrameEncoder e;
    e.Init(fdRate(80000000, 2, 63, 16, 2, 15, 4));
    bool seenCount[8] = {};
    for (int dlc = 0; dlc <= 15; ++dlc)
        for (int level = 0; level <= 1; ++level)
            for (uint32_t id = 0; id < 6; ++id)
                for (int variant = 0; variant < 4; ++variant) {
                    const bool ext = variant & 1, iso = variant & 2;
                    const uint32_t fullId = ext ? id * 0x01234567u & 0x1FFFFFFF : id * 0x155;
                    const std::vector<uint8_t> data(64, level ? 0xFF : 0x00);
                    e.CalcMsg(fd(fullId, ext, true, level, dlc, data), iso);
                    const auto ref = referenceFD(fullId, ext, true, level, dlc, data, iso);
                    expectMatches(e, ref, ("dlc " + std::to_string(dlc) + " id " + std::to_string(fullId)).c_str());
                    if (HasFailure())
                        return;
                    const int fixed = ((fdDlcToLength(dlc) > 16 ? 21 : 17) + (iso ? 4 : 0) + 3) / 4;
                    if (iso)
                        seenCount[(ref.stuffBits - fixed) % 8] = true;
                }
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(seenCount[i]) << "no frame with a stuff count of " << i << " modulo 8";
}

// The CRC of an FD frame is computed on demand; it must be that of the last
// frame whichever kind came last.
TEST(FrameEncoder, CrcBelongsToLastFrame)
{
    TFrameEncoder e;
    e.Init(fdRate(80000000, 2, 63, 16, 2, 15, 4));
    const std::vector<uint8_t> data(64, 0x3C);
    e.CalcMsg(fd(0x123, false, true, false, 15, data), true);
    e.CalcMsg(classic(0x456, false, 8, data), false);
    EXPECT_EQ(e.crc(), referenceClassic(0x456, false, false, 8, data).crc);
    e.CalcMsg(fd(0x123, false, true, false, 15, data), true);
    e.CalcMsg(fd(0x1234567, true, false, true, 10, data), false);
    EXPECT_EQ(e.crc(), referenceFD(0x1234567, true, false, true, 10, data, false).crc);
}

TEST(FrameEncoder, StuffingAtFieldEnds)
{
    TFrameEncoder e;
    e.Init(btr(0x001C));
    // Search frames whose CRC ends in five equal bits, and in four.
    bool sawFive = false, sawFour = false;
    for (uint32_t id = 0; id < 0x7FF && !(sawFive && sawFour); ++id) {
        e.CalcMsg(classic(id, false, 0, {}), false);
        const auto &bits = e.Bitlist().Bits;
        const TBitGroup *crc = e.BitGroups().BitGroupByType(TBitGroupType::bgtCRCsequence);
        const TBitGroup *del = e.BitGroups().BitGroupByType(TBitGroupType::bgtCRCdelimiter);
        const int lastCrc = crc->start + crc->len - 1;
        // Count the run of equal bits ending at the last CRC bit.
        int run = 1;
        while (run < 6 && bits[size_t(lastCrc - run)].val == bits[size_t(lastCrc)].val &&
               bits[size_t(lastCrc - run + 1)].stuff == TStuffBit::sbNone)
            ++run;
        if (run == 5 && bits[size_t(lastCrc)].stuff == TStuffBit::sbNone) {
            sawFive = true;
            // The stuff bit stands between the CRC and its delimiter, in no group.
            EXPECT_EQ(bits[size_t(lastCrc + 1)].stuff, TStuffBit::sbStandard);
            EXPECT_EQ(del->start, lastCrc + 2);
        }
        if (run == 4 && bits[size_t(lastCrc)].val == 1) {
            sawFour = true;
            EXPECT_EQ(del->start, lastCrc + 1);
        }
    }
    EXPECT_TRUE(sawFive);
    EXPECT_TRUE(sawFour);
}

TEST(FrameEncoder, FDDropsTrailingDataStuffBit)
{
    // 8 bytes of zeros end the data field with a run that calls for a stuff bit.
    TFrameEncoder e;
    e.Init(fdRate(80000000, 2, 63, 16, 2, 15, 4));
    bool seen = false;
    for (int len = 1; len <= 8 && !seen; ++len) {
        for (uint32_t id = 0; id < 64 && !seen; ++id) {
            std::vector<uint8_t> data(size_t(len), 0);
            e.CalcMsg(fd(id, false, true, false, len, data), true);
            const auto &g = e.BitGroups();
            const TBitGroup *dataGroup = g.BitGroupByType(TBitGroupType::bgtData);
            // Would the run at the end call for a stuff bit? Count the dynamic ones.
            const auto ref = referenceFD(id, false, true, false, len, data, true);
            expectMatches(e, ref, "fd zeros");
            const TBit &after = e.Bitlist().Bits[size_t(dataGroup->start + dataGroup->len)];
            EXPECT_EQ(after.stuff, TStuffBit::sbFix);  // the CRC field's first fixed stuff bit
            int run = 0;
            for (int i = dataGroup->start + dataGroup->len - 1; i >= 0 && e.Bitlist().Bits[size_t(i)].val == 0 &&
                                                               e.Bitlist().Bits[size_t(i)].stuff == TStuffBit::sbNone;
                 --i)
                ++run;
            seen = run % 5 == 0 && run > 0;
        }
    }
    EXPECT_TRUE(seen);
}

TEST(FrameEncoder, FDCrcWidthAndFixedStuffCounts)
{
    TFrameEncoder e;
    e.Init(fdRate(80000000, 2, 63, 16, 2, 15, 4));
    struct Case {
        int dlc;
        bool iso;
        int crcLen;
        int fixed;
    } cases[] = {{10, true, 17, 6}, {11, true, 21, 7}, {10, false, 17, 5}, {11, false, 21, 6}, {15, true, 21, 7}};
    for (const auto &c : cases) {
        e.CalcMsg(fd(0x123, false, true, false, c.dlc, std::vector<uint8_t>(64, 0xA5)), c.iso);
        const TBitGroup *g = e.BitGroups().BitGroupByType(TBitGroupType::bgtCRCsequence);
        int crcBits = 0;
        for (int i = 0; i < g->len; ++i)
            crcBits += e.Bitlist().Bits[size_t(g->start + i)].stuff == TStuffBit::sbNone;
        EXPECT_EQ(crcBits, c.crcLen) << c.dlc;
        int fixed = 0;
        for (const TBit &b : e.Bitlist().Bits)
            fixed += b.stuff == TStuffBit::sbFix;
        EXPECT_EQ(fixed, c.fixed) << c.dlc << c.iso;
    }
}

TEST(FrameEncoder, ErrorFramesAndTiming)
{
    TFrameEncoder e;
    // Before Init (or after a foreign record) every duration is 0.
    can_any_bitrate_t other{};
    other.base.type = 99;
    e.Init(other);
    can_errorframe_t ef{};
    ef.ecc = 8;
    e.calcErrorFrame(ef);
    EXPECT_EQ(e.Duration(), 0);

    e.Init(btr(0x0014));  // 1 Mbit/s
    EXPECT_DOUBLE_EQ(e.bitPeriodNominalNs, 1000);
    const struct {
        uint8_t ecc;
        int bits;
    } cases[] = {{3, 1}, {2, 9}, {15, 12}, {12, 13}, {8, 34}, {10, 51}, {25, 100}, {0, 0}, {28, 0}, {255, 0}};
    for (const auto &c : cases) {
        ef.ecc = c.ecc;
        e.calcErrorFrame(ef);
        EXPECT_DOUBLE_EQ(e.Duration(), c.bits + 25) << int(c.ecc);
        EXPECT_EQ(e.Bitlist().Count(), c.bits + 25);
    }

    // Nominal record: the segments themselves.
    can_any_bitrate_t nom{};
    nom.base.type = ParamBitrateNom;
    nom.nom.f_core = 80000000;
    nom.nom.brp = 10;
    nom.nom.tseg1 = 13;
    nom.nom.tseg2 = 2;
    e.Init(nom);
    EXPECT_DOUBLE_EQ(e.bitPeriodNominalNs, 2000);

    // An FD record without data phase is refused and changes nothing.
    EXPECT_THROW(
        {
            try {
                e.Init(fdRate(80000000, 2, 63, 16, 0, 15, 4));
            } catch (const EFrameEncoderError &x) {
                EXPECT_STREQ(x.what(), "calcTiming(): no FD bitrate?");
                throw;
            }
        },
        EFrameEncoderError);
    EXPECT_DOUBLE_EQ(e.bitPeriodNominalNs, 2000);
}

TEST(FrameEncoder, RefusesUnknownRecords)
{
    TFrameEncoder e;
    can_any_msg_t m{};
    m.h.type = 0x1101;
    try {
        e.CalcMsg(m, false);
        FAIL();
    } catch (const EFrameEncoderError &x) {
        EXPECT_STREQ(x.what(), "Unknown frame record:  type 4353 is not a valid CAN frame");
    }
}

TEST(FrameEncoder, GroupsAfterStuffInsert)
{
    TBitGroups groups;
    TBitGroup &a = groups.Add();
    a.start = 0;
    a.len = 5;
    TBitGroup &b = groups.Add();
    b.start = 5;
    b.len = 3;
    groups.UpdateAfterStuffBitInsert(5);  // just behind a: belongs to no group
    EXPECT_EQ(groups[0].len, 5);
    EXPECT_EQ(groups[1].start, 6);
    groups.UpdateAfterStuffBitInsert(7);  // inside b
    EXPECT_EQ(groups[1].len, 4);
    const TBitGroup *first, *last;
    groups.getBitgroupRangeForField(TFieldType::ftCRC, first, last);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(last, nullptr);
}
