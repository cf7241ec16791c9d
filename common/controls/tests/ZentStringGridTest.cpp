/*
 * Checks the grid's sorting by header clicks, its flat border and its raised header cells. TGrid
 * shows a grid with three columns and records header clicks and sorts in separate lists, so a test
 * can see that one came without the other. The look is checked by grabbing the widget and
 * comparing single pixels with palette colours.
 */
#include "common/controls/ZentStringGrid.h"

#include <QApplication>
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
        // Both options are on by default in these tests: without the sort arrows a click is
        // reported to neither list.
        grid.SetZentOptions(poHeaderButtons | poSortArrows);
        grid.OnHeaderClick = [this](TzentStringGrid *, int col) { clicks.push_back(col); };
        grid.OnSort = [this](TzentStringGrid *, int col, bool desc) { sorts.emplace_back(col, desc); };
        grid.show();
    }
    // Clicks the middle of a column's header. The event goes to the header's viewport, which is
    // the widget that receives the mouse, and the position is worked out in its coordinates.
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
    // A newly chosen column starts ascending, so the descending flag is false.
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
    // The handler runs after the click has chosen column 2 but before the sort. Setting column 0
    // again cancels the sort, so the only entry in sorts is the one from the first click.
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
    // -1 means that no column has been chosen yet; the click must leave it so.
    EXPECT_EQ(g.grid.SortCol(), -1);
    EXPECT_TRUE(g.sorts.empty());
    EXPECT_TRUE(g.clicks.empty());
}

TEST(ZentStringGrid, TheFlatLookDrawsATwoColourBorder)
{
    TzentStringGrid grid;
    grid.setColumnCount(2);
    grid.setRowCount(3);
    grid.resize(200, 100);
    grid.SetViewStyle(vsNET);
    grid.SetBorderColor(Qt::red);
    const QImage img = grid.grab().toImage();
    const QColor face = grid.palette().color(QPalette::Button);
    EXPECT_EQ(img.pixelColor(0, 50), face) << "outer frame in the button face";
    EXPECT_EQ(img.pixelColor(1, 50), QColor(Qt::red)) << "inner frame in BorderColor";
    // The image is 200 wide, so 199 is the outer frame on the right and 198 the inner one.
    EXPECT_EQ(img.pixelColor(198, 50), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(199, 50), face);
    EXPECT_EQ(img.pixelColor(100, 0), face);
    EXPECT_EQ(img.pixelColor(100, 98), QColor(Qt::red));
    // Two frames of one pixel each take up x = 0 and x = 1.
    EXPECT_EQ(grid.viewport()->mapTo(&grid, QPoint(0, 0)).x(), 2) << "the cells start inside the border";

    grid.SetViewStyle(vsStandard);
    EXPECT_NE(grid.grab().toImage().pixelColor(1, 50), QColor(Qt::red)) << "the standard look keeps the system frame";
}

namespace {

// Counts the paints a widget gets, to see that a state change is redrawn.
struct TPaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints while being counted.
        return false;
    }
};

} // namespace

TEST(ZentStringGrid, TheFlatHeaderIsRaisedAndSinksWhilePressed)
{
    // Runs with and without the sort arrows, as a release must redraw the header even when it
    // starts no sort. The cast gives both list elements the same type, which the loop over a
    // braced list needs.
    for (TzentOptions options : {poHeaderButtons | poSortArrows, int(poHeaderButtons)}) {
        TGrid g;
        g.grid.SetZentOptions(options);
        g.grid.SetViewStyle(vsNET);
        g.grid.setHorizontalHeaderLabels({"A", "B", "C"});
        QHeaderView *h = g.grid.horizontalHeader();
        // Reads the top and bottom pixel of a header cell, two pixels in from its left edge to
        // stay clear of the line between cells. Light over dark means raised, dark over light
        // sunken.
        const auto edgeAt = [h](int col) {
            const QImage img = h->viewport()->grab().toImage();
            const int x = h->sectionViewportPosition(col);
            return std::make_pair(img.pixelColor(x + 2, 0).rgb(), img.pixelColor(x + 2, h->height() - 1).rgb());
        };
        const QRgb light = h->palette().color(QPalette::Light).rgb(), dark = h->palette().color(QPalette::Mid).rgb();
        EXPECT_EQ(edgeAt(1), std::make_pair(light, dark)) << "a raised inner edge";
        TPaintCounter counter;
        h->viewport()->installEventFilter(&counter);
        const QPoint at(h->sectionViewportPosition(1) + 10, h->height() / 2);
        // Paints still waiting from the setup are handled first, so that the count from 0 holds
        // only those caused by the press.
        QApplication::processEvents();
        counter.paints = 0;
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << "a press redraws the header";
        EXPECT_EQ(edgeAt(1), std::make_pair(dark, light)) << "the pressed cell is sunken";
        EXPECT_EQ(edgeAt(0), std::make_pair(light, dark));
        // The grabs in edgeAt paint the viewport as well and were counted, so the count starts
        // again before the release.
        counter.paints = 0;
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << "a release redraws the header, options " << options;
        EXPECT_EQ(edgeAt(1), std::make_pair(light, dark));
        h->viewport()->removeEventFilter(&counter);
    }
}
