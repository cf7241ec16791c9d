/*
 * Checks the table of 67 layout colours and its stream form, in which each entry is a type byte
 * followed by a little-endian integer. Reading starts from the defaults and replaces entries in
 * order until the data ends or makes no sense, so a short or damaged stream still leaves a full
 * table.
 */
#include "symedit/views/core/LayoutColors.h"

#include <gtest/gtest.h>

namespace symedit {
namespace {

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

TEST(LayoutColors, DefaultsAndIndexLimits)
{
    TLayoutColors c(0x123456);
    EXPECT_EQ(c.Get(0), 0x8F8EF6u);
    EXPECT_EQ(c.Get(63), 0xD0E8FCu);
    EXPECT_EQ(c.Get(64), 0x00FFFFu);
    EXPECT_EQ(c.Get(65), 0xF0FBFFu);
    EXPECT_EQ(c.Get(66), 0x123456u);
    EXPECT_EQ(c.Get(67), 0xF0FBFFu);
    EXPECT_EQ(c.Get(-1), 0xF0FBFFu);
    // The stream serves as a snapshot of the whole table, so a write outside 0 to 66 that hit some
    // other entry would show up.
    const QByteArray before = c.WriteToStream();
    c.Set(-1, 1);
    c.Set(67, 1);
    EXPECT_EQ(c.WriteToStream(), before);
}

TEST(LayoutColors, CompactIntegersTakeTheSmallestForm)
{
    // Type bytes 2, 3 and 4 announce one, two and four bytes. The values are signed, so 127 fits
    // in one byte while 128 needs two, and 32768 already needs four.
    struct { std::int32_t value; QByteArray form; } cases[] = {
        {0, bytes({2, 0})},
        {127, bytes({2, 0x7F})},
        {-128, bytes({2, 0x80})},
        {128, bytes({3, 0x80, 0x00})},
        {-32768, bytes({3, 0x00, 0x80})},
        {32768, bytes({4, 0x00, 0x80, 0x00, 0x00})},
        {0x8F8EF6, bytes({4, 0xF6, 0x8E, 0x8F, 0x00})},
        {-1, bytes({2, 0xFF})},
    };
    for (const auto &c : cases) {
        QByteArray out;
        TLayoutColors::AppendCompactInt(out, c.value);
        EXPECT_EQ(out.toHex(), c.form.toHex()) << c.value;
        int pos = 0;
        std::int32_t back = 0;
        ASSERT_TRUE(TLayoutColors::ReadCompactInt(out, int(out.size()), pos, back));
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(pos, out.size());
    }
}

TEST(LayoutColors, StreamRoundTripAndShortStreams)
{
    TLayoutColors c;
    // Multiples of 977 use the three sizes: 0 takes one byte, entries 1 to 33 (up to 32241) two,
    // and entry 34 (33218) onwards four.
    for (int i = 0; i < c.Count(); ++i)
        c.Set(i, TLayoutColor(i * 977));
    const QByteArray all = c.WriteToStream();
    TLayoutColors back;
    EXPECT_EQ(back.ReadFromStream(all), 67);
    for (int i = 0; i < 67; ++i)
        EXPECT_EQ(back.Get(i), TLayoutColor(i * 977)) << i;

    // Ten entries: the rest keep their defaults.
    QByteArray ten;
    for (int i = 0; i < 10; ++i)
        TLayoutColors::AppendCompactInt(ten, 5);
    TLayoutColors partial;
    EXPECT_EQ(partial.ReadFromStream(ten), 10);
    EXPECT_EQ(partial.Get(9), 5u);
    EXPECT_EQ(partial.Get(10), 0x93DDEFu);
    EXPECT_EQ(partial.Get(64), 0x00FFFFu);
}

TEST(LayoutColors, ReadingStopsAtDamage)
{
    const TLayoutColors defaults;
    // In the first four streams, the pair 2, 7 is a complete entry in three, so one value is
    // taken. A size of 3 cuts the second entry in half, and a size of 100 must not lead the reader
    // past the two bytes that exist.
    struct { const char *what; QByteArray stream; int size; int taken; } cases[] = {
        {"truncated 32-bit value", bytes({2, 7, 4, 1, 2}), 5, 1},
        {"unknown type byte", bytes({2, 7, 9, 1, 2, 7}), 6, 1},
        {"size below the stream", bytes({2, 7, 2, 8}), 3, 1},
        {"size beyond the stream", bytes({3, 1}), 100, 0},
        {"empty", QByteArray(), 0, 0},
    };
    for (const auto &c : cases) {
        TLayoutColors colors;
        colors.Set(1, 0xABCDEF);   // the reader restores the defaults first
        EXPECT_EQ(colors.ReadFromStream(c.stream, c.size), c.taken) << c.what;
        for (int i = c.taken; i < 67; ++i)
            EXPECT_EQ(colors.Get(i), defaults.Get(i)) << c.what << " entry " << i;
        if (c.taken) {
            EXPECT_EQ(colors.Get(0), 7u) << c.what;
        }
    }
}

} // namespace
} // namespace symedit
