// The transmit-list window offscreen: sorting by header clicks (with the
// question before a manual order is given up), the J1939 column set, and
// the column layout restored once and reset to the defaults.
#include "XmtFakes.h"

#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/XmtWindow.h"

#include <QHeaderView>

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct XmtWindowTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages list;
    ~XmtWindowTest() override { list.ClearAll(); }
};

} // namespace

TEST_F(XmtWindowTest, HeaderClicksSortAfterTheManualOrderIsGivenUp)
{
    list.UpdateMsg(c1, xmtFrame(0x300));
    list.UpdateMsg(c1, xmtFrame(0x100));
    TXmtWindow w(list);
    int asked = 0;
    bool answer = false;
    w.m_confirmCancelManualSort = [&] { ++asked; return answer; };
    w.resize(600, 200);
    w.show();
    const int idSection = w.Columns().ColumnTypeToColumnIndex(ctHexID);
    const int dataSection = w.Columns().ColumnTypeToColumnIndex(ctData);
    ASSERT_GE(idSection, 0);
    ASSERT_GE(dataSection, 0);

    w.HeaderSectionClicked(idSection);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.SortColumn(), ctNone) << "No keeps the manual order";
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x300u);

    answer = true;
    w.HeaderSectionClicked(dataSection);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(list.SortColumn(), ctNone) << "data is not a sort column";

    list.SetSortDescending(true);
    w.HeaderSectionClicked(idSection);
    EXPECT_EQ(asked, 3) << "still in the manual order";
    EXPECT_EQ(list.SortColumn(), ctHexID);
    EXPECT_FALSE(list.SortDescending()) << "leaving the manual order sorts ascending";
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x100u);
    EXPECT_EQ(w.Grid()->horizontalHeader()->sortIndicatorSection(), idSection);

    w.HeaderSectionClicked(idSection);
    EXPECT_TRUE(list.SortDescending());
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x300u);
    w.HeaderSectionClicked(idSection);
    EXPECT_FALSE(list.SortDescending()) << "twice returns to the first direction";
    EXPECT_EQ(asked, 3) << "a sorted list is not asked";
}

TEST_F(XmtWindowTest, LayoutColumnsApplyOnceAndJ1939ListsGetTheirSet)
{
    TXmtWindow w(list);
    w.OnLoadLayout({{QStringLiteral("ColumnOrder"), QStringLiteral("DXb")}, {QStringLiteral("Columns"), QStringLiteral("bXD")}});
    w.show();
    EXPECT_FALSE(w.UsesJ1939Columns());
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("DXb")) << "kept in the layout's order";
    EXPECT_EQ(w.Columns().ColumnIndexToColumnType(0), ctData);
    EXPECT_EQ(w.OnSaveLayout().value(QStringLiteral("Columns")).toString(), QStringLiteral("DXb"));
    w.ResetColumns();
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("bXYNSDPCTc")) << "the layout is not applied again";

    TMsgBuff j;
    j.SetIsExtended(true);
    j.SetIsJ1939(true);
    j.SetID(0x18EF00FE);
    j.SetDLC(8);
    list.UpdateMsg(c1, j);
    w.ApplyColumns();
    EXPECT_TRUE(w.UsesJ1939Columns());
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("bXYpNSDsdPCTc"));
}
