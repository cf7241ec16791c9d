#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"
#include "platform/com/OleException.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Conversion
{
    Variant from;
    VARTYPE to;
    HRESULT result;
    Variant expected;
};

} // namespace

TEST(Variant, ConversionsFollowTheAutomationRules)
{
    const Conversion cases[] = {
        // integer from string, with blanks, signs, hexadecimal and rounding
        {Variant("42"), VT_I4, S_OK, Variant(int32_t(42))},
        {Variant(" -7 "), VT_I4, S_OK, Variant(int32_t(-7))},
        {Variant("&H1F"), VT_I4, S_OK, Variant(int32_t(31))},
        {Variant("2.5"), VT_I4, S_OK, Variant(int32_t(2))},
        {Variant("3.5"), VT_I4, S_OK, Variant(int32_t(4))},
        {Variant("abc"), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
        {Variant(""), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
        {Variant("40000"), VT_I2, DISP_E_OVERFLOW, Variant()},
        {Variant(int32_t(-1)), VT_UI1, DISP_E_OVERFLOW, Variant()},
        {Variant(1e300), VT_I8, DISP_E_OVERFLOW, Variant()},
        {Variant(-2.5), VT_I2, S_OK, Variant(int16_t(-2))},
        // Booleans: -1 and 0 as numbers, True/False as text
        {Variant(true), VT_I4, S_OK, Variant(int32_t(-1))},
        {Variant(int32_t(5)), VT_BOOL, S_OK, Variant(true)},
        {Variant("True"), VT_BOOL, S_OK, Variant(true)},
        {Variant("false"), VT_BOOL, S_OK, Variant(false)},
        {Variant("0"), VT_BOOL, S_OK, Variant(false)},
        {Variant("maybe"), VT_BOOL, DISP_E_TYPEMISMATCH, Variant()},
        {Variant(true), VT_BSTR, S_OK, Variant("-1")},
        // numbers to text and back
        {Variant(0.1), VT_BSTR, S_OK, Variant("0.1")},
        {Variant(1e20), VT_BSTR, S_OK, Variant("1E+20")},
        {Variant(int64_t(-9000000000)), VT_BSTR, S_OK, Variant("-9000000000")},
        {Variant("1.5E3"), VT_R8, S_OK, Variant(1500.0)},
        // empty and null
        {Variant(), VT_I4, S_OK, Variant(int32_t(0))},
        {Variant(), VT_BSTR, S_OK, Variant("")},
        {Variant::null(), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
        {Variant::null(), VT_BSTR, DISP_E_TYPEMISMATCH, Variant()},
        // currency keeps four decimals
        {Variant(1.23456), VT_CY, S_OK, Variant::currency(12346)},
        {Variant::currency(15000), VT_R8, S_OK, Variant(1.5)},
        // objects are not numbers
        {Variant(static_cast<IUnknown *>(nullptr)), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
    };
    for (const Conversion &c : cases) {
        Variant out;
        EXPECT_EQ(c.from.changeType(out, c.to), c.result) << c.from.debugText().toStdString() << " to " << c.to;
        if (SUCCEEDED(c.result))
            EXPECT_EQ(out, c.expected) << c.from.debugText().toStdString();
        else
            EXPECT_TRUE(out.isEmpty());
    }
}

TEST(Variant, VariantInsideAVariantIsFollowedByConversions)
{
    Variant inner("12");
    const Variant ref = Variant::byRef(&inner);
    EXPECT_EQ(ref.vt(), VT_BYREF | VT_VARIANT);
    EXPECT_EQ(ref.valueType(), VT_BSTR);
    EXPECT_EQ(ref.toInt(), 12);
    // a reference to a reference is followed too
    Variant middle = ref;
    const Variant outer = Variant::byRef(&middle);
    EXPECT_EQ(outer.toString(), "12");
    EXPECT_EQ(outer.dereferenced(), Variant("12"));
}

TEST(Variant, WritesThroughReferencesConvertToTheTargetType)
{
    int32_t i = 0;
    QString s;
    VARIANT_BOOL b = VARIANT_FALSE;
    Variant v;
    EXPECT_EQ(Variant::byRef(&i).assignRef(Variant("17")), S_OK);
    EXPECT_EQ(i, 17);
    EXPECT_EQ(Variant::byRef(&i).assignRef(Variant("x")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(i, 17);
    EXPECT_EQ(Variant::byRef(&s).assignRef(Variant(2.5)), S_OK);
    EXPECT_EQ(s, "2.5");
    EXPECT_EQ(Variant::byRefBool(&b).assignRef(Variant(int32_t(1))), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    EXPECT_EQ(Variant::byRef(&v).assignRef(Variant(int16_t(3))), S_OK);
    EXPECT_EQ(v, Variant(int16_t(3)));
    EXPECT_EQ(Variant(int32_t(1)).assignRef(Variant()), E_INVALIDARG);
}

TEST(Variant, CopiesAreIndependentAndMovesLeaveEmpty)
{
    Variant a(QStringLiteral("text"));
    Variant b = a;
    b = Variant(int32_t(1));
    EXPECT_EQ(a.toString(), "text");
    Variant c = std::move(a);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(c.toString(), "text");
    Variant arr = Variant::fromBytes(QByteArray("\x01\x02", 2));
    Variant arr2 = arr;
    EXPECT_EQ(arr2.toBytes(), QByteArray("\x01\x02", 2));
    c = arr2; // string replaced by array: no leak under the sanitizer
    EXPECT_EQ(c.vt(), VT_ARRAY | VT_UI1);
}

TEST(Variant, DatesRoundTripThroughLocalTime)
{
    const QDateTime dt(QDate(2024, 2, 29), QTime(13, 45, 30));
    const Variant v(dt);
    EXPECT_EQ(v.vt(), VT_DATE);
    EXPECT_EQ(v.toDateTime(), dt);
    EXPECT_DOUBLE_EQ(Variant::dateFromDateTime(QDateTime(QDate(1899, 12, 30), QTime(12, 0))), 0.5);
    // before the epoch the fraction counts forward from midnight
    EXPECT_DOUBLE_EQ(Variant::dateFromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(Variant::dateTimeFromDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(Variant("2024-02-29 13:45:30").converted(VT_DATE), v);
}

// A date a peer sends may be any double: outside the range of automation's
// dates it gives an invalid date and time instead of an overflowing count.
TEST(Variant, DatesOutsideTheRangeAreInvalid)
{
    const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -2.38e260, 2958466.0, -657435.0};
    for (double d : bad)
        EXPECT_FALSE(Variant::dateTimeFromDate(d).isValid()) << d;
    EXPECT_EQ(Variant::dateTimeFromDate(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    EXPECT_EQ(Variant::dateTimeFromDate(-657434.0), QDateTime(QDate(100, 1, 1), QTime(0, 0)));
}

TEST(Variant, ThrowingAccessorsCarryTheResultCode)
{
    try {
        Variant("twelve").toInt();
        FAIL();
    } catch (const EOleSysError &e) {
        EXPECT_EQ(e.errorCode(), DISP_E_TYPEMISMATCH);
    }
    EXPECT_THROW(Variant(int32_t(1)).array(), EOleSysError);
    EXPECT_TRUE(Variant::missing().isMissing());
    EXPECT_EQ(Variant(true).toString(), "True");
}
