/*
 * Checks two date formatters, FormatDateTime and FormatMicroDateTime, by comparing their texts
 * with tables of expected ones. Both tables run through a parameterised test that passes
 * default-constructed TFormatSettings, so the expected separators and names are those of the
 * defaults. Single tests cover what a table cannot: changed settings, conversion to and from
 * QDateTime, and the limits on expansion and length.
 */
#include "common/DateTimeFormat.h"
#include "common/MicroTime.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// 3 March 2026 (a Tuesday), 14:05:09.042
const TDateTime kAfternoon = EncodeDateTime(2026, 3, 3, 14, 5, 9, 42);

// Adds the time as a fraction of a day, because a TDateTime counts days. 12:34:56.789123 is
// 45296789123 microseconds, divided by 86400e6. At today's day numbers, near 46084, a double steps
// by about 0.6 microseconds, so a value read back has to be rounded to the nearest microsecond.
TDateTime withMicros(int hour, int minute, int second, int ms, int us)
{
    return EncodeDateTime(2026, 3, 3) + (((hour * 60.0 + minute) * 60 + second) * 1e6 + ms * 1e3 + us) / 86400e6;
}

struct DateCase
{
    const char *format;
    TDateTime value;
    const char *expected;

    // GoogleTest finds this by argument-dependent lookup and uses it to describe a case; without
    // it the struct would show up as raw bytes.
    friend void PrintTo(const DateCase &c, std::ostream *os) { *os << (*c.format ? c.format : "empty") << " gives " << c.expected; }
};

class DateTimeFormatCases : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeFormatCases, GiveText)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), c.value, TFormatSettings()).toStdString(), c.expected)
        << c.format;
}

// The last row rounds: 23:59:59.999 plus 0.6 ms is nearer to the next midnight, so all the time
// fields roll over to zero. "c" and the empty format leave the time out at exactly midnight, and
// show it at 8:00.
INSTANTIATE_TEST_SUITE_P(DateTimeFormat, DateTimeFormatCases, ::testing::Values(
    DateCase{"ddd mmm dd hh:nn:ss yyyy", kAfternoon, "Tue Mar 03 14:05:09 2026"},
    DateCase{"hh:nn:ss.zzz", kAfternoon, "14:05:09.042"},
    DateCase{"yyyy-mm-dd_hh-nn-ss_zzz", kAfternoon, "2026-03-03_14-05-09_042"},
    DateCase{"dd.mm.yyyy", kAfternoon, "03.03.2026"},
    DateCase{"d.m.yy h:nn:ss", kAfternoon, "3.3.26 14:05:09"},
    DateCase{"hh:mm", kAfternoon, "14:05"},                 // m after h is minutes
    DateCase{"dd mm", kAfternoon, "03 03"},
    DateCase{"mmmm dddd", kAfternoon, "March Tuesday"},
    DateCase{"m/d/yyyy h:nn:ss am/pm", kAfternoon, "3/3/2026 2:05:09 pm"},
    DateCase{"h:nn AM/PM", EncodeDateTime(2026, 3, 3, 0, 30), "12:30 AM"},
    DateCase{"hh A/P", EncodeDateTime(2026, 3, 3, 15, 0), "03 P"},
    DateCase{"hh ampm", EncodeDateTime(2026, 3, 3, 15, 0), "03 PM"},
    DateCase{"hh \"h\" 'ampm'", EncodeDateTime(2026, 3, 3, 15, 0), "15 h ampm"}, // quoted: no 12-hour clock
    DateCase{"hh:nn:ss.zzz.x", kAfternoon, "14:05:09.042.x"},   // x is plain text here
    DateCase{"c", EncodeDateTime(2026, 3, 3), "3/3/2026"},
    DateCase{"", EncodeDateTime(2026, 3, 3, 8, 0), "3/3/2026 8:00:00 AM"},
    DateCase{"ddddd t", kAfternoon, "3/3/2026 2:05 PM"},
    DateCase{"dd.mm.yyyy tt: ", kAfternoon, "03.03.2026 2:05:09 PM: "},
    DateCase{"yyyy-mm-dd", 0.0, "1899-12-30"},
    DateCase{"hh:nn:ss.zzz", EncodeDateTime(2026, 3, 3, 23, 59, 59, 999) + 0.6 / 86400e3, "00:00:00.000"}));

// "/" and ":" in a format are placeholders, not plain text: with "." and an empty separator,
// "dd/mm hh:nn" gives "03.03 1405".
TEST(DateTimeFormat, SeparatorsComeFromTheSettings)
{
    TFormatSettings s;
    s.DateSeparator = QStringLiteral(".");
    s.TimeSeparator = QString();
    EXPECT_EQ(FormatDateTime("dd/mm hh:nn", kAfternoon, s), QStringLiteral("03.03 1405"));
}

TEST(DateTimeFormat, RoundTripsThroughQDateTime)
{
    const QDateTime moment(QDate(2026, 7, 1), QTime(6, 7, 8, 901));
    EXPECT_EQ(QDateTimeFromDateTime(DateTimeFromQDateTime(moment)), moment);
    EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(12, 0))), 0.5);
    // 29 December is day -1 and 6:00 is a quarter day, which counts away from zero: -1 - 0.25. A
    // plain sum, -0.75, would mean 18:00 on 30 December.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6), -1.25); // before the epoch the fraction stays positive
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh", -1.25, TFormatSettings()), QStringLiteral("1899-12-29 06"));
}

struct MicroCase
{
    const char *format;
    TDateTime value;
    const char *expected;

    friend void PrintTo(const MicroCase &c, std::ostream *os) { *os << (*c.format ? c.format : "empty") << " gives " << c.expected; }
};

class MicroTimeCases : public ::testing::TestWithParam<MicroCase> {};

TEST_P(MicroTimeCases, GiveText)
{
    const MicroCase &c = GetParam();
    EXPECT_EQ(FormatMicroDateTime(QString::fromUtf8(c.format), c.value, TFormatSettings()).toStdString(), c.expected)
        << c.format;
}

// A run of x shows the leading digits of the three-digit microsecond field, so 123 gives "12" for
// "xx", and 7, padded to 007, gives "0" for "x". More than three still give three digits.
INSTANTIATE_TEST_SUITE_P(MicroTime, MicroTimeCases, ::testing::Values(
    MicroCase{"hh:nn:ss.zzz.x", withMicros(12, 34, 56, 789, 123), "12:34:56.789.1"},
    MicroCase{"zzzxxx", withMicros(12, 34, 56, 789, 123), "789123"},
    MicroCase{"xx", withMicros(12, 34, 56, 789, 123), "12"},
    MicroCase{"xxx", withMicros(0, 0, 0, 0, 7), "007"},
    MicroCase{"x", withMicros(0, 0, 0, 0, 7), "0"},
    MicroCase{"xxxxx", withMicros(0, 0, 0, 0, 7), "007"},
    MicroCase{"'x' \"X\" X", withMicros(0, 0, 0, 0, 400), "x X 4"},
    MicroCase{"hh:nn:ss.zzz", withMicros(1, 2, 3, 999, 999), "01:02:03.999"}, // microseconds are not rounded into ms
    MicroCase{"hh am/pm", withMicros(0, 30, 0, 0, 0), "12 am"},
    MicroCase{"hh AM/PM", withMicros(15, 0, 0, 0, 0), "03 PM"},
    MicroCase{"", withMicros(0, 0, 0, 0, 0), "3/3/2026"},
    MicroCase{"", withMicros(8, 0, 0, 0, 0), "3/3/2026 8:00:00 AM"},
    MicroCase{"d.m. h:nn:ss", withMicros(8, 0, 1, 0, 0), "3.3. 8:00:01"}));

TEST(MicroTime, ExpansionsNestTwoLevelsAndTheResultIsCut)
{
    TFormatSettings s;
    s.ShortDateFormat = QStringLiteral("dd-c"); // c inside the short date expands no further
    EXPECT_EQ(FormatMicroDateTime("c", withMicros(0, 0, 0, 0, 0), s), QStringLiteral("03-"));
    EXPECT_EQ(FormatMicroDateTime(QString(300, u'z'), withMicros(0, 0, 0, 5, 0), s), QStringLiteral("005"));
    // The limit applies to the result, not to the format: 300 z are one field and give "005",
    // while 300 dots are cut to 256 characters.
    EXPECT_EQ(FormatMicroDateTime(QString(300, u'.'), withMicros(0, 0, 0, 5, 0), s).size(), 256);
}

} // namespace
