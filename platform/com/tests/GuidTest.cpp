/*
 * Text becomes a GUID by a literal at compile time, by fromString, which throws on bad text, or by
 * tryParse, which returns false.
 */
#include "platform/com/Guid.h"
#include "platform/com/OleException.h"

#include <gtest/gtest.h>

TEST(Guid, ParsesRegistryTextAtCompileTimeAndPrintsItBack)
{
    constexpr GUID g = "{CC074C89-0B58-44D5-9FC7-0F6E96E61AF6}"_guid;
    // A wrong parse fails the build here. Data4[7] is the last byte, the final digits F6.
    static_assert(g.Data1 == 0xCC074C89 && g.Data2 == 0x0B58 && g.Data4[7] == 0xF6);
    EXPECT_EQ(g.toString(), "{CC074C89-0B58-44D5-9FC7-0F6E96E61AF6}");
    // Braces may be missing and digits may be lower case, but printing adds braces and upper case.
    EXPECT_EQ(GUID::fromString("bd403830-4b7e-450f-95f5-29dbcefc83a0").toString(),
              "{BD403830-4B7E-450F-95F5-29DBCEFC83A0}");
    EXPECT_TRUE(GUID_NULL.isNull());
    EXPECT_FALSE(g.isNull());
}

TEST(Guid, MalformedTextIsRejected)
{
    // After the empty text come a missing closing brace, a plus for a dash, the digit G, and a
    // dash one place too late.
    for (const char *text : {"", "{CC074C89-0B58-44D5-9FC7-0F6E96E61AF6", "CC074C89+0B58-44D5-9FC7-0F6E96E61AF6",
                             "{CC074C89-0B58-44D5-9FC7-0F6E96E61AFG}", "{CC074C89-0B58-44D5-9FC70-F6E96E61AF6}"}) {
        GUID g;
        EXPECT_FALSE(GUID::tryParse(QString::fromLatin1(text), g)) << text;
    }
    try {
        GUID::fromString("nonsense");
        FAIL();
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), CO_E_CLASSSTRING);
        EXPECT_TRUE(e.message().contains("nonsense"));
    }
}
