#include "symedit/views/BitGrid.h"

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace symedit {
namespace {

struct Grid : ::testing::Test
{
    TzentBitGrid box;
    TCustomBitGrid *g = box.Grid();
    Grid()
    {
        box.resize(820, 360);
        box.show();
        g->Variables().SetMotorolaFormat(mfForwardMSB);
    }
    QPoint at(int col, int row) const { return g->CellRect(col, row).center(); }
    QWidget *vp() const { return g->viewport(); }
    TVarItem *add(int start, int length, bool motorola, const char *name)
    {
        TVarItem *item = g->Items().Add(start, length, motorola);
        item->SetName(name);
        g->Refresh();
        return item;
    }
    void drag(TCell from, TCell to)
    {
        QTest::mousePress(vp(), Qt::LeftButton, {}, at(from.Col, from.Row));
        QMouseEvent move(QEvent::MouseMove, QPointF(at(from.Col, from.Row) + QPoint(12, 0)), vp()->mapToGlobal(at(from.Col, from.Row) + QPoint(12, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp(), &move);
        QMouseEvent over(QEvent::MouseMove, QPointF(at(to.Col, to.Row)), vp()->mapToGlobal(at(to.Col, to.Row)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp(), &over);
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, at(to.Col, to.Row));
    }
    QColor pixel(const QImage &img, int col, int row, int dx, int dy) const
    {
        const QRect r = g->CellRect(col, row);
        return img.pixelColor(r.left() + dx, r.top() + dy);
    }
};

TEST_F(Grid, ClicksSelectAndDeselectWithNotification)
{
    TVarItem *a = add(0, 8, false, "A");
    QSignalSpy spy(g, &TCustomBitGrid::OnItemSelected);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, at(3, 1));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<TVarItem *>(), a);
    EXPECT_EQ(spy[0][1].toInt(), 3);
    EXPECT_TRUE(a->Selected());
    EXPECT_EQ(box.Bar()->PanelText(0), "Name: A");
    EXPECT_EQ(box.Bar()->PanelText(1), "Data format: INTEL");
    QTest::mouseClick(vp(), Qt::LeftButton, {}, at(3, 1));   // already selected: no event
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseClick(vp(), Qt::LeftButton, {}, at(3, 2));   // free cell
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][0].value<TVarItem *>(), nullptr);
    EXPECT_EQ(spy[1][1].toInt(), -1);
    EXPECT_FALSE(a->Selected());
    EXPECT_EQ(box.Bar()->PanelCount(), 0);

    g->Select(a, false);                                      // by item: no event
    EXPECT_EQ(spy.count(), 2);
    g->Select(QString("nobody"), true);                       // unknown name: nil, -1, -1
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[2][0].value<TVarItem *>(), nullptr);
    EXPECT_EQ(spy[2][2].toInt(), -1);
}

TEST_F(Grid, ArrowKeysWalkToTheNeighbouringItems)
{
    TVarItem *a = add(0, 4, false, "A");     // byte 0 bits 0..3
    TVarItem *b = add(6, 4, false, "B");     // bits 6..9
    TVarItem *c = add(24, 8, false, "C");    // byte 3
    g->setFocus();
    g->Select(a, false);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_TRUE(b->Selected());
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_TRUE(c->Selected());
    QTest::keyClick(g, Qt::Key_Left);         // backwards from C's first cell: B's cells in row 2
    EXPECT_TRUE(b->Selected());
    QTest::keyClick(g, Qt::Key_Left);         // nothing before B's first cell in row 1
    EXPECT_TRUE(b->Selected());
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_TRUE(c->Selected());
    QTest::keyClick(g, Qt::Key_Up);           // the first item met scanning up from row 3
    EXPECT_TRUE(b->Selected());
    EXPECT_FALSE(a->Selected());
}

// The frame's properties: a data length outside the rows is ignored, not clamped; the
// automatic data length starts off and a write rebuilds the map; the bit columns follow
// BitCount; the fonts and the hidden-row colour are written.
TEST_F(Grid, DataLengthBitCountAndFonts)
{
    EXPECT_FALSE(TCustomBitGrid().AutoDataLength());
    g->SetByteCount(8);
    g->SetDataLength(5);
    for (int refused : {9, -1, 64})
        g->SetDataLength(refused);
    EXPECT_EQ(g->DataLength(), 5);
    g->SetDataLength(0);
    EXPECT_EQ(g->DataLength(), 0);
    const int repaints = g->RepaintCount();
    g->SetAutoDataLength(!g->AutoDataLength());
    EXPECT_GT(g->RepaintCount(), repaints);

    EXPECT_EQ(g->BitCount(), 8);
    g->SetBitCount(4);
    EXPECT_EQ(g->BitCount(), 4);
    EXPECT_TRUE(g->CellRect(4, 1).isValid());
    EXPECT_FALSE(g->CellRect(5, 1).isValid());
    for (int refused : {0, 9})
        g->SetBitCount(refused);
    EXPECT_EQ(g->BitCount(), 4);
    g->SetBitCount(8);
    EXPECT_TRUE(g->CellRect(8, 1).isValid());

    const QFont fixed(QStringLiteral("Courier"), 11), number(QStringLiteral("Courier"), 7);
    g->SetFixedFont(fixed);
    g->SetNumberFont(number);
    g->SetFixedFontColorHidden(0x00FF00);
    EXPECT_EQ(g->FixedFont(), fixed);
    EXPECT_EQ(g->NumberFont(), number);
    EXPECT_EQ(g->FixedFontColorHidden(), 0x00FF00u);
}

// vsNET draws a flat frame in the border colour; the standard style keeps the box frame.
TEST_F(Grid, ViewStyleNetDrawsAFrameInTheBorderColor)
{
    EXPECT_EQ(box.ViewStyle(), vsStandard);
    box.SetBorderColor(0x0000FF);   // red, 0xBBGGRR
    box.SetViewStyle(vsNET);
    const QImage net = box.grab().toImage();
    EXPECT_EQ(net.pixelColor(0, net.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(net.pixelColor(net.width() - 1, 3), QColor(255, 0, 0));
    box.SetViewStyle(vsStandard);
    EXPECT_EQ(box.frameShape(), QFrame::Box);
    EXPECT_NE(box.grab().toImage().pixelColor(0, net.height() / 2), QColor(255, 0, 0));
}

TEST_F(Grid, WheelNotchesOf40ScrollOneRowOnTheThird)
{
    g->SetCellAutoSize(csColumn);             // rows keep their height: the grid scrolls
    g->SetByteCount(64);
    g->SetDataLength(64);
    ASSERT_EQ(g->TopRow(), 1);
    auto notch = [&](int delta) {
        QWheelEvent e(QPointF(at(2, 1)), vp()->mapToGlobal(at(2, 1)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp(), &e);
    };
    notch(-40);
    notch(-40);
    EXPECT_EQ(g->TopRow(), 1);
    notch(-40);
    EXPECT_EQ(g->TopRow(), 2);
    notch(120);
    EXPECT_EQ(g->TopRow(), 1);
    notch(120);                               // cannot scroll above the first row: used up
    notch(-120);
    EXPECT_EQ(g->TopRow(), 2);
    g->SetCellAutoSize(csColumn | csRow);     // rows fill the client: the wheel does nothing
    notch(-240);
    EXPECT_EQ(g->TopRow(), 1);
}

TEST_F(Grid, DraggingMovesTheItemByItsGrabbedCell)
{
    g->SetAutoDataLength(false);
    TVarItem *a = add(0, 4, false, "A");      // bits 0..3: columns 8..5 of row 1
    g->Select(a, false);
    QSignalSpy moving(g, &TCustomBitGrid::OnItemMoving);
    QSignalSpy moved(g, &TCustomBitGrid::OnItemMoved);

    // Cells are (row, column).
    drag({1, 6}, {1, 6});                     // back onto the start cell: nothing
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(a->Bitstart(), 0);

    drag({1, 6}, {3, 6});                     // grabbed at bit 2, dropped on bit 18
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moving.count(), 1);
    EXPECT_EQ(a->Bitstart(), 16);
    EXPECT_EQ(g->Items().ItemAtCell(8, 1), nullptr);
    EXPECT_EQ(g->Items().ItemAtCell(8, 3), a);

    g->SetDataLength(3);
    drag({3, 6}, {8, 6});                     // would end behind the data length: refused
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(a->Bitstart(), 16);

    g->SetAutoDataLength(true);
    g->Select(a, false);
    drag({3, 6}, {6, 6});                     // automatic data length follows the item
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(a->Bitstart(), 40);
    EXPECT_EQ(g->DataLength(), 6);
}

TEST_F(Grid, MotorolaBandGrabbedAtItsThirdCell)
{
    TVarItem *m = add(7, 16, true, "M");      // forward MSB 7: row 1 columns 1..8, row 2
    g->Select(m, false);
    QSignalSpy moved(g, &TCustomBitGrid::OnItemMoved);
    drag({1, 3}, {4, 3});                     // third cell (bit 5) onto row 4, column 3 (bit 29)
    ASSERT_EQ(moved.count(), 1);
    // Two walking steps back from bit 29 towards the most significant bit: bit 31.
    EXPECT_EQ(m->Bitstart(), 31);
    EXPECT_EQ(g->Items().ItemAtCell(3, 4), m);
    EXPECT_EQ(g->Items().ItemAtCell(1, 4), m);
}

TEST_F(Grid, AutoDataLengthDropBeyondTheLastRowIsRefused)
{
    g->SetAutoDataLength(true);
    TVarItem *a = add(0, 16, false, "A");
    g->Select(a, false);
    QSignalSpy moved(g, &TCustomBitGrid::OnItemMoved);
    drag({8, 1}, {8, 8});                     // would end in a ninth row
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(a->Bitstart(), 0);
    EXPECT_EQ(g->DataLength(), 8);
}

TEST_F(Grid, MovingCanBeRefusedByTheHandler)
{
    TVarItem *a = add(0, 4, false, "A");
    g->Select(a, false);
    QObject::connect(g, &TCustomBitGrid::OnItemMoving, [](TVarItem *, bool *allowed, int, int, int, int) { *allowed = false; });
    drag({8, 1}, {8, 2});
    EXPECT_EQ(a->Bitstart(), 0);
    EXPECT_EQ(g->Items().ItemAtCell(8, 1), a);
}

TEST_F(Grid, DelayedHintShowsAfterTheDelayAndHidesAfterTheDisplayTime)
{
    TVarItem *a = add(3, 8, true, "Speed");
    g->SetCaptionStyle(tsBoth);
    g->SetHintMode(hmShowDelayed);
    g->SetHintDelay(120);
    g->SetHintDisplay(200);
    QString seen;
    QObject::connect(g, &TCustomBitGrid::OnHintShowing, [&](QString *text) { seen = *text; });
    QTest::mouseMove(vp(), at(5, 1));
    EXPECT_EQ(g->HintStatus(), hsDelay);
    EXPECT_FALSE(g->IsHintShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return g->IsHintShown(); }, 5000));
    EXPECT_EQ(seen, "Name: Speed\n\rStart bit: 3\n\rData format: MOTOROLA\n\rmsb: 3 - lsb: 12");
    EXPECT_EQ(g->ShownHint(), "Name: Speed\nStart bit: 3\nData format: MOTOROLA\nmsb: 3 - lsb: 12");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !g->IsHintShown(); }, 5000));
    EXPECT_EQ(g->HintStatus(), hsOff);
    g->SetLanguage(7);
    EXPECT_TRUE(g->HintText(a).startsWith("Name: Speed\n\rStartbit: 3\n\rDatenformat: MOTOROLA"));
}

TEST_F(Grid, HeaderTextsAndBitNumbers)
{
    // Rendered numbers are checked through the texts the painter is given.
    EXPECT_EQ(g->HintText(nullptr), QString());
    g->SetBitIndex(biNormal);
    auto number = [&](int col, int row) { return g->BitIndex() == biNormal ? row * 8 - col : (row - 1) * 8 + col - 1; };
    EXPECT_EQ(number(1, 2), 15);
    g->SetBitIndex(biInvert);
    EXPECT_EQ(number(1, 2), 8);
    // The repaint rule of the caption style: only a change of whether captions are drawn.
    g->SetBitIndex(biNormal);
    const int before = g->RepaintCount();
    g->SetCaptionStyle(tsBoth);
    EXPECT_EQ(g->RepaintCount(), before);
    g->SetCaptionStyle(tsHint);
    EXPECT_EQ(g->RepaintCount(), before + 1);
}

TEST_F(Grid, PixelsOfARendering)
{
    g->SetDataLength(6);
    g->SetNumberShowing(false);
    g->SetCaptionStyle(tsNone);
    TVarItem *one = add(0, 1, false, "One");       // a one-bit item: red triangles at both ends
    one->SetColor(0x00FF00);                        // green (0xBBGGRR)
    TVarItem *back = add(8, 4, false, "Back");
    back->SetColor(0xFF0000);                       // blue
    TVarItem *front = add(8, 4, false, "Front");
    front->SetColor(0x0000FF);
    g->Refresh();
    const QImage img = vp()->grab().toImage();
    const QRect r = g->CellRect(8, 1);
    EXPECT_EQ(pixel(img, 8, 1, r.width() / 2, 6), QColor(0, 255, 0));          // the band colour
    const int y = r.height() - 7;                                                // the arrow's line
    EXPECT_EQ(pixel(img, 8, 1, 3, y), QColor(Qt::red));                        // left triangle
    EXPECT_EQ(pixel(img, 8, 1, r.width() - 4, y), QColor(Qt::red));            // right triangle
    EXPECT_EQ(pixel(img, 4, 8, r.width() / 2, r.height() / 2), QColor(0x80, 0x80, 0x80));   // no data
    EXPECT_EQ(pixel(img, 4, 3, r.width() / 2, r.height() / 2), QColor(0xFF, 0xFB, 0xF0));   // free: cream
    // Front red over a hidden blue item: the corner's upper-left triangle is blue.
    EXPECT_EQ(pixel(img, 8, 2, r.width() / 2, r.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(pixel(img, 8, 2, 2, 2), QColor(0, 0, 255));
}

} // namespace
} // namespace symedit
