// Finding a received frame's symbol: identifier buckets against the range
// list, J1939 parameter groups by specificity and only on J1939
// connections, the multiplexer of a frame and the frame of a macro command.
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include "common/J1939.h"
#include "veltrix/app/Language.h"

#include <gtest/gtest.h>

namespace {

// Takes the data length from the list, so a case sets its frame size by how many bytes it writes
// out: {0, 0, 0, 0, 0, 2} is a 6-byte frame whose last byte has index 5. The length is set before
// the bytes are written into it.
TMsgBuff frame(uint32_t id, std::initializer_list<uint8_t> bytes, bool extended = false)
{
    TMsgBuff m;
    m.SetIsExtended(extended);
    m.SetID(id);
    m.SetDataLength(uint16_t(bytes.size()));
    int i = 0;
    for (uint8_t b : bytes)
        m.SetData8(i++, b);
    return m;
}

// The value is the field's content at its place in the frame, not the plain number: 1 in byte 6 is
// passed as 0x01 << 48. With the defaults the multiplexer has no field, and a length of -1 makes
// it valid for all data lengths.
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

// Both bounds belong to the range, so lo equal to hi gives a single identifier. Unless a case
// passes its own multiplexers, the symbol gets one unnamed multiplexer of 8 bytes without a field.
TSymbolDesc symbol(const char *name, uint32_t lo, uint32_t hi, std::vector<TMultiplexerDesc> muxes = {mux("", 8)})
{
    TSymbolDesc s;
    s.name = QString::fromLatin1(name);
    s.canId = lo;
    s.canIdHi = hi;
    s.multiplexers = std::move(muxes);
    return s;
}

// The flags decide which parts of the identifier must match. The source is passed on its own and
// not read from the identifier, while the group number is: 0x18FEF100 gives 0xFEF1.
TSymbolDesc j1939(const char *name, uint32_t id, int flags, uint8_t source)
{
    TSymbolDesc s = symbol(name, id, id);
    s.type = vtSymbolTypeJ1939PG;
    s.extended = true;
    s.maskFlags = flags;
    s.sourceAddress = source;
    s.pgn = int(J1939::IDtoPGN(id));
    return s;
}

} // namespace

// The two ranges sit on either side of the limit: 0x100 to 0x10A holds 11 identifiers and 0x200 to
// 0x20B holds 12. The third has its upper bound below its lower one.
TEST(Lookup, ElevenIdentifiersHashTwelveGoToTheRangeList)
{
    TSymbolFileDesc d;
    d.symbols = {symbol("Eleven", 0x100, 0x10A), symbol("Twelve", 0x200, 0x20B), symbol("Backwards", 0x50, 0x40)};
    TSymbols s(d, QStringLiteral("x.sym"));
    // The size is tested first, so element 0 is not touched when the list is empty. Being the sole
    // entry also shows that neither the shorter nor the reversed range went there.
    EXPECT_TRUE(s.IDRangeSymbols().size() == 1 && s.IDRangeSymbols()[0]->Name() == QLatin1String("Twelve"));
    EXPECT_EQ(s.GetRcvSymbolById(0x10A, false, false, false)->Name(), QStringLiteral("Eleven"));
    EXPECT_EQ(s.GetRcvSymbolById(0x20B, false, false, false)->Name(), QStringLiteral("Twelve"));
    // One past the upper bound, which checks that the bound itself is the last match.
    EXPECT_EQ(s.GetRcvSymbolById(0x10B, false, false, false), nullptr);
    // 0x45 lies between 0x40 and 0x50, yet a reversed range matches no identifier instead of being
    // turned round.
    EXPECT_EQ(s.GetRcvSymbolById(0x45, false, false, false), nullptr);
    TSymbol *b = nullptr;
    // The reversed symbol can't be reached by identifier but stays in the collection, and its name
    // is found regardless of case.
    EXPECT_TRUE(s.GetSymbolByName(QStringLiteral("backwards"), &b));
    // Extended and FD frames do not match a standard symbol.
    EXPECT_EQ(s.GetRcvSymbolById(0x100, true, false, false), nullptr);
    EXPECT_EQ(s.GetRcvSymbolById(0x100, false, false, true), nullptr);
}

TEST(Lookup, J1939GroupsByTheirMostSpecificSymbolAndOnlyOnJ1939)
{
    TSymbolFileDesc d;
    // Defined less specific first: the bucket order puts the source match first.
    d.symbols = {j1939("Any", 0x18FEF100, smPGN, 0), j1939("FromZero", 0x18FEF100, smPGN | smSA, 0)};
    TSymbols s(d, QStringLiteral("x.sym"));
    EXPECT_TRUE(s.J1939());
    // Source 00 fits both symbols. The one that also asks for the source address wins, although it
    // was defined second.
    EXPECT_EQ(s.GetRcvSymbolById(0x18FEF100, true, true, false)->Name(), QStringLiteral("FromZero"));
    // Source 0x17 fails the source condition of FromZero, so the symbol that asks for the group
    // alone takes the frame.
    EXPECT_EQ(s.GetRcvSymbolById(0x18FEF117, true, true, false)->Name(), QStringLiteral("Any"));
    EXPECT_EQ(s.GetRcvSymbolById(0x0CFEF117, true, true, false)->Name(), QStringLiteral("Any")); // priority free
    // The third argument tells whether the connection runs J1939. The same identifier that matched
    // above finds nothing without it.
    EXPECT_EQ(s.GetRcvSymbolById(0x18FEF100, true, false, false), nullptr); // a CAN connection
    TSymbol *sym = nullptr;
    TMultiplexer *m = nullptr;
    EXPECT_TRUE(s.GetSymbol(frame(0x18FEF117, {1, 2, 3, 4, 5, 6, 7, 8}, true), true, true, &sym, &m));
    EXPECT_EQ(sym->Name(), QStringLiteral("Any"));
    // The flag for a J1939 connection is off here, so the group isn't found from a whole frame
    // either.
    EXPECT_FALSE(s.GetSymbol(frame(0x18FEF117, {1}, true), true, false, &sym, &m));
}

// One send-only symbol is looked up in both directions with the same frame, so the direction
// argument alone makes the difference between the results.
TEST(Lookup, DirectionDecidesForTheLists)
{
    TSymbolFileDesc d;
    TSymbolDesc send = symbol("Out", 0x300, 0x300);
    send.direction = vtXferSend;
    d.symbols = {send};
    TSymbols s(d, QStringLiteral("x.sym"));
    TSymbol *sym = nullptr;
    TMultiplexer *m = nullptr;
    EXPECT_EQ(s.GetRcvSymbolById(0x300, false, false, false), nullptr);
    EXPECT_FALSE(s.GetSymbol(frame(0x300, {0}), true, false, &sym, &m));
    // With the receive argument false the send symbol is found. The pointers it leaves in sym and
    // m are what the transmit rows' look-up is compared with below.
    EXPECT_TRUE(s.GetSymbol(frame(0x300, {0}), false, false, &sym, &m));
    // The transmit rows ask through the connections' face.
    IConnectionSymbols &face = s;
    TSymbol *rowSymbol = nullptr;
    TMultiplexer *rowMux = nullptr;
    EXPECT_TRUE(face.GetSendSymbol(frame(0x300, {0}), false, rowSymbol, rowMux));
    // Pointers are compared, not names: both ways of asking must lead to the same symbol and
    // multiplexer objects.
    EXPECT_EQ(rowSymbol, sym);
    EXPECT_EQ(rowMux, m);
    EXPECT_FALSE(face.GetSendSymbol(frame(0x301, {0}), false, rowSymbol, rowMux));
    // Both pointers were set by the successful call before, so this proves that a failed look-up
    // resets them to null and a row can't keep a stale symbol.
    EXPECT_FALSE(rowSymbol || rowMux);
}

TEST(Lookup, TheMultiplexerOfAFrame)
{
    // Field in byte 6: a frame of 6 bytes cannot hold it.
    TSymbolDesc withField = symbol("Field", 0x10, 0x10, {mux("A", 8, 48, 8, 0x01ull << 48), mux("All", -1, 48, 8, 0x02ull << 48)});
    // The field has to be set on the symbol as well, because the helper fills it in for the
    // multiplexers only.
    withField.muxStart = 48;
    withField.muxLength = 8;
    TSymbolDesc offOnly = symbol("Off", 0x20, 0x20, {mux("Hidden", 8)});
    offOnly.multiplexers[0].displayMode = vtDisplayOff;
    TSymbolFileDesc d;
    d.symbols = {withField, offOnly};
    TSymbols s(d, QStringLiteral("x.sym"));
    TSymbol *f = s.Item(0);
    // The field covers bits 48 to 55, and (48 + 8) / 8 gives the 7 bytes a frame needs to hold it.
    EXPECT_EQ(f->MinDataLength(), 7);
    EXPECT_EQ(f->GetRightMultiplexer(frame(0x10, {0, 0, 0, 0, 0, 0, 1, 0}))->Name(), QStringLiteral("A"));
    EXPECT_EQ(f->GetRightMultiplexer(frame(0x10, {0, 0, 0, 0, 0, 0, 2, 0}))->Name(), QStringLiteral("All"));
    // The 2 sits in byte 5, outside the field. The frame is too short to hold the field, so even
    // the multiplexer valid for all lengths is passed over for the standard one.
    EXPECT_EQ(f->GetRightMultiplexer(frame(0x10, {0, 0, 0, 0, 0, 2})), f->StandardMultiplexer());
    TMsgBuff rtr = frame(0x10, {0, 0, 0});
    rtr.SetIsRTR(true);
    // This frame is too short for the field as well, but being a remote request it gets the remote
    // request multiplexer.
    EXPECT_TRUE(f->GetRightMultiplexer(rtr)->IsRTR());
    TSymbol *o = s.Item(1);
    // The hidden multiplexer fits the 8 bytes exactly, but with its display off it isn't chosen.
    EXPECT_EQ(o->GetRightMultiplexer(frame(0x20, {0, 0, 0, 0, 0, 0, 0, 0})), o->StandardMultiplexer());
    // A frame whose multiplexer is switched off gets no record, so callers must be ready for null.
    EXPECT_EQ(o->RegisterReceivedMultiplexer(1, frame(0x20, {0, 0, 0, 0, 0, 0, 0, 0})), nullptr);
}

TEST(Lookup, TheFrameOfAMacroCommand)
{
    SymbolsTexts::ApplyLanguage(9);
    TSymbolDesc s = symbol("Cmd", 0x123, 0x123, {mux("On", 4, 0, 8, 0x07)});
    // The symbol needs the field too, 8 bits from bit 0, so that the value 0x07 of the multiplexer
    // belongs in byte 0.
    s.muxLength = 8;
    TSymbolFileDesc d;
    d.symbols = {s};
    TSymbols symbols(d, QStringLiteral("x.sym"));
    using P = TSymbols::TParam;
    TMsgBuff msg;
    TParseErrorInfo err;
    // Each parameter carries its text, its position in the command and its length. The first two
    // name the symbol and the multiplexer, in any case, and the rest are data bytes in order. The
    // checks below read msg, so a failure ends the test here.
    ASSERT_TRUE(symbols.GetSymMessage({P{"cmd", 0, 3}, P{"on", 4, 2}, P{"0", 7, 1}, P{"0x22", 9, 4}}, 0, msg, 2, false, err));
    EXPECT_EQ(msg.ID(), 0x123u);
    // Two data bytes were given, but the frame has the multiplexer's 4.
    EXPECT_EQ(msg.DataLength(), 4);
    EXPECT_EQ(msg.GetData8(0), 0x07); // the multiplexer value under the field
    // The second data parameter lands in byte 1. The first one, 0, was meant for byte 0 and gave
    // way to the multiplexer value.
    EXPECT_EQ(msg.GetData8(1), 0x22);
    // The word rtr in place of the data makes a remote request.
    EXPECT_TRUE(symbols.GetSymMessage({P{"Cmd", 0, 3}, P{"On", 4, 2}, P{"rtr", 7, 3}}, 0, msg, 2, false, err));
    EXPECT_TRUE(msg.IsRTR());
    struct TCase {
        std::vector<P> params;
        int type, pos;
    };
    // The position points at the parameter to blame: 0 for the unknown symbol, 4 for the unknown
    // multiplexer. Where the data is missing it is the place just after the last parameter, 4 + 2
    // = 6.
    const TCase cases[] = {
        {{P{"Nope", 0, 4}, P{"On", 5, 2}, P{"1", 8, 1}}, 240, 0},
        {{P{"Cmd", 0, 3}, P{"Off", 4, 3}, P{"1", 8, 1}}, 241, 4},
        {{P{"Cmd", 0, 3}, P{"On", 4, 2}}, 201, 6},
    };
    for (const TCase &c : cases) {
        // A fresh error object for each case, so a type or position left by the previous one can't
        // satisfy the checks.
        err = TParseErrorInfo();
        EXPECT_FALSE(symbols.GetSymMessage(c.params, 0, msg, 2, false, err));
        EXPECT_EQ(err.type, c.type);
        EXPECT_EQ(err.index, c.pos);
    }
}
