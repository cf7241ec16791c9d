/*
 * Checks ConvertIdText, which rewrites hexadecimal text in place: mode 1 adds leading zeros and a
 * trailing "h", mode 0 takes the "h" off for editing.
 */
#include "symedit/views/core/IdText.h"

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(IdText, HexadecimalEditingForms)
{
    // Field 5 shows three digits, or eight with the extended flag or a value above 7FF, so 1FFF
    // (8191) becomes 00001FFFh. Going back, 005h loses its zeros, but the eight-digit form keeps
    // them. For field 80 the last flag decides between eight and three digits.
    struct { const char *in; int mode, field; bool extended, tree; const char *out; } cases[] = {
        {"1A", 1, 106, false, true, "1Ah"},
        {"5", 1, 5, false, true, "005h"},
        {"1FFF", 1, 5, false, true, "00001FFFh"},       // above 2047: extended digits
        {"7", 1, 5, true, true, "00000007h"},
        {"005h", 0, 5, false, true, "5"},
        {"00001FFFh", 0, 5, false, true, "00001FFF"},
        {"3Fh", 0, 103, false, true, "003F"},
        {"12", 1, 80, false, true, "00000012h"},
        {"12", 1, 80, false, false, "012h"},
        {"12h", 0, 80, false, false, "12"},
        {"9", 1, 42, false, true, "009h"},
        {"xyz", 1, 5, false, true, "xyz"},             // not a number: unchanged
        {"12h", 1, 5, false, true, "12h"},             // already with "h"
        {"12", 0, 5, false, true, "12"},               // without "h" for editing: unchanged
        {"-5", 1, 5, false, false, "-5"},
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.in);
        ConvertIdText(text, c.mode, c.field, c.extended, c.tree);
        EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.in << " mode " << c.mode << " field " << c.field;
    }
}

} // namespace
} // namespace symedit
