// What the receive and transmit grids show of decoded rows (symbol text,
// data lines, colours) and what the mouse does on them, by coordinates.
#include "FakeSymbols.h"
#include "XmtFakes.h"

#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvListCells.h"
#include "veltrix/connections/ui/XmtWindow.h"

#include <QAction>
#include <QMenu>

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Common ground of the grid tests: one connection with its transmit protocol, fake symbols and a
// transmit list whose grid exists only after showXmt(). Rows find their symbols through the global
// busSymbols hook, which answers for c1's bus alone. Tests add rows, show the grid, and then
// either ask the model for cell contents or aim at pixels inside a cell. Members are destroyed in
// reverse order, so the scopes at the top outlive the lists and the grid built on them.
struct ListColumnsTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    // addXmtConnection() also fills c1, so c1 must stay declared above p1: members are initialised
    // in declaration order, and a later "= nullptr" would wipe the pointer.
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TFakeSymbols symbols;
    TXmtMessages xmt;
    TMsgListColumns columns{QStringLiteral("bXSDPC"), QStringLiteral("Test"), QStringLiteral("bXSDPC"),
                            QStringLiteral("bXSDPC")};
    std::unique_ptr<TMsgGridView> view;

    ListColumnsTest()
    {
        symbols.sendSymbols = true;
        // The hook is global and captures this fixture, so the destructor has to take it out
        // again.
        ReceiveSeams().busSymbols = [this](int bus) -> IConnectionSymbols * {
            return bus == c1->Bus() ? &symbols : nullptr;
        };
    }
    ~ListColumnsTest() override
    {
        // The grid goes first because it reads the rows, then both lists are emptied while the
        // symbols they refer to still exist. The global hooks are reset last, so that the next
        // test doesn't call into a dead fixture.
        view.reset();
        xmt.ClearAll();
        connections.all.RcvMessages().ClearAll();
        ReceiveSeams().busSymbols = nullptr;
        TXmtMessages::SetEditDialog(nullptr);
    }
    // Takes a frame the way a reception does: look up the symbol by identifier, register its
    // multiplexer, then hand both to the receive list, which returns the row. The payload is
    // stored low byte first, so the row's bytes begin with 88 77 66.
    TRcvMsg *received()
    {
        c1->SetSymbols(&symbols);
        TMsgBuff m = xmtFrame(symbols.symbolId, 8, false, 0x1122334455667788ull);
        TSymbol *s = symbols.GetRcvSymbolById(m.ID(), false, false, false);
        return connections.all.RcvMessages().ProcessMessage(c1, m, symbols.RegisterReceivedMultiplexer(s, 1, m), s, 1);
    }
    void showXmt()
    {
        // The line height is set before the grid is built, since the mouse tests compute their
        // points from it. Rows have to be in the list before this call or be followed by another
        // UpdateRows().
        xmt.SetLineHeight(16);
        view = std::make_unique<TMsgGridView>(xmt, columns);
        view->resize(700, 200);
        view->show();
        xmt.UpdateRows(true);
    }
    // Looks the column up by its type, so a test doesn't depend on the column order in the layout
    // string.
    QString cell(int row, TMsgListColumnType type)
    {
        return view->gridModel()
            .data(view->gridModel().index(row, columns.ColumnTypeToColumnIndex(type)), Qt::DisplayRole)
            .toString();
    }
    // The rectangle is in viewport coordinates, which is what HitAt() and the simulated clicks on
    // the viewport expect.
    QRect cellRect(int row, TMsgListColumnType type)
    {
        return view->visualRect(view->gridModel().index(row, columns.ColumnTypeToColumnIndex(type)));
    }
};

} // namespace

// Both row kinds take the symbol's text and lay out the multiplexer's
// variables; a collapsed row that names no standard variable shows its bytes.
TEST_F(ListColumnsTest, DecodedRowsOfBothListsShowSymbolAndData)
{
    TRcvMsg *rcv = received();
    TXmtMsg *sent = xmt.UpdateMsg(c1, xmtFrame(symbols.symbolId, 8, false, 0xA1));
    ASSERT_EQ(sent->Multiplexer(), symbols.multiplexer());
    for (TBaseMessage *row : {static_cast<TBaseMessage *>(rcv), static_cast<TBaseMessage *>(sent)}) {
        SCOPED_TRACE(row->IsReceiveRow() ? "receive row" : "transmit row");
        EXPECT_EQ(row->SymbolText(), "Engine");
        EXPECT_EQ(row->VisibleVariablesCount(), symbols.visible);
        EXPECT_TRUE(row->CanExpand());
        // The number is how many lines the cell may fill. Collapsed there is one, which goes to
        // the standard variable or, when there is none, to the raw bytes; expanded, each of the
        // four variables gets a line ended by a carriage return.
        QString names, values;
        DataCellLines(symbols, *row, 1, names, values);
        EXPECT_EQ(names, "V0\r") << "the standard variable";
        symbols.standard = false;
        DataCellLines(symbols, *row, 1, names, values);
        EXPECT_TRUE(names.startsWith(row->IsReceiveRow() ? "88 77 66" : "A1 00 00")) << names.toStdString();
        EXPECT_TRUE(values.isEmpty());
        row->ToggleExpanded();
        DataCellLines(symbols, *row, 4, names, values);
        EXPECT_EQ(names, "V0\rV1\rV2\rV3\r");
        // Both rows share the fake symbols, so the flag must be restored or the second row would
        // fail its first check.
        symbols.standard = true;
    }
    // Without symbols for its bus the row has no symbol text left.
    ReceiveSeams().busSymbols = nullptr;
    sent->RemoveSymbol();
    EXPECT_TRUE(sent->SymbolText().isEmpty());
}

TEST_F(ListColumnsTest, SymbolCellTakesTheMultiplexerColour)
{
    xmt.UpdateMsg(c1, xmtFrame(symbols.symbolId));
    xmt.UpdateMsg(c1, xmtFrame(0x10));
    showXmt();
    const auto colour = [&](int row) {
        return view->gridModel()
            .data(view->gridModel().index(row, columns.ColumnTypeToColumnIndex(ctSymbol)), Qt::ForegroundRole);
    };
    EXPECT_EQ(cell(0, ctSymbol), "Engine");
    EXPECT_FALSE(colour(0).isValid()) << "no colour set";
    // The colour changes after the grid is shown and the next query already returns it, so the
    // cell asks the symbols each time and keeps no copy.
    symbols.colour = 0x0000FF; // red in the low byte
    EXPECT_EQ(colour(0).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(colour(1).isValid()) << "no symbol";
}

// The pause box sits at the button place of the cycle-time cell; a click
// there pauses and resumes, beside it nothing changes.
TEST_F(ListColumnsTest, PauseBoxOfAPeriodicRowIsHitAndToggles)
{
    TXmtMsg *periodic = xmt.UpdateMsg(c1, xmtFrame(0x20));
    // The stored time is a thousand times the shown one: 10000 appears as 10 in the cell.
    periodic->SetCycleTime(10000);
    TXmtMsg *once = xmt.UpdateMsg(c1, xmtFrame(0x21));
    showXmt();
    const QRect cycle = cellRect(0, ctCycleTime);
    // Five pixels in from the button's corner lands inside the box, while 40 pixels from the
    // cell's left edge is past it, on the number.
    const QPoint box = cycle.topLeft() + QPoint(xmt.ButtonLeft() + 5, xmt.ButtonTop() + 5);
    EXPECT_EQ(view->HitAt(box), hitPauseBox);
    EXPECT_EQ(view->HitAt(cycle.topLeft() + QPoint(40, 5)), hitMessage) << "on the number";
    EXPECT_EQ(view->HitAt(cellRect(1, ctCycleTime).topLeft() + QPoint(7, 7)), hitMessage) << "not periodic";
    EXPECT_EQ(cell(0, ctCycleTime), "10") << "the box is drawn, not written";

    ASSERT_FALSE(periodic->IsPaused());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(periodic->IsPaused());
    // This click falls between pausing and resuming, so a stray toggle beside the box would show
    // up as a row that runs again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cycle.topLeft() + QPoint(40, 5));
    EXPECT_TRUE(periodic->IsPaused());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(periodic->IsPaused());
    EXPECT_FALSE(once->IsPaused());
}

// A double click on a transmit row's symbol opens its variable lines, on
// its data the editor; the pause box does not take double clicks.
TEST_F(ListColumnsTest, DoubleClicksOnATransmitRowByColumn)
{
    TXmtMsg *row = xmt.UpdateMsg(c1, xmtFrame(symbols.symbolId));
    TXmtMsg *plainRow = xmt.UpdateMsg(c1, xmtFrame(0x30));
    plainRow->SetCycleTime(50000);
    int edits = 0;
    TXmtMessages::SetEditDialog([&](TXmtMessages::TEditRequest &) {
        ++edits;
        return false;
    });
    showXmt();
    ASSERT_TRUE(row->CanExpand());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect(0, ctSymbol).center());
    EXPECT_TRUE(row->IsExpanded());
    EXPECT_EQ(edits, 0) << "the symbol expands, it does not edit";
    // Aimed at the first text line and not at the centre, because the row is expanded now and its
    // centre may lie on a variable line.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect(0, ctSymbol).topLeft() + QPoint(20, 5));
    EXPECT_FALSE(row->IsExpanded());

    const QRect cycle = cellRect(1, ctCycleTime);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       cycle.topLeft() + QPoint(xmt.ButtonLeft() + 5, xmt.ButtonTop() + 5));
    EXPECT_EQ(edits, 0);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect(1, ctData).center());
    EXPECT_EQ(edits, 1) << "a row without symbol edits the message";
}

// Over a variable line the popups offer that variable to the watch window.
TEST_F(ListColumnsTest, PopupsOfferTheVariableUnderTheMouseToTheWatchWindow)
{
    TXmtMsg *row = xmt.UpdateMsg(c1, xmtFrame(symbols.symbolId));
    showXmt();
    row->ToggleExpanded();
    // Expanding changes the number of lines in the row, so the list is laid out again before any
    // coordinate is taken.
    xmt.UpdateRows(true);
    view->grab(); // painting measures the names
    const QRect data = cellRect(0, ctData);
    const int line = xmt.LineHeight();
    ASSERT_GT(row->DataTextWidth(), 0);
    // With 16 pixels per line the point is 16 + 8 = 24 pixels down, the middle of the second line,
    // which belongs to V1. The width check above makes sure that the painting has measured the
    // names, since the horizontal test relies on it.
    const QPoint second = data.topLeft() + QPoint(18 + 2, line + line / 2);
    const QString variable = view->VariableAt(second);
    EXPECT_EQ(variable, "Engine.Engine.Run.V1");
    EXPECT_TRUE(view->VariableAt(cellRect(0, ctHexID).center()).isEmpty());

    QStringList added;
    TXmtWindow::SetAddToWatch([&](const QString &v) { added << v; });
    TXmtWindow window(xmt);
    std::unique_ptr<QMenu> menu(window.BuildContextMenu(variable));
    QAction *item = menu->findChild<QAction *>(QStringLiteral("AddVariableToWatchWindow"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "Add \"Engine.Engine.Run.V1\" to the Watch Window");
    item->trigger();
    EXPECT_EQ(added, QStringList{"Engine.Engine.Run.V1"});
    // Without a variable the menu is built without the entry, as when the mouse is over another
    // column. The caller owns the menu in both cases.
    std::unique_ptr<QMenu> plain(window.BuildContextMenu());
    EXPECT_FALSE(plain->findChild<QAction *>(QStringLiteral("AddVariableToWatchWindow")));
    TXmtWindow::SetAddToWatch(nullptr);
}

namespace {

// A timing-error list that holds one entry and records what was shown.
class TShownErrors final : public ITimingErrors
{
public:
    bool Enabled() const override { return false; }
    bool ChecksPermanently() const override { return false; }
    bool CompletePreviousTimeout(int, TMultiplexer *, uint64_t) override { return false; }
    void Add(int, const TMsgBuff &, uint64_t, uint64_t, TMultiplexer *) override {}
    void Clear() override {}
    // The count decides whether a row may show its button, so the test can empty the list by
    // setting entries to 0. The other members answer neutrally because the grid needs only this
    // and ShowFiltered().
    int Count() const override { return entries; }
    void ShowFiltered(const QString &filter) override { shown << filter; }
    int entries = 1;
    QStringList shown;
};

} // namespace

// The timing-error button sits at the right end of the cell of a decoded
// row with timing errors while the list holds entries; it opens the list
// filtered to the row's multiplexer.
TEST_F(ListColumnsTest, TimingErrorButtonIsHitAndOpensTheFilteredList)
{
    TShownErrors errors;
    ReceiveSeams().timingErrors = &errors;
    TRcvMsg *rcv = received();
    TRcvMessages &list = connections.all.RcvMessages();
    TMsgListColumns rcvColumns{QStringLiteral("bXSDt"), QStringLiteral("Rcv"), QStringLiteral("bXSDt"),
                               QStringLiteral("bXSDt")};
    list.SetLineHeight(16);
    TMsgGridView grid(list, rcvColumns);
    grid.resize(700, 200);
    grid.show();
    list.UpdateRows(true);
    // With a timeout of 1000, a check at 5001 is overdue and adds one timing error to the row;
    // without it the cell would have no button to hit.
    rcv->SetTimeoutForTest(1000, 0);
    ASSERT_TRUE(rcv->CheckTimeout(1 + 5000));
    ASSERT_EQ(rcv->TimingErrorCount(), 1u);
    const QRect cell = grid.visualRect(grid.gridModel().index(0, rcvColumns.ColumnTypeToColumnIndex(ctTimingErrors)));
    // The button is placed from the right edge, so the point moves with the column width: 8 pixels
    // in from the right and 5 below the button's top.
    const QPoint button = QPoint(cell.right() - 13 + 5, cell.top() + list.ButtonTop() + 5);
    EXPECT_EQ(grid.HitAt(button), hitQuestionMark);
    EXPECT_EQ(grid.HitAt(cell.topLeft() + QPoint(3, 5)), hitMessage) << "on the count";
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(errors.shown, QStringList{"Engine.Engine.Run"});
    // The row still has its error here. The button needs both the row's count and an entry in the
    // list.
    errors.entries = 0;
    EXPECT_EQ(grid.HitAt(button), hitMessage) << "an empty list shows no button";
    ReceiveSeams().timingErrors = nullptr;
}

TEST(TypeIcons, OneIconPerKindInBitOrderDisabledBitsGreyed)
{
    // Turns the icons into texts so that kind, order and state can be compared in one go; a greyed
    // icon gets "(off)".
    const auto texts = [](uint32_t flags) {
        QStringList out;
        for (const TTypeIcon &i : TypeIcons(flags))
            out << (i.enabled ? i.text : i.text + QStringLiteral("(off)"));
        return out;
    };
    // The bit above a flag's own asks for the same icon greyed, so tfESI << 1 gives ESI switched
    // off next to an active FD and BRS.
    const struct {
        uint32_t flags;
        QStringList icons;
    } cases[] = {
        {0, {}},
        {tfRTR, {"RTR"}},
        {tfFD | tfBRS | (tfESI << 1), {"FD", "BRS", "ESI(off)"}},
        {tfJ1939 | tfTP, {"J1939", "TP"}},
        {tfSingleShot | tfTest, {"SS", "Test"}},
        {tfErrorCounter, {"EC"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(texts(c.flags), c.icons) << c.flags;
}
