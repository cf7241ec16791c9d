#include "common/ReprText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Other readers are compared with the listings: their number and text forms are fixed.
TEST(ReprText, NumbersAndTexts)
{
    struct Case
    {
        double value;
        const char *text;
    };
    const Case numbers[] = {
        {0, "0"}, {-0.0, "0"}, {1, "1"}, {-40, "-40"}, {0.1, "0.1"}, {0.125, "0.125"}, {1e-4, "0.0001"},
        {1.5e-5, "1.5e-05"}, {1e16, "1e+16"}, {1e15, "1000000000000000"}, {123456789.5, "123456789.5"},
        {4294967295.0, "4294967295"}, {3.4e38, "3.4e+38"}, {-1e-300, "-1e-300"}, {1.0 / 3, "0.3333333333333333"},
        {123456789012345.0, "123456789012345"}, {1.5e300, "1.5e+300"}, {-2.25, "-2.25"},
        {0.30000000000000004, "0.30000000000000004"}, {std::numeric_limits<double>::quiet_NaN(), "nan"}, {HUGE_VAL, "inf"}, {-HUGE_VAL, "-inf"},
    };
    for (const Case &c : numbers)
        EXPECT_EQ(ReprNumber(c.value), c.text) << c.text;
    // Upper-case hex for the other controls, UTF-8 as it is.
    EXPECT_EQ(ReprQuoted(QString::fromUtf8("a\\b\"c\r\n\t\x01\x1f\x7f\xC3\xA4")),
              "\"a\\\\b\\\"c\\r\\n\\t\\x01\\x1F\\x7F\xC3\xA4\"");
}
