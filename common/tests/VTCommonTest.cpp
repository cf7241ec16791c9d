/*
 * Checks the text-to-number conversions, their error results and the translated key names. The
 * floating-point parser is driven by a table in which NaN marks text it must reject, while the
 * integer helpers report bad input by exception or by a default from the caller. The key name test
 * changes the language for the whole process and sets it back at the end.
 */
#include "common/VTCommon.h"

#include "common/ConvertError.h"
#include "common/ZentLanguage.h"
#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

struct NumberCase
{
    const char *text;
    double expected; // NaN: no number

    friend void PrintTo(const NumberCase &c, std::ostream *os) { *os << (*c.text ? c.text : "empty"); }
};

class VTCommonStringToDouble : public ::testing::TestWithParam<NumberCase> {};

TEST_P(VTCommonStringToDouble, ParsesEveryNotation)
{
    const NumberCase &c = GetParam();
    const double value = StringToDouble(QString::fromUtf8(c.text), TFormatSettings());
    // NaN compares unequal even to itself, so rejected text needs its own check.
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(value)) << c.text << " gave " << value;
    else
        EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
}

const double NaN = std::nan("");

// A single character that is no digit gives its character code, even a prefix such as "#" (35).
// The suffixes b and h and the prefix 0x count in lower case only. Sixteen hex digits after "$"
// fill 64 bits and are read as signed, so all f gives -1, and a seventeenth digit is rejected.
INSTANTIATE_TEST_SUITE_P(VTCommon, VTCommonStringToDouble, ::testing::Values(
    NumberCase{"", NaN},
    NumberCase{"7", 7}, NumberCase{"A", 65}, NumberCase{"$", 36},
    NumberCase{"#12", 12}, NumberCase{"#-5", -5}, NumberCase{"#1.5", NaN}, NumberCase{"#", 35}, NumberCase{"#x", NaN},
    NumberCase{"#99999999999", NaN},                      // beyond 32 bits
    NumberCase{"$1F", 31}, NumberCase{"$ffffffffffffffff", -1}, NumberCase{"$10000000000000000", NaN},
    NumberCase{"$1G", NaN},
    NumberCase{"'A'", 65}, NumberCase{"'AB'", NaN}, NumberCase{"'A", NaN},
    NumberCase{"0x1F", 31}, NumberCase{"0x", NaN}, NumberCase{"0X10", NaN}, NumberCase{"0xZZ", NaN},
    NumberCase{"12", 12}, NumberCase{"1.5", 1.5}, NumberCase{"-2.5e3", -2500}, NumberCase{".5", 0.5},
    NumberCase{"1,5", NaN}, NumberCase{"1.2.3", NaN}, NumberCase{"1e", NaN},
    NumberCase{"101b", 5}, NumberCase{"102b", NaN}, NumberCase{"101B", NaN},
    NumberCase{"1Fh", 31}, NumberCase{"10H", NaN}, NumberCase{"xyh", NaN},
    NumberCase{"1.", 1}, NumberCase{"abc", NaN}, NumberCase{"1.5V", NaN}));

TEST(VTCommon, DecimalSeparatorOfTheSettings)
{
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    EXPECT_TRUE(std::isnan(StringToDouble(QStringLiteral("1.5"), comma)));
    EXPECT_DOUBLE_EQ(StringToDouble(QStringLiteral("1,5"), comma), 1.5);
    EXPECT_DOUBLE_EQ(StringToDouble(QStringLiteral("1,"), comma), 1.0);
}

TEST(VTCommon, BinToInt)
{
    // Up to 64 digits fit: a leading 1 with 63 zeros sets the sign bit and gives the minimum,
    // while a 65th digit throws.
    EXPECT_EQ(BinToInt(QStringLiteral("1") + QString(40, u'0')), std::int64_t(1) << 40);
    EXPECT_EQ(BinToInt(QStringLiteral("1") + QString(63, u'0')), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(BinToInt(QString()), 0);
    EXPECT_THROW(BinToInt(QStringLiteral("102")), EConvertError);
    EXPECT_THROW(BinToInt(QString(65, u'1')), EConvertError);
}

TEST(VTCommon, KeyNamesFollowTheLanguage)
{
    TranslateStrings();
    EXPECT_EQ(KeyNameText(TKeyName::Ctrl), QStringLiteral("Ctrl+"));
    ZentApplyCommonLanguage(ZENT_LANGUAGE_GERMAN);
    EXPECT_EQ(KeyNameText(TKeyName::Ctrl), QStringLiteral("Ctrl+")); // until reloaded
    // KeyNameText returns stored names, and TranslateStrings has to run after a language change to
    // renew them.
    TranslateStrings();
    EXPECT_EQ(KeyNameText(TKeyName::Ctrl), QStringLiteral("Strg+"));
    EXPECT_EQ(KeyNameText(TKeyName::Del), QStringLiteral("Entf"));
    ZentApplyCommonLanguage(ZENT_LANGUAGE_ENGLISH);
    TranslateStrings();
    EXPECT_EQ(KeyNameText(TKeyName::Del), QStringLiteral("Del"));
}

} // namespace

namespace {

TEST(VTCommonStrToIntRange, NotationsAndRange)
{
    struct Case
    {
        const char *text;
        int expected;
    };
    const Case cases[] = {
        {"", -2},    {"254", 254}, {"255", -2},  {"0x1F", 31}, {"1Fh", 31}, {"$10", 16},
        {"-1", -2},  {"abc", -2},  {"0xZZ", -2}, {"12h", 18},  {"0", 0},
    };
    // -2 is the caller's default, returned for unreadable text as well as for values outside 0 to
    // 254.
    for (const Case &c : cases)
        EXPECT_EQ(StrToIntRange(QString::fromUtf8(c.text), -2, 0, 254), c.expected) << c.text;
    // With ircMin the upper limit is not checked, so 300 passes a maximum of 254.
    EXPECT_EQ(StrToIntRange(QStringLiteral("300"), -2, 0, 254, ircMin), 300);
    EXPECT_EQ(StrToIntHexDef(QStringLiteral("7"), 9), 7);
}

} // namespace
