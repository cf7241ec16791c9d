/*
 * Tests the conversion of floating point numbers to text at three levels: FormatFloat with picture
 * strings, FloatToStrF with a format kind and digit counts, and FloatToDecimal, which gives bare
 * digits and an exponent. The first two run from tables through parameterised tests. Many rows sit
 * on rounding edges, where the binary value of the number decides the result.
 */
#include "common/FloatFormat.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace {

struct PictureCase
{
    const char *format;
    double value;
    const char *expected;

    friend void PrintTo(const PictureCase &c, std::ostream *os) { *os << (*c.format ? c.format : "empty") << " of " << c.value; }
};

class FloatFormatPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FloatFormatPictures, GiveText)
{
    const PictureCase &c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.expected)
        << c.format << " of " << c.value;
}

// Semicolons separate the sections for positive, negative and zero values. A negative section gets
// the number without its sign, so "(0)" turns -5 into "(5)". "E+" writes the exponent's sign in
// both directions, "E-" only when it is negative. 1e300 is too large for the picture "0.0" and
// comes out in general form.
INSTANTIATE_TEST_SUITE_P(FloatFormat, FloatFormatPictures, ::testing::Values(
    PictureCase{"0.00", 1.0, "1.00"},
    PictureCase{"0.00", -1.125, "-1.13"},       // half away from zero
    PictureCase{"0.00", 1.005, "1.00"},         // 1.005 is 1.00499999... in binary
    PictureCase{"0.##", 1.5, "1.5"},
    PictureCase{"0.##", 1.0, "1"},
    PictureCase{"#.##", 0.5, ".5"},
    PictureCase{"00000", 42.0, "00042"},
    PictureCase{"0", 1234.5, "1235"},
    PictureCase{"#,##0.00", 1234567.891, "1,234,567.89"},
    PictureCase{"#,##0", 999.0, "999"},
    PictureCase{"0.0 'V'", 12.34, "12.3 V"},
    PictureCase{"\"x=\"0", 3.0, "x=3"},
    PictureCase{"0.00E+00", 1234.0, "1.23E+03"},
    PictureCase{"0.0E-0", 0.00012, "1.2E-4"},
    PictureCase{"0.0E-0", 12000.0, "1.2E4"},
    PictureCase{"0;(0);zero", -5.0, "(5)"},
    PictureCase{"0;(0);zero", 0.0, "zero"},
    PictureCase{"0;;zero", -5.0, "-5"},         // empty negative section: the positive one
    PictureCase{"0.0", -0.04, "0.0"},
    PictureCase{"", 2.5, "2.5"},
    PictureCase{"0.0", 1e300, "1E300"}));

struct StrFCase
{
    double value;
    TFloatFormat format;
    int precision;
    int digits;
    const char *expected;

    friend void PrintTo(const StrFCase &c, std::ostream *os) { *os << c.value << " format " << int(c.format) << " " << c.precision << "." << c.digits; }
};

class FloatToStrFCases : public ::testing::TestWithParam<StrFCase> {};

TEST_P(FloatToStrFCases, GiveText)
{
    const StrFCase &c = GetParam();
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits).toStdString(), c.expected);
}

// For ffGeneral and ffExponent, precision counts significant digits and digits is the least length
// of the exponent. 99999.5 at precision 5 rounds up to 100000, which needs six places before the
// point, so it turns into "1E05". For ffFixed and ffNumber, digits counts the decimals.
INSTANTIATE_TEST_SUITE_P(FloatFormat, FloatToStrFCases, ::testing::Values(
    StrFCase{1e20, ffGeneral, 15, 0, "1E20"},
    StrFCase{1e-20, ffGeneral, 15, 0, "1E-20"},
    StrFCase{123.456, ffGeneral, 4, 0, "123.5"},
    StrFCase{99999.5, ffGeneral, 5, 2, "1E05"},
    StrFCase{0.5, ffExponent, 3, 2, "5.00E-01"},
    StrFCase{0.0, ffExponent, 3, 0, "0.00E+0"},
    StrFCase{-1234.5678, ffFixed, 15, 2, "-1234.57"},
    StrFCase{0.999, ffFixed, 15, 2, "1.00"},
    StrFCase{1234.5678, ffNumber, 15, 1, "1,234.6"},
    StrFCase{INFINITY, ffFixed, 15, 2, "INF"}));

TEST(FloatFormat, FloatToStrUsesFifteenDigits)
{
    // The sum is 0.30000000000000004 as a double; the excess lies beyond the fifteenth digit.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(FloatToStr(1.0 / 3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(FloatToStr(-1e-5), QStringLiteral("-1E-5"));
    EXPECT_EQ(FloatToStr(0.001), QStringLiteral("0.001"));
}

TEST(FloatFormat, DecimalDigitsCarryIntoANewLeadingDigit)
{
    // The value is 0.Digits times ten to the Exponent, with trailing zeros dropped. 9.9996 at four
    // digits rounds to 10.00, hence "1" and 2. The third argument limits the decimals: at two,
    // 0.004 leaves no digits and 0.006 becomes 0.01, hence "1" and -1.
    const TFloatRec rec = FloatToDecimal(9.9996, 4);
    EXPECT_EQ(rec.Digits, QByteArray("1"));
    EXPECT_EQ(rec.Exponent, 2);
    EXPECT_TRUE(FloatToDecimal(0.004, 18, 2).Digits.isEmpty());
    EXPECT_EQ(FloatToDecimal(0.006, 18, 2).Digits, QByteArray("1"));
    EXPECT_EQ(FloatToDecimal(0.006, 18, 2).Exponent, -1);
}

} // namespace
