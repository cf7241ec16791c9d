// The grid of the receive list offscreen: row heights, expanding, scrolling
// the data lines and the cell-wise refresh.
#include "Fakes.h"
#include "FakeSymbols.h"

#include "veltrix/connections/ui/MsgGridView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct GridTest : ::testing::Test {
    TConnections all;
    TConnection *a = all.AddConnection("a@b", "A");
    TRcvMessages &list = all.RcvMessages();
    TMsgListColumns columns{QStringLiteral("bXYLSDCl"), QStringLiteral("Test"), QStringLiteral("bXYLSDCl"),
                            QStringLiteral("bXYLSDCl")};
    TFakeSymbols symbols;
    std::unique_ptr<TMsgGridView> view;

    GridTest()
    {
        list.SetLineHeight(16);
        view = std::make_unique<TMsgGridView>(list, columns);
        view->resize(600, 5 * 18 + 40);
        view->show();
        list.UpdateRows(true);
    }
    TRcvMsg *plain(uint32_t id, uint64_t t = 1)
    {
        TMsgBuff m;
        m.SetID(id);
        m.SetDLC(8);
        return list.ProcessMessage(a, m, nullptr, nullptr, t);
    }
    TRcvMsg *decoded(uint64_t t = 1)
    {
        a->SetSymbols(&symbols);
        TMsgBuff m;
        m.SetID(symbols.symbolId);
        m.SetDLC(8);
        TSymbol *s = symbols.GetRcvSymbolById(m.ID(), false, false, false);
        return list.ProcessMessage(a, m, symbols.RegisterReceivedMultiplexer(s, 1, m), s, t);
    }
};

} // namespace

TEST_F(GridTest, EmptyListHasOneRowOfOneLineRowsGetTheirLines)
{
    EXPECT_EQ(view->RowCount(), 1);
    EXPECT_EQ(view->RowHeight(0), 16 + 2);
    EXPECT_EQ(view->gridModel().data(view->gridModel().index(0, 0), Qt::DisplayRole).toString(), "-");
    plain(0x10);
    TRcvMsg *row = decoded();
    list.UpdateRows(false);
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->RowHeight(0), 18);
    EXPECT_TRUE(row->CanExpand());
    EXPECT_FALSE(row->IsExpanded());
    row->ToggleExpanded();
    list.UpdateRows(true);
    EXPECT_EQ(row->LinesRequired(), 4);
    EXPECT_EQ(view->RowHeight(1), 4 * 16 + 2);
}

TEST_F(GridTest, ARowOfTwelveLinesInAGridOfFiveScrollsByPages)
{
    symbols.visible = 12;
    TRcvMsg *row = decoded();
    row->ToggleExpanded();
    list.UpdateRows(true);
    const int shown = row->LineCount();
    ASSERT_GE(shown, 2);
    ASSERT_LT(shown, 12);
    view->SelectRows(0, 0);
    EXPECT_TRUE(list.ProcessKeyDown(mkPageDown, ssShift));
    EXPECT_EQ(row->FirstDataLine(), shown);
    EXPECT_TRUE(list.ProcessKeyDown(mkPageDown, ssShift));
    EXPECT_EQ(row->FirstDataLine(), 12 - shown) << "at most required lines less shown lines";
    EXPECT_TRUE(list.ProcessKeyDown(mkHome, ssAlt));
    EXPECT_EQ(row->FirstDataLine(), 0);
    EXPECT_TRUE(list.ProcessKeyDown(mkDown, ssAlt));
    EXPECT_EQ(row->FirstDataLine(), 1);
    EXPECT_FALSE(list.ProcessKeyDown(mkPageDown, ssNone)) << "left to the grid";
}

TEST_F(GridTest, ThousandFramesGiveOneRepaintPerTick)
{
    plain(0x10, 1);
    list.UpdateRows(false);
    TGridUpdater::TimerEvent();
    QSignalSpy spy(&view->gridModel(), &QAbstractItemModel::dataChanged);
    for (uint64_t t = 2; t < 1002; ++t)
        plain(0x10, t);
    list.UpdateRows(false);
    EXPECT_EQ(spy.count(), 0) << "frames repaint nothing by themselves";
    TGridUpdater::TimerEvent();
    EXPECT_EQ(spy.count(), 1);
    TGridUpdater::TimerEvent();
    EXPECT_EQ(spy.count(), 1) << "nothing changed since the last tick";
    EXPECT_TRUE(TGridUpdater::IsRunning());
    view.reset();
    EXPECT_FALSE(TGridUpdater::IsRunning()) << "the timer stops with the last list";
}
