/*
 * Checks how a message key is bound to a symbol and multiplexer. PlaceKeyField writes a value into
 * the 64 data bits; choosing a symbol and then a multiplexer sets the key's symbol, DLC and data;
 * later changes to the symbol update the key's text or remove the binding. The Keys fixture
 * supplies one symbol with two named multiplexers and one without names.
 */
#include "symedit/ui/dialogs/MsgKeyBinding.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/SymRules.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"

#include <gtest/gtest.h>

using namespace symedit;

TEST(MsgKeyBinding, FieldPlacement)
{
    struct Case { int start, length; bool motorola; std::uint64_t value, in, out; };
    // The field is cleared and refilled while the other bits stay: 0xAB at start 8 over 0xFF gives
    // 0xABFF. In Motorola order 0x1234 puts 0x12 into byte 0 and 0x34 into byte 1, which reads as
    // 0x3412. A field from 60 with length 8 would end at 68, past the 64 bits.
    const Case cases[] = {
        {0, 4, false, 5, 0, 0x5},
        {8, 8, false, 0xAB, 0xFF, 0xABFF},
        {0, 4, false, 0x1F, 0, 0xF},                       // cut to the field
        {60, 4, false, 0xA, 0, 0xA000000000000000ull},
        {0, 64, false, ~0ull, 0, ~0ull},
        {0, 8, true, 0xAB, 0, 0xAB},                       // Motorola: byte 0
        {0, 16, true, 0x1234, 0, 0x3412},                  // most significant byte first
        {8, 8, true, 0x7F, 0x1, 0x7F01},
        {60, 8, false, 0xFF, 0x12, 0x12},                  // outside the 64 bits: unchanged
        {0, 0, false, 1, 0x12, 0x12},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlaceKeyField(c.in, c.value, c.start, c.length, c.motorola), c.out)
            << c.start << "/" << c.length << (c.motorola ? "M" : "I");
}

namespace {
struct Keys : ::testing::Test
{
    TAppSymbols m;
    TSymbol *engine = nullptr, *plain = nullptr;
    TMultiplexor *a = nullptr, *b = nullptr;
    TMessageKey *key = nullptr;
    Keys()
    {
        m.SetFormatVersionAsInt(0x301);
        engine = symbol("Engine", 0x100);
        // symbol() has already added multiplexer 0, so the Add below creates the second one. The
        // names run against the order of creation, which lets a test see that the name list is
        // sorted.
        a = engine->Multiplexors().GetMultiplexor(0);
        a->SetName("ModeB");
        b = engine->Multiplexors().Add();
        b->SetName("ModeA");
        a->SetMuxPosition(0, 4);
        a->SetMuxValue_(1);
        b->SetMuxValue_(2);
        // The lengths 6 and 3 differ, so the key's DLC shows which multiplexer it was taken from.
        b->SetDataLength(6);
        TVariable *v = b->Variables().Add();
        v->SetName("Speed");
        plain = symbol("Body", 0x200);
        plain->Multiplexors().GetMultiplexor(0)->SetDataLength(3);
        key = m.Keys().AddMessageKey();
    }
    TSymbol *symbol(const QString &name, int id)
    {
        TSymbol *s = m.Add();
        s->SetName(name);
        s->SetCANIdAsInt(id);
        s->Multiplexors().Add();
        return s;
    }
    std::uint64_t data() const { return MakeInt64(key->CANMsg().DataLo, key->CANMsg().DataHi); }
};
} // namespace

TEST_F(Keys, ChoosingASymbol)
{
    TKeySymbolChoice c = ChooseKeySymbol(*key, m, "Engine");
    EXPECT_TRUE(c.found);
    EXPECT_EQ(c.muxNames, QStringList({"ModeA", "ModeB"}));
    EXPECT_TRUE(c.muxListEnabled);
    // With named multiplexers the values stay off until one of them is chosen.
    EXPECT_FALSE(c.variablesEnabled);
    EXPECT_EQ(key->Symbol(), engine);
    EXPECT_EQ(MsgKeyNodeText(*key), key->Key_() + " (Engine)");
    // Without named multiplexers: "<Empty>" alone, the list off, the values on.
    c = ChooseKeySymbol(*key, m, "Body");
    EXPECT_EQ(c.muxNames, QStringList({EmptyMuxName()}));
    EXPECT_FALSE(c.muxListEnabled);
    EXPECT_TRUE(c.variablesEnabled);
    EXPECT_EQ(key->DLC_(), 3);
    c = ChooseKeySymbol(*key, m, "engine");
    EXPECT_FALSE(c.found) << "the exact name";
    // A failed lookup also drops the binding to "Body" made just before.
    EXPECT_FALSE(key->UsedSymbol());
}

TEST_F(Keys, ChoosingAMultiplexerReplacesThePreviousValueOnly)
{
    ChooseKeySymbol(*key, m, "Engine");
    TCANMessage msg = key->CANMsg();
    // These bits lie outside the 4-bit multiplexer field at position 0, so they must survive both
    // choices.
    msg.DataLo = 0x0F00;
    msg.DLC = a->DataLength();
    key->SetCANMsg(msg);
    ChooseKeyMultiplexer(*key, *a);
    EXPECT_EQ(data(), 0x0F01u);
    ChooseKeyMultiplexer(*key, *b);
    // Merely OR-ing 2 onto the old 1 would give 0x0F03; the old value has to be cleared first.
    EXPECT_EQ(data(), 0x0F02u) << "the value of ModeB is replaced, other bits stay";
    EXPECT_EQ(key->DLC_(), 6);
}

TEST_F(Keys, BoundKeysFollowTheirSymbol)
{
    ChooseKeySymbol(*key, m, "Engine");
    std::vector<TKeyUpdate> seen;
    auto record = [&](TMessageKey *, TKeyUpdate u) { seen.push_back(u); };
    engine->SetName("Motor");
    UpdateMsgKeys(m.Keys(), 4, *engine, nullptr, record);
    EXPECT_EQ(MsgKeyNodeText(*key), key->Key_() + " (Motor)");
    UpdateMsgKeys(m.Keys(), 8, *engine, nullptr, record);
    EXPECT_TRUE(key->UsedSymbol()) << "still sending";
    engine->SetDirection(dirReceive);
    UpdateMsgKeys(m.Keys(), 8, *engine, nullptr, record);
    EXPECT_FALSE(key->UsedSymbol());
    EXPECT_EQ(MsgKeyNodeText(*key), key->Key_() + " (" + key->CANId_() + ")");
    // Two entries for three updates: the direction update sent while the symbol was still sending
    // reported nothing.
    EXPECT_EQ(seen, (std::vector<TKeyUpdate>{kuText, kuUnbound}));

    engine->SetDirection(dirSend);
    ChooseKeySymbol(*key, m, "Motor");
    engine->SetSymbolType(stJ1939PG);
    EXPECT_EQ(UpdateMsgKey(*key, 7, *engine, nullptr), kuUnbound);
    ChooseKeySymbol(*key, m, "Motor");
    a->SetMuxLength(0);
    // Losing the multiplexer length also unbinds the key.
    EXPECT_EQ(UpdateMsgKey(*key, 18, *engine, a), kuUnbound);
}

TEST_F(Keys, VariablesChecks)
{
    const TMultiplexor *mux = nullptr;
    EXPECT_EQ(CheckKeyVariables(nullptr, "ModeA", mux), "No Message Key is selected in the Item Navigator.");
    EXPECT_EQ(CheckKeyVariables(key, "ModeA", mux), "The assigned Symbol is not found.");
    ChooseKeySymbol(*key, m, "Engine");
    // The message names the symbol, but the check is on the chosen multiplexer: "ModeA" of the
    // same symbol does have a variable.
    EXPECT_EQ(CheckKeyVariables(key, "ModeB", mux), "No Variables defined in Symbol 'Engine'.");
    // An unknown name gives neither a message nor a multiplexer, so a caller has to test mux as
    // well as the text.
    EXPECT_TRUE(CheckKeyVariables(key, "Unknown", mux).isEmpty());
    EXPECT_EQ(mux, nullptr);
    EXPECT_TRUE(CheckKeyVariables(key, "ModeA", mux).isEmpty());
    EXPECT_EQ(mux, b);
}
