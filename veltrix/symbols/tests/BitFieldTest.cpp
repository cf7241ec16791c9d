// Variables against an independent bit-by-bit model of both byte orders,
// over random layouts: raw values, physical values, own copy against whole
// message data, the byte-aligned readers against the model, and encoding
// followed by decoding.
#include "veltrix/symbols/Variable.h"

#include "veltrix/app/Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Intel: value bit i is bit (p mod 8) of byte p div 8 with p = start + i.
// Motorola: the value's most significant bit is bit (7 - start mod 8) of
// byte start div 8, and the bits run on towards lower bits and later bytes.
uint64_t modelGet(const std::vector<uint8_t> &d, int start, int count, bool motorola)
{
    uint64_t v = 0;
    for (int i = 0; i < count; ++i) {
        const int p = start + i;
        // Only the bit within the byte is mirrored; the byte is p / 8 in both orders. For start
        // 13, Intel begins at byte 1 bit 5 with value bit 0, Motorola at byte 1 bit 2 with the
        // value's top bit.
        const int bit = motorola ? 7 - p % 8 : p % 8;
        if ((d[size_t(p / 8)] >> bit) & 1)
            v |= uint64_t(1) << (motorola ? count - 1 - i : i);
    }
    return v;
}

// Walks the same positions as modelGet, so the two must change together. Bits of v above count are
// ignored and bits outside the field keep their state. Nothing checks bounds, so the field has to
// end inside d.
void modelSet(std::vector<uint8_t> &d, int start, int count, bool motorola, uint64_t v)
{
    for (int i = 0; i < count; ++i) {
        const int p = start + i;
        const int bit = motorola ? 7 - p % 8 : p % 8;
        const bool on = (v >> (motorola ? count - 1 - i : i)) & 1;
        d[size_t(p / 8)] = uint8_t(on ? d[size_t(p / 8)] | (1 << bit) : d[size_t(p / 8)] & ~(1 << bit));
    }
}

std::unique_ptr<TDataBuff> message(const std::vector<uint8_t> &bytes)
{
    auto b = TDataBuff::Create(uint16_t(bytes.size()));
    // The buffer gets its own copy, so the caller's bytes still hold the state from before any
    // encoding.
    std::memcpy(b->GetDataPointer(), bytes.data(), bytes.size());
    b->ParentIsMsg = true;
    return b;
}

std::vector<uint8_t> contents(const TDataBuff &b)
{
    return std::vector<uint8_t>(b.GetDataPointer(), b.GetDataPointer() + b.Size());
}

TVariableDesc layout(int start, int count, VtDataType type, bool motorola, double factor = 1, double offset = 0)
{
    TVariableDesc d;
    d.name = QStringLiteral("V");
    d.bitStart = start;
    d.bitCount = count;
    d.type = type;
    d.motorola = motorola;
    d.factor = factor;
    d.offset = offset;
    return d;
}

// size is in bytes, start and count are in bits.
struct TRandomLayout {
    int size, start, count;
    bool motorola;
    VtDataType type;
    double factor, offset;
};

// Draws come straight from the engine, whose sequence the standard fixes, so a seed repeats its
// layouts. Adding or reordering a draw changes every later round of both random tests.
TRandomLayout randomLayout(std::mt19937_64 &rng)
{
    TRandomLayout l;
    l.size = rng() % 3 == 0 ? 64 : 8;
    const int kind = int(rng() % 10);
    // Out of ten kinds, one is float, one double, four (2 to 5) signed and four unsigned.
    l.type = kind == 0 ? vtDataTypeFloat : kind == 1 ? vtDataTypeDouble : kind < 6 ? vtDataTypeSigned : vtDataTypeUnsigned;
    l.count = l.type == vtDataTypeFloat ? 32 : l.type == vtDataTypeDouble ? 64 : 1 + int(rng() % 64);
    // Every fourth layout byte-aligned with a whole-byte width, so that the
    // whole-byte readers run too.
    const bool aligned = rng() % 4 == 0;
    if (aligned && (l.type == vtDataTypeSigned || l.type == vtDataTypeUnsigned)) {
        static const int kWidths[] = {16, 24, 32, 64};
        l.count = kWidths[rng() % 4];
    }
    // The last start at which the field still ends inside the message. With count at most 64 and
    // size at least 8 it is never negative; a 64-bit field in 8 bytes gives 0, leaving start 0
    // alone.
    const int maxStart = l.size * 8 - l.count;
    l.start = int(rng() % uint64_t(maxStart + 1));
    // Rounds down to a byte boundary, such as 13 to 8, so the field still fits.
    if (aligned)
        l.start = std::min(maxStart, l.start / 8 * 8);
    l.motorola = rng() & 1;
    // Factor 1 and offset 0 are listed twice so that the identity transform comes up in 2/6 × 2/5,
    // about 13 % of layouts; the integer text check runs on those alone.
    static const double kFactors[] = {1, 1, 0.5, 2, 0.1, -3};
    static const double kOffsets[] = {0, 0, -40, 0.25, 100};
    l.factor = kFactors[rng() % 6];
    l.offset = kOffsets[rng() % 5];
    return l;
}

double modelValue(const TRandomLayout &l, uint64_t raw)
{
    long double r;
    if (l.type == vtDataTypeFloat) {
        float f;
        // Narrowing to 32 bits first makes the copy below independent of the host's byte order.
        const uint32_t b = uint32_t(raw);
        std::memcpy(&f, &b, 4);
        r = f;
    } else if (l.type == vtDataTypeDouble) {
        double d;
        std::memcpy(&d, &raw, 8);
        r = d;
    } else if (l.type == vtDataTypeSigned) {
        // Sign extension fills the bits above the field: count 4 and raw 0xB give -5. A count of
        // 64 has to be left out because shifting by 64 is undefined.
        const int64_t s = l.count < 64 && ((raw >> (l.count - 1)) & 1) ? int64_t(raw | ~((uint64_t(1) << l.count) - 1))
                                                                       : int64_t(raw);
        r = s;
    } else {
        r = raw;
    }
    // The comparison with this result is exact, so the precision of the intermediate steps and the
    // final rounding to double matter.
    return double(r * (long double)l.factor + (long double)l.offset);
}

// Random bits in a float or double field can form a NaN, which is unequal even to itself. Other
// values must match without tolerance.
bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

TEST(BitFields, RandomLayoutsDecodeLikeTheBitModel)
{
    std::mt19937_64 rng(20261216);
    int fast = 0;
    for (int round = 0; round < 4000; ++round) {
        const TRandomLayout l = randomLayout(rng);
        std::vector<uint8_t> bytes(size_t(l.size));
        for (auto &b : bytes)
            b = uint8_t(rng());
        auto msg = message(bytes);
        TVariable v(nullptr, nullptr, layout(l.start, l.count, l.type, l.motorola, l.factor, l.offset));
        const uint64_t raw = modelGet(bytes, l.start, l.count, l.motorola);
        SCOPED_TRACE(testing::Message() << "start " << l.start << " count " << l.count << " motorola " << l.motorola
                                        << " type " << l.type << " size " << l.size);
        uint64_t u = 0;
        ASSERT_TRUE(v.GetUnsigned(*msg, u));
        ASSERT_EQ(u, raw);
        const double expected = modelValue(l, raw);
        ASSERT_TRUE(sameDouble(v.GetValueFromData(*msg), expected));
        // The own copy decodes with relative bit positions to the same value.
        v.OnSetData(*msg);
        ASSERT_TRUE(sameDouble(v.GetValueFromData(*v.OwnData()), expected));
        // Integer texts without transform equal the model's number, on the
        // whole-byte readers and the general procedures alike.
        if ((l.type == vtDataTypeSigned || l.type == vtDataTypeUnsigned) && l.factor == 1 && l.offset == 0) {
            // Adds one for each round that took the whole-byte readers.
            fast += v.UsesFastPath();
            const QString text = v.GetStringValueFromData(*msg, TFormatSettings(), false);
            int64_t signedRaw = int64_t(raw);
            if (l.count < 64 && ((raw >> (l.count - 1)) & 1))
                signedRaw = int64_t(raw | ~((uint64_t(1) << l.count) - 1));
            const QString model = l.type == vtDataTypeSigned ? QString::number(qlonglong(signedRaw))
                                                             : QString::number(qulonglong(raw));
            ASSERT_EQ(text, model);
        }
    }
    // Roughly 4000 × 8/10 × 1/4 × 2/15, about 107 rounds, are aligned integers without transform,
    // so 20 leaves a wide margin. Without this check the test would still pass if those readers
    // were no longer chosen.
    EXPECT_GT(fast, 20); // the byte-aligned readers were exercised
}

TEST(BitFields, EncodingWritesExactlyTheFieldAndReadsBack)
{
    std::mt19937_64 rng(77);
    for (int round = 0; round < 3000; ++round) {
        TRandomLayout l = randomLayout(rng);
        if (l.type == vtDataTypeFloat || l.type == vtDataTypeDouble)
            l.type = vtDataTypeUnsigned;
        // The value (raw - 20) / 2 then has a numerator below 2^53, and the mask shift for raw
        // stays below 64.
        l.count = std::min(l.count, 52); // exact in a double
        l.factor = 1;
        l.offset = 0;
        std::vector<uint8_t> bytes(size_t(l.size));
        for (auto &b : bytes)
            b = uint8_t(rng());
        auto msg = message(bytes);
        TVariableDesc d = layout(l.start, l.count, l.type, l.motorola, 0.5, -10);
        const uint64_t raw = rng() & ((uint64_t(1) << l.count) - 1);
        int64_t signedRaw = int64_t(raw);
        if (l.type == vtDataTypeSigned && ((raw >> (l.count - 1)) & 1))
            signedRaw = int64_t(raw | ~((uint64_t(1) << l.count) - 1));
        // The inverse of what encoding must do: signed count 4 with raw 0xB is -5, giving -12.5,
        // and (-12.5 + 10) / 0.5 is -5 again.
        const double value = double(signedRaw) * 0.5 - 10;
        // Limits far outside every value drawn here, so that no range restriction affects the
        // result.
        d.min = -1e300;
        d.max = 1e300;
        TVariable v(nullptr, nullptr, d);
        SCOPED_TRACE(testing::Message() << "start " << l.start << " count " << l.count << " motorola " << l.motorola);
        ASSERT_TRUE(v.DoubleToData(value, *msg));
        // bytes still has the content from before encoding, so setting the field in it gives the
        // complete expected message.
        modelSet(bytes, l.start, l.count, l.motorola, raw);
        ASSERT_EQ(contents(*msg), bytes); // neighbouring bits untouched
        ASSERT_EQ(v.GetValueFromData(*msg), value);
    }
}

TEST(BitFields, FieldsBeyondEightBytesUseTheWholeMessage)
{
    // A 64-bit field that starts inside a byte spans nine bytes.
    std::vector<uint8_t> bytes(16);
    // Sixteen different bytes, so a read from the wrong byte shows; the last wraps from 0x102 to
    // 0x02.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(0x11 * i + 3);
    for (bool motorola : {false, true}) {
        auto msg = message(bytes);
        TVariable v(nullptr, nullptr, layout(13, 64, vtDataTypeUnsigned, motorola));
        EXPECT_EQ(v.Mask(), nullptr);
        uint64_t u = 0;
        ASSERT_TRUE(v.GetUnsigned(*msg, u));
        EXPECT_EQ(u, modelGet(bytes, 13, 64, motorola));
        v.OnSetData(*msg);
        ASSERT_TRUE(v.GetUnsigned(*v.OwnData(), u));
        EXPECT_EQ(u, modelGet(bytes, 13, 64, motorola));
        std::vector<uint8_t> expected = bytes;
        modelSet(expected, 13, 64, motorola, 0x0123456789ABCDEFull);
        // The low 14 bits are zero, which leaves 43 significant bits, so the conversion to double
        // is exact. A full 0x0123456789ABCDEF needs 57 bits and would be rounded.
        ASSERT_TRUE(v.DoubleToData(double(0x0123456789ABC000ull), *msg));
        modelSet(expected, 13, 64, motorola, 0x0123456789ABC000ull);
        EXPECT_EQ(contents(*msg), expected);
    }
}
