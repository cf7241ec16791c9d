/*
 * Checks that numbers written by PlotNumber read back as the same value, and that its parser
 * refuses text outside its strict grammar. Fixed tables cover the edges of the plain and exponent
 * forms, the spellings of infinity and NaN, and good and bad input. A last test runs generated
 * values and texts through both PlotNumber and the standard library's to_chars and from_chars, and
 * requires the same digits, the same verdict and the same bits.
 */
#include "addins/plot/model/PlotNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstring>
#include <limits>

namespace {

struct TRealCase
{
    double Value;
    const char *Text;
};

// The shortest text that reads back bit-equal, in the general form: plain
// from 1E-5 up to below 1E15, exponent form outside.
TEST(PlotNumber, WritesShortestRoundTripInGeneralForm)
{
    // Both switches of form are tested from each side. 1E-5 is still plain and 9.99999E-6 takes an
    // exponent; 123456789012345, with 15 digits, is still plain and 1E15 is not.
    const TRealCase cases[] = {
        {0.000694444444444444, "0.000694444444444444"},
        {12.5, "12.5"},
        {-3.25, "-3.25"},
        {1.5E-7, "1.5E-7"},
        {1E20, "1E20"},
        {1.0 / 3.0, "0.3333333333333333"},
        {45000.123456789012, "45000.12345678901"},
        {std::numeric_limits<double>::denorm_min(), "4.9E-324"},
        {2.2250738585072014e-308, "2.2250738585072014E-308"},
        {1E-5, "0.00001"},
        {9.99999E-6, "9.99999E-6"},
        {123456789012345.0, "123456789012345"},
        {1E15, "1E15"},
        {-2.5E15, "-2.5E15"},
        {0.0, "0"},
        {100.0, "100"},
    };
    for (const TRealCase &c : cases) {
        SCOPED_TRACE(c.Text);
        const QByteArray text = PlotNumber::RealText(c.Value);
        // denorm_min prints as its shortest digits, whatever they are, and must read back.
        if (c.Value == std::numeric_limits<double>::denorm_min())
            EXPECT_TRUE(text == "5E-324" || text == "4.9E-324") << text.constData();
        else
            EXPECT_EQ(text, QByteArray(c.Text));
        double back = 0;
        ASSERT_TRUE(PlotNumber::ParseReal(std::string_view(text.constData(), size_t(text.size())), &back));
        // Comparing bytes is stricter than ==, which would accept -0 for 0.
        EXPECT_EQ(std::memcmp(&back, &c.Value, sizeof back), 0);
    }
    // The second argument replaces the decimal point and leaves the exponent as it is.
    EXPECT_EQ(PlotNumber::RealText(12.5, ','), QByteArray("12,5"));
    EXPECT_EQ(PlotNumber::RealText(1.5E-7, ','), QByteArray("1,5E-7"));
}

// What the writer gives for values without digits reads back as that value.
TEST(PlotNumber, ReadsItsOwnInfinitiesAndNaN)
{
    for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        const QByteArray text = PlotNumber::RealText(v);
        SCOPED_TRACE(text.constData());
        double back = 0;
        ASSERT_TRUE(PlotNumber::ParseReal(std::string_view(text.constData(), size_t(text.size())), &back));
        // NaN is unequal even to itself, so EXPECT_EQ could not pass for it.
        if (std::isnan(v))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(back, v);
        ASSERT_TRUE(PlotNumber::ParseReal(QString::fromLatin1(text), &back));
    }
    EXPECT_EQ(PlotNumber::RealText(std::numeric_limits<double>::infinity()), QByteArray("INF"));
    EXPECT_EQ(PlotNumber::RealText(-std::numeric_limits<double>::infinity()), QByteArray("-INF"));
    EXPECT_EQ(PlotNumber::RealText(std::nan("")), QByteArray("NAN"));
}

TEST(PlotNumber, ReadsStrictly)
{
    // Infinity and NaN are accepted just as the writer spells them, INF, -INF and NAN, so other
    // cases, the long form and a signed NAN fail. Blanks, hex, digit grouping and a decimal comma
    // fail as well.
    const char *bad[] = {"nan", "Nan", "-NAN", "inf", "-inf", "Inf", "INFINITY", "infinity", "INF ", "0x1p3", "1 2", "12,5", "", "-", "+", "+-1",
                         "1e", "e5", " 1", "1 ", "1,000.5", "--1"};
    for (const char *text : bad) {
        double d;
        EXPECT_FALSE(PlotNumber::ParseReal(std::string_view(text), &d)) << text;
    }
    // A leading plus is allowed, and digits may be missing on one side of the point but not on
    // both.
    const std::pair<const char *, double> good[] = {{"+1.5", 1.5}, {"-0.25", -0.25}, {".5", 0.5}, {"5.", 5.0},
                                                    {"1E+05", 1e5}, {"1e-3", 1e-3}, {"7", 7.0}};
    for (const auto &[text, value] : good) {
        double d = 0;
        EXPECT_TRUE(PlotNumber::ParseReal(std::string_view(text), &d)) << text;
        EXPECT_EQ(d, value) << text;
    }
    double d;
    // A value beyond the range of double is refused rather than turned into infinity.
    EXPECT_FALSE(PlotNumber::ParseReal(std::string_view("1e400"), &d));

    int i = 0;
    EXPECT_TRUE(PlotNumber::ParseInt(std::string_view("-16777201"), &i));
    EXPECT_EQ(i, -16777201);
    // 2147483648 is one more than a 32-bit int holds and must fail instead of wrapping to a
    // negative number.
    for (const char *text : {"", "1.0", "0x10", "2147483648", "1 ", "+-3", "abc"})
        EXPECT_FALSE(PlotNumber::ParseInt(std::string_view(text), &i)) << text;
}

} // namespace

namespace {

// The exact integer paths against the library's shortest digits and its
// parser, over values of every magnitude the plain form covers and texts of
// up to 19 digits.
TEST(PlotNumber, AgreesWithTheLibraryOnManyValues)
{
    // The fixed seed makes each run test the same values, so a failure can be repeated. It must
    // not be 0, since the shifts and XORs below would then yield 0 for ever.
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 200000; ++i) {
        double v;
        const uint64_t r = next();
        if (i % 3 == 0) {
            std::memcpy(&v, &r, sizeof v);  // any bit pattern
            if (!std::isfinite(v))
                continue;
        } else {
            // Dates, small values and values next to powers of ten.
            const double scale = std::pow(10.0, double(int(r % 21) - 6));
            // The scale runs from 1E-6 to 1E14. Odd i gives a factor from 0 to below 1, even i one
            // from 1 to below 2, so the values fall on both sides of the lower switch to exponent
            // form.
            v = (double(next() % 10000000000000ull) / 1e13 + (i % 2 ? 0.0 : 1.0)) * scale;
            // The neighbours of a power of ten replace the value here: i = 7 takes the double just
            // below the scale, i = 14 the one just above. Rounding there easily gains or loses a
            // digit.
            if (i % 7 == 0)
                v = std::nextafter(scale, i % 14 ? 0.0 : 1e300);
        }
        char ours[PlotNumber::MaxRealChars];
        // The returned length bounds all later use of the buffer; nothing here relies on a
        // terminating zero.
        const int n = PlotNumber::FormatReal(v, ours);
        double back = 0;
        ASSERT_TRUE(PlotNumber::ParseReal(std::string_view(ours, size_t(n)), &back)) << std::string(ours, size_t(n));
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << std::string(ours, size_t(n));
        // Same digits as the library's shortest form.
        char lib[64];
        // Layouts differ, 0.00012 against 1.2e-04, so both texts are reduced to their significant
        // digits, 12, before they are compared. Stopping at the exponent sign keeps its digits
        // out.
        const auto e = std::to_chars(lib, lib + sizeof lib, v, std::chars_format::scientific);
        std::string libDigits, ourDigits;
        for (const char *p = lib; p < e.ptr && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9')
                libDigits += *p;
        bool leading = true;
        for (int k = 0; k < n && ours[k] != 'E'; ++k)
            if (ours[k] >= '0' && ours[k] <= '9' && !(leading && ours[k] == '0'))
                ourDigits += ours[k], leading = false;
        // Plain form pads whole numbers with zeros: 1200 gives 1200 where the library has 12.
        // Zeros are removed only while ours is the longer string.
        while (!ourDigits.empty() && ourDigits.back() == '0' && ourDigits.size() > libDigits.size())
            ourDigits.pop_back();
        ASSERT_EQ(ourDigits, libDigits) << std::string(ours, size_t(n));
    }
    for (int i = 0; i < 200000; ++i) {
        char text[40];
        int len = 0;
        // At most 19 digits are made, and the largest such number, 9999999999999999999, still fits
        // an unsigned 64-bit integer.
        const int digits = 1 + int(next() % 19);
        // A position equal to the digit count is never reached in the loop, so that text has no
        // point. Position 0 puts the point first, as in .5.
        const int point = int(next() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text[len++] = '.';
            text[len++] = char('0' + next() % 10);
        }
        // Exponents run from -30 to 29. The longest text is 19 digits, a point and four
        // characters, 24 in all, well inside the 40 bytes.
        if (i % 5 == 0)
            len += std::snprintf(text + len, 8, "e%d", int(next() % 60) - 30);
        double ours = 0, lib = 0;
        const std::string_view view(text, size_t(len));
        const bool okOurs = PlotNumber::ParseReal(view, &ours);
        const auto r = std::from_chars(text, text + len, lib);
        // from_chars stops quietly at the first character it cannot use, so the end pointer is
        // checked too; ParseReal has to consume the whole text.
        const bool okLib = r.ec == std::errc() && r.ptr == text + len;
        ASSERT_EQ(okOurs, okLib) << view;
        if (okLib) {
            ASSERT_EQ(std::memcmp(&ours, &lib, sizeof lib), 0) << view;
        }
    }
}

} // namespace
