/*
 * Checks the commands that delete, clone and rename tree nodes, working on the model without any
 * tree or dialog. Objects are made with the Add helpers, wrapped in a TTreeNodeData that pairs a
 * kind with the object, and passed to the command. Return values and the counts left in the model
 * show the outcome.
 */
#include "symedit/ui/dialogs/ItemCommands.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/dialogs/ElementAdds.h"

#include <gtest/gtest.h>

using namespace symedit;

namespace {
// Adds up the signals in each multiplexer of each symbol, so a signal placed in two symbols counts
// twice.
int placements(const TAppSymbols &m)
{
    int n = 0;
    for (int s = 0; s < m.Count(); ++s)
        for (int i = 0; i < m.GetSymbol(s)->Multiplexors().Count(); ++i)
            n += m.GetSymbol(s)->Multiplexors().GetMultiplexor(i)->Signals().Count();
    return n;
}
} // namespace

TEST(ItemCommands, DeletingASignalPlacedTwiceTakesBothPlacements)
{
    TAppSymbols m;
    TSignal *sig = AddSignal(m);
    TSymbol *a = AddSymbol(m), *b = AddSymbol(m);
    // With nullptr for the multiplexer, TargetMultiplexer finds one from the symbol alone.
    AssignSignal(*TargetMultiplexer(a, nullptr), *sig);
    AssignSignal(*TargetMultiplexer(b, nullptr), *sig);
    ASSERT_EQ(placements(m), 2);
    TTreeNodeData node(nkSignal, sig);
    EXPECT_TRUE(DeleteNodeObject(m, node, 0));
    EXPECT_EQ(placements(m), 0);
    EXPECT_EQ(m.Signals().Count(), 0);
}

TEST(ItemCommands, DeleteAllSymbolsAndRoots)
{
    TAppSymbols m;
    AddSymbol(m);
    AddSymbol(m);
    // Delete All on the Symbols root: the last child first, until none is left.
    for (int i = m.Count() - 1; i >= 0; --i) {
        TTreeNodeData node(nkSymbol, m.GetSymbol(i));
        EXPECT_TRUE(DeleteNodeObject(m, node, i));
    }
    EXPECT_EQ(m.Count(), 0);
    TTreeNodeData root(nkSymbols, &m);
    EXPECT_FALSE(IsDeletableKind(root.Kind()));
    EXPECT_FALSE(DeleteNodeObject(m, root, 0));
    TSymbol *s = AddSymbol(m);
    TTreeNodeData outside(nkSymbol, s);
    // The node itself is valid; the index 5 with only one symbol in the model is what makes the
    // call refuse.
    EXPECT_FALSE(DeleteNodeObject(m, outside, 5)) << "beyond the model's count";
    EXPECT_EQ(m.Count(), 1);
}

TEST(ItemCommands, CloneAndNameRejection)
{
    TAppSymbols m;
    TSymbol *s = AddSymbol(m);
    TMultiplexor *mux = TargetMultiplexer(s, nullptr);
    TVariable *a = AddVariable(*mux);
    AddVariable(*mux);
    TTreeNodeData node(nkVariable, a);
    // The two variables were named Variable1 and Variable2 on creation, so this name is already
    // taken by the sibling. RejectNewName also writes to the string, which is why it is set anew
    // before the next call.
    QString name = "Variable2";
    EXPECT_TRUE(RejectNewName(&node, name));
    EXPECT_EQ(name, "Variable1") << "the old name comes back";
    name = "Speed";
    EXPECT_FALSE(RejectNewName(&node, name));
    EXPECT_TRUE(RejectNewName(nullptr, name));
    auto *copy = static_cast<TVariable *>(CloneNodeObject(m, node));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->Name(), a->Name());
    // Two variables were added, and the clone joins them in the same multiplexer.
    EXPECT_EQ(mux->Variables().Count(), 3);
    TTreeNodeData key(nkMsgKey, s);
    EXPECT_EQ(CloneNodeObject(m, key), nullptr);
}
