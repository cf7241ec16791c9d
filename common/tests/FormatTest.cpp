/*
 * Tests Format, which fills percent placeholders from a list of typed arguments. One table pairs
 * formats with expected texts, another pairs bad formats with a part of the message of the
 * EConvertError they must raise. A last test shows that settings passed in change the separators
 * for that call.
 */
#include "common/Format.h"

#include "common/ConvertError.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

// One format with its arguments. The list mixes types, and the type matters: -1 and -1LL give
// different texts for "%u".
struct FormatCase
{
    const char *format;
    TFormatArgs args;
    const char *expected;

    friend void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.format << " gives " << c.expected; }
};

class FormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCases, GivesText)
{
    const FormatCase &c = GetParam();
    // An EConvertError thrown here is not caught, so GoogleTest reports the case as failed.
    EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args).toStdString(), c.expected) << c.format;
}

// "%g" keeps at most 15 digits and turns to an exponent of at least three digits when the whole
// part needs more digits than the precision: 123456 at "%.5g" gives "1.2346E005". An index also
// moves the place for the next plain placeholder: in "%1:s %0:s %s" the last one follows index 0
// and takes argument 1, giving "b a b". A star takes its number from the list before the value:
// {4, 1, 3, 2} prints 1 in width 4, then 2 in width 3. "%p" pads to the pointer size, hence the
// two expected texts.
INSTANTIATE_TEST_SUITE_P(Format, FormatCases, ::testing::Values(
    // integers
    FormatCase{"%d", {42}, "42"},
    FormatCase{"%d", {-42}, "-42"},
    FormatCase{"%.5d", {-12}, "-00012"},
    FormatCase{"%5d|%-5d|", {7, 7}, "    7|7    |"},
    FormatCase{"%05d", {7}, "    7"},                 // a 0 is width, never a zero flag
    FormatCase{"%d", {std::numeric_limits<long long>::min()}, "-9223372036854775808"},
    FormatCase{"%d", {4294967295u}, "4294967295"},     // unsigned stays unsigned
    FormatCase{"%u", {-1}, "4294967295"},              // 32-bit pattern
    FormatCase{"%u", {-1LL}, "18446744073709551615"},
    FormatCase{"%u%s%.3u", {12u, ".", 7u}, "12.007"},
    FormatCase{"%9u|%-4u|", {5u, 5u}, "        5|5   |"},
    // hexadecimal: always upper case, precision is the digit count
    FormatCase{"%x", {255}, "FF"},
    FormatCase{"%X", {0xabcdef}, "ABCDEF"},
    FormatCase{"%.8x", {0x1a2b}, "00001A2B"},
    FormatCase{"%0.8x", {0x18FEF100}, "18FEF100"},
    FormatCase{"%.3X", {0x7FF}, "7FF"},
    FormatCase{"%.2x", {0x1FF}, "1FF"},                // precision never cuts digits
    FormatCase{"%x", {-1}, "FFFFFFFF"},
    FormatCase{"%.16X", {-2LL}, "FFFFFFFFFFFFFFFE"},
    FormatCase{"%.Xh", {26}, "1Ah"},
    FormatCase{"%-5.4X|", {0xA}, "000A |"},
    FormatCase{"%x", {0}, "0"},
    // floating point
    FormatCase{"%g", {0.1}, "0.1"},
    FormatCase{"%g", {1.0 / 3}, "0.333333333333333"},
    FormatCase{"%g", {123456789012345.0}, "123456789012345"},
    FormatCase{"%g", {1234567890123456.0}, "1.23456789012346E015"},
    FormatCase{"%g", {0.0001}, "0.0001"},
    FormatCase{"%g", {0.00001}, "1E-005"},
    FormatCase{"%g", {-2.5}, "-2.5"},
    FormatCase{"%g", {0.0}, "0"},
    FormatCase{"[%g]", {-0.0}, "[0]"},
    FormatCase{"%g", {3}, "3"},                        // integers are accepted as numbers
    FormatCase{"%s=%g", {"Gain", 1.25}, "Gain=1.25"},
    FormatCase{"%.5g", {3.14159265}, "3.1416"},
    FormatCase{"%.5g", {123456.0}, "1.2346E005"},
    FormatCase{"%.4g", {0.000123456}, "0.0001235"},
    FormatCase{"%.20g", {0.1}, "0.1"},                 // at most 15 digits
    FormatCase{"%f", {3.14159}, "3.14"},
    FormatCase{"%.1f", {0.05}, "0.1"},                 // half away from zero
    FormatCase{"%.2f", {0.125}, "0.13"},
    FormatCase{"%.2f", {2.675}, "2.67"},               // 2.675 is 2.67499999... in binary
    FormatCase{"%.1f", {-0.04}, "0.0"},                // no sign on a value shown as zero
    FormatCase{"%.3f", {-1.5}, "-1.500"},
    FormatCase{"%.0f", {2.5}, "3"},
    FormatCase{"%.8f", {1e-9}, "0.00000000"},
    FormatCase{"%8.2f|", {3.14159}, "    3.14|"},
    FormatCase{"%e", {1.0}, "1.00000000000000E+000"},
    FormatCase{"%.3e", {-12345.0}, "-1.23E+004"},
    FormatCase{"%n", {1234567.891}, "1,234,567.89"},
    FormatCase{"%.0n", {999.5}, "1,000"},
    FormatCase{"%g|%f", {std::nan(""), -INFINITY}, "NAN|-INF"},
    // texts
    FormatCase{"%s", {QString::fromUtf8("Übertragung")}, "Übertragung"},
    FormatCase{"%-8s|%8s|", {"ab", "cd"}, "ab      |      cd|"},
    FormatCase{"%.3s", {"abcdef"}, "abc"},
    FormatCase{"%s", {'c'}, "c"},
    FormatCase{"%s\\%s\\%s", {"Software", "Zent", "Veltrix"}, "Software\\Zent\\Veltrix"},
    FormatCase{";$%s=%s", {"FORMATVERSION", "6.0"}, ";$FORMATVERSION=6.0"},
    // percent, index, star
    FormatCase{"100%%", {}, "100%"},
    FormatCase{"%%.%df", {3}, "%.3f"},
    FormatCase{"%1:s %0:s %s", {"a", "b"}, "b a b"},
    FormatCase{"%*d|%-*d|", {4, 1, 3, 2}, "   1|2  |"},
    FormatCase{"%.*f", {1, 2.25}, "2.3"},
    FormatCase{"%p", {reinterpret_cast<const void *>(0xBEEF)}, sizeof(void *) == 8 ? "000000000000BEEF" : "0000BEEF"}));

// A format that must fail. messagePart is a fragment, so the rest of the wording may change
// without breaking the test.
struct BadFormat
{
    const char *format;
    TFormatArgs args;
    const char *messagePart;

    // Prints the number of arguments rather than their values, which is enough to tell a missing
    // argument from a wrong one.
    friend void PrintTo(const BadFormat &c, std::ostream *os) { *os << c.format << " with " << c.args.size() << " arguments"; }
};

class FormatErrors : public ::testing::TestWithParam<BadFormat> {};

TEST_P(FormatErrors, RaiseConvertErrorNamingFormatAndPosition)
{
    const BadFormat &c = GetParam();
    try {
        Format(QString::fromUtf8(c.format), c.args);
        // Reached when Format returns normally. FAIL leaves the function by return, so the handler
        // below does not see it.
        FAIL() << "no error for " << c.format;
    } catch (const EConvertError &e) {
        // The message has to quote the whole format, so that a log line alone shows which call was
        // wrong.
        EXPECT_NE(e.message().indexOf(QString::fromUtf8(c.format)), -1) << e.what();
        EXPECT_NE(e.message().indexOf(QString::fromUtf8(c.messagePart)), -1) << e.what();
    }
}

// The positions match the failing percent sign counted from 1: 4 in "%s %s", 5 in "end %". Types
// are not converted: a text for "%f" or a number for "%s" is an error, although "%g" takes an
// integer. Widths are checked too, whether written out, as in 99999999, or taken through a star,
// as in -1. "%3:d" is well formed, but its index lies past the single argument, so it reports a
// missing argument.
INSTANTIATE_TEST_SUITE_P(Format, FormatErrors, ::testing::Values(
    BadFormat{"a %d", {}, "No argument for format"},
    BadFormat{"%s %s", {"x"}, "position 4"},
    BadFormat{"%d", {"text"}, "invalid or incompatible"},
    BadFormat{"%x", {1.5}, "invalid or incompatible"},
    BadFormat{"%s", {3}, "invalid or incompatible"},
    BadFormat{"%f", {"1.5"}, "invalid or incompatible"},
    BadFormat{"%p", {5}, "invalid or incompatible"},
    BadFormat{"%q", {5}, "invalid or incompatible"},
    BadFormat{"end %", {}, "position 5"},
    BadFormat{"%5", {1}, "invalid"},
    BadFormat{"%99999999d", {1}, "invalid"},
    BadFormat{"%*d", {-1, 1}, "invalid"},
    BadFormat{"%-*d", {"x", 1}, "invalid"},
    BadFormat{"%:d", {1}, "invalid"},
    BadFormat{"%3:d", {1}, "No argument"}));

TEST(Format, SettingsDecideTheDecimalSeparator)
{
    TFormatSettings german;
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    // "%n" groups thousands and, like "%f", shows two decimals by default, so 1234.5 uses both
    // separators and becomes "1.234,50".
    EXPECT_EQ(Format("%.2f %n %g", {1.5, 1234.5, 0.25}, german), QStringLiteral("1,50 1.234,50 0,25"));
    EXPECT_EQ(Format("%g", {0.25}), QStringLiteral("0.25")); // process default stays '.'
}

} // namespace
