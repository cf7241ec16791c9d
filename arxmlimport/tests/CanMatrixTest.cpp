// The CAN matrix model: construction pairs and their conversions, start-bit
// numbering, definitions, first-wins dictionaries.
#include "arxmlimport/canmatrix_impl.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace canmatrix;

// A signal built without pairs must already be usable: little endian, signed, factor 1 and offset
// 0, so that a raw value passes through unscaled.
TEST(CanMatrix, SignalWithoutPairsHasTheDefaults)
{
    TcanSignal s(QStringLiteral("S"));
    EXPECT_TRUE(s.IsLittleEndian());
    EXPECT_TRUE(s.IsSigned());
    EXPECT_FALSE(s.IsFloat());
    EXPECT_EQ(s.Factor(), 1.0);
    EXPECT_EQ(s.Offset(), 0.0);
    // The limits start as NaN, which stands for "no limit given". NaN is unequal even to itself,
    // so std::isnan is needed here; EXPECT_EQ could not pass.
    EXPECT_TRUE(std::isnan(s.Minimum()));
    EXPECT_TRUE(std::isnan(s.Maximum()));
    EXPECT_EQ(s.Type_(), cstNormal);
}

// The pairs are applied in the order given. Keys match without regard to case ("STARTBIT"), an
// unknown key is passed over, and a value that cannot be converted leaves what the field held
// before.
TEST(CanMatrix, PairsConvertTheirVariants)
{
    TcanSignal s(QStringLiteral("S"),
                 {{"STARTBIT", QStringLiteral(" 12 ")}, {"signalSize", 7.9}, {"is_little_endian", 0},
                  {"is_signed", QStringLiteral("1")}, {"factor", QStringLiteral("0.25")}, {"offset", 3},
                  {"min", QStringLiteral("x")}, {"max", QStringLiteral("1e3")}, {"unit", 12},
                  {"comment", 0.5}, {"receiver", QStringLiteral(" A, B ,")}, {"unknown", 1},
                  {"signalSize", QStringLiteral("bad")}});
    EXPECT_EQ(s.BitStart(), 12);
    EXPECT_EQ(s.BitSize(), 7);  // truncated; the later malformed pair keeps it
    EXPECT_FALSE(s.IsLittleEndian());
    EXPECT_TRUE(s.IsSigned());
    EXPECT_EQ(s.Factor(), 0.25);
    EXPECT_EQ(s.Offset(), 3.0);
    // "x" is no number, so the minimum keeps its NaN instead of turning into 0, which would read
    // as a real limit.
    EXPECT_TRUE(std::isnan(s.Minimum()));
    EXPECT_EQ(s.Maximum(), 1000.0);
    EXPECT_EQ(s.Unit_(), QStringLiteral("12"));
    // Text fields take numbers too, and the variant's type picks the format: the integer 12
    // becomes "12", while the double 0.5 is written with eight decimals.
    EXPECT_EQ(s.Comment(), QStringLiteral("0.50000000"));
    // The list is split at the commas and each name is trimmed. The piece after the last comma is
    // kept, so " A, B ," yields three entries, the last one empty.
    EXPECT_EQ(s.Receiver(), (QStringList{"A", "B", ""}));
}

// The second argument of conv::toInt is what comes back when a value cannot be converted. 99 is
// used because no row converts to it, so a 99 in the table means "refused". Fractions are cut
// toward zero when they come as a double (-2.7 gives -2) but refused as text ("1.5"); a bool and
// an invalid variant are refused as well.
TEST(CanMatrix, IntegerConversionTable)
{
    struct Case { QVariant v; int32_t expected; };
    const Case cases[] = {
        {QVariant(qint64(0x1'0000'0005LL)), 5},  // 64-bit: the low 32 bits
        {QVariant(QStringLiteral("0x1A")), 26},
        {QVariant(QStringLiteral("-7")), -7},
        {QVariant(QStringLiteral("4294967295")), 99},  // does not fit: the default
        {QVariant(QStringLiteral("1.5")), 99},
        {QVariant(-2.7), -2},
        {QVariant(true), 99},
        {QVariant(), 99},
    };
    for (const Case &c : cases)
        EXPECT_EQ(conv::toInt(c.v, 99), c.expected) << c.v.toString().toStdString();
}

// One pair sets both the role and the selector value: the word "multiplexer", in any case, makes
// the signal the selector, and a number makes it multiplexed under that number.
TEST(CanMatrix, MultiplexPairs)
{
    TcanSignal selector(QStringLiteral("S"), {{"multiplex", QStringLiteral("MULTIPLEXER")}});
    EXPECT_EQ(selector.Type_(), cstMultiplexer);
    // 0 is a selector value like others. Code that treats it as "not multiplexed" would lose the
    // signals of the first group, so the type has to be asked, not the value.
    TcanSignal zero(QStringLiteral("S"), {{"multiplex", 0}});
    EXPECT_EQ(zero.Type_(), cstMultiplexed);
    EXPECT_EQ(zero.MuxValue(), 0);
    // Text that is neither the word nor a number still makes the signal multiplexed; the value
    // merely stays at its initial 0.
    TcanSignal text(QStringLiteral("S"), {{"multiplex", QStringLiteral("abc")}});
    EXPECT_EQ(text.Type_(), cstMultiplexed);
    EXPECT_EQ(text.MuxValue(), 0);
    // Neither the unreadable text nor the invalid variant resets the value, so the 3 from the
    // first pair survives both.
    TcanSignal keeps(QStringLiteral("S"), {{"multiplex", 3}, {"multiplex", QStringLiteral("abc")}, {"multiplex", QVariant()}});
    EXPECT_EQ(keeps.MuxValue(), 3);
    EXPECT_EQ(selector.MuxValue(), 0);
}

// Two flags say how the given start bit is meant. With numbering, a big-endian position is
// mirrored within its byte: 13 is byte 1, bit 5, which becomes bit 7 - 5 = 2, so 8 + 2 = 10 is
// stored. With startLittle, a big-endian position names the other end of the signal and is moved
// by the length: 15 + 1 - 4 = 12. Little-endian positions are stored as given, unless negative.
TEST(CanMatrix, SetBitstartTable)
{
    struct Case { bool little; int size; int value; bool numbering, startLittle; bool ok; int stored; };
    const Case cases[] = {
        {false, 8, 13, true, false, true, 10},   // big endian: mirrored within the byte
        {true, 8, 13, true, false, true, 13},
        {false, 12, 7, false, true, false, -1},  // 7 + 1 - 12 is negative: refused, not made 0
        {false, 12, 3, false, true, false, -1},  // 3 + 1 - 12 is negative: refused
        {false, 4, 15, false, true, true, 12},
        {true, 8, -3, true, false, false, -1},
    };
    for (const Case &c : cases) {
        // Byte order and size must be set before SetBitstart, since the result depends on both.
        // The start bit 5 is a marker: no accepted row stores 5, so finding it afterwards shows
        // that a refusal left the field alone.
        TcanSignal s(QStringLiteral("S"), {{"is_little_endian", c.little}, {"signalSize", c.size}, {"startBit", 5}});
        const bool ok = s.SetBitstart(c.value, c.numbering, c.startLittle);
        EXPECT_EQ(ok, c.ok) << c.value;
        EXPECT_EQ(s.BitStart(), c.ok ? c.stored : 5) << c.value;  // a refusal stores nothing
        if (ok) {
            // GetBitstart with the same flags undoes the conversion: 10 is mirrored back to 13,
            // and 12 becomes 12 + 4 - 1 = 15. A change to one of the two methods needs its
            // counterpart in the other.
            EXPECT_EQ(s.GetBitstart(c.numbering, c.startLittle), c.value) << c.value;
        }
    }
}

// A definition is a keyword followed by its bounds. Leading blanks and the keyword's case do not
// matter, and an unknown keyword gives the type "NONE". A bound that cannot be converted becomes
// 0: "x" does, and so does 4294967295, which is beyond a signed 32-bit integer. With one bound
// alone, as in "INT 5", both stay invalid variants, which differs from a range of 0 to 0.
TEST(CanMatrix, DefinitionsTable)
{
    struct Case { const char *text; const char *type; QVariant min, max; };
    const Case cases[] = {
        {"HEX 0 4294967295", "HEX", 0, 0},
        {"INT 0 65535", "INT", 0, 65535},
        {"  int -5 x", "INT", -5, 0},
        {"FLOAT 0.5 1e2", "FLOAT", 0.5, 100.0},
        {"STRING", "STRING", QVariant(), QVariant()},
        {"INT 5", "INT", QVariant(), QVariant()},
        {"BOOL", "NONE", QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        TcanDefine d(QString::fromLatin1(c.text));
        EXPECT_EQ(d.Type(), QLatin1String(c.type)) << c.text;
        EXPECT_EQ(d.Min(), c.min) << c.text;
        EXPECT_EQ(d.Max(), c.max) << c.text;
    }
    TcanDefine e(QStringLiteral("ENUM  \"nein\",\"ja\""));
    EXPECT_EQ(e.Type(), QStringLiteral("ENUM"));
    // The values are split at the comma and keep their quotation marks, so whoever displays them
    // has to strip these.
    EXPECT_EQ(e.Values().toStringList(), (QStringList{"\"nein\"", "\"ja\""}));
}

// Adding under a taken key is silently ignored for value texts, attributes and definitions. To
// replace an attribute it must be deleted first.
TEST(CanMatrix, FirstEntryWins)
{
    TcanSignal s(QStringLiteral("S"));
    s.AddValue(1, QStringLiteral("one"));
    s.AddValue(1, QStringLiteral("uno"));
    s.AddAttribute(QStringLiteral("A"), 1);
    s.AddAttribute(QStringLiteral("A"), 2);
    EXPECT_EQ(s.Values().at(1), QStringLiteral("one"));
    EXPECT_EQ(s.Attributes().value(QStringLiteral("A")), QVariant(1));
    TcanMatrix m;
    m.AddFrameDefines(QStringLiteral("D"), QStringLiteral("INT 0 1"));
    m.AddFrameDefines(QStringLiteral("D"), QStringLiteral("STRING"));
    EXPECT_EQ(m.FrameDefines().at(QStringLiteral("D"))->Type(), QStringLiteral("INT"));
    // This matrix belongs to no clusters object, so it has no name to report.
    EXPECT_TRUE(m.BusName().isEmpty());
}

TEST(CanMatrix, FramesGroupsAndClusters)
{
    auto f = std::make_unique<TcanFrame>(QStringLiteral("F"), TcanPairs{{"id", QStringLiteral("0x10")}, {"dlc", 8},
                                                                       {"extended", 1}, {"transmitter", QStringLiteral("E1,E2")}});
    f->AddSignal(std::make_unique<TcanSignal>(QStringLiteral("a")));
    f->AddSignal(std::make_unique<TcanSignal>(QStringLiteral("b")));
    // Names are trimmed and matched without regard to case, so " B " finds the signal "b". The
    // empty name and "none" match no signal and are dropped, which leaves two members. Their order
    // is that of this list, not of the frame: "b" comes first although "a" was added before it.
    f->AddSignalGroup(QStringLiteral("G"), 3, {QStringLiteral(" B "), QString(), QStringLiteral("none"), QStringLiteral("a")});
    EXPECT_EQ(f->Id(), 16);
    EXPECT_TRUE(f->Extended());
    EXPECT_EQ(f->Transmitter(), (QStringList{"E1", "E2"}));
    ASSERT_EQ(f->SignalGroupByName(QStringLiteral("g"))->Count(), 2);
    EXPECT_EQ(f->SignalGroupByName(QStringLiteral("g"))->Signal(0)->Name(), QStringLiteral("b"));
    // The cycle time follows the GenMsgCycleTime attribute: 0 without it, its value as an integer
    // once it is added, and 0 again after deletion.
    EXPECT_EQ(f->CycleTime(), 0);
    f->AddAttribute(QStringLiteral("GenMsgCycleTime"), 100.0);
    EXPECT_EQ(f->CycleTime(), 100);
    f->DeleteAttribute(QStringLiteral("GenMsgCycleTime"));
    EXPECT_EQ(f->CycleTime(), 0);
    f->AddAttribute(QStringLiteral("GenMsgCycleTime"), 50);  // deleted, so added anew
    EXPECT_EQ(f->CycleTime(), 50);

    TcanClusters clusters;
    auto m = std::make_unique<TcanMatrix>(&clusters);
    // The plain pointer is taken before the move, which leaves m empty. It stays usable because
    // clusters then owns the matrix.
    TcanMatrix *raw = m.get();
    m->Frames().AddFrame(std::move(f));
    EXPECT_TRUE(clusters.Add(QStringLiteral("CAN1"), std::move(m)));
    // The matrix was not told its name. It gets it from the clusters object passed to its
    // constructor, where it is now entered as "CAN1".
    EXPECT_EQ(raw->BusName(), QStringLiteral("CAN1"));
    EXPECT_EQ(raw->FrameByName(QStringLiteral("f"))->Name(), QStringLiteral("F"));
    // A second matrix under a taken name is refused, and the return value is the sign of it.
    EXPECT_FALSE(clusters.Add(QStringLiteral("CAN1"), std::make_unique<TcanMatrix>(&clusters)));
}

TEST(CanMatrix, LoggerSkipsEmptyTexts)
{
    // Three calls leave two entries: the empty warning is dropped, so the error is entry 0. Its %s
    // is filled from the argument list before the text is stored.
    TcanLogger log;
    log.warning(QString());
    log.error(QStringLiteral("Frame %s"), {QStringLiteral("F1")});
    log.debug(QStringLiteral("d"));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, QStringLiteral("Frame F1"));
    EXPECT_EQ(log.Entries()[0].type, cltError);
}
