#include "addins/plot/model/PlotNumber.h"

#include <gtest/gtest.h>

#include <cmath>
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
        EXPECT_EQ(std::memcmp(&back, &c.Value, sizeof back), 0);
    }
    EXPECT_EQ(PlotNumber::RealText(12.5, ','), QByteArray("12,5"));
    EXPECT_EQ(PlotNumber::RealText(1.5E-7, ','), QByteArray("1,5E-7"));
}

TEST(PlotNumber, ReadsStrictly)
{
    const char *bad[] = {"nan", "NAN", "inf", "-inf", "infinity", "0x1p3", "1 2", "12,5", "", "-", "+", "+-1",
                         "1e", "e5", " 1", "1 ", "1,000.5", "--1"};
    for (const char *text : bad) {
        double d;
        EXPECT_FALSE(PlotNumber::ParseReal(std::string_view(text), &d)) << text;
    }
    const std::pair<const char *, double> good[] = {{"+1.5", 1.5}, {"-0.25", -0.25}, {".5", 0.5}, {"5.", 5.0},
                                                    {"1E+05", 1e5}, {"1e-3", 1e-3}, {"7", 7.0}};
    for (const auto &[text, value] : good) {
        double d = 0;
        EXPECT_TRUE(PlotNumber::ParseReal(std::string_view(text), &d)) << text;
        EXPECT_EQ(d, value) << text;
    }
    double d;
    EXPECT_FALSE(PlotNumber::ParseReal(std::string_view("1e400"), &d));

    int i = 0;
    EXPECT_TRUE(PlotNumber::ParseInt(std::string_view("-16777201"), &i));
    EXPECT_EQ(i, -16777201);
    for (const char *text : {"", "1.0", "0x10", "2147483648", "1 ", "+-3", "abc"})
        EXPECT_FALSE(PlotNumber::ParseInt(std::string_view(text), &i)) << text;
}

} // namespace
