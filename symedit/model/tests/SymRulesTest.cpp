#include "symedit/model/SymRules.h"

#include "common/DataBuff.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace symedit;

// Walks of a field in forward numbering, both ways.
TEST(SymRules, EndAndStartBit)
{
    struct TCase { int start, length; bool motorola; int end; };
    const TCase cases[] = {
        {7, 4, true, 4}, {3, 8, true, 12}, {5, 10, false, 14}, {0, 1, true, 0}, {56, 1, true, 56},
        {7, 16, true, 8}, {0, 64, false, 63}, {56, 2, true, 71}, // byte 7, bit 0 walks on to 71
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(EndBit(c.start, c.length, c.motorola), c.end) << c.start << "," << c.length;
        EXPECT_EQ(StartBit(c.end, c.length, c.motorola), c.start) << c.start << "," << c.length;
    }
}

// Display numbering: every setting gives a start and takes it back.
TEST(SymRules, DisplayStarts)
{
    struct TCase { int forward, length; bool motorola; TMotorolaFormat mf; TIntelFormat ifmt; int display; };
    const TCase cases[] = {
        {7, 4, true, mfForwardLSB, ifStandard, 4},   {7, 4, true, mfForwardMSB, ifStandard, 7},
        {7, 4, true, mfSequentiell, ifStandard, 0},  {5, 4, false, mfForwardMSB, ifStandard, 5},
        {5, 4, false, mfForwardMSB, ifSequentiell, 2}, {12, 3, false, mfForwardLSB, ifSequentiell, 11},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(ToDisplayStart(c.forward, c.length, c.motorola, c.mf, c.ifmt), c.display);
        EXPECT_EQ(FromDisplayStart(c.display, c.length, c.motorola, c.mf, c.ifmt), c.forward);
    }
}

// Masks in the 64-bit data word; fields that leave the 8 bytes give 0 instead of a shift by 64
// or more; 64 ones saturate.
TEST(SymRules, Masks)
{
    struct TCase { int start, length; bool motorola; std::uint64_t mask; };
    const TCase cases[] = {
        {0, 16, true, 0xFFFF},          {0, 8, true, 0xFF},          {4, 4, false, 0xF0},
        {0, 64, false, ~0ull},          {0, 64, true, ~0ull},        {60, 8, false, 0},
        {-1, 4, false, 0},              {0, 0, false, 0},            {8, 12, true, 0xF0FF00},
        {62, 2, false, 0xC000000000000000ull},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(GetBitMask(c.start, c.length, c.motorola), c.mask) << c.start << "," << c.length << "," << c.motorola;
    EXPECT_EQ(LowBits(64), ~0ull);
    EXPECT_EQ(LowBits(70), ~0ull);
    EXPECT_EQ(LowBits(0), 0u);
}

TEST(SymRules, TextsAndLengths)
{
    EXPECT_EQ(IntToBinText(5), QStringLiteral("00000101"));
    EXPECT_EQ(IntToBinText(0x1FF), QStringLiteral("111111111"));
    EXPECT_EQ(IntToBinText(0xFFFFFFFFu).size(), 32);
    EXPECT_EQ(DataTypeToKeyword(6), QStringLiteral("float"));
    EXPECT_TRUE(DataTypeToKeyword(9).isEmpty());
    int len = 13;
    EXPECT_FALSE(NormalizeFDLength(len));
    EXPECT_EQ(len, 0);
    len = 48;
    EXPECT_TRUE(NormalizeFDLength(len));
    int dlc = -1;
    EXPECT_TRUE(DLCOfFDLength(64, dlc));
    EXPECT_EQ(dlc, 15);
    EXPECT_TRUE(FDLengthOfDLC(9, len));
    EXPECT_EQ(len, 12);
    EXPECT_FALSE(FDLengthOfDLC(16, len));
}

TEST(SymRules, FormatVersionText)
{
    struct TCase { const char *text; int before; bool changed; int after; };
    const TCase cases[] = {
        {"5.0", 0x600, true, 0x500}, {"6", 0x600, false, 0x600}, {".1", 0x600, true, 0x601},
        {"6.0", 0x600, false, 0x600}, {"", 0x301, false, 0x301}, {"x.y", 0x500, true, 0x600},
        {"3.1", 0x600, true, 0x301},
    };
    for (const TCase &c : cases) {
        int v = c.before;
        EXPECT_EQ(TextToFormatVersion(QString::fromLatin1(c.text), v), c.changed) << c.text;
        EXPECT_EQ(v, c.after) << c.text;
    }
    EXPECT_EQ(FormatVersionToText(0x600), QStringLiteral("6.0"));
}

TEST(SymRules, Names)
{
    EXPECT_EQ(CleanName(QStringLiteral("A.B.C")), QStringLiteral("ABC"));
    EXPECT_EQ(CleanName(QString(40, QLatin1Char('n'))).size(), 32);
    EXPECT_TRUE(CleanName(QStringLiteral("...")).isEmpty());
    struct TCase { const char *name; TCharCheck mode; bool invalid; };
    const TCase cases[] = {
        {"", TCharCheck::AllInSet, true},       {"", TCharCheck::NoneInSet, true},
        {"Gear_1", TCharCheck::AllInSet, false}, {"Gear 1", TCharCheck::AllInSet, true},
        {"Gear 1", TCharCheck::NoneInSet, false}, {"Ge'ar", TCharCheck::NoneInSet, true},
        {"a]b", TCharCheck::NoneInSet, true},     {"-x", TCharCheck::NoneInSet, true},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(HasInvalidChars(QString::fromLatin1(c.name), c.mode, c.mode == TCharCheck::AllInSet ? NameChars() : ForbiddenChars(), NameChars()), c.invalid) << c.name;
    EXPECT_TRUE(HasInvalidChars(QString(QChar(0x20AC)), TCharCheck::AllInSet, NameChars(), NameChars()));
    EXPECT_EQ(CorrectNameChars(QStringLiteral("9 Speed-Ctl"), NameChars()), QStringLiteral("SpeedCtl"));
    EXPECT_EQ(CorrectNameChars(QStringLiteral("9 Speed-Ctl"), TCharSet(NameChars()).add("-")), QStringLiteral("Speed-Ctl"));
    EXPECT_TRUE(CorrectNameChars(QStringLiteral("123"), NameChars()).isEmpty());
}

// The occupancy answers every overlap question the way the pairwise bit walk does.
TEST(SymRules, OccupancyEqualsPairwiseWalk)
{
    QRandomGenerator random(42);
    for (int round = 0; round < 300; ++round) {
        struct TField { int start, length; bool motorola; };
        std::vector<TField> fields;
        const int n = 2 + int(random.bounded(6u));
        for (int i = 0; i < n; ++i)
            fields.push_back({int(random.bounded(80u)), 1 + int(random.bounded(20u)), random.bounded(2u) == 1});
        TBitOccupancy all;
        for (const TField &f : fields)
            all.Add(f.start, f.length, f.motorola);
        for (size_t i = 0; i < fields.size(); ++i) {
            bool pairwise = false;
            for (size_t j = 0; j < fields.size(); ++j)
                if (i != j && !BitsDisjoint(fields[i].start, fields[i].length, fields[i].motorola, fields[j].start,
                                            fields[j].length, fields[j].motorola))
                    pairwise = true;
            EXPECT_EQ(all.SharedBy(fields[i].start, fields[i].length, fields[i].motorola), pairwise);
        }
        TBitOccupancy one;
        one.Add(fields[0].start, fields[0].length, fields[0].motorola);
        EXPECT_EQ(one.Overlaps(fields[1].start, fields[1].length, fields[1].motorola),
                  !BitsDisjoint(fields[0].start, fields[0].length, fields[0].motorola, fields[1].start, fields[1].length,
                                fields[1].motorola));
    }
}

// Field values agree with the data buffer's reads and writes on random fields.
TEST(SymRules, FieldValuesAgreeWithDataBuffer)
{
    QRandomGenerator random(9);
    for (int i = 0; i < 2000; ++i) {
        const bool motorola = random.bounded(2u) == 1;
        const int length = 1 + int(random.bounded(64u));
        const int start = int(random.bounded(quint32(64 - length + 1))); // file numbering, inside 64 bits
        const std::uint64_t data = random.generate64();
        TDataBuff64 buff;
        buff.SetData64(data);
        const std::uint64_t expected = buff.GetUnsigned(std::uint16_t(start), std::uint16_t(length), motorola) & LowBits(length);
        ASSERT_EQ(ExtractField(data, start, length, motorola), expected) << start << "," << length << "," << motorola;
        const std::uint64_t raw = random.generate64() & LowBits(length);
        const std::uint64_t placed = PlaceField(data, raw, start, length, motorola);
        ASSERT_EQ(ExtractField(placed, start, length, motorola), raw);
        ASSERT_EQ(placed & ~GetBitMask(start, length, motorola), data & ~GetBitMask(start, length, motorola));
    }
}
