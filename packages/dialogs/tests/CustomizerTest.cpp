// The toolbar customizer and its dialog over a test window with two toolbars.
#include "common/controls/ZentButton.h"
#include "packages/dialogs/StdDialogs.h"
#include "packages/dialogs/StdDialogsTexts.h"

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Members are initialised in declaration order, so `window` has to stay first: the toolbars and
// actions take it as their parent. `customizer` comes last and is therefore destroyed first, while
// the toolbars and actions registered with it still exist.
struct TTestWindow
{
    QMainWindow window;
    QToolBar *file = window.addToolBar("File");
    QToolBar *edit = window.addToolBar("Edit");
    QAction *open = new QAction("&Open", &window);
    QAction *save = new QAction("&Save", &window);
    QAction *cut = new QAction("Cu&t", &window);
    QAction *find = new QAction("&Find", &window);
    QAction *print = new QAction("&Print", &window);
    TToolbarCustomizer customizer;
    TTestWindow()
    {
        file->addAction(open);
        file->addAction(save);
        edit->addAction(cut);
        // The order of registration is the row order in the dialog: File becomes row 0 of the
        // toolbar list, Edit row 1. Find and Print sit on no toolbar, so they are what a fresh
        // command list offers.
        customizer.AddToolbar(file);
        customizer.AddToolbar(edit);
        customizer.AddCommand(find);
        customizer.AddCommand(print);
        window.show();
    }
};

// An index into the result is the row number that DragStart and DragEnd take. Rows 0 and 1 are the
// two separator rows, so the tests use mid(2) to look at the commands alone.
QStringList rows(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

TEST(ToolbarCustomizer, TwoSeparatorsDraggedAreDistinct)
{
    TTestWindow w;
    TCustomizeDialog dialog(&w.customizer);
    // A drag is played without a mouse: DragStart hands out the action of a row, the customizer
    // drops it, and DragEnd says whether it landed.
    QAction *first = dialog.DragStart(0);
    ASSERT_TRUE(first && first->isSeparator());
    w.customizer.DropOnToolbar(first, w.file, w.save);
    dialog.DragEnd(0, true);
    QAction *second = dialog.DragStart(0);
    ASSERT_NE(first, second);
    // Without a third argument the action goes to the end of the toolbar; with one, as above, it
    // goes in front of that action.
    w.customizer.DropOnToolbar(second, w.edit);
    dialog.DragEnd(0, true);
    EXPECT_EQ(w.file->actions(), QList<QAction *>({w.open, first, w.save}));
    EXPECT_EQ(w.edit->actions().last(), second);
    EXPECT_EQ(rows(dialog.lbCommands).first(), ZentGetResourceString(DlgCustomize_Separator)); // the row stays
    QAction *blank = dialog.DragStart(1);
    ASSERT_TRUE(TToolbarCustomizer::IsBlankSeparator(blank));
    dialog.DragEnd(1, false); // dropped on nothing: still free
    EXPECT_EQ(dialog.DragStart(1), blank);
}

TEST(ToolbarCustomizer, CommandsMoveBetweenListAndToolbars)
{
    TTestWindow w;
    TCustomizeDialog dialog(&w.customizer);
    ASSERT_EQ(rows(dialog.lbCommands).mid(2), QStringList({"&Find", "&Print"}));
    QAction *item = dialog.DragStart(2);
    ASSERT_EQ(item, w.find);
    w.customizer.DropOnToolbar(item, w.edit, w.cut);
    dialog.DragEnd(2, true);
    // Find left row 2, so Print moved up from row 3 to row 2.
    EXPECT_EQ(rows(dialog.lbCommands).mid(2), QStringList({"&Print"}));
    EXPECT_EQ(w.edit->actions().first(), w.find);
    // A command dragged off a toolbar comes back at the end of the list; a separator adds no row.
    dialog.DropOnCommands(w.save, false);
    EXPECT_EQ(rows(dialog.lbCommands).mid(2), QStringList({"&Print", "&Save"}));
    EXPECT_FALSE(w.file->actions().contains(w.save));
    QAction *sep = dialog.DragStart(0);
    w.customizer.DropOnToolbar(sep, w.file);
    dialog.DragEnd(0, true);
    // Counted while the separator is on the File toolbar: two separator rows plus Print and Save
    // make 4. Taking the separator back must leave it at 4.
    const int before = dialog.lbCommands->count();
    dialog.DropOnCommands(sep, false);
    EXPECT_EQ(dialog.lbCommands->count(), before);
    EXPECT_EQ(w.customizer.FreeSeparators().first(), sep);
    dialog.DropOnCommands(w.print, true); // from the list itself: ignored
    EXPECT_EQ(dialog.lbCommands->count(), before);
}

TEST(ToolbarCustomizer, HideAndResetRestoreTheDesign)
{
    TTestWindow w;
    TCustomizeDialog dialog(&w.customizer);
    dialog.show();
    ASSERT_EQ(dialog.lbToolbars->count(), 2);
    EXPECT_EQ(dialog.lbToolbars->item(0)->checkState(), Qt::Checked);
    dialog.lbToolbars->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w.edit->isHidden()); // at once
    // Three departures from the design are now in place: Edit hidden, Find added to File and Open
    // taken off it. One click on Reset has to undo them all.
    w.customizer.DropOnToolbar(w.find, w.file);
    w.customizer.DropOnContainer(w.open);
    QTest::mouseClick(dialog.ResetButton, Qt::LeftButton);
    EXPECT_EQ(w.file->actions(), QList<QAction *>({w.open, w.save}));
    EXPECT_FALSE(w.edit->isHidden());
    EXPECT_EQ(rows(dialog.lbCommands).mid(2), QStringList({"&Find", "&Print"}));
    EXPECT_EQ(dialog.lbToolbars->item(1)->checkState(), Qt::Checked);
}

TEST(ToolbarCustomizer, CtrlTabWrapsThroughTheHiddenOptionsPage)
{
    TTestWindow w;
    TCustomizeDialog dialog(&w.customizer);
    dialog.show();
    EXPECT_EQ(dialog.ActivePage(), TCustomizeDialog::pgToolbars);
    // Keys go to the list of the page in front, as they would with the focus there, so the lists
    // must pass Ctrl+Tab on to the dialog.
    QTest::keyClick(dialog.lbToolbars, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.ActivePage(), TCustomizeDialog::pgCommands);
    QTest::keyClick(dialog.lbCommands, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialog.ActivePage(), TCustomizeDialog::pgOptions);
    QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier); // last page: the one before it
    EXPECT_EQ(dialog.ActivePage(), TCustomizeDialog::pgCommands);
    dialog.SetActivePage(TCustomizeDialog::pgToolbars);
    QTest::keyClick(dialog.lbToolbars, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.ActivePage(), TCustomizeDialog::pgCommands); // first page: the one after it
}

TEST(ToolbarCustomizer, EmbeddedFormHasNoCloseAndResetButtons)
{
    TTestWindow w;
    // The third argument builds the embedded form.
    TCustomizeDialog dialog(&w.customizer, nullptr, true);
    dialog.show();
    EXPECT_TRUE(dialog.ClosePanel->isHidden());
}
