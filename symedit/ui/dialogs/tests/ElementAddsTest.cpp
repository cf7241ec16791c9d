/*
 * Checks the functions that add new elements to a symbol model: the default names they pick, the
 * multiplexor a new symbol starts with, and where variables and signals end up. Each test builds
 * its own empty TAppSymbols, so the numbering starts afresh. The order of calls within a test
 * matters, because each added name takes a number.
 */
#include "symedit/ui/dialogs/ElementAdds.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"

#include <gtest/gtest.h>

using namespace symedit;

TEST(ElementAdds, DefaultNamesTakeTheFirstFreeNumber)
{
    TAppSymbols m;
    m.Enums().Add("Enum1");
    // The lower-case spelling still occupies number 3, so the names go from Enum2 straight to
    // Enum4.
    m.Enums().Add("enum3");
    EXPECT_EQ(AddEnum(m)->Name(), "Enum2");
    EXPECT_EQ(AddEnum(m)->Name(), "Enum4");
    EXPECT_EQ(AddSignal(m)->Name(), "Signal1");
    EXPECT_EQ(AddVirtualVariable(m)->Name(), "VirtualVar1");
}

TEST(ElementAdds, ASymbolInAnEmptyFileHasItsPlainMultiplexer)
{
    TAppSymbols m;
    TSymbol *s = AddSymbol(m);
    EXPECT_EQ(s->Name(), "Symbol1");
    ASSERT_EQ(s->Multiplexors().Count(), 1);
    EXPECT_FALSE(s->Multiplexors().GetMultiplexor(0)->IsVisible()) << "not multiplexed";
    EXPECT_EQ(AddSymbol(m)->Name(), "Symbol2");
}

TEST(ElementAdds, MultiplexerOnAPlainSymbol)
{
    TAppSymbols m;
    // A free "<Empty>" multiplexer becomes Multiplexer1 at start 0, length 1.
    TSymbol *s = AddSymbol(m);
    TMuxAdd a = AddMultiplexer(*s);
    EXPECT_TRUE(a.reused);
    EXPECT_EQ(s->Multiplexors().Count(), 1);
    EXPECT_EQ(a.mux->Name(), "Multiplexer1");
    EXPECT_EQ(a.mux->ForwardStart(), 0);
    EXPECT_EQ(a.mux->MuxLength(), 1);
    // The first call renamed the existing multiplexor, so this one finds Multiplexer1 taken and
    // moves on to the next number.
    EXPECT_EQ(AddMultiplexer(*s).mux->Name(), "Multiplexer2");

    // One that holds variables keeps them, and a second one is added.
    TSymbol *t = AddSymbol(m);
    TMultiplexor *plain = t->Multiplexors().GetMultiplexor(0);
    TVariable *v = AddVariable(*plain);
    EXPECT_EQ(v->Name(), "Variable1");
    // Gives the plain multiplexor a position first, so the checks below show that it has length 0
    // and start 0 after the second one is added.
    plain->SetMuxPosition(0, -1);
    TMuxAdd b = AddMultiplexer(*t);
    EXPECT_FALSE(b.reused);
    EXPECT_EQ(t->Multiplexors().Count(), 2);
    EXPECT_EQ(plain->Variables().Count(), 1);
    EXPECT_EQ(plain->MuxLength(), 0);
    EXPECT_EQ(plain->ForwardStart(), 0);
}

TEST(ElementAdds, VariablesAndAssignedSignalsGoIntoTheTarget)
{
    TAppSymbols m;
    TSymbol *s = AddSymbol(m);
    // Without a chosen multiplexor the symbol's first one is the target; without a symbol as well,
    // the result is null, as the last check shows.
    TMultiplexor *mux = TargetMultiplexer(s, nullptr);
    EXPECT_EQ(mux, s->Multiplexors().GetMultiplexor(0));
    AddVariable(*mux);
    EXPECT_EQ(AddVariable(*mux)->Name(), "Variable2");
    TSignal *sig = AddSignal(m);
    TMessageSignal *placed = AssignSignal(*mux, *sig);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Signal(), sig);
    // The signal is already in this multiplexor, so the second call returns null, and callers have
    // to test the result before using it.
    EXPECT_EQ(AssignSignal(*mux, *sig), nullptr) << "placed once only";
    EXPECT_EQ(TargetMultiplexer(nullptr, nullptr), nullptr);
}
