/*
 * Checks the data behind tree nodes and list rows: which kinds are accepted, which act as
 * categories with a fixed caption, and how captions are built from a model object or a file path.
 */
#include "symedit/views/core/NodeData.h"

#include "symedit/model/AppSymbols.h"

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(ListItemData, KindsCategoriesAndTexts)
{
    // Kinds 17 and 40 are not accepted and read back as 0, whereas 4 is kept but is no category
    // and so has no caption.
    struct { int kind; int read; bool category; const char *caption; } cases[] = {
        {20, 20, true, "Multiplexers"}, {32, 32, true, "Recent Files"}, {16, 16, true, "Assigned Signals"},
        {4, 4, false, ""}, {17, 0, false, ""}, {40, 0, false, ""},
    };
    for (const auto &c : cases) {
        TListItemData d(c.kind, nullptr);
        EXPECT_EQ(d.GetKind(), c.read) << c.kind;
        EXPECT_EQ(d.IsCategory(), c.category) << c.kind;
        EXPECT_EQ(d.Showing(), c.category) << c.kind;
        EXPECT_EQ(d.Caption(), c.caption) << c.kind;
    }
    TListItemData symbolRow(nkSymbol, nullptr);
    symbolRow.SetIsExpanded(true);                  // not a category: ignored
    EXPECT_FALSE(symbolRow.IsExpanded());
    TListItemData category(nkSymbols, nullptr);
    category.SetIsExpanded(true);
    EXPECT_TRUE(category.IsExpanded());
    EXPECT_TRUE(TTreeNodeData(nkEnum, nullptr).IsSortableObject());
    EXPECT_FALSE(TTreeNodeData(nkEnums, nullptr).IsSortableObject());
    EXPECT_EQ(TTreeNodeData(99, nullptr).Kind(), nkNone);

    TAppSymbols model;
    TSymbol *s = model.Add();
    s->SetName("Engine");
    // Uses the symbol's existing multiplexor if it has one, so the test does not depend on what a
    // new symbol contains.
    TMultiplexor *m = s->Multiplexors().Count() ? s->Multiplexors().GetMultiplexor(0) : s->Multiplexors().Add();
    m->SetName("Mode_1");
    TListItemData muxRow(nkMux, m);
    EXPECT_EQ(muxRow.DisplayCaption(), "Mode_1 (in: Engine)");
    QString path = "/data/bus/Body & Chassis.sym";
    TListItemData file(33, &path);
    // The ampersand is dropped and the spaces around it stay, which leaves two in a row; the
    // folder goes into the description.
    EXPECT_EQ(file.Caption(), "Body  Chassis.sym");
    EXPECT_EQ(file.Description(), "/data/bus");
}

} // namespace
} // namespace symedit
