/*
 * Checks how two list cells compare, how header clicks change the order, and how navigator nodes
 * compare. The column's tag decides between numbers and text, and a cell that holds no number
 * falls back to text.
 */
#include "symedit/ui/dialogs/ListSorting.h"

#include "symedit/views/core/NodeData.h"

#include <gtest/gtest.h>

using namespace symedit;

TEST(ListSorting, CellComparison)
{
    struct Case { const char *a, *b; int tag; TListSortOrder order; bool visible; int result; };
    const Case cases[] = {
        {"9", "10", 10, lsoAscending, true, -1},      // numbers in a numeric column
        {"9", "10", 10, lsoDescending, true, 1},
        {"9", "10", 4, lsoAscending, true, 1},        // text column: by character code
        {"-", "10", 10, lsoAscending, true, -1},      // "-" compares as text
        {"abc", "10", 10, lsoAscending, true, 1},     // no number: as text
        {"2.5", "2.50", 32, lsoAscending, true, 0},
        {"B", "a", 4, lsoAscending, true, -1},        // character codes: upper case first
        {"1", "2", 10, lsoAscending, false, 0},       // hidden column
        {"1", "2", 10, lsoNone, true, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompareListCells(c.a, c.b, c.tag, c.order, c.visible), c.result) << c.a << " " << c.b << " " << c.tag;
    EXPECT_TRUE(IsNumericSortTag(129));
    EXPECT_FALSE(IsNumericSortTag(300));
}

TEST(ListSorting, HeaderClicksAndNodes)
{
    TListSortOrder o = lsoNone;
    o = NextSortOrder(o);
    EXPECT_EQ(o, lsoAscending);
    o = NextSortOrder(o);
    EXPECT_EQ(o, lsoDescending);
    // A third click returns to ascending, so clicking never leads back to lsoNone.
    EXPECT_EQ(NextSortOrder(o), lsoAscending);

    int dummy = 0;
    TTreeNodeData a(nkSymbol, &dummy), b(nkSymbol, &dummy), root(nkSymbols, nullptr);
    // Nodes ignore case, unlike cells: by character code "engine" would come after "Gear", because
    // upper case sorts first. A missing node or the nkSymbols root compares as equal to its
    // neighbour.
    EXPECT_EQ(CompareNavigatorNodes(&a, "engine", &b, "Gear"), -1);
    EXPECT_EQ(CompareNavigatorNodes(&a, "GEAR", &b, "gear"), 0);
    EXPECT_EQ(CompareNavigatorNodes(&root, "a", &b, "b"), 0);
    EXPECT_EQ(CompareNavigatorNodes(nullptr, "a", &b, "b"), 0);
}
