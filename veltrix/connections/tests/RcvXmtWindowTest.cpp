// The receive/transmit window offscreen beyond its split rules: header
// sorting of both lists (the transmit list asks before its own order goes),
// the CAN and J1939 column sets, the edit commands over the active list and
// the hex view with its menu and file.
#include "common/AfxMessageBox.h"
#include "FakeSymbols.h"
#include "XmtFakes.h"

#include "veltrix/connections/RcvXmtColumnSets.h"
#include "veltrix/connections/VariablesEditor.h"
#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"

#include "common/controls/HexEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QFontMetrics>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QToolBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The window is built over two transmit rows and an empty receive list. It works on the very lists
// and column sets held here, so the tests change something through the window and check it in the
// list, or the other way round. These members have to outlive the window, which is why it is
// declared last.
struct RcvXmtWindowTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    // Creates the connection and also fills c1 through the pointer. It has to stay below c1,
    // because an initialiser of c1 that ran later would set the pointer back to null.
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages xmt;
    TRcvXmtColumnSets sets;
    std::unique_ptr<TRcvXmtWindow> window;
    RcvXmtWindowTest()
    {
        // Put in with the higher ID first, so an ascending sort by ID visibly changes the order:
        // row 0 is 0x300 before and 0x100 after.
        xmt.UpdateMsg(c1, xmtFrame(0x300));
        xmt.UpdateMsg(c1, xmtFrame(0x100));
        window = std::make_unique<TRcvXmtWindow>(connections.all.RcvMessages(), xmt, sets);
        window->resize(700, 400);
        window->show();
    }
    ~RcvXmtWindowTest() override
    {
        // The window goes first because it still shows the rows that ClearAll removes. The rows in
        // turn are cleared while the connection they belong to still exists.
        window.reset();
        xmt.ClearAll();
    }
    // Finds the header section by column type, so the tests do not depend on the column order. The
    // answer holds for the set and order in use now, and a negative one means that the set lacks
    // the column.
    int section(TMsgGridView *grid, TMsgListColumnType type) const
    {
        return grid->gridModel().columns().ColumnTypeToColumnIndex(type);
    }
};

} // namespace

// Clear All (Shift+Esc) in the transmit grid removes the user's messages
// only after a Yes; the receive list, which the bus fills again, goes
// without a question.
TEST_F(RcvXmtWindowTest, ClearAllOfTheTransmitListAsksFirst)
{
    QStringList asked;
    int answer = mrNo;
    // Stands in for the message box: it records the question and returns answer, which it holds by
    // reference, so a later assignment changes the next reply. The previous presenter is put back
    // at the end because this one refers to local variables.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        asked << r.Content;
        return answer;
    });
    // ClearAll works on the active grid, so the grid is chosen before each part.
    window->SetActiveGrid(window->transmitGrid());
    EXPECT_EQ(window->ClearAll(), S_OK);
    ASSERT_EQ(asked.size(), 1);
    // The question has to name the number of messages at stake, here the two rows of the fixture.
    EXPECT_TRUE(asked[0].contains(QLatin1String("2"))) << asked[0].toStdString();
    EXPECT_EQ(xmt.Count(), 2) << "No keeps the messages";
    answer = mrYes;
    EXPECT_EQ(window->ClearAll(), S_OK);
    EXPECT_TRUE(xmt.IsEmpty());
    EXPECT_EQ(window->ClearAll(), S_OK);
    EXPECT_EQ(asked.size(), 2) << "an empty list is cleared without a word";
    window->SetActiveGrid(window->receiveGrid());
    EXPECT_EQ(window->ClearAll(), S_OK);
    EXPECT_EQ(asked.size(), 2);
    SetMessageBoxPresenter(previous);
}

TEST_F(RcvXmtWindowTest, HeaderClicksSortBothListsAndTheTransmitListAsksFirst)
{
    int asked = 0;
    bool answer = false;
    // Takes the place of the question to the user and counts how often it is put; the test sets
    // the reply through answer.
    window->m_confirmManualSort = [&] { ++asked; return answer; };
    TMsgGridView *grid = window->transmitGrid();
    const int id = section(grid, ctHexID);
    // Stops here when the column is missing, since the clicks below would have no section to act
    // on.
    ASSERT_GE(id, 0);
    window->TransmitHeaderClicked(id);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(xmt.SortColumn(), ctNone) << "No keeps the user's order";
    EXPECT_EQ(xmt.XmtRow(0)->CanId(), 0x300u);
    // The same click is now agreed to. Two questions in all: one refused, one accepted, and none
    // for the third click, which only reverses the sorted list.
    answer = true;
    window->TransmitHeaderClicked(id);
    EXPECT_EQ(xmt.SortColumn(), ctHexID);
    EXPECT_FALSE(xmt.SortDescending());
    EXPECT_EQ(xmt.XmtRow(0)->CanId(), 0x100u);
    // The arrow in the header has to follow the list, or the user would see an order that is not
    // in force.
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
    // Kept between the two clicks, so the test demands the reversal without fixing which direction
    // the first click gives.
    const bool descending = rcv.SortDescending();
    window->ReceiveHeaderClicked(rid);
    EXPECT_NE(rcv.SortDescending(), descending);
    EXPECT_EQ(asked, 2);
    (void)before;
}

TEST_F(RcvXmtWindowTest, J1939ColumnSetsWhileJ1939ConnectionsExist)
{
    EXPECT_FALSE(window->UsesJ1939Columns());
    // Compares addresses: the grid has to use the shared set itself, since a copy would miss later
    // changes to the columns.
    EXPECT_EQ(&window->receiveGrid()->gridModel().columns(), &sets.Receive(false));
    window->ChooseColumnSets(true);
    ASSERT_TRUE(sets.HasJ1939Sets()) << "made when first wanted";
    EXPECT_TRUE(window->UsesJ1939Columns());
    EXPECT_EQ(sets.Receive(true).Name(), "RcvColumnsJ1939");
    EXPECT_EQ(&window->transmitGrid()->gridModel().columns(), &sets.Transmit(true));
    EXPECT_EQ(xmt.Columns(), &sets.Transmit(true)) << "the list lays out with the same set";
    // Switching back has to return to the first set, and the model's column count has to follow
    // it, or the view would show columns of the J1939 set.
    window->ChooseColumnSets(false);
    EXPECT_EQ(&window->receiveGrid()->gridModel().columns(), &sets.Receive(false));
    EXPECT_EQ(window->receiveGrid()->model()->columnCount(), sets.Receive(false).Count());
}

TEST_F(RcvXmtWindowTest, EditCommandsWorkOnTheActiveList)
{
    // One edit command by its number, with the expected state and a label that names it when the
    // check fails.
    struct Case {
        int command;
        bool expected;
        const char *what;
    };
    window->SetActiveGrid(window->transmitGrid());
    window->transmitGrid()->SelectRows(0, 0);
    // A known text, so that the check after Copy can tell that the clipboard was really replaced.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    for (const Case &c : {Case{1, true, "clear all"}, Case{3, true, "copy"}, Case{5, true, "delete"},
                          Case{4, true, "paste into the transmit list"}, Case{12, true, "select all"},
                          Case{13, false, "first row"}, Case{6, false, "undo"}}) {
        // Starts as the opposite of what is expected, so a query that leaves the value untouched
        // fails.
        bool enabled = !c.expected;
        window->QueryEditCommandEnabled(c.command, enabled);
        EXPECT_EQ(enabled, c.expected) << c.what;
    }
    window->Copy();
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    EXPECT_NE(QApplication::clipboard()->text(), "x");
    // Removes the selected row 0, which leaves one of the two rows.
    window->Delete();
    EXPECT_EQ(xmt.RowCount(), 1);

    window->SetActiveGrid(window->receiveGrid());
    bool enabled = true;
    window->QueryEditCommandEnabled(1, enabled);
    EXPECT_FALSE(enabled) << "the receive list is empty";
    window->QueryEditCommandEnabled(4, enabled);
    EXPECT_FALSE(enabled) << "nothing is pasted into the receive list";
    // Starts as true, so the query has to switch it off itself.
    bool save = true;
    window->QueryFileCommandEnabled(2, save);
    EXPECT_FALSE(save) << "no save without the program's save";
    // An empty function is enough, because the query depends on whether a save is set and does not
    // run it.
    window->m_saveTransmitList = [] {};
    window->QueryFileCommandEnabled(2, save);
    EXPECT_TRUE(save);
}

TEST_F(RcvXmtWindowTest, HexViewShowsTheSelectionAndSavesItsBytes)
{
    window->SetActiveGrid(window->transmitGrid());
    // One selected row, whose 8 data bytes are the size expected in the editor and later in the
    // file.
    window->transmitGrid()->SelectRows(1, 1);
    window->ShowSelectedHexMessage();
    EXPECT_TRUE(window->HexViewVisible()) << "shown when asked for";
    EXPECT_EQ(window->hexEditor()->DataSize(), 8);

    QMenu *menu = window->hexMenu();
    window->hexEditor()->SetBytesPerRow(10);
    // Asked for again after the change: the first call came before the 10 bytes per row were set,
    // so the check mark has to be brought up to date by this one.
    menu = window->hexMenu();
    // The entries are found by position: the bytes-per-row submenu is the second and Hide the
    // last. A new entry at the top or the end of the menu means changing this test.
    QMenu *rows = menu->actions().at(1)->menu();
    ASSERT_TRUE(rows);
    // Stays 0 when no entry is checked, which the comparison with 10 then reports.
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
    // 8 bytes in the file mean that the raw data was written; as hex text it would take at least
    // 16 characters.
    EXPECT_EQ(f.readAll().size(), 8);
    // The folder "missing" was never made, so the file cannot be opened and the call has to return
    // false with a message.
    EXPECT_FALSE(window->SaveHexData(dir.filePath(QStringLiteral("missing/data.bin")), &error));
    EXPECT_TRUE(error.contains("missing")) << "the error names the file";

    menu->actions().last()->trigger();
    EXPECT_FALSE(window->HexViewVisible()) << "Hide";
}

// File command 4 hands the focused grid's list to the program's export;
// without an export or rows it is off, and a failing export is only logged.
TEST_F(RcvXmtWindowTest, ExportHandsTheFocusedListToTheProgramsExport)
{
    window->SetActiveGrid(window->transmitGrid());
    bool enabled = true;
    // The export is static and so shared by all windows. The test sets its own starting point here
    // and clears the export again at the end, because the function below refers to local
    // variables.
    TRcvXmtWindow::SetExport(nullptr);
    window->QueryFileCommandEnabled(4, enabled);
    EXPECT_FALSE(enabled) << "no export in the program";
    std::vector<std::pair<TMsgList *, bool>> calls;
    bool fail = false;
    // Records the call before it may throw, so a failing export is counted as well.
    TRcvXmtWindow::SetExport([&](TMsgList &list, bool received) {
        calls.emplace_back(&list, received);
        if (fail)
            throw std::runtime_error("disk full");
    });
    window->QueryFileCommandEnabled(4, enabled);
    EXPECT_TRUE(enabled);
    window->Export();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &xmt);
    EXPECT_FALSE(calls[0].second);

    window->SetActiveGrid(window->receiveGrid());
    window->QueryFileCommandEnabled(4, enabled);
    EXPECT_FALSE(enabled) << "the receive list is empty";
    // Called although the command is off, which shows that Export itself checks for rows and does
    // not rely on the menu.
    window->Export();
    EXPECT_EQ(calls.size(), 1u) << "an empty list is not exported";

    window->SetActiveGrid(window->transmitGrid());
    fail = true;
    // The exception has to end inside the window, while the count of 2 proves that the export
    // really ran.
    EXPECT_NO_THROW(window->Export());
    EXPECT_EQ(calls.size(), 2u);
    TRcvXmtWindow::SetExport(nullptr);
}

// The grids' context menus are the program's list menus; the headers offer
// the columns dialog and the set's defaults.
TEST_F(RcvXmtWindowTest, ContextMenusOfGridsAndHeaders)
{
    std::vector<bool> asked;
    // Notes which list a menu was asked for, so no real menu opens and holds up the test.
    window->m_listPopup = [&](bool received, const QPoint &, const QString &) { asked.push_back(received); };
    // The signal is sent by hand in place of a right click. The transmit grid comes first, which
    // gives false and then true, and the receive grid is left as the active one.
    for (TMsgGridView *grid : {window->transmitGrid(), window->receiveGrid()})
        emit grid->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    EXPECT_EQ(window->activeGrid(), window->receiveGrid()) << "the menu's grid becomes the active one";

    TMsgGridView *grid = window->transmitGrid();
    TMsgListColumns &columns = grid->gridModel().columns();
    const QString defaults = columns.Order();
    ASSERT_TRUE(columns.MoveColumn(0, 2));
    // Makes sure that the move really changed the order; otherwise the check after the reset would
    // pass without a reset.
    ASSERT_NE(columns.Order(), defaults);
    // The caller owns the menu that headerMenu returns, so the test deletes it through the
    // pointer.
    std::unique_ptr<QMenu> menu(window->headerMenu(grid));
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Configure Columns...");
    actions[1]->trigger();
    EXPECT_EQ(columns.Order(), defaults) << "Reset Columns";
    EXPECT_EQ(grid->model()->columnCount(), columns.Count());
}

// The fonts and colours of the settings reach both lists; the line height
// follows the font.
TEST_F(RcvXmtWindowTest, FontsAndColoursReachBothLists)
{
    // The selection colour is left unset at first, so the first round can check that the style's
    // own colour stays.
    TListAppearance a;
    a.font = QFont(QStringLiteral("Sans"), 20);
    a.text = Qt::darkBlue;
    a.back = QColor(250, 250, 200);
    window->UIElementChanged(a);
    for (TMsgGridView *grid : {window->receiveGrid(), window->transmitGrid()}) {
        EXPECT_EQ(grid->font().pointSize(), 20);
        EXPECT_EQ(grid->palette().color(QPalette::Text), QColor(Qt::darkBlue));
        EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(250, 250, 200));
        // A lower bound and not an exact height, so the list is free to add space around the text.
        EXPECT_GE(grid->list().LineHeight(), QFontMetrics(a.font).boundingRect("ABC").height());
        // 250 * 93 / 100 is 232.5 and is cut to 232, and 200 * 93 / 100 is 186.
        EXPECT_EQ(grid->list().BkDimmedColor(), qRgb(232, 232, 186)) << "the background times 93/100";
    }
    // Taken from a fresh table view, so the expected colour is that of the style in use and not a
    // fixed value.
    const QColor themed = QTableView().palette().color(QPalette::Highlight);
    EXPECT_EQ(window->receiveGrid()->palette().color(QPalette::Highlight), themed)
        << "no selection colour: the style draws the selection";
    a.selectedBack = QColor(10, 20, 30);
    window->UIElementChanged(a);
    EXPECT_EQ(window->transmitGrid()->palette().color(QPalette::Highlight), QColor(10, 20, 30));
}

// A message dragged onto the transmit panel becomes a transmit row there.
TEST_F(RcvXmtWindowTest, MessagesDroppedOnTheTransmitPanelBecomeRows)
{
    // A second list serves only to turn a frame into the text a drag carries. The text is kept on
    // its own, so the list can be cleared before the drop.
    TXmtMessages other;
    const QString text = other.UpdateMsg(c1, xmtFrame(0x321))->AsString();
    other.ClearAll();
    QMimeData data;
    data.setData(QLatin1String(XmtDrop::MessageMimeType), text.toUtf8());
    // In a Qt scroll area drag and drop events go to the viewport, so they are sent there and not
    // to the grid itself.
    QWidget *target = window->transmitGrid()->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so the accepted state can be read on the
    // next line. The enter event comes before the drop, as in a real drag.
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // The two rows of the fixture and the new one, whose ID 0x321 matches neither of them.
    EXPECT_EQ(xmt.RowCount(), 3);
    // The same text without the message MIME type: the type decides whether a drag is taken, not
    // the content.
    QMimeData plain;
    plain.setText(text);
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// Entering a grid and changing its selection select for the rest of the
// program: one selected message, else its list.
TEST_F(RcvXmtWindowTest, SelectionSelectsTheMessageOrTheList)
{
    std::vector<std::pair<TMsgList *, TBaseMessage *>> selected;
    // Set before the grid becomes active, because that step already reports a selection.
    window->m_selectItem = [&](TMsgList &list, TBaseMessage *message) { selected.emplace_back(&list, message); };
    window->SetActiveGrid(window->transmitGrid());
    // Guards the calls of back() below, which are undefined on an empty vector.
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back().first, &xmt);
    EXPECT_EQ(selected.back().second, nullptr) << "nothing selected: the list";
    window->transmitGrid()->SelectRows(0, 0);
    EXPECT_EQ(selected.back().second, xmt.Row(0));
    // Both ends of the range count, so 0 to 1 selects two rows.
    window->transmitGrid()->SelectRows(0, 1);
    EXPECT_EQ(selected.back().second, nullptr) << "two messages: the list";
    const size_t count = selected.size();
    window->SetActiveGrid(window->transmitGrid());
    EXPECT_EQ(selected.size(), count) << "the same grid again selects nothing new";
}

// The program's Inspect Variables command asks the window for IRcvList and
// gets the receive list's one decoded selection, whichever grid has the focus.
TEST_F(RcvXmtWindowTest, InspectVariablesWorksOnTheReceiveListsOneDecodedSelection)
{
    TFakeSymbols symbols;
    c1->SetSymbols(&symbols);
    TRcvMessages &rcv = connections.all.RcvMessages();
    TMsgBuff m;
    m.SetDLC(8);
    m.SetID(0x123);
    // No multiplexer and no symbol are given, so this frame becomes the plain row.
    rcv.ProcessMessage(c1, m, nullptr, nullptr, 1);
    m.SetID(symbols.symbolId);
    TSymbol *s = symbols.GetRcvSymbolById(m.ID(), false, false, false);
    // The same buffer with the symbol's ID, now passed with its symbol and multiplexer, becomes
    // the decoded row.
    rcv.ProcessMessage(c1, m, symbols.RegisterReceivedMultiplexer(s, 1, m), s, 2);
    rcv.UpdateRows(true);
    ASSERT_EQ(rcv.RowCount(), 2);
    // The order of the rows depends on the sorting of the list, so the decoded row is looked up by
    // its symbol. With two rows, 1 - decodedRow is the other one.
    const int decodedRow = rcv.Row(0)->Symbol() ? 0 : 1;

    int opened = 0;
    bool canOpen = true;
    // The first function stands for opening the editor, the second for the question whether a
    // message has variables to show. The test steers that answer through canOpen.
    VariablesEditor::Set(
        [&](TConnection *c, TMsgBuff &msg, bool readOnly, QWidget *) {
            EXPECT_EQ(c, c1);
            EXPECT_EQ(msg.ID(), symbols.symbolId);
            EXPECT_TRUE(readOnly) << "received data is only shown";
            // The comma operator counts the call and then returns false in one statement.
            return ++opened, false;
        },
        [&](TConnection *, const TMsgBuff &) { return canOpen; });

    IRcvList *list = nullptr;
    // Asks by interface ID, as the program does, and then checks that the answer is the window
    // itself.
    ASSERT_EQ(window->QueryInterface(iidOf<IRcvList>(), reinterpret_cast<void **>(&list)), S_OK);
    ASSERT_EQ(list, static_cast<IRcvList *>(window.get()));

    struct Case {
        const char *what;
        int first, last;  // selected grid rows, -1 none
        // Passed on to canOpen. The last case differs from the decoded row's case in this value
        // alone, so it shows that the editor's answer counts too.
        bool symbolsShowVariables;
        bool expected;
    } cases[] = {
        {"nothing selected", -1, -1, true, false},
        {"the plain row", 1 - decodedRow, 1 - decodedRow, true, false},
        {"the decoded row", decodedRow, decodedRow, true, true},
        {"both rows", 0, 1, true, false},
        {"a multiplexer without variables to show", decodedRow, decodedRow, false, false},
    };
    // The transmit grid stays active throughout, so the results below come from the receive list's
    // selection and not from the focus.
    window->SetActiveGrid(window->transmitGrid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        canOpen = c.symbolsShowVariables;
        // Removes the selection of the previous case, which the case without a selection would
        // otherwise inherit.
        window->receiveGrid()->clearSelection();
        if (c.first >= 0)
            window->receiveGrid()->SelectRows(c.first, c.last);
        EXPECT_EQ(list->CanInspectVariables(), c.expected);
        // The command is run even where it is off, and the difference shows that it then opens
        // nothing.
        const int before = opened;
        list->InspectVariables();
        EXPECT_EQ(opened - before, c.expected ? 1 : 0);
    }
    VariablesEditor::Set(nullptr, nullptr);
    // The rows point to symbols of the local fake, so they are cleared before the connection gives
    // up the symbols and the fake goes.
    rcv.ClearAll();
    c1->SetSymbols(nullptr);
}

// The transmit panel answers the host's transmit commands over the transmit
// grid's selection, and the main window's four transmit actions lead the
// toolbar before the filter; giving them again replaces them.
TEST_F(RcvXmtWindowTest, TheTransmitPanelAnswersTheTransmitCommandsAndTheToolbarLeadsWithThem)
{
    IXmtList *commands = nullptr;
    ASSERT_EQ(window->QueryInterface(iidOf<IXmtList>(), reinterpret_cast<void **>(&commands)), S_OK);
    ASSERT_EQ(commands, static_cast<IXmtList *>(window.get()));
    window->transmitGrid()->SelectRows(0, 1);
    EXPECT_EQ(commands->GetSelectedMsgCount(), 2);
    EXPECT_TRUE(commands->HasSelection());
    EXPECT_FALSE(commands->IsSingleRowOfBus());
    // One row with a bus is what the single-row commands need; the two rows selected before gave
    // false.
    window->transmitGrid()->SelectRows(1, 1);
    EXPECT_TRUE(commands->IsSingleRowOfBus());
    xmt.XmtRow(1)->AssignConnection(nullptr, 0);
    EXPECT_FALSE(commands->IsSingleRowOfBus()) << "a row without bus";
    // Gives the row its connection and bus back, so the checks below work on two complete rows
    // again.
    xmt.XmtRow(1)->AssignConnection(c1, c1->Bus());
    window->transmitGrid()->SelectRows(0, 1);
    window->transmitGrid()->setFocus();
    // Compared with the grid's own state and not with true, because an offscreen platform need not
    // grant the focus.
    EXPECT_EQ(commands->IsFocused(), window->transmitGrid()->hasFocus());
    window->receiveGrid()->setFocus();
    EXPECT_EQ(commands->IsFocused(), window->transmitGrid()->hasFocus()) << "the receive grid's focus is not the transmit list's";
    // A cycle time makes row 0 periodic, and one such row in the selection is enough.
    xmt.XmtRow(0)->StoreCycleTime(10000);
    EXPECT_TRUE(commands->HasPeriodicSelection());
    commands->PauseAll();
    EXPECT_TRUE(xmt.XmtRow(0)->IsPaused());

    QToolBar *toolbar = window->findChild<QToolBar *>();
    ASSERT_TRUE(toolbar);
    // These stand for the main window's actions. They have no icon, so an image on a button has to
    // come from the window.
    QAction newMessage(QStringLiteral("&New")), edit(QStringLiteral("&Edit")), variables(QStringLiteral("&Vars")),
        pause(QStringLiteral("&Pause"));
    int created = 0;
    // The number of actions before any are added; the later counts are measured against it.
    const qsizetype plain = toolbar->actions().size();
    QObject::connect(&newMessage, &QAction::triggered, [&] { ++created; });
    // The second round gives the same actions again and has to end with the same count: four
    // buttons and one separator more than before.
    for (int round = 0; round < 2; ++round) {
        window->SetTransmitActions({&newMessage, &edit, &variables, &pause});
        const QList<QAction *> actions = toolbar->actions();
        ASSERT_EQ(actions.size(), plain + 5) << "given again, the buttons are replaced, not added";
        EXPECT_EQ(actions.mid(0, 4), window->transmitButtons());
        EXPECT_TRUE(actions[4]->isSeparator());
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(actions[i]->icon().isNull()) << "an image where the main window's action has none";
            EXPECT_EQ(actions[i]->toolTip(), (QList<QAction *>{&newMessage, &edit, &variables, &pause})[i]->toolTip());
        }
    }
    // Fetched after the last round, since giving the actions again replaces the buttons. It is an
    // action of its own that passes the trigger on and follows the enabled state.
    QAction *newButton = window->transmitButtons().first();
    newButton->trigger();
    EXPECT_EQ(created, 1) << "the button runs the main window's action";
    newMessage.setEnabled(false);
    EXPECT_FALSE(newButton->isEnabled()) << "and follows its state";
    newMessage.setEnabled(true);
    EXPECT_TRUE(newButton->isEnabled());
    // An empty list takes away the buttons and their separator, so the toolbar is back at its
    // first count before the local actions go.
    window->SetTransmitActions({});
    EXPECT_TRUE(window->transmitButtons().isEmpty());
    EXPECT_EQ(toolbar->actions().size(), plain);
}
