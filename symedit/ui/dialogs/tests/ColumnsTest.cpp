/*
 * Checks how the columns dialog reorders and hides columns. The tests load a small list, drive the
 * list widget and the move buttons as a user would, and compare what Finalize returns. A column's
 * place is held in nIndex, not in its position in the array, so the comparisons look at the
 * indexes.
 */
#include "symedit/ui/dialogs/DlgColumns.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace symedit;

namespace {
// Four columns in index order. PGN is the unsupported one and sits in the middle, so a move has to
// step over it.
TMyColumns columns()
{
    TMyColumns list;
    auto add = [&](const char *text, int index, bool visible, bool supported) {
        TMyColumn c;
        c.sText = text;
        c.sDescription = QStringLiteral("About ") + text;
        c.nIndex = index;
        c.fVisible = visible;
        c.fSupported = supported;
        list.append(c);
    };
    add("Name", 0, true, true);
    add("CAN ID", 1, true, true);
    add("PGN", 2, false, false);
    add("Type", 3, false, true);
    return list;
}
// The nIndex values in array order: entry 0 belongs to Name and entry 3 to Type, wherever they are
// displayed.
std::vector<int> indexes(const TMyColumns &c)
{
    std::vector<int> v;
    for (const TMyColumn &x : c)
        v.push_back(x.nIndex);
    return v;
}
} // namespace

TEST(ColumnsDialog, UnsupportedColumnsAreNotListedAndKeepTheirValues)
{
    TColumnsDlg d;
    d.Initialize(columns());
    ASSERT_EQ(d.cbColumns()->count(), 3);
    EXPECT_EQ(d.cbColumns()->item(2)->text(), "Type");
    EXPECT_EQ(d.lbDescription()->text(), "About Name");
    EXPECT_FALSE(d.btnMoveUp()->isEnabled());
    EXPECT_TRUE(d.btnMoveDown()->isEnabled());
    // Row 2 is Type, because PGN is not listed. Moving it up swaps its index 3 with the 1 of CAN
    // ID and skips PGN's 2, so the array reads 0, 3, 2, 1.
    d.cbColumns()->setCurrentRow(2);
    d.btnMoveUp()->click();
    const TMyColumns out = d.Finalize();
    EXPECT_EQ(indexes(out), (std::vector<int>{0, 3, 2, 1})) << "the unsupported PGN keeps 2";
    EXPECT_EQ(out[2].sText, "PGN") << "the array order never changes";
    EXPECT_EQ(d.cbColumns()->item(1)->text(), "Type");
    EXPECT_EQ(d.cbColumns()->currentRow(), 1);
}

TEST(ColumnsDialog, DownThenUpRestoresAndTheLastRowComesBack)
{
    TColumnsDlg d;
    d.Initialize(columns());
    d.btnMoveDown()->click();
    EXPECT_EQ(d.cbColumns()->currentRow(), 1);
    EXPECT_TRUE(d.btnMoveUp()->isEnabled());
    d.btnMoveUp()->click();
    EXPECT_EQ(indexes(d.Finalize()), indexes(columns()));
    d.cbColumns()->setCurrentRow(2);
    EXPECT_FALSE(d.btnMoveDown()->isEnabled());
    // The same round trip from the other end: Type goes up to row 1 and back down to row 2, and
    // the selection follows it.
    d.btnMoveUp()->click();
    d.btnMoveDown()->click();
    EXPECT_EQ(d.cbColumns()->currentRow(), 2);
    EXPECT_EQ(d.cbColumns()->item(2)->text(), "Type");
    EXPECT_EQ(indexes(d.Finalize()), indexes(columns()));
}

TEST(ColumnsDialog, UncheckingEveryColumnIsAcceptedAndASingleRowStays)
{
    TColumnsDlg d;
    d.Initialize(columns());
    for (int r = 0; r < d.cbColumns()->count(); ++r)
        d.cbColumns()->item(r)->setCheckState(Qt::Unchecked);
    for (const TMyColumn &c : d.Finalize())
        EXPECT_FALSE(c.fVisible) << c.sText.toStdString();

    // With a single column there is no neighbour to swap with, so both moves return the row they
    // were given and the index stays 0.
    TMyColumns one = columns().mid(0, 1);
    TColumnsEditor e;
    e.Initialize(one);
    EXPECT_EQ(e.MoveDown(0), 0);
    EXPECT_EQ(e.MoveUp(0), 0);
    EXPECT_EQ(e.Finalize()[0].nIndex, 0);
}
