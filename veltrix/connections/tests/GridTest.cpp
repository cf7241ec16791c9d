// The grid of the receive list offscreen: row heights, expanding, scrolling
// the data lines and the cell-wise refresh.
#include "Fakes.h"
#include "FakeSymbols.h"

#include "veltrix/connections/VariablesEditor.h"
#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/ui/MsgGridView.h"

#include "platform/registry/Registry.h"

#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The lists read their options from the registry when they are made and
// write them back when they go: each test starts from the defaults, not from
// what an earlier one set (a symbol's raw-data line adds a line to a row).
struct ListOptionsAtDefaults {
    ListOptionsAtDefaults() { TRegistry().DeleteKey(QStringLiteral("Software\\Zent\\Veltrix\\6.0\\RcvXmt")); }
};

struct GridTest : ::testing::Test, ListOptionsAtDefaults {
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

namespace {

QRect cellOf(TMsgGridView &view, TMsgListColumns &columns, int row, TMsgListColumnType type)
{
    return view.visualRect(view.gridModel().index(row, columns.ColumnTypeToColumnIndex(type)));
}

} // namespace

// The areas of a cell as the mouse sees them, on a fixed cell so that the
// geometry is the list's own (names 40 pixels wide, buttons 11 x 11 at 2, 2).
TEST_F(GridTest, HitTestFindsTheAreasOfADecodedDataCell)
{
    symbols.visible = 12;
    TRcvMsg *row = decoded();
    row->ToggleExpanded();
    list.UpdateRows(true);
    ASSERT_TRUE(row->NeedsMoreLines());
    row->SetDataTextWidth(40);
    TRcvMsg *bare = plain(0x10);
    const QRect cell(100, 0, 200, 5 * 16 + 2);
    const struct {
        const TBaseMessage *row;
        TMsgListColumnType column;
        QPoint point;
        THitTest area;
    } cases[] = {
        {row, ctData, {104, 4}, hitExpandBox},
        {row, ctData, {130, 20}, hitDataNames},     // 18 + names from the left edge
        {row, ctData, {200, 20}, hitDataValues},
        {row, ctData, {292, 2}, hitArrowUp},        // the rightmost 18 pixels
        {row, ctData, {292, 75}, hitArrowDown},
        {row, ctData, {292, 40}, hitNothing},       // between the two buttons
        {row, ctSymbol, {150, 5}, hitSymbol},       // first line only
        {row, ctSymbol, {150, 30}, hitMessage},
        {row, ctCount, {150, 5}, hitMessage},
        {bare, ctData, {150, 5}, hitData},          // no symbol: no parts
        {bare, ctSymbol, {150, 5}, hitMessage},
        {row, ctData, {99, 5}, hitNothing},         // outside the cell
    };
    for (const auto &c : cases)
        EXPECT_EQ(list.HitTest(*c.row, c.column, cell, c.point), c.area)
            << "column " << int(c.column) << " at " << c.point.x() << "," << c.point.y();
}

TEST_F(GridTest, HintsNameTheSymbolAndTheVariableUnderTheMouse)
{
    symbols.visible = 6;
    TRcvMsg *row = decoded();
    row->ToggleExpanded();
    list.UpdateRows(true);
    row->SetDataTextWidth(40);
    row->SetValueTextOffset(10);
    row->SetFirstDataLine(1);
    const QRect cell(100, 0, 200, 6 * 16 + 2);
    QPoint at;
    EXPECT_EQ(list.GetHintText(*row, hitSymbol, cell, {150, 4}, at), "Engine data");
    EXPECT_EQ(at, QPoint(100, 16)) << "a line below the cell's top";
    // The third shown line is the fourth variable: the first data line is 1.
    EXPECT_EQ(list.GetHintText(*row, hitDataNames, cell, {130, 2 * 16 + 3}, at), "name of 3");
    EXPECT_EQ(at, QPoint(100 + 18, 3 * 16));
    EXPECT_EQ(list.GetHintText(*row, hitDataValues, cell, {200, 2 * 16 + 3}, at), "value of 3");
    EXPECT_EQ(at, QPoint(100 + 18 + 40 + 10, 3 * 16));
    EXPECT_TRUE(list.GetHintText(*row, hitDataNames, cell, {130, 6 * 16 + 1}, at).isEmpty()) << "below the variables";
    EXPECT_TRUE(list.GetHintText(*row, hitData, cell, {130, 3}, at).isEmpty());
    row->ToggleExpanded();
    EXPECT_EQ(list.GetHintText(*row, hitDataNames, cell, {130, 3}, at), "name of -1") << "a collapsed row's one variable";
    a->SetSymbols(nullptr);
    EXPECT_TRUE(list.GetHintText(*row, hitSymbol, cell, {150, 4}, at).isEmpty()) << "no symbols, no hints";
}

TEST_F(GridTest, DraggingARowHandsOverItsTextFormOnceTheMouseMovedFourPixels)
{
    TRcvMsg *row = plain(0x10, 1000);
    plain(0x10, 11000);
    list.UpdateRows(true);
    const QString text = TMsgList::DragText(*row);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bus=%1,").arg(row->Bus()))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(",CycleTime=10,Paused=1"))) << text.toStdString();
    EXPECT_EQ(text.chopped(QStringLiteral(",CycleTime=10,Paused=1").size()), row->TBaseMessage::AsString());

    QStringList dragged;
    view->SetDragRunner([&](QMimeData *data) {
        EXPECT_EQ(data->text(), text);
        dragged << QString::fromUtf8(data->data(QLatin1String(XmtDrop::MessageMimeType)));
        delete data;
    });
    const QPoint start = cellOf(*view, columns, 0, ctCount).center();
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent e(type, p, view->viewport()->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(3, 3), Qt::LeftButton);
    EXPECT_TRUE(dragged.isEmpty()) << "3 pixels are not a drag";
    send(QEvent::MouseMove, start + QPoint(0, 4), Qt::LeftButton);
    EXPECT_EQ(dragged, QStringList{text});
    send(QEvent::MouseButtonRelease, start, Qt::NoButton);
}

TEST_F(GridTest, WheelAndScrollButtonsMoveTheDataLinesOfARowWithHiddenLines)
{
    symbols.visible = 12;
    TRcvMsg *row = decoded();
    row->ToggleExpanded();
    list.UpdateRows(true);
    ASSERT_TRUE(row->NeedsMoreLines());
    const QRect data = cellOf(*view, columns, 0, ctData);
    auto wheel = [&](QPoint p, int delta) {
        QWheelEvent e(p, view->viewport()->mapToGlobal(p), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(wheel(data.center(), -120));
    EXPECT_EQ(row->FirstDataLine(), 1);
    EXPECT_TRUE(wheel(data.center(), 120));
    EXPECT_TRUE(wheel(data.center(), 120)) << "handled even when nothing moves";
    EXPECT_EQ(row->FirstDataLine(), 0);
    wheel(cellOf(*view, columns, 0, ctCount).center(), -120);
    EXPECT_EQ(row->FirstDataLine(), 0) << "other cells leave the lines alone";

    // The down button scrolls at once and repeats while it is held.
    view->grab();
    const QPoint down(data.right() - 6, data.bottom() - 6);
    ASSERT_EQ(view->HitAt(down), hitArrowDown);
    QMouseEvent press(QEvent::MouseButtonPress, down, view->viewport()->mapToGlobal(down), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &press);
    EXPECT_EQ(row->FirstDataLine(), 1);
    EXPECT_TRUE(view->DataScrollRepeating());
    QMouseEvent release(QEvent::MouseButtonRelease, down, view->viewport()->mapToGlobal(down), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &release);
    EXPECT_FALSE(view->DataScrollRepeating());
}

TEST_F(GridTest, DecodedRowsDrawTheirVariablesAndOpenTheVariablesDialog)
{
    symbols.visible = 3;
    TRcvMsg *row = decoded();
    row->ToggleExpanded();
    list.SetShowSymbolsAndHex(true);
    list.UpdateRows(true);
    TListAppearance look;
    look.font = view->font();
    look.back = QColor(200, 100, 255);
    view->ApplyAppearance(look);
    EXPECT_EQ(list.BkDimmedColor(), qRgb(186, 93, 237)) << "93/100 of the background, truncated";
    row->SetDataInvalid(true);
    view->grab();
    EXPECT_FALSE(row->DataInvalid());
    int widest = 0;
    for (const char *name : {"V0", "V1", "V2"})
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(QLatin1String(name)));
    EXPECT_EQ(row->DataTextWidth(), widest);
    EXPECT_EQ(row->ValueTextOffset(), view->fontMetrics().horizontalAdvance(QStringLiteral(" = ")));

    int opened = 0;
    VariablesEditor::Set(
        [&](TConnection *c, TMsgBuff &, bool readOnly, QWidget *) {
            EXPECT_EQ(c, a);
            EXPECT_TRUE(readOnly);
            return ++opened, false;
        },
        [](TConnection *, const TMsgBuff &) { return true; });
    const QPoint values = cellOf(*view, columns, 0, ctData).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, values, view->viewport()->mapToGlobal(values), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &dbl);
    EXPECT_EQ(opened, 1);
    view->SelectRows(0, 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &enter);
    EXPECT_EQ(opened, 2);
    VariablesEditor::Set(nullptr, nullptr);
}

// A user met this: a column dragged wider, then a decoded row collapsed and
// expanded again showed only its first variable line.
TEST_F(GridTest, ARowExpandedAfterAColumnWasDraggedGetsAllItsLines)
{
    symbols.visible = 3;
    TRcvMsg *row = decoded();
    list.UpdateRows(true);
    QHeaderView *header = view->horizontalHeader();
    const int border = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, {border, y});
    QTest::mouseMove(header->viewport(), {border + 30, y});
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, {border + 30, y});
    auto clickExpandBox = [&] {
        const QRect data = cellOf(*view, columns, 0, ctData);
        const QPoint box = data.topLeft() + QPoint(4, 4);
        ASSERT_EQ(view->HitAt(box), hitExpandBox);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    };
    clickExpandBox();
    ASSERT_TRUE(row->IsExpanded());
    clickExpandBox();
    ASSERT_FALSE(row->IsExpanded());
    clickExpandBox();
    ASSERT_TRUE(row->IsExpanded());
    EXPECT_EQ(row->LineCount(), 3);
    EXPECT_EQ(view->RowHeight(0), 3 * 16 + 2);
}
