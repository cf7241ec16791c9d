// The byte form of cross-process calls: what a peer sends is read back
// exactly, and what a broken or hostile peer sends is refused, never trusted.
#include "platform/com/RemoteWire.h"
#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace RemoteWire;

namespace {

Variant nested(int depth)
{
    Variant v(int32_t(1));
    for (int i = 0; i < depth; ++i)
        v = Variant(SafeArray::fromList({v}));
    return v;
}

QByteArray encoded(const Variant &v)
{
    Writer w;
    EXPECT_EQ(w.variant(v, {}), S_OK) << v.debugText().toStdString();
    return w.data();
}

} // namespace

TEST(RemoteWire, ByRefGoesOutAsItsValueUnderItsReferenceType)
{
    int32_t number = 5;
    Variant inner(QStringLiteral("x"));
    for (const auto &[ref, vt, value] : {std::tuple{Variant::byRef(&number), VARTYPE(VT_BYREF | VT_I4), Variant(int32_t(5))},
                                         std::tuple{Variant::byRef(&inner), VARTYPE(VT_BYREF | VT_VARIANT), inner}}) {
        const QByteArray data = encoded(ref);
        Reader r(data);
        VARTYPE got = 0;
        EXPECT_EQ(r.variant({}, &got), value);
        EXPECT_EQ(got, vt);
        EXPECT_TRUE(r.ok() && r.atEnd());
    }
}

TEST(RemoteWire, EveryTruncationOfAFrameIsRefused)
{
    SafeArray grid(VT_VARIANT, {{2, 0}, {2, 0}});
    grid.put({0, 0}, Variant(QStringLiteral("text")));
    grid.put({1, 0}, Variant::fromBytes("bytes"));
    grid.put({0, 1}, Variant(int64_t(-1)));
    grid.put({1, 1}, Variant::date(1.5));
    const QByteArray data = encoded(Variant(grid));
    for (qsizetype n = 0; n < data.size(); ++n) {
        const QByteArray part = data.left(n);
        Reader r(part);
        r.variant({});
        EXPECT_FALSE(r.ok()) << "prefix of " << n << " bytes read as a whole value";
    }
    Reader whole(data);
    EXPECT_EQ(whole.variant({}), Variant(grid));
}

TEST(RemoteWire, LengthsAndTypesAreCheckedBeforeUse)
{
    const auto frame = [](auto build) {
        Writer w;
        build(w);
        return w.data();
    };
    const QList<QByteArray> bad = {
        // A string claiming two billion characters.
        frame([](Writer &w) { w.u16(VT_BSTR); w.u32(0x7FFFFFFF); }),
        // A 65536 x 65536 array in a few bytes.
        frame([](Writer &w) { w.u16(VT_ARRAY | VT_I4); w.u8(2); w.u32(65536); w.i32(0); w.u32(65536); w.i32(0); }),
        // A byte array whose byte count differs from its bounds.
        frame([](Writer &w) { w.u16(VT_ARRAY | VT_UI1); w.u8(1); w.u32(4); w.i32(0); w.u32(2); w.u16(0); }),
        // Bounds whose last index lies past the largest index.
        frame([](Writer &w) { w.u16(VT_ARRAY | VT_I4); w.u8(1); w.u32(2); w.i32(0x7FFFFFFF); w.i32(1); w.i32(2); }),
        // No dimensions; or more than any array has.
        frame([](Writer &w) { w.u16(VT_ARRAY | VT_I4); w.u8(0); }),
        frame([](Writer &w) { w.u16(VT_ARRAY | VT_I4); w.u8(200); }),
        // A type that does not exist, and a reference inside a reference.
        frame([](Writer &w) { w.u16(0x0FFF); }),
        frame([](Writer &w) { w.u16(VT_BYREF | VT_VARIANT); w.u16(VT_BYREF | VT_I4); w.u32(1); }),
        // An object handle that was never handed out (the codec knows none).
        frame([](Writer &w) { w.u16(VT_DISPATCH); w.u64(99); }),
    };
    for (const QByteArray &data : bad) {
        Reader r(data);
        r.variant({});
        EXPECT_FALSE(r.ok()) << data.toHex().toStdString();
    }
    // Arrays of arrays end at a depth no real value reaches, both ways.
    Writer w;
    EXPECT_EQ(w.variant(nested(40), {}), DISP_E_BADVARTYPE);
    const QByteArray fine = encoded(nested(10));
    Reader r(fine);
    EXPECT_EQ(r.variant({}), nested(10));
}

// Arrays are measured by the memory they take once read: one array of
// empties as long as its large frame would take a Variant per byte, while a
// byte array as long is its own size.
TEST(RemoteWire, AFramesArraysAreBudgetedByTheMemoryTheyTake)
{
    constexpr quint32 Size = 8u * 1024 * 1024;
    static_assert(quint64(Size) * sizeof(Variant) > Reader::MaxArrayBytes);
    auto frame = [&](VARTYPE element) {
        Writer w;
        w.u16(VT_ARRAY | element);
        w.u8(1);
        const quint32 n = Size - 16;
        w.u32(n);
        w.i32(0);
        if (element == VT_UI1)
            w.u32(n);
        QByteArray data = w.data();
        data.resize(data.size() + Size - 16, '\x01');
        return data;
    };
    const QByteArray empties = frame(VT_EMPTY);
    const auto start = std::chrono::steady_clock::now();
    Reader refused(empties);
    refused.variant({});
    EXPECT_FALSE(refused.ok()) << "8 Mi empty elements";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << "refused before it is made";
    const QByteArray bytes = frame(VT_UI1);
    Reader taken(bytes);
    const Variant v = taken.variant({});
    EXPECT_TRUE(taken.ok() && taken.atEnd());
    EXPECT_EQ(v.array().elementCount(), Size - 16);
}

TEST(RemoteWire, ArraysClaimNoMoreElementsThanTheFrameHasBytes)
{
    // Arrays of empties take no bytes per element: a hundred of them claiming
    // a thousand elements each would make 100,000 elements from 1.5 KB.
    Writer w;
    w.u16(VT_ARRAY | VT_VARIANT);
    w.u8(1);
    w.u32(100);
    w.i32(0);
    for (int i = 0; i < 100; ++i) {
        w.u16(VT_ARRAY | VT_EMPTY);
        w.u8(1);
        w.u32(1000);
        w.i32(0);
    }
    Reader r(w.data());
    r.variant({});
    EXPECT_FALSE(r.ok());
    // A claim is measured against what is left, not against the whole frame.
    Writer tail;
    tail.u16(VT_ARRAY | VT_VARIANT);
    tail.u8(1);
    tail.u32(3);
    tail.i32(0);
    for (int i = 0; i < 3; ++i)
        tail.u16(VT_EMPTY);
    QByteArray padded = tail.data();
    Reader fits(padded);
    EXPECT_EQ(fits.variant({}), Variant(SafeArray::fromList({Variant(), Variant(), Variant()})));
    EXPECT_TRUE(fits.ok() && fits.atEnd());
}
