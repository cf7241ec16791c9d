// The byte form of cross-process calls: what a peer sends is read back
// exactly, and what a broken or hostile peer sends is refused, never trusted.
#include "platform/com/RemoteWire.h"
#include "platform/com/SafeArray.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <malloc.h>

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
    static_assert(quint64(Size) * sizeof(Variant) > Reader::MaxValueBytes);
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

namespace {

qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

} // namespace

// What a frame's values are counted at is what they take on the heap, once
// read: for each kind of value that is cheap on the wire, many of them are
// read and the heap they hold is measured against the count.
TEST(RemoteWire, ValuesAreCountedAtTheMemoryTheyTake)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books: glibc's heap counts nothing";
#endif
    constexpr quint32 N = 20000;
    struct Kind
    {
        const char *what;
        std::function<void(Writer &)> item; // one element of a VT_ARRAY | VT_VARIANT
    };
    const Kind kinds[] = {
        {"empty", [](Writer &w) { w.u16(VT_EMPTY); }},
        {"number", [](Writer &w) { w.u16(VT_I4); w.i32(7); }},
        {"one-character string", [](Writer &w) { w.u16(VT_BSTR); w.string(QStringLiteral("a")); }},
        {"empty array", [](Writer &w) { w.u16(VT_ARRAY | VT_EMPTY); w.u8(1); w.u32(0); w.i32(0); }},
        {"array of one empty", [](Writer &w) { w.u16(VT_ARRAY | VT_VARIANT); w.u8(1); w.u32(1); w.i32(0); w.u16(VT_EMPTY); }},
        {"byte array", [](Writer &w) { w.u16(VT_ARRAY | VT_UI1); w.u8(1); w.u32(3); w.i32(0); w.u32(3); w.raw("abc"); }},
        {"four-dimensional array", [](Writer &w) {
             w.u16(VT_ARRAY | VT_I2);
             w.u8(4);
             for (int d = 0; d < 4; ++d) { w.u32(1); w.i32(0); }
             w.u16(1);
         }},
    };
    for (const Kind &kind : kinds) {
        Writer w;
        w.u16(VT_ARRAY | VT_VARIANT);
        w.u8(1);
        w.u32(N);
        w.i32(0);
        for (quint32 i = 0; i < N; ++i)
            kind.item(w);
        const QByteArray frame = w.data();
        // The first read of a process takes what Qt and the library set up once.
        Reader(frame).variant({});
        const qint64 before = heapInUse();
        Reader r(frame);
        const Variant value = r.variant({});
        const qint64 taken = heapInUse() - before;
        ASSERT_TRUE(r.ok() && r.atEnd()) << kind.what;
        std::printf("BENCH wire_element_memory_%s %.1f bytes (counted %.1f)\n", kind.what, double(taken) / N,
                    double(r.charged()) / N);
        EXPECT_GE(qint64(r.charged()), taken) << kind.what << ": counted below what it takes";
        EXPECT_LE(qint64(r.charged()), taken + taken / 4 + 1024) << kind.what << ": counted far above what it takes";
    }
}
