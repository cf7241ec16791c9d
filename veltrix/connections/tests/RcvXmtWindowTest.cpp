// The receive/transmit window offscreen beyond its split rules: header
// sorting of both lists (the transmit list asks before its own order goes),
// the CAN and J1939 column sets, the edit commands over the active list and
// the hex view with its menu and file.
#include "XmtFakes.h"

#include "veltrix/connections/RcvXmtColumnSets.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"

#include "common/controls/HexEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct RcvXmtWindowTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages xmt;
    TRcvXmtColumnSets sets;
    std::unique_ptr<TRcvXmtWindow> window;
    RcvXmtWindowTest()
    {
        xmt.UpdateMsg(c1, xmtFrame(0x300));
        xmt.UpdateMsg(c1, xmtFrame(0x100));
        window = std::make_unique<TRcvXmtWindow>(connections.all.RcvMessages(), xmt, sets);
        window->resize(700, 400);
        window->show();
    }
    ~RcvXmtWindowTest() override
    {
        window.reset();
        xmt.ClearAll();
    }
    int section(TMsgGridView *grid, TMsgListColumnType type) const
    {
        return grid->gridModel().columns().ColumnTypeToColumnIndex(type);
    }
};

} // namespace

TEST_F(RcvXmtWindowTest, HeaderClicksSortBothListsAndTheTransmitListAsksFirst)
{
    int asked = 0;
    bool answer = false;
    window->m_confirmManualSort = [&] { ++asked; return answer; };
    TMsgGridView *grid = window->transmitGrid();
    const int id = section(grid, ctHexID);
    ASSERT_GE(id, 0);
    window->TransmitHeaderClicked(id);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(xmt.SortColumn(), ctNone) << "No keeps the user's order";
    EXPECT_EQ(xmt.XmtRow(0)->CanId(), 0x300u);
    answer = true;
    window->TransmitHeaderClicked(id);
    EXPECT_EQ(xmt.SortColumn(), ctHexID);
    EXPECT_FALSE(xmt.SortDescending());
    EXPECT_EQ(xmt.XmtRow(0)->CanId(), 0x100u);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), id);
    window->TransmitHeaderClicked(id);
    EXPECT_TRUE(xmt.SortDescending());
    EXPECT_EQ(asked, 2) << "a sorted list is not asked";

    // The receive list never asks; its sort column flips on a second click.
    TRcvMessages &rcv = connections.all.RcvMessages();
    TMsgGridView *rgrid = window->receiveGrid();
    const TMsgListColumnType before = rcv.SortColumn();
    const int rid = section(rgrid, ctHexID);
    window->ReceiveHeaderClicked(rid);
    EXPECT_EQ(rcv.SortColumn(), ctHexID);
    const bool descending = rcv.SortDescending();
    window->ReceiveHeaderClicked(rid);
    EXPECT_NE(rcv.SortDescending(), descending);
    EXPECT_EQ(asked, 2);
    (void)before;
}

TEST_F(RcvXmtWindowTest, J1939ColumnSetsWhileJ1939ConnectionsExist)
{
    EXPECT_FALSE(window->UsesJ1939Columns());
    EXPECT_EQ(&window->receiveGrid()->gridModel().columns(), &sets.Receive(false));
    window->ChooseColumnSets(true);
    ASSERT_TRUE(sets.HasJ1939Sets()) << "made when first wanted";
    EXPECT_TRUE(window->UsesJ1939Columns());
    EXPECT_EQ(sets.Receive(true).Name(), "RcvColumnsJ1939");
    EXPECT_EQ(&window->transmitGrid()->gridModel().columns(), &sets.Transmit(true));
    EXPECT_EQ(xmt.Columns(), &sets.Transmit(true)) << "the list lays out with the same set";
    window->ChooseColumnSets(false);
    EXPECT_EQ(&window->receiveGrid()->gridModel().columns(), &sets.Receive(false));
    EXPECT_EQ(window->receiveGrid()->model()->columnCount(), sets.Receive(false).Count());
}

TEST_F(RcvXmtWindowTest, EditCommandsWorkOnTheActiveList)
{
    struct Case {
        int command;
        bool expected;
        const char *what;
    };
    window->SetActiveGrid(window->transmitGrid());
    window->transmitGrid()->SelectRows(0, 0);
    QApplication::clipboard()->setText(QStringLiteral("x"));
    for (const Case &c : {Case{1, true, "clear all"}, Case{3, true, "copy"}, Case{5, true, "delete"},
                          Case{4, true, "paste into the transmit list"}, Case{12, true, "select all"},
                          Case{13, false, "first row"}, Case{6, false, "undo"}}) {
        bool enabled = !c.expected;
        window->QueryEditCommandEnabled(c.command, enabled);
        EXPECT_EQ(enabled, c.expected) << c.what;
    }
    window->Copy();
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    EXPECT_NE(QApplication::clipboard()->text(), "x");
    window->Delete();
    EXPECT_EQ(xmt.RowCount(), 1);

    window->SetActiveGrid(window->receiveGrid());
    bool enabled = true;
    window->QueryEditCommandEnabled(1, enabled);
    EXPECT_FALSE(enabled) << "the receive list is empty";
    window->QueryEditCommandEnabled(4, enabled);
    EXPECT_FALSE(enabled) << "nothing is pasted into the receive list";
    bool save = true;
    window->QueryFileCommandEnabled(2, save);
    EXPECT_FALSE(save) << "no save without the program's save";
    window->m_saveTransmitList = [] {};
    window->QueryFileCommandEnabled(2, save);
    EXPECT_TRUE(save);
}

TEST_F(RcvXmtWindowTest, HexViewShowsTheSelectionAndSavesItsBytes)
{
    window->SetActiveGrid(window->transmitGrid());
    window->transmitGrid()->SelectRows(1, 1);
    window->ShowSelectedHexMessage();
    EXPECT_TRUE(window->HexViewVisible()) << "shown when asked for";
    EXPECT_EQ(window->hexEditor()->DataSize(), 8);

    QMenu *menu = window->hexMenu();
    window->hexEditor()->SetBytesPerRow(10);
    menu = window->hexMenu();
    QMenu *rows = menu->actions().at(1)->menu();
    ASSERT_TRUE(rows);
    int checked = 0;
    for (QAction *a : rows->actions())
        if (a->isChecked())
            checked = a->data().toInt();
    EXPECT_EQ(checked, 10) << "the menu shows the editor's bytes per row";

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data.bin"));
    QString error;
    ASSERT_TRUE(window->SaveHexData(file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().size(), 8);
    EXPECT_FALSE(window->SaveHexData(dir.filePath(QStringLiteral("missing/data.bin")), &error));
    EXPECT_TRUE(error.contains("missing")) << "the error names the file";

    menu->actions().last()->trigger();
    EXPECT_FALSE(window->HexViewVisible()) << "Hide";
}
