// Value tables: first match of overlapping ranges, texts to ordinals,
// bit-mask tables, list texts, widening and automatic names.
#include "veltrix/symbols/Enum.h"

#include <gtest/gtest.h>

TEST(ValueTables, RangesTextsAndOrdinals)
{
    // 7 lies in both 0..9 and 5..20 and must give "Low", the range added first. 15 lies in the
    // second range only, and 21 in none, which leaves the text empty and the result false.
    TEnum e(nullptr, QStringLiteral("T"));
    e.AddValue(0, 9, QStringLiteral("Low"));
    e.AddValue(5, 20, QStringLiteral("Mid"));
    e.AddValue(-1, -1, QStringLiteral("Fault"));
    struct TCase {
        int32_t ordinal;
        const char *text;
    };
    for (const TCase &c : {TCase{7, "Low"}, TCase{15, "Mid"}, TCase{21, nullptr}}) {
        QString t;
        EXPECT_EQ(e.FindOrdinalString(c.ordinal, &t), c.text != nullptr) << c.ordinal;
        EXPECT_EQ(t, c.text ? QString::fromLatin1(c.text) : QString());
    }
    int32_t o = 0;
    // Texts are compared without regard to case, and a range answers with its lower bound, so
    // "mid" gives 5 out of 5..20.
    ASSERT_TRUE(e.FindStringOrdinal(QStringLiteral("mid"), &o));
    EXPECT_EQ(o, 5);
    int64_t wide = 0;
    ASSERT_TRUE(e.TranslateString(QStringLiteral("Fault"), false, &wide));
    EXPECT_EQ(wide, -1);
    // With the flag set, the 32 bits of the ordinal are taken as unsigned: -1 becomes 2^32 - 1 =
    // 4294967295.
    ASSERT_TRUE(e.TranslateString(QStringLiteral("Fault"), true, &wide));
    EXPECT_EQ(wide, 4294967295LL);
    // Bounds given in reverse still leave 10 as the upper one.
    EXPECT_EQ(TEnumValue(10, 3, QString(), QString()).m_nOrdinalMax, 10);
    char16_t buffer[4];
    // The four places just hold "Mid" and its terminator. The result is the length without the
    // terminator, or -1 when no range matches.
    EXPECT_EQ(e.FindOrdinalString(15, buffer, 4), 3);
    EXPECT_EQ(QString::fromUtf16(buffer), QStringLiteral("Mid"));
    EXPECT_EQ(e.FindOrdinalString(99, buffer, 4), -1);
}

TEST(ValueTables, BitMaskTables)
{
    TEnum e(nullptr, QStringLiteral("Bits"));
    e.SetBitMaskMode(true);
    e.AddValue(1, 1, QStringLiteral("A"));
    e.AddValue(2, 2, QStringLiteral("B"));
    e.AddValue(4, 4, QStringLiteral("C"));
    QString t;
    // 5 is 1 + 4, so the names of both set bits are joined in table order.
    ASSERT_TRUE(e.FindOrdinalString(5, &t));
    EXPECT_EQ(t, QStringLiteral("A|C"));
    int32_t o = 0;
    ASSERT_TRUE(e.FindStringOrdinal(QStringLiteral("C|A"), &o));
    EXPECT_EQ(o, 5);
    // Unknown parts are skipped as long as one part is known: "A|X" gives 1, while "X" alone
    // fails.
    ASSERT_TRUE(e.FindStringOrdinal(QStringLiteral("A|X"), &o));
    EXPECT_EQ(o, 1);
    EXPECT_FALSE(e.FindStringOrdinal(QStringLiteral("X"), &o));
    // An entry with ordinal 0 goes with every value, so 2 also shows it. The bar in its name is
    // dropped, because it is the separator between names.
    e.AddValue(0, 0, QStringLiteral("No|ne"));
    ASSERT_TRUE(e.FindOrdinalString(2, &t));
    EXPECT_EQ(t, QStringLiteral("B|None"));
}

TEST(ValueTables, ListTextsAndCollections)
{
    TEnum e(nullptr, QStringLiteral("L"));
    e.AddValue(3, 3, QStringLiteral("C"));
    e.AddValue(1, 1, QStringLiteral("A"));
    QStringList lines;
    e.GetStrings(&lines, esmOrdinal, true, true);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1 - A"), QStringLiteral("3 - C")}));
    // The list is filled afresh: the two lines of the call before are gone.
    e.GetStrings(&lines, esmOrdinal, false, true);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    TEnum hex(nullptr, QStringLiteral("H"));
    hex.SetHexStrings(true);
    hex.AddValue(0xFE00, 0xFEFF, QStringLiteral("Error"));
    hex.GetStrings(&lines, esmDefined, true, false);
    EXPECT_EQ(lines, QStringList{QStringLiteral("FE00h..FEFFh - Error")});

    TEnums all;
    EXPECT_EQ(all.AddEnum(QString())->Name(), QStringLiteral("Enum1"));
    for (int i = 2; i <= 99; ++i)
        all.AddEnum(QStringLiteral("Enum%1").arg(i));
    // Enum1 to Enum99 are taken, so the automatic name goes on with 100. That table is also the
    // last one accepted.
    EXPECT_EQ(all.AddEnum(QString())->Name(), QStringLiteral("Enum100"));
    EXPECT_EQ(all.AddEnum(QString()), nullptr);
    EXPECT_EQ(all.AddEnum(QStringLiteral("enum5")), nullptr);
    // Find ignores case. Enum7 was the seventh table added and so has index 6.
    EXPECT_EQ(all.Find(QStringLiteral("ENUM7")), all.Item(6));
}
