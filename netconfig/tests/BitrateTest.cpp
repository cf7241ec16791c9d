/*
 * Checks bit-rate arithmetic, register packing, texts and the XML store of definitions against
 * fixed values. kRows repeats the built-in list in its order, so adding, dropping or moving a
 * built-in row means changing the table too, and a new row count also changes the totals in the
 * tests. The arithmetic and lookup tests use a manager without a file, while the BitrateFile
 * fixture supplies a path in a temporary folder.
 */
#include "netconfig/Bitrate.h"
#include "netconfig/NetConfigTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace NetConfig;

namespace {

// The clock is in MHz here but in Hz in TBitrate, hence the factor 1000000 in the test. The other
// numbers are plain values, not the reduced ones a register stores: 8, 1, 13, 2, 1 gives 1 + 13 +
// 2 = 16 quanta per bit and 8000000 / (1 * 16) = 500000 bit/s.
struct TRow { TBitrateType type; uint32_t clock, brp, tseg1, tseg2, sjw; double bitrate; };

// Every built-in row with the bit rate its caption states.
const TRow kRows[] = {
    {btSJA1000, 8, 1, 5, 2, 1, 1000000}, {btSJA1000, 8, 1, 7, 2, 1, 800000}, {btSJA1000, 8, 1, 13, 2, 1, 500000},
    {btSJA1000, 8, 2, 13, 2, 1, 250000}, {btSJA1000, 8, 4, 13, 2, 1, 125000}, {btSJA1000, 8, 4, 16, 3, 2, 100000},
    {btSJA1000, 8, 4, 15, 5, 4, 95238}, {btSJA1000, 8, 6, 12, 3, 3, 83333}, {btSJA1000, 8, 8, 16, 3, 2, 50000},
    {btSJA1000, 8, 21, 5, 2, 1, 47619}, {btSJA1000, 8, 12, 16, 3, 3, 33333}, {btSJA1000, 8, 20, 16, 3, 2, 20000},
    {btSJA1000, 8, 40, 16, 3, 2, 10000}, {btSJA1000, 8, 64, 16, 8, 2, 5000},
    {btNominal, 20, 5, 2, 1, 1, 1000000}, {btNominal, 20, 5, 5, 2, 1, 500000}, {btNominal, 20, 5, 12, 3, 1, 250000},
    {btNominal, 24, 3, 5, 2, 1, 1000000}, {btNominal, 24, 3, 7, 2, 1, 800000}, {btNominal, 24, 3, 13, 2, 1, 500000},
    {btNominal, 24, 6, 13, 2, 1, 250000}, {btNominal, 24, 12, 13, 2, 1, 125000}, {btNominal, 24, 12, 16, 3, 2, 100000},
    {btNominal, 24, 12, 15, 5, 4, 95238}, {btNominal, 24, 18, 12, 3, 3, 83333}, {btNominal, 24, 24, 16, 3, 2, 50000},
    {btNominal, 24, 63, 5, 2, 1, 47619}, {btNominal, 24, 36, 16, 3, 3, 33333}, {btNominal, 24, 60, 16, 3, 2, 20000},
    {btNominal, 24, 120, 16, 3, 2, 10000}, {btNominal, 24, 192, 16, 8, 2, 5000},
    {btNominal, 30, 6, 3, 1, 1, 1000000}, {btNominal, 30, 12, 3, 1, 1, 500000}, {btNominal, 30, 12, 7, 2, 1, 250000},
    {btNominal, 40, 5, 5, 2, 1, 1000000}, {btNominal, 40, 5, 11, 4, 1, 500000}, {btNominal, 40, 10, 11, 4, 1, 250000},
    {btNominal, 60, 5, 8, 3, 1, 1000000}, {btNominal, 60, 12, 7, 2, 1, 500000}, {btNominal, 60, 24, 7, 2, 1, 250000},
    {btNominal, 80, 10, 5, 2, 1, 1000000}, {btNominal, 80, 10, 12, 3, 1, 500000}, {btNominal, 80, 20, 12, 3, 1, 250000},
    {btData, 20, 2, 3, 1, 1, 2000000}, {btData, 20, 1, 2, 2, 1, 4000000}, {btData, 24, 2, 4, 1, 1, 2000000},
    {btData, 24, 1, 1, 2, 1, 6000000}, {btData, 30, 3, 3, 1, 1, 2000000}, {btData, 30, 1, 2, 2, 1, 6000000},
    {btData, 40, 4, 3, 1, 1, 2000000}, {btData, 40, 1, 7, 2, 1, 4000000}, {btData, 40, 1, 2, 2, 1, 8000000},
    {btData, 40, 1, 1, 2, 1, 10000000}, {btData, 60, 3, 7, 2, 1, 2000000}, {btData, 60, 3, 3, 1, 1, 4000000},
    {btData, 60, 2, 3, 1, 1, 6000000}, {btData, 60, 1, 3, 2, 1, 10000000}, {btData, 60, 1, 2, 2, 1, 12000000},
    {btData, 80, 4, 7, 2, 1, 2000000}, {btData, 80, 2, 7, 2, 1, 4000000}, {btData, 80, 1, 7, 2, 1, 8000000},
    {btData, 80, 1, 5, 2, 1, 10000000},
};

struct TLimits { uint32_t brp, tseg1, tseg2, sjw; };
// Indexed by TBitrateType, so the rows must stay in the order of its values: SJA1000, nominal,
// data.
const TLimits kLimits[3] = {{64, 16, 8, 4}, {1024, 256, 128, 128}, {1024, 32, 16, 16}};

void WriteFile(const QString &name, const QByteArray &data)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(Bitrate, BuiltInRowsKeepTheirStatedTimingAndTheCanRules)
{
    ASSERT_EQ(std::size(kRows), 62u);
    TBitrateManager m;
    ASSERT_EQ(m.Count(), 62);
    EXPECT_EQ(m.DefaultBitrateCount(), 62);
    for (int i = 0; i < 62; ++i) {
        const TRow &r = kRows[i];
        const TBitrate *b = m.Item(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(b->Type, r.type);
        EXPECT_EQ(b->Clock, r.clock * 1000000);
        EXPECT_EQ(b->Brp, r.brp);
        EXPECT_EQ(b->Tseg1, r.tseg1);
        EXPECT_EQ(b->Tseg2, r.tseg2);
        EXPECT_EQ(b->SyncJumpWidth, r.sjw);
        const TBitrateInfo info = BitrateInfoFromBitrate(*b);
        // Compared exactly, so the computed rate must have no fraction: 8 MHz / (4 * 21) is
        // 95238.095 and has to come back as 95238.
        EXPECT_EQ(info.bitrate, r.bitrate);
        EXPECT_EQ(info.timeQuanta, r.tseg1 + r.tseg2 + 1);
        // The extra 1 is the sync segment, which lies before the sample point: segments of 13 and
        // 2 give 14 * 100 / 16 = 87.5 %.
        EXPECT_DOUBLE_EQ(info.samplePoint, (r.tseg1 + 1) * 100.0 / info.timeQuanta);
        EXPECT_DOUBLE_EQ(info.syncJumpWidthPercent, r.sjw * 100.0 / info.timeQuanta);
        EXPECT_DOUBLE_EQ(info.tq, double(r.brp) / (r.clock * 1e6));
        EXPECT_LE(r.sjw, std::min(r.tseg1, r.tseg2)) << "jump width within both segments";
        EXPECT_GE(info.samplePoint, 50.0);
        EXPECT_LE(info.samplePoint, 90.0);
        const TLimits &l = kLimits[r.type];
        EXPECT_LE(r.brp, l.brp);
        EXPECT_LE(r.tseg1, l.tseg1);
        EXPECT_LE(r.tseg2, l.tseg2);
        EXPECT_LE(r.sjw, l.sjw);
        EXPECT_EQ(b->Caption(), BitrateInfoToText(info));
    }
}

TEST(Bitrate, Btr0Btr1PackingAndTexts)
{
    // The registers hold each value less 1: tseg2 2 puts 1 in bits 4 to 6 and tseg1 13 puts 12 in
    // bits 0 to 3, so the low byte is 1Ch; brp 1 and sjw 1 leave the high byte 0.
    EXPECT_EQ(PackBTR0BTR1(1, 13, 2, 1, false), 0x001C);
    const TBitrateInfo i = BitrateInfoFromBTR0BTR1(0x001C);
    EXPECT_EQ(i.bitrate, 500000);
    EXPECT_EQ(BitrateInfoToText(i), "500 kBit/s");
    // The counter is 32 bits wide because a 16-bit one would wrap and never pass FFFFh. The step
    // changes both bytes, and 250 words are tried.
    for (uint32_t w = 0; w <= 0xFFFF; w += 0x0107)
        EXPECT_EQ(BitrateInfoToBTR0BTR1(BitrateInfoFromBTR0BTR1(uint16_t(w))), w) << "round trip of " << w;
    EXPECT_EQ(PackBTR0BTR1(0, 0, 0, 0, false), 0) << "0 leaves every field's bits 0";
    EXPECT_EQ(PackBTR0BTR1(65, 17, 9, 5, false), 0) << "values beyond the ranges too";
    EXPECT_EQ(BitrateInfoToText(BitrateInfoFromValues(8000000, 6, 12, 3, 3, false)), "83.333 kBit/s");
    EXPECT_EQ(BitrateInfoToText(BitrateInfoFromValues(8000000, 1, 5, 2, 1, false)), "1 MBit/s");
    EXPECT_EQ(BitrateInfoSamplePointText(BitrateInfoFromValues(8000000, 1, 13, 2, 1, false)), "87.5 %");
    EXPECT_EQ(BitrateInfoTimeQuantumText(BitrateInfoFromValues(8000000, 1, 13, 2, 1, false)), "125 ns");
    EXPECT_EQ(BitrateInfoTimeQuantumText(BitrateInfoFromValues(8000000, 64, 16, 8, 2, false)), "8 µs");
    // A zero clock or prescaler must give the rate 0 instead of a division by zero. With clock 0
    // the sample point is 0 too, although the segments alone would give 87.5 %.
    const TBitrateInfo zero = BitrateInfoFromValues(0, 1, 13, 2, 1, false);
    EXPECT_FALSE(zero.isValid);
    EXPECT_EQ(zero.bitrate, 0);
    EXPECT_EQ(zero.samplePoint, 0);
    const TBitrateInfo noBrp = BitrateInfoFromValues(8000000, 0, 13, 2, 1, false);
    EXPECT_EQ(noBrp.bitrate, 0);
    EXPECT_EQ(BitrateInfoToText(noBrp), "0 kBit/s");
}

TEST(Bitrate, ManagerLookups)
{
    TBitrateManager m;
    ASSERT_NE(m.Find(uint16_t(0x001C)), nullptr);
    EXPECT_EQ(m.Find(uint16_t(0x001C))->Type, btSJA1000);
    for (const TBitrate *b : m.Filter(btNominal))
        EXPECT_EQ(b->BTR0BTR1(), 0);
    // The nominal and data rows use six clocks: 20, 24, 30, 40, 60 and 80 MHz. The 8 MHz of the
    // SJA1000 rows does not make a seventh.
    const auto clocks = m.GetClockStrings(8000000);
    ASSERT_EQ(clocks.size(), 6u);
    EXPECT_EQ(clocks[0].first, "20 MHz");
    EXPECT_EQ(clocks[5].second, 80000000u);
    EXPECT_EQ(m.GetStrings(20000000, true).size(), 2u);
    EXPECT_EQ(m.GetStrings(20000000, false).size(), 3u);
    EXPECT_EQ(FindDefaultNominalBitrate(24000000).bitrate, 1000000);
    // No row has a 1 Hz clock, so the answer falls back to 20 MHz, the clock the nominal rows
    // begin with.
    EXPECT_EQ(FindDefaultNominalBitrate(1).clock, 20000000u);
}

// gtest builds a new fixture for each test, so no definitions carry over from one to the next. The
// subfolders of File() do not exist at first: SaveToFile has to create them, while the tests that
// write XML themselves call mkpath.
class BitrateFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString File() const { return dir.path() + "/Zent/Shared/BitrateDefinitions.xml"; }
};

TEST_F(BitrateFile, SavedAndReadBack)
{
    {
        TBitrateManager m(File());
        TBitrate *u = m.Add();
        u->Initialize(BitrateInfoFromValues(8000000, 2, 13, 2, 1, true), btSJA1000);
        u->SetCaption("Mine & <yours>");
        ASSERT_TRUE(m.SaveToFile());
    }
    // The first manager is gone by now, so the added row can come only from the file. 63 is the 62
    // built-in rows plus that one, which is last in its group.
    TBitrateManager m(File());
    ASSERT_EQ(m.Count(), 63);
    EXPECT_FALSE(m.NewBitrateDefinitionsAvailable());
    const TBitrate *u = m.Filter(btSJA1000).back();
    EXPECT_EQ(u->Caption(), "Mine & <yours>");
    EXPECT_TRUE(u->SampleCount3);
    EXPECT_EQ(u->Kind, bkUser);
    EXPECT_TRUE(m.LoadError().isEmpty());
}

TEST_F(BitrateFile, UserOnlyVersionlessAndKindlessDefinitions)
{
    QDir().mkpath(QFileInfo(File()).absolutePath());
    // One file covers several gaps: no Version, entries without Kind, an unknown element, a clock
    // that is no number, which reads as 0, and Kind in lower case.
    WriteFile(File(), "<?xml version=\"1.0\"?><Bitrates><Nominal>"
                      "<Bitrate Caption=\"A\" f_clock=\"40000000\" brp=\"2\" tseg1=\"15\" tseg2=\"4\" sjw=\"4\" sam=\"3\"/>"
                      "<Other/><Bitrate Caption=\"B\" f_clock=\"x\" brp=\"1\" Kind=\"user\"/></Nominal>"
                      "<SJA1000><Bitrate Caption=\"C\" f_clock=\"8000000\" brp=\"1\" tseg1=\"13\" tseg2=\"2\" sjw=\"1\" sam=\"1\"/>"
                      "</SJA1000></Bitrates>");
    TBitrateManager m(File());
    EXPECT_TRUE(m.NewBitrateDefinitionsAvailable());
    ASSERT_EQ(m.Count(), 3 + 62) << "user definitions, then the built-in list";
    EXPECT_EQ(m.Item(0)->Caption(), "C") << "SJA1000 group first";
    EXPECT_FALSE(m.Item(0)->SampleCount3);
    EXPECT_EQ(m.Item(1)->Caption(), "A");
    EXPECT_FALSE(m.Item(1)->SampleCount3) << "sam is read only for SJA1000";
    EXPECT_EQ(m.Item(1)->Kind, bkUser);
    EXPECT_EQ(m.Item(2)->Clock, 0u);
    EXPECT_EQ(m.Item(3)->Kind, bkDefault);
}

TEST_F(BitrateFile, ResetKeepsTheUsersOrder)
{
    QDir().mkpath(QFileInfo(File()).absolutePath());
    WriteFile(File(), "<Bitrates Version=\"0.9\"><SJA1000>"
                      "<Bitrate Caption=\"Old\" f_clock=\"8000000\" brp=\"9\" tseg1=\"1\" tseg2=\"1\" sjw=\"1\" Kind=\"Default\"/>"
                      "<Bitrate Caption=\"U1\" f_clock=\"8000000\" brp=\"3\" Kind=\"User\"/>"
                      "<Bitrate Caption=\"U2\" f_clock=\"8000000\" brp=\"4\" Kind=\"User\"/></SJA1000></Bitrates>");
    TBitrateManager m(File());
    EXPECT_TRUE(m.NewBitrateDefinitionsAvailable());
    ASSERT_EQ(m.Count(), 3) << "a default definition was read: no built-in list appended";
    m.ResetDefaultBitrates();
    // Old is dropped, the two user rows stay in front and the built-in ones are added: 2 + 62 =
    // 64.
    ASSERT_EQ(m.Count(), 64);
    EXPECT_EQ(m.Item(0)->Caption(), "U1");
    EXPECT_EQ(m.Item(1)->Caption(), "U2");
    EXPECT_EQ(m.DefaultBitrateCount(), 62);
}

TEST_F(BitrateFile, MalformedFileKeepsWhatWasReadAndNamesTheProblem)
{
    QDir().mkpath(QFileInfo(File()).absolutePath());
    // The second entry's caption is never closed, so parsing fails there. The first has no Kind
    // and counts as the user's, so the built-in list is still added: 1 + 62 = 63.
    WriteFile(File(), "<Bitrates Version=\"1.0\"><Data>"
                      "<Bitrate Caption=\"D\" f_clock=\"40000000\" brp=\"1\" tseg1=\"3\" tseg2=\"1\" sjw=\"1\"/>"
                      "<Bitrate Caption=\"broken></Data>");
    TBitrateManager m(File());
    EXPECT_EQ(m.Item(0)->Caption(), "D");
    EXPECT_EQ(m.Count(), 63);
    EXPECT_TRUE(m.LoadError().contains("BitrateDefinitions.xml")) << m.LoadError().toStdString();
    EXPECT_TRUE(m.LoadError().contains("line"));
}

TEST_F(BitrateFile, NoFolderGivesFalse)
{
    // Without a path there is nowhere to write, but the built-in rows are there all the same.
    TBitrateManager m;
    EXPECT_FALSE(m.SaveToFile());
    EXPECT_EQ(m.Count(), 62);
}
