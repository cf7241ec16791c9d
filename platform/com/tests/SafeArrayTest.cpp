#include "platform/com/SafeArray.h"
#include "platform/com/OleException.h"

#include <gtest/gtest.h>

TEST(SafeArray, TypedElementsAreConvertedOnPut)
{
    SafeArray a(VT_I4, 3, 1);
    EXPECT_EQ(a.lowerBound(), 1);
    EXPECT_EQ(a.upperBound(), 3);
    EXPECT_EQ(a.at(2), Variant(int32_t(0)));
    a.set(2, Variant("41"));
    EXPECT_EQ(a.at(2), Variant(int32_t(41)));
    EXPECT_EQ(a.put({3}, Variant("x")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(a.put({0}, Variant(int32_t(1))), DISP_E_BADINDEX);
    EXPECT_EQ(a.put({4}, Variant(int32_t(1))), DISP_E_BADINDEX);
    EXPECT_EQ(a.put({1, 1}, Variant(int32_t(1))), DISP_E_BADPARAMCOUNT);
}

TEST(SafeArray, TwoDimensionsAndVariantElements)
{
    SafeArray a(VT_VARIANT, {{2, 0}, {3, 10}});
    EXPECT_EQ(a.elementCount(), 6u);
    EXPECT_EQ(a.put({1, 12}, Variant("corner")), S_OK);
    Variant v;
    EXPECT_EQ(a.get({1, 12}, v), S_OK);
    EXPECT_EQ(v, Variant("corner"));
    EXPECT_EQ(a.get({0, 12}, v), S_OK);
    EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(a.get({2, 10}, v), DISP_E_BADINDEX);
}

TEST(SafeArray, BytesTravelInOneBlockAndConvertElementWise)
{
    const QByteArray raw("\x00\xFF\x10", 3);
    const Variant v = Variant::fromBytes(raw);
    EXPECT_EQ(v.array().bytes(), raw);
    EXPECT_EQ(v.array().at(1), Variant(uint8_t(255)));
    const Variant asInts = v.converted(VT_ARRAY | VT_I4);
    EXPECT_EQ(asInts.array().at(1), Variant(int32_t(255)));
    const Variant back = Variant(SafeArray::fromList({Variant(int32_t(1)), Variant("2")})).converted(VT_ARRAY | VT_UI1);
    EXPECT_EQ(back.toBytes(), QByteArray("\x01\x02", 2));
    EXPECT_THROW(Variant(SafeArray::fromList({Variant("x")})).toBytes(), EOleSysError);
}

TEST(SafeArray, BoundsPastTheLargestIndexAreRefused)
{
    EXPECT_THROW(SafeArray(VT_I4, 2, INT32_MAX), EOleSysError);
    const SafeArray last(VT_I4, 1, INT32_MAX);
    EXPECT_EQ(last.upperBound(), INT32_MAX);
}
