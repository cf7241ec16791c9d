#include "busaccess/UUDecode.h"

#include <gtest/gtest.h>

TEST(UUDecode, LinesOfTheUuencodingFormat)
{
    // "Cat" and "Hello, world" as uuencode writes them.
    EXPECT_EQ(UUDecodeLine("#0V%T"), QByteArray("Cat"));
    EXPECT_EQ(UUDecodeLine(",2&5L;&\\L(\'=O<FQD"), QByteArray("Hello, world"));
    EXPECT_EQ(UUDecodeLine("`"), QByteArray());
    EXPECT_EQ(UUDecodeLine("!80``"), QByteArray("a"));
    EXPECT_THROW(UUDecodeLine(" 0V%T"), EUUDecodeError);
    EXPECT_THROW(UUDecodeLine("b0V%T"), EUUDecodeError);
    EXPECT_THROW(UUDecodeLine(""), EUUDecodeError);
}
