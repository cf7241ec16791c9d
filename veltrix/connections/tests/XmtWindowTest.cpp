// The transmit-list window offscreen: sorting by header clicks (with the
// question before a manual order is given up), the J1939 column set, and
// the column layout restored once and reset to the defaults, and drops.
#include "common/AfxMessageBox.h"
#include "XmtFakes.h"

#include "veltrix/connections/RcvXmtColumnSets.h"
#include "veltrix/connections/VariablesEditor.h"
#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/ui/MsgGridView.h"
#include "veltrix/connections/ui/XmtWindow.h"
#include "veltrix/connections/ui/XmtWindowTexts.h"

#include <QAction>
#include <QMenu>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "common/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Member order matters: addXmtConnection writes the connection through &c1 while p1 is
// initialised, so c1 has to be declared before p1, or its own nullptr initialiser would overwrite
// the result. The list comes last and is emptied in the destructor body, while the connection its
// rows refer to still exists.
struct XmtWindowTest : ::testing::Test {
    TManagerScope scope;
    TConnectionsScope connections;
    TConnection *c1 = nullptr;
    TXmtProtocol *p1 = addXmtConnection(connections.all, QStringLiteral("One"), &c1);
    TXmtMessages list;
    ~XmtWindowTest() override { list.ClearAll(); }
};

} // namespace

// The manual order is given up only on confirmation, even while the list is empty.
TEST_F(XmtWindowTest, AHeaderClickOnAnEmptyListInTheManualOrderAsksToo)
{
    // Guards the premise: with rows present this would test the ordinary sort question instead.
    ASSERT_EQ(list.RowCount(), 0);
    TXmtWindow w(list);
    int asked = 0;
    // Replaces the question with a counter that answers No, so no message box blocks the test and
    // the order has to stay ctNone.
    w.m_confirmCancelManualSort = [&] { ++asked; return false; };
    w.resize(600, 200);
    w.show();
    // The section is looked up by column type, because its index depends on the column set and its
    // order.
    w.HeaderSectionClicked(w.Columns().ColumnTypeToColumnIndex(ctHexID));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.SortColumn(), ctNone);
}

// Follows one list through the three stages of a header click: refused, accepted on a column that
// cannot sort, and accepted on one that can. The counter shows at each stage whether the question
// was put.
TEST_F(XmtWindowTest, HeaderClicksSortAfterTheManualOrderIsGivenUp)
{
    // The larger ID goes in first, so the manual order (0x300, 0x100) differs from the ascending
    // one and row 0 alone tells which is in force.
    list.UpdateMsg(c1, xmtFrame(0x300));
    list.UpdateMsg(c1, xmtFrame(0x100));
    TXmtWindow w(list);
    int asked = 0;
    bool answer = false;
    // The hook reads answer by reference, so changing the variable later switches the same hook
    // from No to Yes.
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
    // Yes alone does not leave the manual order. The question is counted (asked becomes 2), but a
    // column that cannot sort leaves SortColumn at ctNone, so the next click has to ask again.
    w.HeaderSectionClicked(dataSection);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(list.SortColumn(), ctNone) << "data is not a sort column";

    // Set to descending beforehand, so the ascending result below proves that the click resets the
    // direction and does not merely keep a default.
    list.SetSortDescending(true);
    w.HeaderSectionClicked(idSection);
    EXPECT_EQ(asked, 3) << "still in the manual order";
    EXPECT_EQ(list.SortColumn(), ctHexID);
    EXPECT_FALSE(list.SortDescending()) << "leaving the manual order sorts ascending";
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x100u);
    EXPECT_EQ(w.Grid()->horizontalHeader()->sortIndicatorSection(), idSection);

    // Further clicks on the sorted section flip the direction: 0x100 first, then 0x300 first, then
    // ascending again, with no further question.
    w.HeaderSectionClicked(idSection);
    EXPECT_TRUE(list.SortDescending());
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x300u);
    w.HeaderSectionClicked(idSection);
    EXPECT_FALSE(list.SortDescending()) << "twice returns to the first direction";
    EXPECT_EQ(asked, 3) << "a sorted list is not asked";
}

TEST_F(XmtWindowTest, LayoutColumnsApplyOnceAndJ1939ConnectionsChooseTheirSet)
{
    TXmtWindow w(list);
    bool j1939 = false;
    w.m_hasJ1939Connections = [&] { return j1939; };
    // Both texts hold the same three columns in different orders. The expected "DXb" therefore
    // shows that ColumnOrder decides the sequence and Columns only which ones are visible.
    w.OnLoadLayout({{QStringLiteral("ColumnOrder"), QStringLiteral("DXb")}, {QStringLiteral("Columns"), QStringLiteral("bXD")}});
    w.show();
    EXPECT_FALSE(w.UsesJ1939Columns());
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("DXb")) << "kept in the layout's order";
    EXPECT_EQ(w.Columns().ColumnIndexToColumnType(0), ctData);
    EXPECT_EQ(w.OnSaveLayout().value(QStringLiteral("Columns")).toString(), QStringLiteral("DXb"));
    // Resetting after the layout was used must give the default CAN set; if the stored layout were
    // still pending, "DXb" would come back here.
    w.ResetColumns();
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("bXYNSDPCTc")) << "the layout is not applied again";

    // A J1939 row is put in the list while the hook still answers false, to separate what the rows
    // contain from what the connections are. The ID is above 0x7FF, the 11-bit limit, so the frame
    // has to be extended.
    TMsgBuff j;
    j.SetIsExtended(true);
    j.SetIsJ1939(true);
    j.SetID(0x18EF00FE);
    j.SetDLC(8);
    list.UpdateMsg(c1, j);
    w.OnConnectionChanged();
    EXPECT_FALSE(w.UsesJ1939Columns()) << "J1939 rows alone do not choose the set; the connections do";
    j1939 = true;
    // A change of column set replaces the grid, so the old pointer is used for comparison only.
    // Code that keeps a Grid() pointer across OnConnectionChanged has to fetch it again.
    TMsgGridView *before = w.Grid();
    w.OnConnectionChanged();
    EXPECT_TRUE(w.UsesJ1939Columns());
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("bXYpNSDsdPCTc"));
    EXPECT_NE(w.Grid(), before);
    // Taken anew, since the earlier value names the replaced grid and the next check needs the
    // current one.
    before = w.Grid();
    w.OnConnectionChanged();
    EXPECT_EQ(w.Grid(), before) << "an unchanged choice keeps the grid";
    j1939 = false;
    w.OnConnectionChanged();
    EXPECT_FALSE(w.UsesJ1939Columns()) << "back to the CAN set once no J1939 connection is left";
}

// A new window starts from the open receive/transmit window's set.
TEST_F(XmtWindowTest, ANewWindowCopiesTheColumnsOfTheOpenReceiveTransmitWindow)
{
    // The order lists three columns but only two are visible. The new window should show "DX": the
    // sequence of SetOrder with the hidden b left out, not the "XD" passed to SetVisibleColumns.
    auto open = TRcvXmtColumnSets::MakeTransmit(false);
    open->SetOrder(QStringLiteral("DXb"));
    open->SetVisibleColumns(QStringLiteral("XD"));
    // Answers for the CAN set only; nullptr for J1939 means there is no set to copy.
    TXmtWindow::SetColumnsSource([&](bool j1939) { return j1939 ? nullptr : open.get(); });
    TXmtWindow w(list);
    // The source is static and captures a local by reference, so it is removed before the test
    // ends. Removing it right after construction also shows that the constructor has already
    // copied the columns.
    TXmtWindow::SetColumnsSource(nullptr);
    w.show();
    EXPECT_EQ(w.Columns().VisibleColumns(), QStringLiteral("DX"));
}

// The host's Edit and File commands: what is enabled when, what they do,
// and that an error is shown while the command still answers S_OK.
// A paste selects its first row (across all columns), whichever row was selected before.
TEST_F(XmtWindowTest, PasteSelectsTheFirstPastedRow)
{
    TXmtWindow w(list);
    w.show();
    // An existing row is selected first, so that a paste which left the selection alone would be
    // noticed.
    list.UpdateMsg(c1, xmtFrame(0x300));
    w.Grid()->SelectRows(0, 0);
    // The IDs in the text are decimal: 256 is 0x100 and 512 is 0x200. The return value counts the
    // rows added, giving three with the one already there.
    EXPECT_EQ(list.PasteText(QStringLiteral("Bus=1,ID=256,DLC=1\nBus=1,ID=512,DLC=1")), 2);
    ASSERT_EQ(list.RowCount(), 3);
    // The row is found through the selection and then identified by its ID, so the test does not
    // depend on where the paste inserts.
    const int top = w.Grid()->SelectionTop();
    ASSERT_GE(top, 0);
    EXPECT_EQ(w.Grid()->SelectionBottom(), top);
    EXPECT_EQ(list.Row(top)->CanId(), 0x100u);
}

// The steps build on each other: the row and the clipboard text left by the enabled-state loop are
// what Paste, Select All, Home, Cut and Clear All work on afterwards.
TEST_F(XmtWindowTest, EditAndFileCommandsActOnTheList)
{
    TXmtWindow w(list);
    QStringList errors;
    // Collects what would be shown to the user; it must still be empty at the end, even after the
    // export that throws.
    w.m_showError = [&](const QString &text) { errors << text; };
    w.show();
    IEditCommands *edit = nullptr;
    IFileCommands *file = nullptr;
    ASSERT_EQ(w.QueryInterface(iidOf<IEditCommands>(), reinterpret_cast<void **>(&edit)), S_OK);
    ASSERT_EQ(w.QueryInterface(iidOf<IFileCommands>(), reinterpret_cast<void **>(&file)), S_OK);
    auto editEnabled = [&](int command) {
        // Starts as true, so a query that returned S_OK without setting the flag would fail each
        // case that expects false.
        bool on = true;
        EXPECT_EQ(edit->QueryEditCommandEnabled(command, on), S_OK);
        return on;
    };
    auto fileEnabled = [&](int command) {
        bool on = true;
        EXPECT_EQ(file->QueryFileCommandEnabled(command, on), S_OK);
        return on;
    };
    // The hook throws, to show that Export catches the exception and still answers S_OK.
    TXmtWindow::SetExport([](TXmtMessages &, const QString &, QWidget *) { throw std::runtime_error("disk full"); });
    // Set before the loop, which is why Paste is expected to be enabled with an empty list too.
    QApplication::clipboard()->setText(QStringLiteral("Bus=1,ID=256,DLC=1"));
    struct Case {
        int command;
        bool empty, selected;
    };
    // Clear All and Select All need rows, Cut/Copy/Delete a selection,
    // Paste clipboard text; Undo, Find and the rest stay off.
    for (const Case &c : {Case{1, false, true}, Case{12, false, true}, Case{2, false, true}, Case{3, false, true},
                          Case{5, false, true}, Case{4, true, true}, Case{6, false, false}, Case{8, false, false},
                          Case{13, false, false}}) {
        // Every case starts from an empty list and then gets one selected row, so the two expected
        // values do not depend on the case before.
        list.ClearAll();
        EXPECT_EQ(editEnabled(c.command), c.empty) << "empty list, command " << c.command;
        list.UpdateMsg(c1, xmtFrame(0x300));
        w.Grid()->SelectRows(0, 0);
        EXPECT_EQ(editEnabled(c.command), c.selected) << "one selected row, command " << c.command;
    }
    // The last pass of the loop left the 0x300 row in the list; the export and the paste below
    // start from it.
    EXPECT_TRUE(fileEnabled(4)) << "export with rows";
    EXPECT_FALSE(fileEnabled(2)) << "saving is the document's";
    EXPECT_EQ(file->Save(), E_NOTIMPL);
    EXPECT_EQ(file->Export(), S_OK) << "a failed export is only logged";

    EXPECT_EQ(edit->Paste(), S_OK);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(edit->SelectAll(), S_OK);
    EXPECT_EQ(list.SelectedMsgCount(), 2);
    // Home(false) reduces the selection of two rows to one. The unsupported Home(true) leaves it
    // alone, so the Cut that follows removes exactly that row.
    EXPECT_EQ(edit->Home(false), S_OK);
    EXPECT_EQ(list.SelectedMsgCount(), 1);
    EXPECT_EQ(edit->Home(true), E_NOTIMPL);
    EXPECT_EQ(edit->Cut(), S_OK);
    EXPECT_EQ(list.Count(), 1);
    // 768 is 0x300 in decimal: the row cut is the one from the loop, not the pasted 256.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("ID=768,"))) << qPrintable(QApplication::clipboard()->text());
    int asked = 0;
    // The presenter is shared by the process, so the previous one is kept and put back straight
    // after the one call that needs a Yes.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &) {
        ++asked;
        return int(mrYes);
    });
    EXPECT_EQ(edit->ClearAll(), S_OK);
    SetMessageBoxPresenter(previous);
    EXPECT_EQ(asked, 1) << "the user's messages go after a question";
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(fileEnabled(4)) << "nothing to export";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The export hook is static and would otherwise stay in force for later tests.
    TXmtWindow::SetExport(nullptr);
}

TEST_F(XmtWindowTest, DroppedMessagesAndFilesJoinTheList)
{
    TXmtMessages other;
    // Makes the text to drop from a real row of another list. The comment holds a comma and
    // quotation marks, which the text form has to quote for the drop to read it back unchanged.
    TXmtMsg *source = other.UpdateMsg(c1, xmtFrame(0x321, 2, false, 0xBEEF));
    source->StoreComment(QStringLiteral("from, \"there\""));
    const QString text = source->AsString();
    // The text is a copy, but source points into this list and must not be used after this line.
    other.ClearAll();

    TXmtWindow w(list);
    w.resize(600, 200);
    w.show();
    // rows is the row count after the step, not the number added. All three say 1, because the
    // first case adds a row and the other two must add none.
    struct Case {
        const char *what;
        QMimeData *data;
        XmtDrop::TEffect effect;
        int rows;
    };
    // Drag and drop events do not take ownership of their mime data, so each object is deleted at
    // the end of its pass.
    auto message = new QMimeData;
    message->setData(QLatin1String(XmtDrop::MessageMimeType), text.toUtf8());
    auto plain = new QMimeData;
    plain->setText(text);
    auto broken = new QMimeData;
    // Carries the accepted type with an unreadable ID. Effect still says deCopy, so the refusal
    // has to come from the drop itself.
    broken->setData(QLatin1String(XmtDrop::MessageMimeType), "Bus=1,ID=nonsense");
    const Case cases[] = {
        {"message text", message, XmtDrop::deCopy, 1},
        {"plain text is not offered", plain, XmtDrop::deNone, 1},
        {"a text that does not read", broken, XmtDrop::deCopy, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(XmtDrop::Effect(*c.data), c.effect);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Grid()->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.effect != XmtDrop::deNone) << "a refused drag gets no drop";
        // Sent even after a refused enter event, which Qt would not do in a real drag, so the row
        // count also checks that the drop handler refuses by itself.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Grid()->viewport(), &drop);
        EXPECT_EQ(list.RowCount(), c.rows);
        delete c.data;
    }
    TXmtMsg *row = list.XmtRow(0);
    EXPECT_EQ(row->CanId(), 0x321u);
    EXPECT_EQ(row->Connection(), c1) << "the one connection";
    EXPECT_EQ(row->Comment(), QStringLiteral("from, \"there\""));
    EXPECT_TRUE(row->IsUserCreated());

    // A transmit list file: its rows are loaded.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("drop.xmt"));
    // The saved file holds the row that is still in the list. Dropping it adds an equal second
    // row, 1 + 1 = 2, so loading by drop appends and does not replace.
    ASSERT_TRUE(list.SaveToFile(file));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    EXPECT_EQ(XmtDrop::Effect(files), XmtDrop::deMove);
    EXPECT_TRUE(XmtDrop::Drop(list, files));
    EXPECT_EQ(list.RowCount(), 2);
    QMimeData missing;
    // A path that was never written: Drop reports false and leaves the two rows as they were.
    missing.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.xmt")))});
    EXPECT_FALSE(XmtDrop::Drop(list, missing));
    EXPECT_EQ(list.RowCount(), 2);
}

TEST_F(XmtWindowTest, TheHostCommandsAndTheContextMenuWorkOnTheList)
{
    TXmtWindow w(list);
    IXmtList *commands = nullptr;
    ASSERT_EQ(w.QueryInterface(iidOf<IXmtList>(), reinterpret_cast<void **>(&commands)), S_OK);
    ASSERT_EQ(commands, static_cast<IXmtList *>(&w));

    // New and edited rows go through the edit dialog's seam.
    int asked = 0;
    // Takes the place of the dialog for both commands. r.edit tells them apart, giving 0x222 when
    // editing and 0x111 when new, and returning true stands for OK.
    TXmtMessages::SetEditDialog([&](TXmtMessages::TEditRequest &r) {
        ++asked;
        r.connection = c1;
        r.msg.SetID(r.edit ? 0x222 : 0x111);
        r.msg.SetDataLength(2);
        r.cycleTimeMs = 50;
        r.paused = true;
        r.comment = QStringLiteral("typed");
        return true;
    });
    commands->NewMessage();
    ASSERT_EQ(list.Count(), 1);
    TXmtMsg *row = list.XmtRow(0);
    EXPECT_EQ(row->CanId(), 0x111u);
    // The request holds milliseconds and the row microseconds: 50 ms becomes 50000.
    EXPECT_EQ(row->CycleTime(), 50000u);
    EXPECT_TRUE(row->IsPaused());
    EXPECT_TRUE(row->IsUserCreated());
    EXPECT_EQ(row->Comment(), QStringLiteral("typed"));
    // The new row is already selected, which is what lets EditSelectedMessage below work without a
    // selection step.
    EXPECT_EQ(commands->GetSelectedMsgCount(), 1);
    EXPECT_TRUE(commands->HasPeriodicSelection());
    commands->EditSelectedMessage();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.XmtRow(0)->CanId(), 0x222u);
    TXmtMessages::SetEditDialog(nullptr);

    // The export is called through the window's seam.
    TXmtMessages *exported = nullptr;
    QString proposed;
    TXmtWindow::SetExport([&](TXmtMessages &l, const QString &name, QWidget *) {
        exported = &l;
        proposed = name;
    });
    // Has to be set before the item is triggered, as the proposed name is built from it.
    w.m_documentFileName = [] { return QStringLiteral("/lists/Engine.xmt"); };
    // The caller owns the menu. The action found in it belongs to the menu, so the pointer must
    // outlive the trigger call.
    std::unique_ptr<QMenu> menu(w.BuildContextMenu());
    QAction *exportItem = nullptr;
    // Found by its resource text, not by position, so neither the language nor the order of items
    // matters.
    for (QAction *a : menu->actions())
        if (a->text() == ZentGetResourceString(XmtWindow_MenuExport))
            exportItem = a;
    ASSERT_TRUE(exportItem);
    ASSERT_TRUE(exportItem->isEnabled());
    exportItem->trigger();
    EXPECT_EQ(exported, &list);
    EXPECT_EQ(proposed, QStringLiteral("/lists/Engine.txt")) << "never the transmit list file itself";
    TXmtWindow::SetExport(nullptr);
}

// Starts from a sorted list on purpose: the first move has to take over the order on screen as the
// manual order, and then drop the sort column and its mark.
TEST_F(XmtWindowTest, CtrlUpAndDownMoveTheSelectedBlockIntoTheUsersOwnOrder)
{
    for (uint32_t id : {0x100u, 0x200u, 0x300u, 0x400u})
        list.UpdateMsg(c1, xmtFrame(id));
    list.SetSortColumn(ctHexID);
    list.SetSortDescending(true);
    int modified = 0;
    // Hooked up after the rows and the sorting are in place, so only what the key presses change
    // is counted.
    list.m_onModified = [&] { ++modified; };
    TXmtWindow w(list);
    w.resize(600, 300);
    w.show();
    auto ids = [&] {
        QString text;
        for (int i = 0; i < list.RowCount(); ++i)
            text += QString::number(list.XmtRow(i)->CanId(), 16);
        return text;
    };
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // Sent to the grid, which handles the keys, not to the window.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(w.Grid(), &event);
    };
    ASSERT_EQ(ids(), QStringLiteral("400300200100"));
    // Rows 1 and 2 are 0x300 and 0x200 in the descending list.
    w.Grid()->SelectRows(1, 2);

    // Each step goes on from the order before it. The first Up lifts the block over 0x400. Of the
    // five presses, the second and the last meet an end and change nothing, which leaves the three
    // modifications expected below.
    struct Step {
        Qt::Key key;
        const char *order;
        int top;
    } const steps[] = {
        {Qt::Key_Up, "300200400100", 0},
        {Qt::Key_Up, "300200400100", 0},  // at the top already
        {Qt::Key_Down, "400300200100", 1},
        {Qt::Key_Down, "400100300200", 2},
        {Qt::Key_Down, "400100300200", 2},  // at the bottom already
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.order);
        press(s.key);
        EXPECT_EQ(ids(), QLatin1String(s.order));
        EXPECT_EQ(w.Grid()->SelectionTop(), s.top) << "the block stays selected";
        EXPECT_EQ(w.Grid()->SelectionBottom(), s.top + 1);
    }
    EXPECT_EQ(list.SortColumn(), ctNone);
    EXPECT_FALSE(list.SortDescending());
    EXPECT_EQ(w.Grid()->horizontalHeader()->sortIndicatorSection(), -1) << "no sort mark";
    EXPECT_EQ(modified, 3) << "each move, and only a move, changes the list";

    press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(ids(), QStringLiteral("400100300200")) << "Up alone moves the cursor only";
    // The list belongs to the fixture and is cleared after this body has ended, when the counter
    // the hook refers to is gone.
    list.m_onModified = nullptr;
}

TEST_F(XmtWindowTest, TheExportProposesADocumentNameAlsoBeforeTheFirstSave)
{
    TXmtWindow w(list);
    // The saved file's path wins over name and folder. Without one, the name is put into the
    // folder, and an empty document name gives no proposal even when a folder is known.
    const struct {
        const char *file, *name, *folder, *proposed;
    } cases[] = {
        {"/lists/Engine.xmt", "Engine.xmt", "/ignored", "/lists/Engine.txt"},
        {"", "XmtList1", "/project", "/project/XmtList1.txt"},
        {"", "XmtList1", "", "XmtList1.txt"},  // the current folder
        {"", "", "/project", ""},              // no document
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.proposed);
        // The hooks refer to the case of this pass and are replaced in the next one, before
        // GetExportFileName is called again.
        w.m_documentFileName = [&] { return QString::fromLatin1(c.file); };
        w.m_documentName = [&] { return QString::fromLatin1(c.name); };
        w.m_newDocumentFolder = [&] { return QString::fromLatin1(c.folder); };
        EXPECT_EQ(w.GetExportFileName(), QLatin1String(c.proposed));
    }
}

TEST_F(XmtWindowTest, RowsWithVariablesAreEditedInTheVariablesDialog)
{
    TXmtMsg *withVariables = list.UpdateMsg(c1, xmtFrame(0x100, 2));
    TXmtMsg *plain = list.UpdateMsg(c1, xmtFrame(0x200, 2));
    int opened = 0, edited = 0;
    // The first function stands for the dialog, the second decides which messages have variables:
    // only ID 0x100, so the row with 0x200 has to take the other path.
    VariablesEditor::Set(
        [&](TConnection *, TMsgBuff &msg, bool readOnly, QWidget *) {
            ++opened;
            EXPECT_FALSE(readOnly);
            msg.SetData8(0, 0x5A);
            return true;
        },
        [](TConnection *, const TMsgBuff &msg) { return msg.ID() == 0x100; });
    // Returns false like a cancelled dialog; the test needs only the number of calls.
    TXmtMessages::SetEditDialog([&](TXmtMessages::TEditRequest &) {
        ++edited;
        return false;
    });
    TXmtWindow w(list);
    w.resize(600, 200);
    w.show();
    auto press = [&](Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, modifiers);
        QCoreApplication::sendEvent(w.Grid(), &event);
    };

    // The row number is asked from the message, as the list decides where it stands.
    w.Grid()->SelectRows(withVariables->GridRow(), withVariables->GridRow());
    EXPECT_TRUE(w.CanEditSelectedVariables());
    press(Qt::NoModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(withVariables->MsgBuff().GetData8(0), 0x5A) << "the accepted data goes into the row";
    press(Qt::ShiftModifier);
    EXPECT_EQ(edited, 1) << "Shift+Enter edits the whole row";
    // Turns the same row into a remote frame, so only the type can be the reason that editing is
    // now refused.
    withVariables->SetMsgType(mtRemote);
    EXPECT_FALSE(w.CanEditSelectedVariables()) << "a remote frame has no data to edit";

    w.Grid()->SelectRows(plain->GridRow(), plain->GridRow());
    EXPECT_FALSE(w.CanEditSelectedVariables());
    // Called directly for a row without variables: the count of the variables dialog stays at 1
    // and the message dialog goes to 2.
    w.EditSelectedData();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(edited, 2) << "without variables the edit-message dialog opens";
    // Both hooks are static and hold references to locals of this test.
    VariablesEditor::Set(nullptr, nullptr);
    TXmtMessages::SetEditDialog(nullptr);
}

TEST_F(XmtWindowTest, TheGridLaysTheColumnSetsWidthsAndKeepsThemOnResize)
{
    list.UpdateMsg(c1, xmtFrame(0x100));
    TXmtWindow w(list);
    w.resize(1200, 200);
    w.show();
    // Lets pending resize events reach the grid before its sections are measured.
    QCoreApplication::processEvents();
    TMsgListColumns &columns = w.Columns();
    const int data = columns.ColumnTypeToColumnIndex(ctData);
    const int id = columns.ColumnTypeToColumnIndex(ctHexID);
    ASSERT_GE(data, 0);
    ASSERT_GE(id, 0);
    // Equal small shares first, so the two columns set afterwards are the ones that stand out. A
    // positive value is a share in thousandths, a negative one a fixed width in pixels.
    for (int i = 0; i < columns.Count(); ++i)
        columns.SetColumnPermille(columns.ColumnIndexToColumnType(i), 50);
    columns.SetColumnPermille(ctData, 400);
    columns.SetColumnPermille(ctHexID, -120);  // fixed pixels, wider than the caption
    w.Grid()->ApplyColumnWidths();
    QHeaderView *header = w.Grid()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(id), 120);
    for (int i = 0; i < header->count(); ++i)
        EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(
                                              header->model()->headerData(i, Qt::Horizontal).toString()))
            << "no caption is cut, column " << i;
    // Compared with the width after the resize, to make sure the viewport itself grew before the
    // data column is expected to.
    const int narrow = w.Grid()->viewport()->width();
    const int dataWidth = header->sectionSize(data);
    // The shares are 400 to 50, or eight to one. Four is asked, because captions set a minimum
    // that can widen the narrow columns.
    EXPECT_GT(dataWidth, 4 * header->sectionSize(columns.ColumnTypeToColumnIndex(ctBus)));

    w.resize(1600, 200);
    QCoreApplication::processEvents();
    ASSERT_GT(w.Grid()->viewport()->width(), narrow);
    EXPECT_EQ(header->sectionSize(id), 120) << "fixed columns stay";
    EXPECT_GT(header->sectionSize(data), dataWidth) << "proportional columns grow with the grid";
}

TEST_F(XmtWindowTest, TheSelectedRowOrTheListGoesToThePropertiesWindow)
{
    TXmtMsg *a = list.UpdateMsg(c1, xmtFrame(0x100));
    list.UpdateMsg(c1, xmtFrame(0x200));
    TXmtWindow w(list);
    std::vector<TBaseMessage *> shown;
    // Collects each report; only the last one is judged, since one change of selection may report
    // more than once.
    w.m_selectItem = [&](TMsgList &l, TBaseMessage *row) {
        EXPECT_EQ(&l, &list);
        shown.push_back(row);
    };
    w.show();
    w.Grid()->SelectRows(a->GridRow(), a->GridRow());
    // Stops here if nothing was reported, because back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), a);
    w.Grid()->SelectRows(0, 1);
    EXPECT_EQ(shown.back(), nullptr) << "two rows: the list itself";
}
