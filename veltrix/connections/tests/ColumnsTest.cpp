// Column sets of the message lists: visible columns, moving, width
// correction, new kinds, the registry form and the pixel widths.
#include "veltrix/connections/MsgListColumns.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace {

// Checks the column sets that describe a message list, then the split between the receive and
// transmit lists. Each column test builds a fresh set through one helper, changes it and reads
// back order, visible codes, shares or pixel widths. Positive shares are permille of the room left
// over by columns with negative values, which are fixed pixel widths. The registry test writes and
// reads under one key, so what one step leaves there is what the next one meets. The layout test
// is a single sequence in which every call starts from the state and share the previous one left.
const QString kAllowed = QStringLiteral("xbBhXIYLNSDtPiymCl");
const QString kPath = QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt");

// The third string is the default visible set, the fourth the default order. Codes in the order
// that the allowed set lacks (q, T, c and n) drop out.
TMsgListColumns rcvColumns()
{
    return TMsgListColumns(kAllowed, QStringLiteral("RcvColumnsCAN"), QStringLiteral("bXYNSDtPC"),
                           QStringLiteral("xbBhXIYqLNSDtPiymCTlcn"));
}

void writeValues(const QString &name, const std::vector<std::pair<QString, QString>> &values)
{
    TRegistry reg;
    // Deleted first so that a Columns value from an earlier write cannot hide the older
    // VisibleColumns name. A failed ASSERT in here ends only this helper; the calling test runs
    // on.
    reg.DeleteKey(kPath + "\\" + name);
    ASSERT_TRUE(reg.OpenKey(kPath + "\\" + name, true));
    for (const auto &v : values)
        reg.WriteString(v.first, v.second);
}

} // namespace

TEST(MsgListColumns, VisibleColumnsFollowTheOrderAndNeverGoEmpty)
{
    TMsgListColumns c = rcvColumns();
    EXPECT_EQ(c.Order(), "xbBhXIYLNSDtPiymCl") << "codes the list does not allow are dropped";
    EXPECT_EQ(c.VisibleColumns(), "bXYNSDtPC");
    int changes = 0;
    c.OnColumnsChanged() = [&](TMsgListColumns *) { ++changes; };
    // Repeats go and the rest is sorted by Order(), so CbbX becomes bXC. If no allowed code is
    // left, X stands in.
    const struct { const char *in, *out; } rows[] = {{"", "X"}, {"qTV", "X"}, {"CbbX", "bXC"}, {"DX", "XD"}};
    for (const auto &r : rows) {
        c.SetVisibleColumns(r.in);
        EXPECT_EQ(c.VisibleColumns(), r.out) << r.in;
        EXPECT_EQ(c.Count(), int(strlen(r.out)));
    }
    // One notification per call: qTV counts too, although the set is X both before and after it.
    EXPECT_EQ(changes, 4);
    c.SetVisibleColumns("XD");
    EXPECT_EQ(changes, 4) << "an unchanged value raises nothing";
    EXPECT_EQ(c.ColumnIndexToColumnType(1), ctData);
    EXPECT_EQ(c.ColumnIndexToColumnType(2), ctNone);
    EXPECT_EQ(c.ColumnTypeToColumnIndex(ctBus), -1);
    EXPECT_EQ(c.SummaryText(), "1. ID (hex), 2. Data");
}

TEST(MsgListColumns, MoveColumnLeftAndRight)
{
    TMsgListColumns c = rcvColumns();
    c.SetVisibleColumns("bBX");
    ASSERT_EQ(c.VisibleColumns(), "bBX");
    EXPECT_TRUE(c.MoveColumn(0, 1)) << "the bus column behind the connection column";
    EXPECT_EQ(c.VisibleColumns(), "BbX");
    // Moving a visible column rearranges the full order, xbBh to xBbh, while the hidden x and h
    // keep their places around it.
    EXPECT_EQ(c.Order().left(4), "xBbh");
    EXPECT_TRUE(c.MoveColumn(2, 0)) << "to the left lands in front of the target";
    EXPECT_EQ(c.VisibleColumns(), "XBb");
    EXPECT_FALSE(c.MoveColumn(0, 5));
}

TEST(MsgListColumns, CorrectColumnPermille)
{
    struct TRow {
        const char *what, *visible;
        std::vector<int> in, out;
    } rows[] = {
        {"zero stays, small grows, shortfall from the wide", "XYN", {0, 10, 1200}, {0, 25, 975}},
        {"a shortfall goes to the last", "XYN", {300, 300, 301}, {333, 333, 334}},
        {"sum right", "XYN", {500, 250, 250}, {500, 250, 250}},
        {"fixed columns are not counted", "bXY", {-35, 600, 600}, {-35, 500, 500}},
    };
    // First row: 10 is raised to the minimum of 25 and the wide column gets the rest, 1000 - 25 =
    // 975. Last row: -35 stays out of the sum, so 600 and 600 shrink to 500 each.
    for (const TRow &r : rows) {
        TMsgListColumns c = rcvColumns();
        // Has to come before the shares are set, because the index-to-type mapping follows the
        // visible set.
        c.SetVisibleColumns(r.visible);
        for (int i = 0; i < 3; ++i)
            c.SetColumnPermille(c.ColumnIndexToColumnType(i), r.in[size_t(i)]);
        c.CorrectColumnPermille();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.ColumnPermille(c.ColumnIndexToColumnType(i)), r.out[size_t(i)]) << r.what << " " << i;
    }
}

TEST(MsgListColumns, RegistryFormFallsBackFieldByField)
{
    TMsgListColumns defaults = rcvColumns();
    defaults.WriteSettingsToRegistry(kPath);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(kPath + "\\RcvColumnsCAN"));
        // Widths are stored by column type, not in display order: ctNone first, then the bus
        // column with its fixed 35 pixels.
        EXPECT_EQ(reg.ReadString("ColumnWidths"), "0,-35,120,110,90,80,80,80,260,260,100,100,100,100,100,100,100,"
                                                  "100,100,100,50,50,260,80,100,100,100,100,100,100,150,");
        EXPECT_EQ(reg.ReadString("Columns"), "bXYNSDtPC");
        EXPECT_FALSE(reg.ValueExists("VisibleColumns"));
    }
    writeValues("RcvColumnsCAN", {{"ColumnOrder", "XbbQD"}, {"VisibleColumns", "DX"}, {"ColumnWidths", "1,abc,7"}});
    TMsgListColumns c = rcvColumns();
    c.ReadSettingsFromRegistry(kPath);
    EXPECT_EQ(c.VisibleColumns(), "XD") << "the older value name is read; repeated and unknown codes dropped";
    EXPECT_EQ(c.Order(), "XbDxBhIYLNStPiymCl") << "new kinds appended in default order";
    EXPECT_EQ(c.ColumnPermille(ctNone), 1);
    // The result is 25, not the -35 the bus column starts with; only a field that is absent keeps
    // its default.
    EXPECT_EQ(c.ColumnPermille(ctBus), 25) << "a field that is no number";
    EXPECT_EQ(c.ColumnPermille(ctConnection), 7);
    EXPECT_EQ(c.ColumnPermille(ctHexID), 110) << "a missing field keeps the default";

    TMsgListColumns missing(kAllowed, QStringLiteral("NoSuchSet"), QStringLiteral("bX"), QStringLiteral("bX"));
    missing.ReadSettingsFromRegistry(kPath);
    EXPECT_EQ(missing.VisibleColumns(), "bX");
}

TEST(MsgListColumns, PixelWidthsAndNarrowWindows)
{
    TMsgListColumns c = rcvColumns();
    c.SetVisibleColumns("bXD");
    c.SetColumnPermille(ctHexID, 400);
    c.SetColumnPermille(ctData, 600);
    // Beside the fixed 35, 500 pixels remain: 400 permille is 200, and the last column gets 299,
    // so the sum is 534, one less than the width passed in.
    EXPECT_EQ(c.FitWidths(535), (std::vector<int>{35, 200, 299})) << "the bus column keeps its 35 pixels";
    EXPECT_EQ(c.SectionWidths(0).size(), 3u);
    for (int w : c.FitWidths(0))
        EXPECT_GE(w, 10) << "a zero-width header still gives every section its minimum";
    EXPECT_EQ(c.FitWidths(535, {35, 240, 0}), (std::vector<int>{35, 240, 259}))
        << "a caption wider than its share widens the column and the column with room gives the pixels";
    // The bus column needs 15 more pixels: 5 come from the 200 and 10 from the 299, by their room
    // above the 10 pixel minimum.
    EXPECT_EQ(c.FitWidths(535, {50, 0, 0}), (std::vector<int>{50, 195, 289}))
        << "the others give in proportion to their room";
    EXPECT_EQ(c.FitWidths(100, {40, 80, 80}), (std::vector<int>{40, 80, 80}))
        << "no room to give: the captions still fit and the header scrolls";
    // 300 of the 500 pixels beside the bus column make 600 permille.
    c.TakeSectionWidths({35, 300, 200}, 535);
    EXPECT_EQ(c.ColumnPermille(ctHexID), 600);
    EXPECT_EQ(c.ColumnPermille(ctBus), -35);
    c.TakeSectionWidths({35, 10, 10}, 30);
    EXPECT_EQ(c.ColumnPermille(ctHexID), 600) << "no room for proportional columns: nothing is written back";
}

#include "veltrix/connections/RcvXmtLayout.h"

TEST(RcvXmtLayout, SplitRulesAndTinyWindows)
{
    TRcvXmtLayout l;
    EXPECT_FALSE(l.SetSplitState(0));
    EXPECT_FALSE(l.SetSplitState(4));
    EXPECT_TRUE(l.SetSplitState(spsBoth));
    EXPECT_FALSE(l.SetSplitState(spsBoth)) << "the current state is no change";
    l.SetRcvSize(990);
    // 990 permille of 300 is 297, capped at 300 - 42 = 258. The call also writes the capped share
    // back: 258 of 300 is 860 permille.
    EXPECT_EQ(l.ReceiveHeight(300, true), 258) << "the transmit list keeps 42 pixels";
    EXPECT_EQ(l.RcvSize(), 860);
    l.SetRcvSize(10);
    EXPECT_EQ(l.ReceiveHeight(300, true), 42);
    EXPECT_EQ(l.RcvSize(), 140);
    EXPECT_EQ(l.ReceiveHeight(0, true), -1);
    EXPECT_EQ(l.ReceiveHeight(-20, true), -1);
    EXPECT_EQ(l.RcvSize(), 140) << "no room: the share is kept";
    l.SplitBarMoved(150, 300);
    EXPECT_EQ(l.RcvSize(), 500);
    l.SplitBarMoved(30, 0);
    EXPECT_EQ(l.SplitState(), spsBoth) << "no height: nothing folds";
    // 39 is less than the 42 pixels a list keeps, and the receive list folds. At 270 only 30 are
    // left below the bar, and the transmit list folds instead.
    l.SplitBarMoved(39, 300);
    EXPECT_EQ(l.SplitState(), spsTransmit);
    EXPECT_EQ(l.ReceiveHeight(300, true), 0);
    l.SetSplitState(spsBoth);
    l.SplitBarMoved(270, 300);
    EXPECT_EQ(l.SplitState(), spsReceive);
    EXPECT_EQ(l.ReceiveHeight(300, true), 300);
}
