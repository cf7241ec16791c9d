#include "common/controls/ZentStringGrid.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TGrid
{
    TzentStringGrid grid;
    std::vector<int> clicks;
    std::vector<std::pair<int, bool>> sorts;
    TGrid()
    {
        grid.setColumnCount(3);
        grid.setRowCount(2);
        grid.resize(300, 120);
        grid.SetZentOptions(poHeaderButtons | poSortArrows);
        grid.OnHeaderClick = [this](TzentStringGrid *, int col) { clicks.push_back(col); };
        grid.OnSort = [this](TzentStringGrid *, int col, bool desc) { sorts.emplace_back(col, desc); };
        grid.show();
    }
    void Click(int col)
    {
        QHeaderView *h = grid.horizontalHeader();
        const QPoint at(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST(ZentStringGrid, HeaderClicksCycleTheSort)
{
    TGrid g;
    g.Click(1);
    EXPECT_EQ(g.grid.SortCol(), 1);
    ASSERT_EQ(g.sorts.size(), 1u);
    EXPECT_EQ(g.sorts[0], std::make_pair(1, false));
    g.Click(1);
    g.Click(1);
    ASSERT_EQ(g.sorts.size(), 3u);
    EXPECT_EQ(g.sorts[1], std::make_pair(1, true)) << "the sort column's header flips the direction";
    EXPECT_EQ(g.sorts[2], std::make_pair(1, false));
    EXPECT_EQ(g.clicks, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(g.grid.horizontalHeader()->sortIndicatorSection(), 1);
}

TEST(ZentStringGrid, AHandlerThatKeepsTheOldColumnStopsTheSort)
{
    TGrid g;
    g.Click(0);
    g.grid.OnHeaderClick = [&](TzentStringGrid *grid, int) { grid->SetSortCol(0); };
    g.Click(2);
    EXPECT_EQ(g.grid.SortCol(), 0);
    EXPECT_EQ(g.sorts.size(), 1u) << "no sort after the handler set the old column back";
}

TEST(ZentStringGrid, WithoutSortArrowsNothingHappens)
{
    TGrid g;
    g.grid.SetZentOptions(poHeaderButtons | poBetterHorzLine);
    EXPECT_FALSE(g.grid.showGrid()) << "the separator line replaces the grid lines";
    g.Click(1);
    EXPECT_EQ(g.grid.SortCol(), -1);
    EXPECT_TRUE(g.sorts.empty());
    EXPECT_TRUE(g.clicks.empty());
}
