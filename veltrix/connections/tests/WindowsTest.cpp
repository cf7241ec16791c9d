// The connections window and the column dialog offscreen: the column
// string, rows, the enable click, the peak reset, the dialog's strings.
#include "Fakes.h"

#include "veltrix/connections/ConnectionBusLoad.h"
#include "veltrix/connections/ui/ConnectionsWindow.h"
#include "veltrix/connections/ui/SelectColumnsDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

// The string holds one letter per visible column in order, followed by ten widths. A negative
// width is a fixed number of pixels, so -24 means 24; a positive one is a share in thousandths of
// what the fixed columns leave, and the positive defaults add up to 1000.
TEST(ConnectionsWindowColumns, SettingsStringReadAndWrittenExactly)
{
    TConnectionsWindowColumns c;
    EXPECT_EQ(c.SettingsText(), "ebncBsoqOl,-24,-40,215,215,110,90,80,80,80,130");
    c.LoadSettingsText("ebncBsoqOl,-24,-40,215,215,110,90,80,80,80,130");
    EXPECT_EQ(c.SettingsText(), "ebncBsoqOl,-24,-40,215,215,110,90,80,80,80,130");

    TConnectionsWindowColumns short_;
    // Set to something other than the default -24, so the check below proves that the loaded field
    // was taken.
    short_.SetPermille(cwctEnabled, -30);
    short_.LoadSettingsText("eb.nc,-24");
    EXPECT_EQ(short_.Columns(), "ebnc") << "dots are removed";
    EXPECT_EQ(short_.Permille(cwctEnabled), -24);
    EXPECT_EQ(short_.Permille(cwctBus), -40) << "a missing field leaves the width";
    TConnectionsWindowColumns empty;
    // An empty first field keeps the default columns. The second width is present but unreadable
    // and becomes 0, unlike a missing field, which leaves the old width alone.
    empty.LoadSettingsText(",-30,x");
    EXPECT_EQ(empty.Columns(), "ebncBsoqOl");
    EXPECT_EQ(empty.Permille(cwctBus), 0) << "a field that is no number gives 0";

    TConnectionsWindowColumns toggled;
    toggled.SetColumns("eb");
    toggled.Toggle(cwctBus, false);
    EXPECT_EQ(toggled.Columns(), "e");
    toggled.Toggle(cwctEnabled, false);
    EXPECT_EQ(toggled.Columns(), "");
    // With no column visible there is nothing to share out, and the result is an empty list.
    EXPECT_TRUE(toggled.LayoutWidths(300).empty());
}

TEST(ConnectionsWindowColumns, NarrowHeadersWriteNothingBack)
{
    TConnectionsWindowColumns c;
    c.SetColumns("ebn");
    const int before = c.Permille(cwctName);
    // The two fixed columns need 24 + 40 = 64 pixels, more than the 50 of the header, so no share
    // can be worked out from these sizes and the stored one must survive.
    c.TakeSectionWidths({24, 40, 10}, 50);
    EXPECT_EQ(c.Permille(cwctName), before);
    // 164 - 64 leaves 100 pixels, and the name column fills all of them, so its share becomes
    // 1000.
    c.TakeSectionWidths({24, 40, 100}, 164);
    EXPECT_EQ(c.Permille(cwctName), 1000);
    // Even at width 0 the result has one entry per visible column, so callers can index it by
    // column.
    EXPECT_EQ(c.LayoutWidths(0).size(), 3u);
}

TEST(ConnectionsWindowColumns, NoSectionIsNarrowerThanItsCaption)
{
    TConnectionsWindowColumns c;
    c.SetColumns("ebn");
    // The second argument holds the smallest width for each section, in the order of the visible
    // columns.
    const std::vector<int> wide = c.LayoutWidths(1000, {20, 30, 60});
    EXPECT_EQ(wide[0], 24) << "fixed widths stand when they are wide enough";
    EXPECT_EQ(wide[2], 1000 - 24 - 40) << "the last takes the rest";
    // The fixed 24 and 40 are raised to 30 and 50, and the 20 pixels left over are raised to 60.
    // The sum is 140 in a window of 100.
    const std::vector<int> narrow = c.LayoutWidths(100, {30, 50, 60});
    EXPECT_EQ(narrow, (std::vector<int> {30, 50, 60})) << "a narrow window scrolls instead";
}

namespace {

// Two virtual connections, "A" on bus 1 and "B" on bus 2, with the first one disabled. The window
// works on a reference to the connections, so it is declared after them and destroyed before them.
struct WindowTest : ::testing::Test {
    TConnections all;
    std::unique_ptr<TConnectionsWindow> window;
    WindowTest()
    {
        all.AddConnection("Virtual1@mivo_virtual", "A");
        all.AddConnection("Virtual2@mivo_virtual", "B");
        window = std::make_unique<TConnectionsWindow>(all);
        window->resize(900, 200);
        window->show();
        all.GetItem(0)->SetEnabled(false);
    }
};

} // namespace

TEST_F(WindowTest, RowsFollowTheConnections)
{
    EXPECT_EQ(window->model().rowCount(), 2);
    // Buses count from 1 and rows from 0, so bus 2 is in row 1; a bus without a row gives -1.
    EXPECT_EQ(window->model().RowOfBus(2), 1);
    all.RemoveConnection(all.GetItem(1));
    // The test passes the event on by hand after the removal, so the model's new row count is
    // checked against a list that has already changed.
    window->OnConnectionEvent(ceConnectionRemove, nullptr);
    EXPECT_EQ(window->model().rowCount(), 1);
    EXPECT_EQ(window->model().RowOfBus(2), -1);
    all.RemoveConnection(all.GetItem(0));
    window->OnConnectionEvent(ceConnectionRemove, nullptr);
    EXPECT_EQ(window->model().rowCount(), 1) << "one empty row without connections";
    window->SelectRow(0);
    // The row that remains is only a placeholder, so selecting it yields no connection and callers
    // must expect null.
    EXPECT_EQ(window->SelectedConnection(), nullptr);
    EXPECT_FALSE(window->addAction()->isEnabled()) << "no project is open";
}

TEST_F(WindowTest, AJ1939AddressChangeRepaintsOnlyItsCellWhenShown)
{
    QList<QModelIndex> changed;
    // Records both corners of each dataChanged signal, so one signal adds two entries. A size of 2
    // with equal entries therefore means one signal for one cell.
    QObject::connect(&window->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) { changed << from << to; });
    window->columns().SetColumns(QStringLiteral("ebna"));
    window->UpdateConnections();
    // UpdateConnections may send change signals of its own; they are dropped so that only those of
    // the address update are counted.
    changed.clear();
    window->UpdateJ1939Address(2);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0], changed[1]) << "one cell";
    EXPECT_EQ(changed[0].row(), window->model().RowOfBus(2));
    EXPECT_EQ(window->model().TypeOf(changed[0]), cwctJ1939Address);
    EXPECT_EQ(changed[0].data().toString(), QString()) << "a CAN connection has no J1939 address";
    changed.clear();
    window->columns().SetColumns(QStringLiteral("ebn"));
    window->UpdateConnections();
    changed.clear();
    window->UpdateJ1939Address(2);
    // Bus 9 has no row, so the update must return without a signal and without touching an invalid
    // index.
    window->UpdateJ1939Address(9);
    EXPECT_TRUE(changed.isEmpty()) << "a hidden column or a bus without a row";
}

TEST_F(WindowTest, EnableClickHitsOnlyTheCheckBox)
{
    TConnection *a = all.GetItem(0);
    // Enabling depends on a working virtual net, so without one the test is skipped and not
    // failed.
    if (!a->IsValid())
        GTEST_SKIP() << "the virtual net is not there";
    QTableView *grid = window->grid();
    const QRect cell = grid->visualRect(window->model().index(0, 0));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table widget around it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(a->Enabled());
    const QRect bus = grid->visualRect(window->model().index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, bus.center());
    EXPECT_TRUE(a->Enabled()) << "a click on another column changes nothing";
}

TEST_F(WindowTest, DoubleClickOnTheMeterResetsOnlyThePeak)
{
    TConnection *b = all.GetItem(1);
    b->SetCalcBusLoad(true);
    ASSERT_TRUE(b->BusLoad());
    // The cell is filled with chosen numbers below, so the meter is taken off the net first; the
    // call must also be harmless on a meter that never connected.
    b->BusLoad()->DisconnectFromNet();
    EXPECT_FALSE(b->BusLoad()->IsConnected()) << "disconnecting a meter that never connected changes nothing";
    window->UpdateBusLoad(2);
    // A reference into the model, so the checks at the end read the same cell the double click
    // changed.
    TBusLoadCell &cell = window->model().BusLoad(1);
    cell.value = 12.5;
    cell.peak = 40;
    cell.peakTime = 1000;
    // The column is looked up by kind, because its position depends on which columns are visible
    // and in what order.
    const QModelIndex meter = window->model().index(1, window->columns().IndexOf(cwctBusLoad));
    emit window->grid()->doubleClicked(meter);
    EXPECT_EQ(cell.peakTime, 0u);
    EXPECT_EQ(cell.value, 12.5) << "the mean stays";
}

TEST_F(WindowTest, MenusFollowTheSelectionAndRemoveAsksFirst)
{
    // gridMenu() also brings the actions up to date with the selection, which is why it is called
    // again after SelectRow below.
    QMenu *menu = window->gridMenu();
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(texts.join(' '), "Reset | Change Enable Disable | Add Remove | Claim Address Release Address | Properties");

    window->SelectRow(0); // disabled connection
    window->gridMenu();
    EXPECT_TRUE(window->enableAction()->isVisible());
    EXPECT_FALSE(window->disableAction()->isVisible());
    EXPECT_FALSE(window->resetAction()->isEnabled());
    EXPECT_FALSE(window->claimAction()->isVisible()) << "no J1939 connections";
    // The J1939 buttons are hidden here, so a separator that stayed visible would divide nothing.
    for (QAction *a : window->findChild<QToolBar *>()->actions())
        EXPECT_FALSE(a->isSeparator() && a->isVisible()) << "no separator before the hidden J1939 buttons";
    EXPECT_TRUE(window->propertiesAction()->isEnabled());
    if (all.GetItem(0)->IsValid()) {
        window->enableAction()->trigger();
        EXPECT_TRUE(all.GetItem(0)->Enabled());
        window->SelectRow(0);
        EXPECT_TRUE(window->disableAction()->isVisible());
    }

    int asked = 0;
    bool answer = false;
    // Takes the place of the question to the user. It captures answer by reference, so the same
    // callback says No to the first removal and Yes to the second.
    window->m_confirmRemove = [&](const QString &text) {
        ++asked;
        EXPECT_TRUE(text.contains("\"A\"")) << text.toStdString();
        return answer;
    };
    window->removeAction()->trigger();
    EXPECT_EQ(all.Count(), 2) << "No keeps the connection";
    answer = true;
    window->removeAction()->trigger();
    // Each attempt asked exactly once, the refused one included.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(all.Count(), 1);
    EXPECT_EQ(window->model().rowCount(), 1);
}

TEST_F(WindowTest, ColumnMenuTogglesKindsAndResets)
{
    QMenu *menu = window->columnMenu();
    QAction *bus = nullptr;
    // The entry is found by the column kind stored in its data, so the test does not depend on
    // captions or positions.
    for (QAction *a : menu->actions())
        if (a->data().toInt() == cwctBus)
            bus = a;
    ASSERT_TRUE(bus);
    EXPECT_TRUE(bus->isChecked());
    // setChecked emits toggled but not triggered, so the menu has to act on the change of the
    // check mark.
    bus->setChecked(false);
    EXPECT_FALSE(window->columns().IsVisible(cwctBus));
    // The model must drop the column together with the settings, or the header and the cells would
    // no longer match.
    EXPECT_EQ(window->model().columnCount(), window->columns().Count());
    menu->actions().last()->trigger();
    EXPECT_EQ(window->columns().Columns(), "ebncBsoqOl") << "Reset Columns";
}

namespace {

// A fresh set of columns for each dialog test, because the dialog writes into the object it is
// given. The order ends with rpgsode, the seven kinds that need J1939; the last string gives the
// default order, in which p stands before N.
TMsgListColumns j1939Columns()
{
    return TMsgListColumns(QStringLiteral("xbBhXIYLNSDtPiymClrpgsode"), QStringLiteral("RcvColumnsJ1939"),
                           QStringLiteral("bXYNpSDsdtPC"), QStringLiteral("xbBhXIYqrpgLNSDsodetPiymCTlcn"));
}

} // namespace

TEST(SelectColumnsDialog, OkWritesTheEntriesAndDropsJ1939KindsWithoutJ1939)
{
    TMsgListColumns columns = j1939Columns();
    TSelectColumnsDialog without(columns, false);
    // The given order without its last seven letters, since the second argument says that there is
    // no J1939.
    EXPECT_EQ(without.OrderText(), "xbBhXIYLNSDtPiymCl");
    // Row 1 is b. Moving it up puts it in row 0 and the selection goes along, so Up is disabled
    // and Down stays enabled.
    without.list()->setCurrentRow(1);
    without.MoveUp();
    EXPECT_EQ(without.OrderText().left(2), "bx");
    EXPECT_TRUE(without.moveDownButton()->isEnabled());
    EXPECT_FALSE(without.moveUpButton()->isEnabled());
    EXPECT_FALSE(without.descriptionLabel()->text().isEmpty());
    without.accept();
    EXPECT_EQ(columns.Order(), "bxBhXIYLNSDtPiymCl") << "J1939 kinds leave the order";
    // The visible columns lose p, s and d as well, so bXYNpSDsdtPC becomes bXYNSDtPC.
    EXPECT_EQ(columns.VisibleColumns(), "bXYNSDtPC");

    TSelectColumnsDialog with(columns, true);
    for (int i = 0; i < with.list()->count(); ++i)
        with.list()->item(i)->setCheckState(Qt::Unchecked);
    with.accept();
    // The list can never end up without a column: with every box cleared, X is stored.
    EXPECT_EQ(columns.VisibleColumns(), "X") << "nothing checked leaves the identifier column";
}

TEST(SelectColumnsDialog, ResetThenCancelKeepsTheDefaults)
{
    TMsgListColumns columns = j1939Columns();
    columns.SetVisibleColumns("X");
    TSelectColumnsDialog dialog(columns, true);
    // The reset writes to the columns at once and not on OK, so the following reject has nothing
    // to undo.
    dialog.ResetColumns();
    dialog.reject();
    // The same kinds as in the given visible string, but sorted by the default order: p now comes
    // before N.
    EXPECT_EQ(columns.VisibleColumns(), "bXYpNSDsdtPC") << "in the order of the defaults";
}

TEST(SelectColumnsDialog, HelpOpensTheDialogsTopic)
{
    TMsgListColumns columns = j1939Columns();
    TSelectColumnsDialog dialog(columns, false);
    QPushButton *help = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Help"))
            help = b;
    ASSERT_TRUE(help);
    // Without a handler the click must simply return.
    help->click();  // nobody opens help topics: nothing happens
    QList<int> topics;
    // The handler is static and so shared by all dialogs. It captures the local topics by
    // reference and is therefore cleared before the test ends.
    TSelectColumnsDialog::SetHelpHandler([&](int context) { topics << context; });
    help->click();
    TSelectColumnsDialog::SetHelpHandler(nullptr);
    EXPECT_EQ(topics, QList<int>{12600});
}

// The status cell: the first state of the driver API's order, the warning
// bit only on driver API 4.
TEST(ConnectionsWindowColumns, StatusCellFollowsTheDriverApi)
{
    // Each case with several bits shows which one wins. On API 4 the order is 0x10, 0x40000, 0x2,
    // 0x40, and 0x8 only adds the warning. Otherwise it is 0x10, 0x8, 0x4, 0x2, 0x40, where 0x8 is
    // a state of its own and 0x40000 is ignored.
    const struct {
        uint32_t flags;
        bool api4;
        const char *text;
        const char *warning;
    } cases[] = {
        {0, true, "OK", ""},           {0, false, "OK", ""},
        {0x10 | 0x40000, true, "Bus-Off", ""},  {0x40000 | 0x2, true, "Error passive", ""},
        {0x2 | 0x40, true, "OVERRUN", ""},      {0x40, true, "QOVERRUN", ""},
        {0x8, true, "OK", "Warning"},           {0x40000 | 0x8, true, "Error passive", "Warning"},
        {0x4, true, "OK", ""},                  // no light state on API 4
        {0x10 | 0x8, false, "Bus-Off", ""},     {0x8 | 0x4, false, "BUSHEAVY", ""},
        {0x4 | 0x2, false, "BUSLIGHT", ""},     {0x2 | 0x40, false, "OVERRUN", ""},
        {0x40, false, "QOVERRUN", ""},          {0x40000, false, "OK", ""},
    };
    for (const auto &c : cases) {
        const TConnectionStatusCell cell = ConnectionStatusCell(c.flags, c.api4);
        EXPECT_EQ(cell.text, QLatin1String(c.text)) << std::hex << c.flags << " api4 " << c.api4;
        EXPECT_EQ(cell.warning, QLatin1String(c.warning)) << std::hex << c.flags << " api4 " << c.api4;
        // ok() looks at the state text alone: 0x8 on API 4 is still ok although it carries a
        // warning.
        EXPECT_EQ(cell.ok(), cell.text == QLatin1String("OK"));
    }
    // State and warning are joined with two spaces.
    EXPECT_EQ(ConnectionStatusCell(0x40000 | 0x8, true).joined(), "Error passive  Warning");
}

#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"

#include <QComboBox>

TEST(RcvXmtWindow, SplitStatesKeysAndLayoutValues)
{
    TConnections all;
    TMsgListColumns rcvColumns(QStringLiteral("bXYD"), QStringLiteral("Rcv"), QStringLiteral("bXYD"), QStringLiteral("bXYD"));
    TMsgListColumns xmtColumns(QStringLiteral("bXYD"), QStringLiteral("Xmt"), QStringLiteral("bXYD"), QStringLiteral("bXYD"));
    TXmtMessages xmt;
    TRcvXmtWindow window(all.RcvMessages(), xmt, rcvColumns, xmtColumns);
    // The layout is loaded before the window has its final size, so both values are corrected
    // later: the state 4 becomes both lists, and the receive share shrinks until the transmit
    // panel keeps at least 42 pixels.
    window.OnLoadLayout({{"RcvSize", 990}, {"SplitState", 4}});
    window.resize(500, 400);
    window.show();
    EXPECT_EQ(window.SplitState(), spsBoth) << "a stored state outside 1..3 gives both lists";
    EXPECT_GE(window.transmitPanel()->height(), 42);
    EXPECT_LT(window.OnSaveLayout().value("RcvSize").toInt(), 990) << "the corrected share is kept";
    // The key goes to the transmit grid, so plus gives that list the whole window and hides the
    // other; minus brings both back.
    QTest::keyClick(window.transmitGrid(), Qt::Key_Plus);
    EXPECT_EQ(window.SplitState(), spsTransmit);
    EXPECT_TRUE(window.receivePanel()->isHidden());
    QTest::keyClick(window.transmitGrid(), Qt::Key_Minus);
    EXPECT_EQ(window.SplitState(), spsBoth);
    window.MoveSplitBar(20);
    EXPECT_EQ(window.SplitState(), spsTransmit) << "a receive list dragged below 40 pixels folds";
    // A state of 0 set directly is ignored and the current one stays, whereas the bad state from
    // the layout above fell back to both lists.
    window.SetSplitState(0);
    EXPECT_EQ(window.SplitState(), spsTransmit);
    // Ten pixels are less than the transmit panel's minimum of 42, so a plain subtraction would
    // leave the receive list a height below zero.
    window.resize(500, 10);
    window.SetSplitState(spsBoth);
    EXPECT_GE(window.OnSaveLayout().value("RcvSize").toInt(), 0) << "a tiny window stores no negative share";
    EXPECT_FALSE(window.filterBox()->isEnabled()) << "no project is open";
}

TEST_F(WindowTest, ANarrowWindowKeepsEveryCaptionAndCellReadable)
{
    // Docked at the side the window is narrower than its ten columns; wide
    // it still gives each cell its text ("500 kBit/s" under "Bit Rate").
    for (int width : {250, 900}) {
        window->resize(width, 200);
        // Lets pending resize and layout events run, so the section sizes read below belong to the
        // new width.
        QCoreApplication::processEvents();
        QHeaderView *header = window->grid()->horizontalHeader();
        for (int i = 0; i < header->count(); ++i) {
            const QString caption = window->model().headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            // Captions are measured with the header's font and cells with the grid's, since the
            // two may differ. At 250 pixels the sections together may be wider than the window.
            EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(caption)) << qPrintable(caption);
            for (int row = 0; row < window->model().rowCount(); ++row) {
                const QString cell = window->model().index(row, i).data(Qt::DisplayRole).toString();
                EXPECT_GE(header->sectionSize(i), window->grid()->fontMetrics().horizontalAdvance(cell))
                    << qPrintable(caption) << " " << qPrintable(cell) << " at " << width;
            }
        }
    }
}
