#include "common/DataBuff.h"

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

std::unique_ptr<TDataBuff> bytes(std::initializer_list<int> values, int size = -1)
{
    std::unique_ptr<TDataBuff> buffer = TDataBuff::Create(std::uint16_t(size < 0 ? values.size() : size));
    int i = 0;
    for (int v : values)
        buffer->SetData8(i++, std::uint8_t(v));
    return buffer;
}

TEST(DataBuff, FactoryPicksTheClassBySize)
{
    EXPECT_NE(dynamic_cast<TDataBuff64 *>(TDataBuff::Create(8).get()), nullptr);
    EXPECT_NE(dynamic_cast<TDynamicDataBuff *>(TDataBuff::Create(9).get()), nullptr);
    EXPECT_EQ(TDataBuff::Create(4, 255)->GetAsRawString(), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(TDataBuff::Create(64, 0)->BitSize(), 512);
}

TEST(DataBuff, TextForms)
{
    for (int size : {5, 12}) {
        auto b = bytes({0x12, 0x00, 0x34, 0x00, 0x00}, size);
        EXPECT_EQ(b->GetAsString(), QStringLiteral("120034")) << size;
        EXPECT_EQ(b->GetAsRawString().left(10), QStringLiteral("1200340000")) << size;
    }
    struct { const char *text; int size; const char *raw; } cases[] = {
        {"1", 2, "1000"}, {"12G4", 2, "1204"}, {"1G34", 2, "1000"}, {"abcdef", 2, "ABCD"},
        {"", 3, "000000"}, {"0102030405060708090A", 10, "0102030405060708090A"},
    };
    for (const auto &c : cases) {
        auto b = TDataBuff::Create(std::uint16_t(c.size), 0x77);
        b->SetAsString(QString::fromLatin1(c.text));
        EXPECT_EQ(b->GetAsRawString(), QString::fromLatin1(c.raw)) << c.text;
    }
}

TEST(DataBuff, IndexedAccessOutOfRangeReadsZeroAndWritesNothing)
{
    TDataBuff64 small(2);
    small.SetData32(1, 0xAABBCCDD); // the 8 bytes exist whatever the size
    EXPECT_EQ(small.GetData8(7), 0xAA);
    small.SetData8(8, 1);
    EXPECT_EQ(small.GetData16(4), 0);
    TDynamicDataBuff dyn(10);
    dyn.SetData32(2, 1);             // 10 div 4 = 2: out of range
    dyn.SetData16(4, 0x0201);
    EXPECT_EQ(dyn.GetAsRawString(), QStringLiteral("00000000000000000102"));
    EXPECT_EQ(dyn.GetData16(5), 0);
    EXPECT_EQ(dyn.GetData8(-1), 0);
    dyn.SetSize(12);                 // grows with zeros, keeps the bytes
    EXPECT_EQ(dyn.GetAsRawString(), QStringLiteral("000000000000000001020000"));
    TDynamicDataBuff empty(0);
    EXPECT_EQ(empty.GetDataPointer(), nullptr);
    EXPECT_EQ(empty.GetData64(), 0u);
}

TEST(DataBuff, CopyBytesAndCopyBytesTo)
{
    const std::uint8_t source[] = {0x01, 0x02, 0x03};
    TDataBuff64 b(8);
    b.CopyBytes(source, 2, 2, true);
    EXPECT_EQ(b.GetAsRawString(), QStringLiteral("0000020100000000"));
    b.CopyBytes(source, 7, 3, false); // cut at the size
    EXPECT_EQ(b.GetData8(7), 0x01);
    TDynamicDataBuff d(10);
    d.CopyBytes(source, 8, 3, true);  // cut to 2 bytes, stored reversed
    EXPECT_EQ(d.GetAsRawString().right(4), QStringLiteral("0201"));
    d.CopyBytes(source, 10, 1, false); // start at the size: nothing
    EXPECT_EQ(d.GetAsRawString().right(4), QStringLiteral("0201"));

    TDataBuff64 dest(2);
    d.CopyBytesTo(dest, 8, 2);
    EXPECT_EQ(dest.GetAsRawString(), QStringLiteral("0201"));
    d.CopyBytesTo(dest, 0, 3);        // dest smaller than the count: nothing
    EXPECT_EQ(dest.GetAsRawString(), QStringLiteral("0201"));
    TDataBuff64 four(4);
    four.SetData64(0x0807060504030201);
    four.CopyBytesTo(dest, 3, 2);     // reaches beyond the size: nothing
    EXPECT_EQ(dest.GetAsRawString(), QStringLiteral("0201"));
    four.CopyBytesTo(dest, 2, 2);
    EXPECT_EQ(dest.GetAsRawString(), QStringLiteral("0304"));
}

TEST(DataBuff, ShiftSwapAndLogic)
{
    auto d = bytes({0x01, 0x00, 0x00}, 9);
    d->SetSize(3);
    d->ShiftLeft(12);
    EXPECT_EQ(d->GetAsRawString(), QStringLiteral("001000"));
    d->ShiftLeft(24);
    EXPECT_TRUE(d->IsZero());
    TDataBuff64 b(8);
    b.SetData64(0x8000000000000001);
    b.ShiftLeft(1);
    EXPECT_EQ(b.GetData64(), 2u);
    b.ShiftLeft(64);
    EXPECT_EQ(b.GetData64(), 0u);
    b.SetData64(0x0102030405060708);
    b.SetSize(3);
    b.Swap(); // all 8 bytes
    EXPECT_EQ(b.GetData64(), 0x0807060504030201u);
    auto dyn = bytes({1, 2, 3, 4, 5, 6, 7, 8, 9});
    dyn->Swap();
    EXPECT_EQ(dyn->GetAsRawString(), QStringLiteral("090807060504030201"));

    auto own = bytes({0xF0, 0x0F, 0xFF, 0x00, 0, 0, 0, 0, 0xAA});
    auto other = bytes({0xFF, 0xF0, 0x0F});
    own->AndData(*other);
    EXPECT_EQ(own->GetAsRawString(), QStringLiteral("F0000F0000000000AA"));
    own->OrData(*other);
    EXPECT_EQ(own->GetAsRawString(), QStringLiteral("FFF00F0000000000AA"));
    own->AndNotData(*other);
    EXPECT_EQ(own->GetAsRawString(), QStringLiteral("0000000000000000AA"));
    TDataBuff64 target(8);
    target.SetData64(0xFFFF);
    TDataBuff64 value(8), mask(8);
    value.SetData64(0x1234);
    mask.SetData64(0x0FF0);
    target.InsertData(value, mask);
    EXPECT_EQ(target.GetData64(), 0xF23Fu);
    TDynamicDataBuff big(9);
    big.OrData(*bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})); // longer: min size
    EXPECT_EQ(big.GetData8(8), 9);
    target.OrData(big); // longer than 8: nothing
    EXPECT_EQ(target.GetData64(), 0xF23Fu);
}

TEST(DataBuff, CompareAndIsEqual)
{
    auto first = bytes({0x80, 0, 0, 0, 0, 0, 0, 0});
    auto second = bytes({0x01, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(first->Compare(*second), -1); // byte 0 is most significant and signed
    EXPECT_EQ(second->Compare(*first), 1);
    EXPECT_EQ(bytes({1, 2})->Compare(*bytes({9})), 1);
    EXPECT_EQ(bytes({})->Compare(*bytes({})), 0);
    auto longA = bytes({0x80, 0, 0, 0, 0, 0, 0, 0, 0});
    auto longB = bytes({0x01, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(longA->Compare(*longB), 1);   // more than 8 bytes: unsigned bytes from byte 0
    EXPECT_TRUE(longA->IsEqual(*bytes({0x80, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_FALSE(longA->IsEqual(*longB));
    EXPECT_FALSE(bytes({1, 0})->IsEqual(*bytes({1, 0, 0})));
}

TEST(DataBuff, PartExamplesOfFields)
{
    TDataBuff64 mask4, mask8, mask16;
    mask4.CreateMask(4);
    mask8.CreateMask(8);
    mask16.CreateMask(16);
    EXPECT_EQ(bytes({0x34, 0x12})->GetUnsigned(4, 8, false, &mask8), 0x23u);
    EXPECT_EQ(bytes({0x12, 0x34})->GetUnsigned(4, 8, true, &mask8), 0x23u);
    EXPECT_EQ(bytes({0x12, 0x34})->GetUnsigned(0, 16, true, &mask16), 0x1234u);
    EXPECT_EQ(bytes({0x12, 0x34})->GetUnsigned(0, 16, false, &mask16), 0x3412u);
    EXPECT_EQ(bytes({0x0F})->GetSigned(0, 4, false, mask4), -1);
    EXPECT_EQ(bytes({0x0F})->GetUnsigned(0, 4, false, &mask4), 15u);
    EXPECT_EQ(bytes({0x34, 0x12})->GetUnsigned(4, 8, false), 0x123u); // no mask: bits beyond stay

    TDataBuff64 b(8);
    b.CopyBits(5, 7, 4, 3, false);
    EXPECT_EQ(b.GetData8(0), 0x50);
    b.ZeroData();
    b.CopyBits(5, 7, 4, 3, true);
    EXPECT_EQ(b.GetData8(0), 0x0A);
    b.CopyBits(0xFF, 0xFF, 60, 8, false); // beyond 64 bits: nothing
    EXPECT_EQ(b.GetData64(), 0x0Au);
    b.CopyBits(0x100, 0, 4, 3, false);    // mask 0: ORed in as placed
    EXPECT_EQ(b.GetData64(), 0x10Au);
}

TEST(DataBuff, MasksAndBits)
{
    TDataBuff64 mask;
    mask.CreateMask(0); // unchanged
    EXPECT_FALSE(mask.IsMask);
    mask.CreateMask(64);
    EXPECT_EQ(mask.GetData64(), ~0ull);
    EXPECT_EQ(mask.SignExtendMask, 0u);
    mask.CreateAlignedMask(4, 8, false);
    EXPECT_EQ(mask.GetData64(), 0xFF0u);
    EXPECT_TRUE(mask.IsAlignedMask);
    EXPECT_EQ(mask.SignExtendMask, ~0xFFull);
    mask.CreateAlignedMask(4, 8, true);
    EXPECT_EQ(mask.GetAsRawString(), QStringLiteral("0FF0000000000000"));
    TDataBuff64 copy(mask);
    EXPECT_EQ(copy.SignExtendMask, mask.SignExtendMask);

    auto b = bytes({0x81, 0x00, 0x00}, 9);
    EXPECT_TRUE(b->GetBit(0, false));
    EXPECT_TRUE(b->GetBit(7, false));
    EXPECT_TRUE(b->GetBit(0, true));
    EXPECT_FALSE(b->GetBit(1, true));
    EXPECT_FALSE(b->GetBit(72, false)); // beyond the size
    EXPECT_FALSE(TDataBuff64(8).GetBit(64, false));
}

TEST(DataBuff, TypedReaders)
{
    auto b = bytes({0x01, 0x80, 0xFF, 0x7F, 0x12, 0x34, 0x56, 0x78});
    EXPECT_EQ(b->GetSmallInt(0, false), std::int16_t(0x8001));
    EXPECT_EQ(b->GetSmallInt(0, true), 0x0180);
    EXPECT_EQ(b->GetSmallInt(7, false), 0);        // second byte beyond the size
    EXPECT_EQ(b->Get3ByteSigned(0, false), std::int32_t(0xFFFF8001));
    EXPECT_EQ(b->Get3ByteSigned(1, true), std::int32_t(0xFF80FF7F));
    EXPECT_EQ(b->Get3ByteUnsigned(1, true), 0x80FF7Fu);
    EXPECT_EQ(b->GetInteger(0, true), std::int32_t(0x0180FF7F));
    EXPECT_EQ(b->GetLongword(4, false), 0x78563412u);
    EXPECT_EQ(b->GetInt64(0, true), std::int64_t(0x0180FF7F12345678));
    EXPECT_EQ(b->GetInt64(1, false), 0);           // TDataBuff64: only from byte 0
    auto fd = bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(fd->GetInt64(2, false), std::int64_t(0x0908070605040302));
    EXPECT_EQ(fd->GetInt64(3, false), 0);
}

TEST(DataBuff, GetStringOrderAndInvisibleBytes)
{
    auto b = bytes({0x41, 0x42, 0x01});
    EXPECT_EQ(b->GetString(0, 3, true, '.'), QByteArray("\"AB.\""));
    EXPECT_EQ(b->GetString(0, 3, false, '.'), QByteArray("\".BA\""));
    EXPECT_EQ(b->GetString(1, 10, true, '.'), QByteArray("\"B.\""));   // cut at the size
    EXPECT_EQ(b->GetString(3, 1, true, '.'), QByteArray("\"\""));
    EXPECT_EQ(bytes({0x9F, 0xA0, 0x20})->GetString(0, 3, true, '?'), QByteArray("\"\x9F? \""));
}

// --- Fields in both orders against a bit-by-bit model ----------------------

int bitPosition(int p, bool motorola, int &byte)
{
    byte = p / 8;
    return motorola ? 7 - p % 8 : p % 8;
}

std::uint64_t modelGet(const std::vector<std::uint8_t> &data, int start, int count, bool motorola)
{
    std::uint64_t value = 0;
    for (int k = 0; k < count; ++k) {
        int byte;
        const int bit = bitPosition(start + k, motorola, byte);
        const std::uint64_t set = (data[size_t(byte)] >> bit) & 1;
        const int fieldBit = motorola ? count - 1 - k : k; // Motorola: start holds the MSB
        value |= set << fieldBit;
    }
    return value;
}

void modelSet(std::vector<std::uint8_t> &data, int start, int count, bool motorola, std::uint64_t value)
{
    for (int k = 0; k < count; ++k) {
        int byte;
        const int bit = bitPosition(start + k, motorola, byte);
        const int fieldBit = motorola ? count - 1 - k : k;
        if ((value >> fieldBit) & 1)
            data[size_t(byte)] |= std::uint8_t(1 << bit);
        else
            data[size_t(byte)] &= std::uint8_t(~(1 << bit));
    }
}

std::vector<std::uint8_t> contents(const TDataBuff &b)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < b.Size(); ++i)
        out.push_back(b.GetData8(i));
    return out;
}

TEST(DataBuff, FieldsOfEveryLengthMatchTheBitModel)
{
    std::mt19937_64 random(1939);
    for (int size : {1, 2, 3, 8, 9, 12, 24, 48, 64}) {
        for (int trial = 0; trial < 400; ++trial) {
            std::unique_ptr<TDataBuff> b = TDataBuff::Create(std::uint16_t(size));
            for (int i = 0; i < size; ++i)
                b->SetData8(i, std::uint8_t(random()));
            const bool motorola = trial % 2;
            const int maxCount = std::min(64, 8 * size);
            const int count = 1 + int(random() % std::uint64_t(maxCount));
            int start = int(random() % std::uint64_t(8 * size - count + 1));
            // A dynamic buffer reads at most 64 bits from the field's first byte.
            if (size > 8 && start % 8 + count > 64)
                start -= start % 8;
            TDataBuff64 mask;
            mask.CreateMask(std::uint16_t(count));
            std::vector<std::uint8_t> model = contents(*b);
            const std::uint64_t expected = modelGet(model, start, count, motorola);
            SCOPED_TRACE(testing::Message() << "size " << size << " start " << start << " count " << count
                                            << (motorola ? " Motorola" : " Intel"));
            ASSERT_EQ(b->GetUnsigned(std::uint16_t(start), std::uint16_t(count), motorola, &mask), expected);
            const bool negative = (expected >> (count - 1)) & 1;
            const std::int64_t signedExpected =
                negative && count < 64 ? std::int64_t(expected | ~((1ull << count) - 1)) : std::int64_t(expected);
            ASSERT_EQ(b->GetSigned(std::uint16_t(start), std::uint16_t(count), motorola, mask), signedExpected);

            const std::uint64_t value = random();
            b->CopyBits(value, mask.GetData64(), std::uint16_t(start), std::uint16_t(count), motorola);
            modelSet(model, start, count, motorola, value);
            ASSERT_EQ(contents(*b), model);
            for (int p = start; p < start + count; ++p) {
                int byte;
                const int bit = bitPosition(p, motorola, byte);
                ASSERT_EQ(b->GetBit(std::uint16_t(p), motorola), bool((model[size_t(byte)] >> bit) & 1));
            }
        }
    }
}

TEST(DataBuff, EightByteAndDynamicBuffersAgree)
{
    std::mt19937_64 random(0xDB);
    for (int trial = 0; trial < 5000; ++trial) {
        TDataBuff64 fixed(8);
        TDynamicDataBuff dynamic(8);
        const std::uint64_t data = random();
        fixed.SetData64(data);
        dynamic.SetData64(data);
        const bool motorola = random() & 1;
        const int count = 1 + int(random() % 64);
        const int start = int(random() % std::uint64_t(65 - count));
        TDataBuff64 mask;
        mask.CreateMask(std::uint16_t(count));
        const auto s = std::uint16_t(start), c = std::uint16_t(count);
        ASSERT_EQ(fixed.GetUnsigned(s, c, motorola, &mask), dynamic.GetUnsigned(s, c, motorola, &mask));
        ASSERT_EQ(fixed.GetSigned(s, c, motorola, mask), dynamic.GetSigned(s, c, motorola, mask));
        const std::uint64_t value = random();
        // The byte-aligned path of the dynamic buffer ignores the mask: pass whole fields only.
        const std::uint64_t fieldMask = mask.GetData64();
        fixed.CopyBits(value & fieldMask, fieldMask, s, c, motorola);
        dynamic.CopyBits(value & fieldMask, fieldMask, s, c, motorola);
        ASSERT_EQ(fixed.GetData64(), dynamic.GetData64()) << start << " " << count << " " << motorola;
        ASSERT_EQ(fixed.Compare(dynamic) == 0, fixed.IsEqual(dynamic));
    }
}

TEST(DataBuff, FloatSignalsKeepEveryBit)
{
    // Float signals are 32- and 64-bit fields whose bits are the IEEE value.
    for (bool motorola : {false, true}) {
        for (int size : {8, 16}) {
            std::unique_ptr<TDataBuff> b = TDataBuff::Create(std::uint16_t(size));
            const float f = -1234.5678f;
            std::uint32_t fbits;
            std::memcpy(&fbits, &f, 4);
            const std::uint16_t fstart = 8; // byte-aligned, as such signals are
            b->CopyBits(fbits, 0xFFFFFFFFu, fstart, 32, motorola);
            TDataBuff64 mask32;
            mask32.CreateMask(32);
            const std::uint32_t back = std::uint32_t(b->GetUnsigned(fstart, 32, motorola, &mask32));
            float g;
            std::memcpy(&g, &back, 4);
            EXPECT_EQ(g, f) << size << motorola;

            const double d = 6.02214076e23;
            std::uint64_t dbits;
            std::memcpy(&dbits, &d, 8);
            const std::uint16_t dstart = size == 8 ? 0 : 64;
            b->CopyBits(dbits, ~0ull, dstart, 64, motorola);
            TDataBuff64 mask64;
            mask64.CreateMask(64);
            const std::uint64_t dback = b->GetUnsigned(dstart, 64, motorola, &mask64);
            double e;
            std::memcpy(&e, &dback, 8);
            EXPECT_EQ(e, d) << size << motorola;
        }
    }
}

TEST(DataBuff, FieldsOutsideTheBufferAreRefused)
{
    TDataBuff64 mask;
    mask.CreateMask(8);
    TDataBuff64 fixed(8);
    fixed.InitData(0xFF);
    EXPECT_EQ(fixed.GetUnsigned(60, 8, true, &mask), 0u);
    EXPECT_EQ(fixed.GetSigned(60, 8, false, mask), 0);
    EXPECT_EQ(fixed.GetUnsigned(0, 0, true), 0u);
    EXPECT_EQ(fixed.GetUnsigned(0, 65, true), 0u);
    TDynamicDataBuff dynamic(10);
    dynamic.InitData(0xFF);
    EXPECT_EQ(dynamic.GetUnsigned(80, 8, false, &mask), 0u);
    EXPECT_EQ(dynamic.GetUnsigned(76, 8, false, &mask), 0x0Fu); // missing bytes read as 0
    dynamic.CopyBits(0, 0xFF, 76, 8, false);                     // reaches beyond: nothing
    dynamic.CopyBits(0, 0xFF, 0, 65, false);
    dynamic.CopyBits(0, 0xFF, 0, 0, false);
    EXPECT_EQ(dynamic.GetAsRawString(), QStringLiteral("FFFFFFFFFFFFFFFFFFFF"));
    dynamic.CopyBits(0x0102, 0, 3, 12, true);                    // mask 0: bytes at start div 8
    EXPECT_EQ(dynamic.GetAsRawString().left(4), QStringLiteral("0102"));
}

} // namespace
