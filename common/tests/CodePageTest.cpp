#include "common/CodePage.h"

#include <gtest/gtest.h>

namespace {

// A text reads clean only when every byte made a character of the code page;
// a double-byte lead cut off at the end, too, is no clean text.
TEST(CodePage, DecodeMarksWhatTheCodePageCannotRead)
{
    struct Case { QByteArray bytes; int codePage; QString text; bool clean; };
    const Case cases[] = {
        {"caf\xE9", 1252, QStringLiteral("caf\u00e9"), true},
        {"a\x81", 1252, QStringLiteral("a\ufffd"), false},
        {"\x82\xA0", 932, QStringLiteral("\u3042"), true},
    };
    for (const Case &c : cases) {
        bool clean = !c.clean;
        EXPECT_EQ(CodePage::Decode(c.bytes, c.codePage, &clean), c.text) << c.codePage << ' ' << c.bytes.toStdString();
        EXPECT_EQ(clean, c.clean) << c.codePage << ' ' << c.bytes.toStdString();
    }
    bool clean = true;
    EXPECT_TRUE(CodePage::Decode("a\x82", 932, &clean).startsWith(QLatin1Char('a')));
    EXPECT_FALSE(clean);
}

} // namespace
