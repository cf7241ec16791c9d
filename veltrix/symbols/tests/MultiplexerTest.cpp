// Multiplexers: their value in both orders, new data with the field
// cleared, data lengths valid for all frames, send lengths, and the records
// of received multiplexers for CAN and J1939 symbols with and without field.
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include "veltrix/connections/RcvMsg.h"

#include <gtest/gtest.h>

namespace {

// The data length is the number of bytes given, so a case picks a multiplexer by length simply by
// listing fewer bytes. An empty list gives a frame without data.
TMsgBuff frame(uint32_t id, std::vector<uint8_t> bytes, bool extended = false)
{
    TMsgBuff m;
    m.SetIsExtended(extended);
    m.SetID(id);
    m.SetDataLength(uint16_t(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        m.SetData8(int(i), bytes[i]);
    return m;
}

// The value is given as it lies in the frame, not as the plain number: 5 in a field at bit 4 is
// passed as 0x50. A field length of 0 means no field, and a data length of -1 means valid for all
// lengths.
TMultiplexerDesc mux(const char *name, int length, int start = 0, int muxLength = 0, uint64_t value = 0)
{
    TMultiplexerDesc m;
    m.name = QString::fromLatin1(name);
    m.dataLength = length;
    m.muxStart = start;
    m.muxLength = muxLength;
    m.muxValue = value;
    return m;
}

// Identifier and frame format follow from the type: J1939 symbols get 0x18FEF100, the others
// 0x100. The field is given here for the symbol and again in each multiplexer, and a case has to
// keep the two in step.
TSymbolDesc symbol(VtSymbolType type, std::vector<TMultiplexerDesc> muxes, int muxStart = 0, int muxLength = 0)
{
    TSymbolDesc s;
    s.name = QStringLiteral("S");
    s.canId = s.canIdHi = type == vtSymbolTypeJ1939PG ? 0x18FEF100 : 0x100;
    s.type = type;
    s.extended = type == vtSymbolTypeJ1939PG || type == vtSymbolTypeExtended || type == vtSymbolTypeFDExtended;
    s.muxStart = muxStart;
    s.muxLength = muxLength;
    s.multiplexers = std::move(muxes);
    return s;
}

} // namespace

TEST(Multiplexers, ValueInBothOrdersAndDataWithTheFieldCleared)
{
    // Intel field of 4 bits at bit 4 holding 5; Motorola field of 12 bits at 4.
    TSymbolDesc d = symbol(vtSymbolTypeStandard, {mux("Five", 8, 4, 4, 0x50)}, 4, 4);
    // This multiplexer has a field of its own, 12 bits from bit 4, which differs from the symbol's
    // 4 bits.
    TMultiplexerDesc motorola = mux("M", 8, 4, 12, 0);
    motorola.motorola = true;
    motorola.muxValue = 0xAB0C; // bytes 0C AB: the field reads ABC? no: bits 4..15 MSB first
    d.multiplexers.push_back(motorola);
    TSymbol s(nullptr, d);
    TMultiplexer *five = s.Multiplexers().Item(0);
    // 0x50 shifted down by the 4 start bits is 5: Value gives the plain number, not the stored
    // pattern.
    EXPECT_EQ(five->Value(), 5u);
    // The temporary frame lives until the end of this statement, so its data pointer is valid only
    // during the call.
    five->SetData(frame(0x100, {0xFF, 0x11, 0, 0, 0, 0, 0, 0}).GetDataPointer(), 8, 7);
    EXPECT_EQ(five->Data().GetData8(0), 0x0F); // the field's bits cleared
    EXPECT_EQ(five->DataTime(), 7u);
    EXPECT_EQ(five->MuxText(), QStringLiteral("Five"));
    TMultiplexer *m = s.Multiplexers().Item(1);
    // bytes 0C AB as a big-endian number 0x0CAB..., bits 4..15 are 0xCAB.
    EXPECT_EQ(m->Value(), 0xCABu);
}

TEST(Multiplexers, LengthsValidForAllFrames)
{
    TSymbol j(nullptr, symbol(vtSymbolTypeJ1939PG, {mux("All", -1)}));
    // The most that J1939's transport protocol can carry: 255 packets of 7 bytes each.
    EXPECT_EQ(j.Multiplexers().Item(0)->DataLength(), 1785);
    TSymbol can(nullptr, symbol(vtSymbolTypeStandard, {mux("All", -1)}));
    EXPECT_EQ(can.Multiplexers().Item(0)->DataLength(), 8);
    // A multiplexer valid for all lengths and without a field serves as the standard one itself,
    // and no second one is made.
    EXPECT_EQ(can.StandardMultiplexer(), can.Multiplexers().Item(0));
    // An FD multiplexer whose last bit lies in byte 9 sends 12 bytes.
    TMultiplexerDesc fd = mux("Fd", -1);
    TVariableDesc v;
    v.name = QStringLiteral("Last");
    // Bits 72 to 79 end at byte 9, so 10 bytes are needed and the next CAN FD length is 12.
    v.bitStart = 72;
    v.bitCount = 8;
    fd.variables.push_back(v);
    TSymbol f(nullptr, symbol(vtSymbolTypeFDStandard, {fd}));
    // The data length is the largest an FD frame can have. The shorter send length below follows
    // from the variables instead.
    EXPECT_EQ(f.Multiplexers().Item(0)->DataLength(), 64);
    EXPECT_EQ(f.Multiplexers().Item(0)->DefaultXmtDataLength(), 12);
}

// How many default bytes come from the library: a fixed length reads that
// many; valid for all lengths, the library's count within the buffer, or the
// whole buffer of the symbol's type where the library cannot tell it.
TEST(Multiplexers, DefaultDataReadsUpToTheBuffer)
{
    // The library's count is used only when the data length is -1. There, 0 is a real answer and
    // -1 means that the library can't tell.
    struct TCase
    {
        int dataLength, libraryCount;
        VtSymbolType type;
        int expected;
    };
    // The first two cases show a fixed length winning over the library: 5 in spite of -1, and 12
    // in spite of 3. The 200 is cut to the 64 bytes of an FD buffer, and each -1 count falls back
    // to the full buffer of its type.
    for (const TCase &c : {TCase{5, -1, vtSymbolTypeStandard, 5}, TCase{12, 3, vtSymbolTypeFDStandard, 12},
                           TCase{-1, 3, vtSymbolTypeFDStandard, 3}, TCase{-1, 0, vtSymbolTypeStandard, 0},
                           TCase{-1, 200, vtSymbolTypeFDExtended, 64}, TCase{-1, -1, vtSymbolTypeStandard, 8},
                           TCase{-1, -1, vtSymbolTypeFDExtended, 64}, TCase{-1, -1, vtSymbolTypeJ1939PG, 1785}})
        EXPECT_EQ(TMultiplexer::DefaultByteCount(c.dataLength, c.libraryCount, c.type), c.expected)
            << c.dataLength << " " << c.libraryCount << " " << int(c.type);
}

// A multiplexer valid for all lengths without visible variables shows its
// row's frame in hexadecimal, not the record's bytes: a J1939 record keeps
// at least the multiplexer's length, the row only what arrived.
TEST(Multiplexers, AllLengthsRecordShowsItsRowsBytes)
{
    TSymbol s(nullptr, symbol(vtSymbolTypeJ1939PG, {mux("All", -1)}));
    TMultiplexer *all = s.Multiplexers().Item(0);
    ASSERT_TRUE(all->ValidForAllDataLengths());
    ASSERT_EQ(all->VisibleVariablesCount(), 0);
    TReceivedMultiplexer record(1, 0x10, 0xFF, 3, all);
    // The record's buffer must be longer than the 3 bytes of the row, or the test couldn't tell
    // which of the two is shown.
    ASSERT_GT(record.RcvData().Size(), 3);
    TRcvMsg row(nullptr, frame(0x18FEF110, {0x01, 0xAB, 0x3C}, true), nullptr);
    char16_t names[64], values[64];
    // Without a row there is just the line end. With one, each byte that arrived is written as two
    // digits and a space, and none of the record's padding follows.
    for (const auto &[linked, expected] : {std::pair{false, "\r"}, std::pair{true, "01 AB 3C \r"}}) {
        record.SetRcvMsg(linked ? &row : nullptr);
        record.GetAllRcvDataTextColumn(names, 64, values, 64, 0, 10, true, false);
        EXPECT_EQ(QString::fromUtf16(names), QString::fromLatin1(expected)) << linked;
        // The hexadecimal text goes into the names column and the values stay empty.
        EXPECT_EQ(QString::fromUtf16(values), QString());
    }
}

TEST(Multiplexers, CanRecordsWithoutField)
{
    // There is no field, so the data length alone tells the two multiplexers apart.
    TSymbol s(nullptr, symbol(vtSymbolTypeStandard, {mux("Eight", 8), mux("Four", 4)}));
    TReceivedMultiplexer *r8 = s.RegisterReceivedMultiplexer(1, frame(0x100, {1, 2, 3, 4, 5, 6, 7, 8}));
    TReceivedMultiplexer *r4 = s.RegisterReceivedMultiplexer(1, frame(0x100, {1, 2, 3, 4}));
    ASSERT_TRUE(r8 && r4);
    EXPECT_EQ(r8->Multiplexer()->Name(), QStringLiteral("Eight"));
    EXPECT_EQ(r4->Multiplexer()->Name(), QStringLiteral("Four"));
    // The bytes play no part in finding the record: the same bus and multiplexer give the same
    // object again.
    EXPECT_EQ(s.RegisterReceivedMultiplexer(1, frame(0x100, {9, 9, 9, 9, 9, 9, 9, 9})), r8); // reused
    EXPECT_NE(s.RegisterReceivedMultiplexer(2, frame(0x100, {9, 9, 9, 9, 9, 9, 9, 9})), r8); // other bus
    // Another length falls back to the standard multiplexer.
    EXPECT_EQ(s.RegisterReceivedMultiplexer(1, frame(0x100, {1, 2}))->Multiplexer(), s.StandardMultiplexer());
    TMsgBuff rtr = frame(0x100, {0, 0, 0});
    rtr.SetIsRTR(true);
    EXPECT_TRUE(s.RegisterReceivedMultiplexer(1, rtr)->Multiplexer()->IsRTR());
    const int before = s.ReceivedMultiplexerCount();
    // The result tells whether the bytes changed. The second call differs only in its time, 6
    // instead of 5, and so reports no change.
    EXPECT_TRUE(r8->SetRcvData(frame(0x100, {1, 1, 1, 1, 1, 1, 1, 1}).GetDataPointer(), 8, 5));
    EXPECT_FALSE(r8->SetRcvData(frame(0x100, {1, 1, 1, 1, 1, 1, 1, 1}).GetDataPointer(), 8, 6));
    s.UnregisterReceivedMultiplexer(1, nullptr, r8->Multiplexer());
    // The multiplexer also has a record on bus 2. Exactly one less shows that only the record of
    // bus 1 went.
    EXPECT_EQ(s.ReceivedMultiplexerCount(), before - 1);
}

TEST(Multiplexers, CanRecordsWithField)
{
    // All three multiplexers use byte 0 as their field. Two need 8 data bytes, and the third takes
    // any length.
    TSymbol s(nullptr, symbol(vtSymbolTypeStandard, {mux("One", 8, 0, 8, 1), mux("Two", 8, 0, 8, 2), mux("Any", -1, 0, 8, 3)}, 0, 8));
    auto one = s.RegisterReceivedMultiplexer(1, frame(0x100, {1, 0, 0, 0, 0, 0, 0, 0}));
    auto two = s.RegisterReceivedMultiplexer(1, frame(0x100, {2, 0, 0, 0, 0, 0, 0, 0}));
    auto any = s.RegisterReceivedMultiplexer(1, frame(0x100, {3, 0, 0}));
    ASSERT_TRUE(one && two && any);
    EXPECT_EQ(one->Multiplexer()->Name(), QStringLiteral("One"));
    EXPECT_EQ(two->Multiplexer()->Name(), QStringLiteral("Two"));
    EXPECT_EQ(any->Multiplexer()->Name(), QStringLiteral("Any"));
    // Byte 1 differs from the first such frame, but the field still reads 2, so the record is the
    // same.
    EXPECT_EQ(s.RegisterReceivedMultiplexer(1, frame(0x100, {2, 5, 0, 0, 0, 0, 0, 0})), two);
    // The length changed from 3 to 5 bytes. For a multiplexer valid for all lengths that doesn't
    // start a new record.
    EXPECT_EQ(s.RegisterReceivedMultiplexer(1, frame(0x100, {3, 1, 1, 1, 1})), any);
    // No multiplexer has the value 9, so the standard one takes the frame.
    EXPECT_EQ(s.RegisterReceivedMultiplexer(1, frame(0x100, {9, 0, 0, 0, 0, 0, 0, 0}))->Multiplexer(),
              s.StandardMultiplexer());
}

TEST(Multiplexers, J1939RecordsFollowSourceAndDestination)
{
    TSymbolDesc d = symbol(vtSymbolTypeJ1939PG, {mux("Data", 8)});
    // The group alone has to match, so frames with any source reach this symbol and are kept apart
    // by their records.
    d.maskFlags = smPGN;
    TSymbol s(nullptr, d);
    auto a = s.RegisterReceivedMultiplexer(1, frame(0x18FEF100, {1, 2, 3, 4, 5, 6, 7, 8}, true));
    auto samePriorityFree = s.RegisterReceivedMultiplexer(1, frame(0x0CFEF100, {1, 2, 3, 4, 5, 6, 7, 8}, true));
    auto other = s.RegisterReceivedMultiplexer(1, frame(0x18FEF117, {1, 2, 3, 4, 5, 6, 7, 8}, true));
    ASSERT_TRUE(a && other);
    EXPECT_EQ(a, samePriorityFree); // one record serves every priority
    EXPECT_NE(a, other);
    EXPECT_EQ(a->Source(), 0x00);
    // The source is the lowest byte of the identifier, 0x17 in 0x18FEF117.
    EXPECT_EQ(other->Source(), 0x17);
    TMsgBuff rtr = frame(0x18FEF100, {}, true);
    rtr.SetIsRTR(true);
    // A J1939 symbol keeps no record for a remote request, unlike the CAN symbol above. Callers
    // get null.
    EXPECT_EQ(s.RegisterReceivedMultiplexer(1, rtr), nullptr);

    TSymbolDesc f = symbol(vtSymbolTypeJ1939PG, {mux("M1", 8, 0, 8, 1), mux("M2", 8, 0, 8, 2)}, 0, 8);
    TSymbol field(nullptr, f);
    auto m1 = field.RegisterReceivedMultiplexer(1, frame(0x18FEF100, {1, 0, 0, 0, 0, 0, 0, 0}, true));
    auto m2 = field.RegisterReceivedMultiplexer(1, frame(0x18FEF100, {2, 0, 0, 0, 0, 0, 0, 0}, true));
    // Both frames have the same identifier. With a field, the multiplexer separates the records as
    // well as the addresses do.
    ASSERT_TRUE(m1 && m2);
    EXPECT_EQ(m1->Multiplexer()->Name(), QStringLiteral("M1"));
    EXPECT_EQ(m2->Multiplexer()->Name(), QStringLiteral("M2"));
    field.UnregisterReceivedMultiplexer(1, nullptr, m1->Multiplexer());
    // Removing the record of M1 leaves the one of M2, although source and bus are the same.
    EXPECT_EQ(field.ReceivedMultiplexerCount(), 1);
}

TEST(Multiplexers, DataColumnAndTraceTexts)
{
    TMultiplexerDesc m = mux("Engine", 8);
    TVariableDesc a, b, raw;
    a.name = QStringLiteral("A");
    a.bitStart = 0;
    a.unit = QStringLiteral("rpm");
    b.name = QStringLiteral("Bcdef");
    b.bitStart = 8;
    // Marks the variable that stands for the whole multiplexer when its row is collapsed.
    b.standard = true;
    raw.name = QStringLiteral("Blob");
    raw.type = vtDataTypeRaw;
    raw.bitStart = 0;
    raw.bitCount = 72;
    raw.displayMode = vtDisplayOff;
    m.variables = {a, b, raw};
    // Replaces the 8 given above, since Blob's 72 bits need 9 bytes.
    m.dataLength = 16;
    TSymbol s(nullptr, symbol(vtSymbolTypeStandard, {m}));
    TMultiplexer *x = s.Multiplexers().Item(0);
    // Blob is switched off and doesn't count, so the line numbers below refer to A and Bcdef only.
    ASSERT_EQ(x->VisibleVariablesCount(), 2);
    std::unique_ptr<TDataBuff> data = TDataBuff::Create(16);
    data->ParentIsMsg = true;
    data->SetData8(0, 12);
    data->SetData8(1, 34);
    char16_t names[64], values[64];
    auto text = [](const char16_t *t) { return QString::fromUtf16(t); };

    struct Case {
        int first, count;
        bool expanded;
        const char *names, *values;
    };
    // Expanded text ends each line with a carriage return in both columns, which keeps names and
    // values in step. First and count select lines: 1 skips A, and a count of 1 stops after it.
    // The collapsed form has no line end.
    const Case cases[] = {
        {0, 10, true, "A\rBcdef\r", " = 12 rpm\r = 34\r"},
        {1, 10, true, "Bcdef\r", " = 34\r"},
        {0, 1, true, "A\r", " = 12 rpm\r"},
        {0, 10, false, "Bcdef", " = 34"}, // collapsed: the standard variable alone
    };
    for (const Case &c : cases) {
        x->GetAllDataText(names, 64, values, 64, *data, c.first, c.count, c.expanded);
        EXPECT_EQ(text(names), QString::fromLatin1(c.names));
        EXPECT_EQ(text(values), QString::fromLatin1(c.values));
    }
    // Appends stop at the buffer's end.
    x->GetAllDataText(names, 4, values, 6, *data, 0, 10, true);
    // The sizes include the terminating zero: 4 leaves room for the 3 characters of A, line end
    // and B, and 6 for the 5 of " = 12".
    EXPECT_EQ(text(names), QStringLiteral("A\rB"));
    EXPECT_EQ(text(values), QStringLiteral(" = 12"));

    char16_t trace[128];
    const int n = x->TraceGetAllAlignedDataText(trace, 128, *data, 0, 10);
    // Names are padded to the longest one, so A gets 4 spaces to reach the 5 characters of Bcdef.
    // The result is the number of characters written, and the text is read with that length.
    EXPECT_EQ(QString::fromUtf16(trace, n), QStringLiteral("A    =12 rpm\rBcdef=34\r"));
    EXPECT_EQ(x->GetVariableDataText(2, trace, 128, *data), QString(ZentGetResourceString(MsgList_DoubleClickToEditData)).size());
    // Three variables are defined, so index 3 is past the end and gives a length of 0.
    EXPECT_EQ(x->GetVariableDataText(3, trace, 128, *data), 0);

    // A received record caches its texts until new data arrives.
    TReceivedMultiplexer record(1, 0x100, x);
    // Only two bytes are listed, and the language sets the other 14 to 0.
    const uint8_t frameBytes[16] = {5, 6};
    record.SetRcvData(frameBytes, 16, 1);
    record.GetAllRcvDataTextColumn(names, 64, values, 64, 0, 10, false, true);
    EXPECT_EQ(text(values), QStringLiteral(" = 5 rpm\r = 6\r"));
    EXPECT_EQ(record.NamesTextCapacity(), 2 * 134);
    // Fetching the texts has used up the change.
    EXPECT_FALSE(record.RcvChanged());
    const uint8_t next[16] = {7, 6};
    record.SetRcvData(next, 16, 2);
    record.GetAllRcvDataTextColumn(names, 64, values, 64, 0, 10, false, true);
    // Only byte 0 changed, from 5 to 7. Getting 7 shows that the new data made the record build
    // its texts again.
    EXPECT_EQ(text(values), QStringLiteral(" = 7 rpm\r = 6\r"));
}

// What the message grids ask of a collection for a decoded row: its data
// cell lines, and the hints over the symbol and over a variable line (hidden
// variables are not counted; a collapsed row shows the standard variable).
TEST(Multiplexers, GridHintsAndDataCellLines)
{
    // The multiplexer is selected by the value 3 in byte 0, so its variables start at byte 1.
    TMultiplexerDesc m = mux("Gear", 8, 0, 8, 3);
    m.comment = QStringLiteral("gear selector");
    TVariableDesc a, hidden, b;
    a.name = QStringLiteral("A");
    a.longName = QStringLiteral("Alpha");
    a.comment = QStringLiteral("first");
    a.bitStart = 8;
    hidden.name = QStringLiteral("H");
    hidden.bitStart = 16;
    hidden.displayMode = vtDisplayOff;
    b.name = QStringLiteral("B");
    b.bitStart = 24;
    b.standard = true;
    m.variables = {a, hidden, b};
    TSymbolDesc sd = symbol(vtSymbolTypeStandard, {m}, 0, 8);
    sd.comment = QStringLiteral("transmission");
    TSymbolFileDesc d;
    d.symbols = {sd};
    TSymbols symbols(d, QStringLiteral("x.sym"));
    TSymbol *s = symbols.GetRcvSymbolById(0x100, false, false, false);
    ASSERT_TRUE(s);
    TMultiplexer *x = s->Multiplexers().Item(0);
    // Byte 0 selects Gear, byte 1 is A with 12 and byte 3 is B with 34. The hidden variable's byte
    // 2 stays 0.
    const TMsgBuff msg = frame(0x100, {3, 12, 0, 34, 0, 0, 0, 0});

    // The symbol's comment comes first, then the multiplexer's, each on its own line.
    EXPECT_EQ(symbols.SymbolHint(s, x), QStringLiteral("transmission\r\ngear selector"));
    // Index 1 is B, because the hidden variable isn't counted, and index 2 is past the end and
    // gives no hint. B has no long name or comment, so its plain name is shown. Index -1 means a
    // collapsed row: the standard variable if the row can expand, otherwise the first one.
    const struct {
        int index;
        bool canExpand;
        const char *hint;
    } cases[] = {{0, true, "Alpha\r\nfirst"}, {1, true, "B"}, {2, true, ""}, {-1, true, "B"}, {-1, false, "Alpha\r\nfirst"}};
    for (const auto &c : cases)
        EXPECT_EQ(symbols.VariableHint(x, c.index, c.canExpand, false, msg), QLatin1String(c.hint)) << c.index;
    // The fourth argument asks for the hint over the value instead of the name.
    EXPECT_TRUE(symbols.VariableHint(x, 0, true, true, msg).isEmpty()) << "no value table, no value comment";

    QString names, values;
    // Asking for 5 lines when only two are visible is allowed and returns those two.
    ASSERT_TRUE(symbols.DataCellLines(nullptr, x, msg, 0, 5, true, names, values));
    // Names and values have the same number of lines, so line n of one belongs to line n of the
    // other. The hidden variable leaves no gap.
    EXPECT_EQ(names, QStringLiteral("A\rB\r"));
    EXPECT_EQ(values, QStringLiteral(" = 12\r = 34\r"));
}
