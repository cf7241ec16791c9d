// The grid of the nets configuration as the user sees it: the tint by grid
// row, the line of an empty tree, the connecting lines, and the keys and
// clicks that open and close entries.
#include "netconfig/NetGrid.h"

#include "NetConfigFixture.h"
#include "netconfig/FrmMain.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTimer>

using NetConfig::TListEntr;
using NetConfig::TMainForm;
using NetConfig::TNetGrid;

namespace {

struct TShownGrid
{
    TNetGrid grid;
    explicit TShownGrid(NetConfig::TNetConfiguration &cfg) : grid(cfg)
    {
        grid.horizontalHeader()->setStretchLastSection(true);
        grid.resize(400, 420);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QImage Picture() { return grid.viewport()->grab().toImage(); }
    QRect Row(int row) { return grid.visualRect(grid.model()->index(row, 0)); }
};

} // namespace

TEST_F(NetConfigFixture, GridRowsAreTheVisibleEntriesEveryOtherOneTinted)
{
    NetConfig::TNetConfiguration &c = Make();
    c.ListRoot()->Expand(true);
    TShownGrid g(c);
    ASSERT_GE(g.grid.rowCount(), 6);
    // Depth first through the open entries; the header is grid row 0, so the
    // first entry is grid row 1, an odd one.
    EXPECT_EQ(g.grid.ItemAtRow(0), Device());
    EXPECT_EQ(g.grid.ItemAtRow(1), Device()->Children().front());
    const QImage image = g.Picture();
    for (int row = 0; row < g.grid.rowCount(); ++row) {
        const QColor colour = image.pixelColor(g.grid.viewport()->width() - 4, g.Row(row).center().y());
        EXPECT_EQ(colour == TNetGrid::RowTint(), row % 2 == 0) << "entry row " << row;
    }

    // A closed device hides everything below it; a selection there goes to the device.
    g.grid.SelectEntry(Device()->Children().back()->Children().front());
    Device()->Collapse();
    g.grid.Redisplay();
    EXPECT_EQ(g.grid.rowCount(), 1);
    EXPECT_EQ(g.grid.CurrentEntry(), Device());
    EXPECT_EQ(g.grid.RowOfItem(Device()->Children().front()), -1);

    // Selecting a hidden entry opens what it lies in.
    TListEntr *net = Device()->Children().back()->Children().front();
    Device()->Children().back()->Collapse();
    g.grid.SelectEntry(net);
    EXPECT_TRUE(Device()->Expanded() && Device()->Children().back()->Expanded());
    EXPECT_EQ(g.grid.CurrentEntry(), net);
}

TEST_F(NetConfigFixture, GridLinesJoinEachEntryToItsParentAndItsParentsNextSiblings)
{
    NetConfig::TNetConfiguration &c = Make();
    c.ListRoot()->Expand(true);
    TShownGrid g(c);
    // A net of a hardware that is not the device's last one.
    TListEntr *net = nullptr;
    for (TListEntr *h : Device()->Children())
        if (!h->IsLastChild() && h->HasChildren())
            net = h->Children().front();
    ASSERT_NE(net, nullptr);
    const QImage image = g.Picture();
    const QColor base = g.grid.palette().color(QPalette::Base);
    const auto ink = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c != base && c != TNetGrid::RowTint();
    };
    const QRect netRow = g.Row(g.grid.RowOfItem(net)), deviceRow = g.Row(0);
    // Each piece's vertical runs 10 pixels right of its 20-pixel step.
    EXPECT_TRUE(ink(30, netRow.top()) && ink(30, netRow.bottom())) << "the hardware's line goes on past the net";
    EXPECT_FALSE(ink(10, netRow.center().y())) << "nothing follows the only device";
    EXPECT_TRUE(ink(50, netRow.top()) && ink(55, netRow.center().y())) << "the net's own junction";
    // The only device: a corner from above, nothing below.
    EXPECT_TRUE(ink(10, deviceRow.top()));
    EXPECT_FALSE(ink(10, deviceRow.bottom()));
}

TEST(NetGrid, AnEmptyTreeSaysThatNoDeviceWasFound)
{
    NetConfig::RegisterNetConfigStrings();
    NetConfig::TNetConfiguration empty{QString()};
    TShownGrid g(empty);
    ASSERT_EQ(g.grid.rowCount(), 1);
    EXPECT_EQ(g.grid.ItemAtRow(0), nullptr);
    const QImage image = g.Picture();
    const QColor background = g.grid.palette().color(QPalette::Base);
    const QRect row = g.Row(0);
    int ink = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = 0; x < 250; ++x)
            ink += image.pixelColor(x, y) != background;
    EXPECT_GT(ink, 50) << "the line is drawn in the first row";
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixelColor(x, y), background) << "3 pixels from the left, untinted";
}

TEST_F(NetConfigFixture, KeysAndTheGlyphOpenAndCloseEntries)
{
    TMainForm form(9);
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.Config().Devices().size(), 1u);
    NetConfig::TDeviceItem *device = form.Config().Devices()[0];
    TNetGrid *grid = form.Grid;
    grid->setFocus();
    form.SelectItem(device);
    // Enter opens and closes an entry with children, ahead of the properties' short cut.
    const bool was = device->Expanded();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_NE(device->Expanded(), was);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(device->Expanded(), was);

    device->Collapse();
    form.RedisplayGrid();
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_TRUE(device->Expanded()) << "Right opens";
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->CurrentEntry(), device->Children().front()) << "Right on an open entry goes to its first child";
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->CurrentEntry(), device) << "Left on a closed entry goes to its parent";
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_FALSE(device->Expanded()) << "Left closes";

    // The glyph left of the device's picture.
    const QRect row = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(TNetGrid::IndentOf(device) - 10, row.center().y()));
    EXPECT_TRUE(device->Expanded());
    EXPECT_GT(grid->rowCount(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(TNetGrid::IndentOf(device) + 30, row.center().y()));
    EXPECT_TRUE(device->Expanded()) << "a click on the caption only selects";
    form.close();
}

TEST_F(NetConfigFixture, TheTreeColumnKeepsTheWidthTheUserGaveIt)
{
    TMainForm form(9);
    form.show();
    QApplication::processEvents();
    form.Grid->horizontalHeader()->resizeSection(0, 321);
    form.ExpandAll->trigger();
    form.SetShowHandles(true);
    EXPECT_EQ(form.Grid->columnWidth(0), 321);
    form.close();
}

TEST_F(NetConfigFixture, AGridOverAFreedTreeShowsNoneOfItsEntries)
{
    NetConfig::TNetConfiguration &c = Make();
    TShownGrid g(c);
    ASSERT_EQ(g.grid.ItemAtRow(0), Device());
    // Reading again frees every entry; a message box on the way would let
    // the grid paint before it is told.
    c.ReadConfig();
    TListEntr *shown = g.grid.ItemAtRow(0);
    EXPECT_TRUE(shown == nullptr || shown == Device());
    g.Picture();
}

TEST_F(NetConfigFixture, TheMenuOpensAtTheMouseOverAnEntryAndBelowTheCaptionForTheMenuKey)
{
    TMainForm form(9);
    form.show();
    QApplication::processEvents();
    TNetGrid *grid = form.Grid;
    form.ExpandAll->trigger();
    ASSERT_GE(grid->rowCount(), 2);
    TListEntr *second = grid->ItemAtRow(1);
    const QRect row1 = grid->visualRect(grid->model()->index(1, 0));
    form.SelectItem(grid->ItemAtRow(0));

    // A right click selects the row under it and opens the menu there.
    const QPoint click(row1.left() + 30, row1.center().y());
    QContextMenuEvent onEntry(QContextMenuEvent::Mouse, click, grid->viewport()->mapToGlobal(click));
    EXPECT_EQ(grid->ContextMenuPoint(onEntry), grid->viewport()->mapToGlobal(click));
    EXPECT_EQ(grid->CurrentEntry(), second);

    // The menu key: at the entry's level times 20 plus 20, on the bottom of its row.
    const QPoint key = grid->viewport()->mapToGlobal(QPoint(second->Level() * 20 + 20, row1.bottom()));
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, {}, {});
    EXPECT_EQ(grid->ContextMenuPoint(byKey), key);
    // The real request opens the window's menu there.
    QPoint shownAt;
    QTimer::singleShot(0, grid, [&] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            shownAt = menu->pos();
            menu->close();
        }
    });
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, {});
    QApplication::sendEvent(grid, &request);
    EXPECT_EQ(shownAt, key);

    // Below the last row there is no entry and no menu.
    form.CollapseAll->trigger();
    const QPoint below(30, grid->viewport()->height() - 2);
    ASSERT_EQ(grid->rowAt(below.y()), -1);
    TListEntr *current = grid->CurrentEntry();
    QContextMenuEvent onNothing(QContextMenuEvent::Mouse, below, grid->viewport()->mapToGlobal(below));
    EXPECT_TRUE(grid->ContextMenuPoint(onNothing).isNull());
    EXPECT_EQ(grid->CurrentEntry(), current);
    form.close();
}
