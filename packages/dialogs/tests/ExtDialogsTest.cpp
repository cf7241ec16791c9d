// The extended dialogs: the keyboard map rows and the tool variables as
// plain logic, and each form offscreen through its export.
#include "DialogTestSupport.h"
#include "ExtFakes.h"

#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/DataModuleExtended.h"
#include "packages/dialogs/ExtDialogs.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "packages/dialogs/KeyboardMapRows.h"
#include "packages/dialogs/ToolVariables.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Answers the open-file dialog with a path (empty: Cancel).
class TFileAnswer
{
public:
    // The presenter stands in for the real dialog, so no file dialog blocks the test. The path is
    // captured by value and outlives the argument; it is handed back through FileName, and the
    // return value is what tells OK from Cancel.
    explicit TFileAnswer(const QString &path)
    {
        m_previous = TOpenSaveFileDialog::SetPresenter([path](TOpenSaveFileDialog &d, bool) {
            d.FileName = path;
            return !path.isEmpty();
        });
    }
    // Puts the earlier presenter back, so an answer holds for one block only. Answers that overlap
    // must end in reverse order, which block scope gives.
    ~TFileAnswer() { TOpenSaveFileDialog::SetPresenter(m_previous); }

private:
    TOpenSaveFileDialog::TPresenter m_previous;
};

// Gives null when the modal widget is not a T, so the type named in a callback also states which
// form the export must have opened.
template <class T> T *form(QWidget *w) { return qobject_cast<T *>(w); }

} // namespace

// ------------------------------------------------------------------- package

TEST(ExtDialogs, WithoutApplicationEveryExportGivesItsCancelValue)
{
    // The strings start with recognisable values, because a cancelled call must leave its in-out
    // arguments alone as well as return false.
    QString user = "u", password = "p", args = "a";
    TFakeUserTool tool;
    EXPECT_FALSE(ProxyAuthDialog(nullptr, user, password));
    EXPECT_FALSE(ArgumentsDialog(nullptr, &tool, args));
    EXPECT_FALSE(ExternalToolsDialog(nullptr));
    EXPECT_FALSE(AddInManagerDialog(nullptr));
    KeyboardMapDialog(nullptr);
    EXPECT_EQ(user, "u");
    EXPECT_EQ(password, "p");
    EXPECT_EQ(args, "a");
    // A host without a tools list: no form either.
    TFakeApp app;
    // `hasTools` has not been set on this app, unlike in TToolsHost, which sets it before it opens
    // the form.
    EXPECT_FALSE(ExternalToolsDialog(&app));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Initialize and Finalize are counted. Two calls of the first and one of the second leave a count
// of 1, so the module still exists; the second Finalize brings it to 0 and the module goes.
TEST(ExtDialogs, DataModuleLivesFromFirstInitializationToLastFinalization)
{
    DataModuleExtended::Initialize();
    DataModuleExtended::Initialize();
    DataModuleExtended::Finalize();
    EXPECT_TRUE(DataModuleExtended::Exists());
    DataModuleExtended::Finalize();
    EXPECT_FALSE(DataModuleExtended::Exists());
    // The images are asked for after the last Finalize, so DataModuleExt() has to deliver them
    // even with no Initialize outstanding. Indexes 0 to 10 make eleven images.
    for (int i = 0; i <= 10; ++i)
        EXPECT_FALSE(DataModuleExt().CommonButtonImage(i).isNull()) << i;
}

TEST(ProxyAuthDialog, OkHandsBackBothTextsCancelKeepsThemNothingIsStored)
{
    TFakeApp app;
    QString user = "old", password = "secret-before";
    // The callback must be queued before the export is called: the export blocks in the form's own
    // event loop, and it is from that loop that the callback gets to run. The same order holds for
    // the other WhenModal calls here.
    WhenModal([](QWidget *w) {
        auto *f = form<TProxyAuthenticationDialog>(w);
        EXPECT_EQ(f->UserNameEdit->text(), "old");
        EXPECT_EQ(f->PasswordEdit->echoMode(), QLineEdit::Password);
        f->UserNameEdit->setText("alice");
        f->PasswordEdit->setText("Pa55-proxy-word");
        // Both edits have been changed by now, so the checks after the call show that Cancel drops
        // the new texts instead of writing them back.
        QTest::keyClick(f->CancelButton, Qt::Key_Space);
    });
    EXPECT_FALSE(ProxyAuthDialog(&app, user, password));
    EXPECT_EQ(user, "old");
    EXPECT_EQ(password, "secret-before");
    WhenModal([](QWidget *w) {
        auto *f = form<TProxyAuthenticationDialog>(w);
        f->UserNameEdit->setText("alice");
        f->PasswordEdit->setText("Pa55-proxy-word");
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    // The same variables are used again: they still hold the old values after Cancel, and OK
    // replaces both.
    EXPECT_TRUE(ProxyAuthDialog(&app, user, password));
    EXPECT_EQ(user, "alice");
    EXPECT_EQ(password, "Pa55-proxy-word");
    // Empty edits confirmed: both come back empty.
    WhenModal([](QWidget *w) {
        auto *f = form<TProxyAuthenticationDialog>(w);
        f->UserNameEdit->clear();
        f->PasswordEdit->clear();
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(ProxyAuthDialog(&app, user, password));
    EXPECT_TRUE(user.isEmpty() && password.isEmpty());
    // Looks through the raw bytes of the files below the settings folder, subfolders included,
    // once the dialog has been confirmed with the password. A file that cannot be opened ends the
    // test, since its content would go unchecked.
    QDirIterator it(qEnvironmentVariable("VELTRIX_REGISTRY_DIR"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("Pa55-proxy-word")) << qPrintable(f.fileName());
    }
}

// -------------------------------------------------------------- keyboard map

namespace {

// The data is chosen for the edge cases: ToolsOptions has no key and so drops out of the bound
// list, and `alpha` starts with a small letter, so a case-sensitive sort would put it last instead
// of first.
void fillCommands(TFakeCommands &c)
{
    c.add("FileOpen", "&Open...", "File", "Ctrl+O", "Opens a file");
    c.add("FileSave", "&Save", "File", "Ctrl+S", "Saves the active document");
    c.add("ToolsOptions", "&Options...", "Tools", {}, "Shows the options");
    c.add("Zoom", "&Zoom", "View", "F2", "Larger");
    c.add("alpha", "Alpha", "View", "Alt+A", "first letter");
}

// Cell numbers follow the grid: 0 is the caption, 1 the alias, 2 the key and 3 the description.
QStringList column(const QVector<TKeyboardMapRow> &rows, int c)
{
    QStringList v;
    for (const auto &r : rows)
        v << r.Cell(c);
    return v;
}

} // namespace

TEST(KeyboardMapRows, FilterSortAndTexts)
{
    TFakeCommands c;
    fillCommands(c);
    using F = TKeyboardMapFilter;
    // `col` picks the column to compare, usually the one sorted by, so a wrong order shows
    // directly in the expected list.
    struct TCase { F filter; TMySortType sort; bool descending; int col; QStringList expected; };
    // Category names match without regard to case: "view" finds Zoom (F2) and alpha (Alt+A), which
    // sort by key as Alt+A, F2. An unknown category gives an empty list here; the placeholder row
    // is added by the dialog, not by Collect.
    const TCase cases[] = {
        {{F::fkBound, {}}, stAlias, false, 1, {"alpha", "FileOpen", "FileSave", "Zoom"}},
        {{F::fkBound, {}}, stAlias, true, 1, {"Zoom", "FileSave", "FileOpen", "alpha"}},
        {{F::fkAll, {}}, stCommand, false, 0, {"Alpha", "Open", "Options", "Save", "Zoom"}},
        {{F::fkCategory, "view"}, stKey, false, 2, {"Alt+A", "F2"}},
        {{F::fkCategory, "FILE"}, stDescription, true, 3, {"Saves the active document", "Opens a file"}},
        {{F::fkCategory, "Nothing"}, stAlias, false, 0, {}},
    };
    for (const TCase &t : cases)
        EXPECT_EQ(column(KeyboardMapRows::Collect(&c, t.filter, t.sort, t.descending), t.col), t.expected)
            << int(t.filter.Kind) << " " << int(t.sort);
    // The caption loses both its mnemonic mark and its trailing dots.
    EXPECT_EQ(KeyboardMapRows::DisplayCaption("&Open..."), "Open");
    // A row with a caption only still gets its three tabs, so pasted columns stay aligned, and the
    // last row ends in a line break like the others.
    EXPECT_EQ(KeyboardMapRows::ClipboardText({{"Open", "FileOpen", "Ctrl+O", "Opens"}, {"Empty", {}, {}, {}}}),
              "Open\tFileOpen\tCtrl+O\tOpens\r\nEmpty\t\t\t\r\n");
}

TEST(KeyboardMapDialog, BoundCommandsFirstHeaderSortsBothWaysCopyAndEmptyRow)
{
    // The lists before the app: the app's reference to them goes first.
    TFakeCommands commands;
    fillCommands(commands);
    TFakeCommands none;
    // This command has no key, so the bound list the dialog opens with is empty for this set.
    none.add("ToolsOptions", "&Options...", "Tools");
    TFakeApp app;
    app.f_GetCommands = ComPtr<IUnknown>(static_cast<ICommands *>(&commands));
    WhenModal([](QWidget *w) {
        auto *f = form<TKeyboardMapDialog>(w);
        ASSERT_TRUE(f);
        // Two fixed entries plus the three categories of fillCommands make 5.
        EXPECT_EQ(f->CategoryComboBox->count(), 5);   // bound, all, File, Tools, View
        EXPECT_EQ(f->CategoryComboBox->itemText(0), ZentGetResourceString(DlgKeyboardMap_BoundCommands));
        EXPECT_EQ(column(f->Rows(), 1), QStringList({"alpha", "FileOpen", "FileSave", "Zoom"}));
        QHeaderView *header = f->Grid->horizontalHeader();
        // A point 10 pixels into section 2, the key column, at half the header's height. The
        // position is relative to the viewport, which is also the widget that must receive the
        // click.
        const QPoint key(header->sectionViewportPosition(2) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, key);
        EXPECT_EQ(f->SortType(), stKey);
        // Kept from the first click. The second click must give the exact reverse, which can be
        // compared this way because the four bound keys all differ.
        const QStringList once = column(f->Rows(), 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, key);
        QStringList reversed = column(f->Rows(), 2);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(reversed, once);
        // Copy of the selection through Ctrl+C, tab-separated lines.
        f->Grid->selectRow(0);
        QTest::keyClick(f->Grid, Qt::Key_C, Qt::ControlModifier);
        // Row 0 of the order after the second click, so the copy has to follow the sorting on
        // screen and not the order of the commands.
        const auto &first = f->Rows()[0];
        EXPECT_EQ(QApplication::clipboard()->text(),
                  first.Command + "\t" + first.Alias + "\t" + first.Key + "\t" + first.Description + "\r\n");
        // A category without commands shows the one empty row, whose copy has three empty cells.
        f->CategoryComboBox->setCurrentIndex(f->CategoryComboBox->findText("Tools"));
        // setCurrentIndex does not emit `activated`, which Qt keeps for a choice by the user, so
        // the test emits it to make the form collect its rows again.
        emit f->CategoryComboBox->activated(f->CategoryComboBox->currentIndex());
        // Tools holds one command and it has no key: choosing a category lists unbound commands
        // too, unlike the bound list.
        EXPECT_EQ(f->Rows().size(), 1);
        EXPECT_EQ(f->Rows()[0].Alias, "ToolsOptions");
        QTest::keyClick(f->Grid, Qt::Key_Escape);
    });
    KeyboardMapDialog(&app);
    // The app now serves the second command set. A new form is opened for it, as the first one has
    // closed.
    app.f_GetCommands = ComPtr<IUnknown>(static_cast<ICommands *>(&none));
    WhenModal([](QWidget *w) {
        auto *f = form<TKeyboardMapDialog>(w);
        ASSERT_EQ(f->Rows().size(), 1);
        EXPECT_EQ(f->Rows()[0].Command, ZentGetResourceString(DlgKeyboardMap_Empty));
        // Select all and then SelectedText take the placeholder row through the same path as real
        // rows: its text, three tabs and a line break.
        QTest::keyClick(f->Grid, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(f->SelectedText(), ZentGetResourceString(DlgKeyboardMap_Empty) + "\t\t\t\r\n");
        f->reject();
    });
    KeyboardMapDialog(&app);
}

// ------------------------------------------------------------ external tools

TEST(ToolVariables, PatternMenusAndInsertion)
{
    struct TCase { const char *text; bool match; };
    // A variable is a dollar sign directly followed by a name of letters in brackets, anywhere in
    // the text. An empty name, a digit in the name, a missing dollar sign or a space after it
    // makes no match.
    const TCase cases[] = {{"$(FilePath)", true}, {"-f $(PrjDir)/x", true}, {"$()", false},
                           {"$(File1)", false}, {"FilePath", false}, {"$ (FilePath)", false}};
    for (const TCase &c : cases)
        EXPECT_EQ(ToolVariables::HasVariable(c.text), c.match) << c.text;
    // Caret 3 lies between the two blanks of "-f  x". The inserted "$(FilePath)" has 11
    // characters, so the caret ends up behind it at 3 + 11 = 14.
    int caret = 3;
    EXPECT_EQ(ToolVariables::Insert("-f  x", &caret, "FilePath"), "-f $(FilePath) x");
    EXPECT_EQ(caret, 14);
    // A caret beyond the text, 99 in a text of length 1, counts as its end, so the variable is
    // appended.
    caret = 99;
    EXPECT_EQ(ToolVariables::Insert("a", &caret, "PrjDir"), "a$(PrjDir)");
    // The first item of the arguments menu is the file path (4); the folder
    // menu starts with the file's folder (1); both end in the default folders.
    EXPECT_EQ(ToolVariables::ArgumentsMenu().first().Number, 4);
    EXPECT_EQ(ToolVariables::DirectoryMenu().first().Number, 1);
    EXPECT_EQ(ToolVariables::ArgumentsMenu().last().Kind, TToolVariableItem::ikSubmenuEnd);
}

TEST(ArgumentsDialog, TranslateButtonFollowsTheTextAndCancelKeepsTheArguments)
{
    TFakeApp app;
    TFakeUserTool tool;
    QString args = "-x";
    WhenModal([](QWidget *w) {
        auto *f = form<TAskArgsDialog>(w);
        // "-x" contains no variable, so there is nothing to translate. The button has to follow
        // later changes of the text as well.
        EXPECT_FALSE(f->TranslateButton->isEnabled());
        f->ArgsMemo->setPlainText("-f $(FilePath)");
        EXPECT_TRUE(f->TranslateButton->isEnabled());
        QTest::mouseClick(f->TranslateButton, Qt::LeftButton);
        EXPECT_EQ(f->ArgsMemo->toPlainText(), "-f /work/file.txt");
        // The translation must be one undoable edit of the memo. Replacing the text with
        // setPlainText would clear the undo history, and this step would then not bring the
        // variable back.
        f->ArgsMemo->undo();
        EXPECT_EQ(f->ArgsMemo->toPlainText(), "-f $(FilePath)");
        QTest::mouseClick(f->CancelButton, Qt::LeftButton);
    });
    // The memo held another text when Cancel was clicked; `args` still has to be what it was
    // before the call.
    EXPECT_FALSE(ArgumentsDialog(&app, &tool, args));
    EXPECT_EQ(args, "-x");
    WhenModal([](QWidget *w) {
        auto *f = form<TAskArgsDialog>(w);
        f->ArgsMemo->setPlainText("-v");
        QTest::keyClick(f->ArgsMemo, Qt::Key_Return);   // no line break: OK
    });
    EXPECT_TRUE(ArgumentsDialog(&app, &tool, args));
    EXPECT_EQ(args, "-v");
}

namespace {

// Three tools for the dialog: Editor and Third point to a file that exists, Gone to one that does
// not. `dir` removes its folder when the host is destroyed, so `program` is valid only as long as
// the host lives.
struct TToolsHost
{
    TFakeApp app;
    QTemporaryDir dir;
    QString program;
    TToolsHost()
    {
        // Without this flag ExternalToolsDialog returns false and opens no form.
        app.hasTools = true;
        program = dir.filePath("tool.sh");
        // Creates an empty file. It is never run; it is there so that the command names an
        // existing program.
        QFile f(program);
        f.open(QIODevice::WriteOnly);
        app.tools.add("&Editor", program).f_GetArgs = "$(FilePath)";
        app.tools.add("Gone", "/no/such/program");
        app.tools.add("Third", program);
        // Maps the numbers carried by the menu items to variable names: item 4 inserts
        // "$(FilePath)", item 7 "$(PrjDir)".
        app.variableNames = {{4, "FilePath"}, {7, "PrjDir"}};
    }
    // Reads the host's own list, not the copy the form edits, so it shows what has really been
    // stored.
    QStringList titles()
    {
        QStringList t;
        for (auto &tool : app.tools.tools)
            t << tool->f_GetDisplayName;
        return t;
    }
};

} // namespace

TEST(ExternalToolsDialog, CancelLeavesTheHostListAndOkStoresTheEditedCopy)
{
    TToolsHost host;
    WhenModal([](QWidget *w) {
        auto *f = form<TToolsDialog>(w);
        EXPECT_EQ(f->ToolsListBox->count(), 3);
        // The list shows the title without its mnemonic mark, while the edit field below keeps the
        // raw "&Editor".
        EXPECT_EQ(f->ToolsListBox->item(0)->text(), "Editor");
        EXPECT_EQ(f->TitleEdit->text(), "&Editor");
        f->TitleEdit->setText("Changed");
        // A retitled and then deleted tool touches the form's copy alone: after Cancel the host
        // still has three tools with their old titles and has saved nothing.
        QTest::mouseClick(f->DeleteButton, Qt::LeftButton);
        QTest::mouseClick(f->CancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(ExternalToolsDialog(&host.app));
    EXPECT_EQ(host.titles(), QStringList({"&Editor", "Gone", "Third"}));
    EXPECT_EQ(host.app.tools.saves, 0);

    // The tool whose program is gone is not validated: it was not changed.
    WhenModal([](QWidget *w) {
        auto *f = form<TToolsDialog>(w);
        // The order starts as Editor, Gone, Third. Alt+Up gives Editor, Third, Gone, then Third,
        // Editor, Gone; the third press has no effect in row 0. Moving down once swaps the first
        // two, which leaves Editor, Third, Gone.
        f->ToolsListBox->setCurrentRow(2);
        QTest::keyClick(f->ToolsListBox, Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(f->ToolsListBox->currentRow(), 1);
        EXPECT_EQ(f->ToolsListBox->item(1)->text(), "Third");
        QTest::keyClick(f->ToolsListBox, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(f->ToolsListBox, Qt::Key_Up, Qt::AltModifier);   // first row: nothing
        EXPECT_EQ(f->ToolsListBox->currentRow(), 0);
        EXPECT_FALSE(f->MoveUpButton->isEnabled());
        QTest::mouseClick(f->MoveDownButton, Qt::LeftButton);
        EXPECT_EQ(f->ToolsListBox->item(0)->text(), "Editor");
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    // In place before the form opens, so a question about the missing program of Gone would be
    // recorded instead of blocking the test.
    TMessageBoxRecorder none;
    EXPECT_TRUE(ExternalToolsDialog(&host.app));
    EXPECT_TRUE(none.requests.empty());
    EXPECT_EQ(host.titles(), QStringList({"&Editor", "Third", "Gone"}));
    // One OK saves once, however many moves came before it.
    EXPECT_EQ(host.app.tools.saves, 1);
}

TEST(ExternalToolsDialog, OkChecksNewAndChangedTools)
{
    TToolsHost host;
    // A new tool without title: the message, its row selected, the dialog stays.
    WhenModal([&](QWidget *w) {
        auto *f = form<TToolsDialog>(w);
        QTest::mouseClick(f->AddButton, Qt::LeftButton);
        // The three tools of the host fill rows 0 to 2, so the new one is row 3 and is selected at
        // once.
        EXPECT_EQ(f->ToolsListBox->currentRow(), 3);
        EXPECT_TRUE(f->TitleEdit->text().isEmpty());
        {
            // Lives for this block only, so the next check starts with an empty record and can
            // give another answer.
            TMessageBoxRecorder rec;
            QTest::mouseClick(f->OKButton, Qt::LeftButton);
            ASSERT_EQ(rec.requests.size(), 1u);
            EXPECT_EQ(rec.requests[0].Content, ZentGetResourceString(DlgTools_TitleRequired));
        }
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->ToolsListBox->currentRow(), 3);
        QTest::keyClicks(f->TitleEdit, "New");
        // The row follows the title while it is typed, before anything is confirmed.
        EXPECT_EQ(f->ToolsListBox->item(3)->text(), "New");
        f->CommandEdit->setText("/missing/prog");
        {
            // Yes: correct it; the dialog stays with the command field chosen.
            TMessageBoxRecorder rec(mrYes);
            QTest::mouseClick(f->OKButton, Qt::LeftButton);
            ASSERT_EQ(rec.requests.size(), 1u);
            EXPECT_TRUE(rec.requests[0].Content.contains("/missing/prog"));
            EXPECT_TRUE(rec.requests[0].Content.contains("New"));
        }
        EXPECT_TRUE(f->isVisible());
        // The variables menu inserts at the caret of the arguments.
        f->ArgsEdit->setText("-a  -b");
        // Position 3 lies between the two blanks, so the variable lands between "-a " and " -b".
        f->ArgsEdit->setCursorPosition(3);
        QAction *filePath = f->ArgsPopup->actions().first();
        // The menu item carries the variable's number, not its name; the name comes from the host,
        // which maps 4 to "FilePath".
        EXPECT_EQ(filePath->data().toInt(), 4);
        filePath->trigger();
        EXPECT_EQ(f->ArgsEdit->text(), "-a $(FilePath) -b");
        // The insertion has already reached the tool being edited, without leaving the field or
        // pressing OK.
        EXPECT_EQ(f->CurrentTool()->GetArgs(), "-a $(FilePath) -b");
        TMessageBoxRecorder no(mrNo);   // No: accept the tool as it is
        // `no` is still in scope during this click. With No as the answer the missing program is
        // accepted and the form closes with OK.
        QTest::mouseClick(f->OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(ExternalToolsDialog(&host.app));
    // Three tools plus the new one, which keeps its place at the end.
    ASSERT_EQ(host.app.tools.Count(), 4);
    EXPECT_EQ(host.app.tools.tools[3]->f_GetCommand, "/missing/prog");
    EXPECT_EQ(host.app.tools.tools[3]->f_GetArgs, "-a $(FilePath) -b");
}

// "Last" means the last row, not the only tool left: Editor is still in the list when the
// selection becomes empty.
TEST(ExternalToolsDialog, DeletingTheLastToolLeavesNoRowAndDisablesTheFields)
{
    TToolsHost host;
    WhenModal([](QWidget *w) {
        auto *f = form<TToolsDialog>(w);
        f->ToolsListBox->setCurrentRow(1);
        QTest::keyClick(f->ToolsListBox, Qt::Key_Delete);
        // Deleting row 1 moves Third up from row 2 to row 1, so the number stays while the tool
        // changes.
        EXPECT_EQ(f->ToolsListBox->currentRow(), 1);   // the following tool
        EXPECT_EQ(f->TitleEdit->text(), "Third");
        QTest::mouseClick(f->DeleteButton, Qt::LeftButton);
        // Third was in the last row and no tool follows it. The selection does not fall back to
        // the row above, and the fields are emptied and disabled for lack of a current tool.
        EXPECT_EQ(f->ToolsListBox->currentRow(), -1);
        EXPECT_FALSE(f->TitleEdit->isEnabled());
        EXPECT_TRUE(f->TitleEdit->text().isEmpty());
        EXPECT_FALSE(f->MoveUpButton->isEnabled());
        EXPECT_FALSE(f->MoveDownButton->isEnabled());
        f->reject();
    });
    EXPECT_FALSE(ExternalToolsDialog(&host.app));
}

// ---------------------------------------------------------------- add-ins

namespace {

// One add-in for each state the list has to show: connected, switched off, switched on but not
// connected, and an assembly. The last argument of `add` is the connected state.
struct TAddInsHost
{
    TFakeAddIns addIns;   // before the app: the app's reference to it goes first
    TFakeApp app;
    TAddInsHost()
    {
        addIns.add("Gauges", "/addins/gauges.so", true);
        addIns.add("Plot", "/addins/plot.so", false);
        TFakeAddIn &broken = addIns.add("Broken", "/addins/broken.so", false);
        broken.enabled = true;   // switched on, its loading failed
        addIns.add("Old .NET", "/addins/old.dll", false).assembly = true;
        app.f_AddIns = ComPtr<IVTAddIns>(static_cast<IVTAddIns *>(&addIns));
    }
};

// The rows may come after the form is shown, so this waits in steps of 5 ms, up to 1000 times or
// about 5 seconds. qWait keeps the event loop going, without which the list could not fill. The
// result is null if it stays empty, so callers assert it.
QTreeWidgetItem *waitRows(TAddInManagerDialog *f)
{
    for (int i = 0; i < 1000 && f->AddInsListView->topLevelItemCount() == 0; ++i)
        QTest::qWait(5);
    return f->AddInsListView->topLevelItem(0);
}

} // namespace

TEST(AddInManagerDialog, ChecksStatusesApplyAndCancel)
{
    TAddInsHost host;
    WhenModal([&](QWidget *w) {
        auto *f = form<TAddInManagerDialog>(w);
        ASSERT_TRUE(waitRows(f));
        auto *list = f->AddInsListView;
        EXPECT_EQ(list->topLevelItemCount(), 4);
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        EXPECT_EQ(f->DescriptionMemo->toPlainText(), "Gauges does things.");
        const QString loaded = ZentGetResourceString(DlgAddInManager_AddInLoaded);
        const QString notLoaded = ZentGetResourceString(DlgAddInManager_AddInNotLoaded);
        struct TRow { Qt::CheckState check; QString status; };
        // The third row is the add-in that is enabled but failed to load. It must appear
        // unchecked, which shows that the mark follows the connection and not the enabled flag.
        const TRow rows[] = {{Qt::Checked, loaded}, {Qt::Unchecked, notLoaded}, {Qt::Unchecked, notLoaded},
                             {Qt::Unchecked, notLoaded}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(list->topLevelItem(i)->checkState(0), rows[i].check) << i;
            EXPECT_EQ(list->topLevelItem(i)->text(2), rows[i].status) << i;
        }
        EXPECT_FALSE(list->topLevelItem(3)->flags() & Qt::ItemIsUserCheckable);   // an assembly
        EXPECT_FALSE(f->ApplyButton->isEnabled());
        // Checking and unchecking the same row leaves Apply enabled.
        list->topLevelItem(1)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(f->ApplyButton->isEnabled());
        list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        EXPECT_TRUE(f->ApplyButton->isEnabled());
        list->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(f->ApplyButton, Qt::LeftButton);
        // Applying carries out the marks while the form stays open: the button goes back to
        // disabled and the status of the row changes at once.
        EXPECT_FALSE(f->ApplyButton->isEnabled());
        EXPECT_EQ(list->topLevelItem(1)->text(2), loaded);
        // Changed but cancelled: not applied.
        list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        QTest::mouseClick(f->CancelButton, Qt::LeftButton);
    });
    // False although Apply has taken effect: the result tells how the form was closed, not whether
    // something changed.
    EXPECT_FALSE(AddInManagerDialog(&host.app));
    EXPECT_EQ(host.addIns.log.first(), "begin");
    EXPECT_TRUE(host.addIns.log.contains("/addins/plot.so=1"));
    // One update for the one Apply. The mark taken off Gauges afterwards was cancelled, so it adds
    // no second update and Gauges stays connected.
    EXPECT_EQ(host.addIns.updates, 1);
    EXPECT_TRUE(host.addIns.items[0]->connected);
    EXPECT_TRUE(host.addIns.items[1]->connected);
}

TEST(AddInManagerDialog, RegistrationsAndRemovalsStayAfterCancel)
{
    TAddInsHost host;
    // Sets up the fake's answers: it refuses to remove this path, and it accepts the next one as a
    // new add-in named Scope.
    host.addIns.refused = {"/addins/gauges.so"};
    host.addIns.registrable["/new/scope.so"] = "Scope";
    WhenModal([&](QWidget *w) {
        auto *f = form<TAddInManagerDialog>(w);
        ASSERT_TRUE(waitRows(f));
        auto *list = f->AddInsListView;
        // A refused removal keeps the row and enables Apply.
        QTest::mouseClick(f->RemoveButton, Qt::LeftButton);
        EXPECT_EQ(list->topLevelItemCount(), 4);
        EXPECT_TRUE(f->ApplyButton->isEnabled());
        list->setCurrentItem(list->topLevelItem(1));
        QTest::mouseClick(f->RemoveButton, Qt::LeftButton);
        // Of Gauges, Plot, Broken and Old .NET, Plot is gone; this removal happens at once, not at
        // Apply.
        EXPECT_EQ(list->topLevelItemCount(), 3);
        {
            // A path registered already: its row is selected, nothing registered.
            TFileAnswer file("/addins/broken.so");
            TMessageBoxRecorder rec;
            QTest::mouseClick(f->AddButton, Qt::LeftButton);
            ASSERT_EQ(rec.requests.size(), 1u);
            EXPECT_TRUE(rec.requests[0].Content.endsWith("\r\n\r\n/addins/broken.so"));
            // AddInOf leads from a row to its add-in, so this checks that the selected row really
            // belongs to the path that was chosen.
            EXPECT_EQ(f->AddInOf(list->currentItem())->Name(), "Broken");
        }
        {
            TFileAnswer file("/new/scope.so");
            QTest::mouseClick(f->AddButton, Qt::LeftButton);
            // Three rows after the removal plus Scope make 4, which is also the count that the
            // refused module below must leave.
            EXPECT_EQ(list->topLevelItemCount(), 4);
            EXPECT_EQ(list->currentItem()->text(0), "Scope");
            EXPECT_EQ(list->currentItem()->checkState(0), Qt::Checked);
        }
        {
            // A module the host refuses: it has said why; the list is unchanged.
            TFileAnswer file("/new/notamodule.so");
            QTest::mouseClick(f->AddButton, Qt::LeftButton);
            EXPECT_EQ(list->topLevelItemCount(), 4);
        }
        // Add has just failed, and the form must be usable again: none of its buttons may stay
        // disabled.
        for (TzentButton *b : {f->AddButton, f->RemoveButton, f->OKButton, f->CancelButton})
            EXPECT_TRUE(b->isEnabled());
        QTest::mouseClick(f->CancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(AddInManagerDialog(&host.app));
    // Gauges, Broken, Old .NET and Scope. Removing and registering act on the host directly, so
    // Cancel does not take them back, and no update of the marks is counted.
    EXPECT_EQ(host.addIns.Count(), 4);
    EXPECT_FALSE(host.addIns.Item(Variant(QString("Plot"))));
    EXPECT_TRUE(host.addIns.Item(Variant(QString("Scope"))));
    EXPECT_EQ(host.addIns.log.count("register /addins/broken.so"), 0);
    EXPECT_EQ(host.addIns.updates, 0);
}

// ---------------------------------------------------------------- new macro

TEST(NewMacroDialog, EmptyDescriptionGivesTheDefaultTextAndAGivenNameIsFixed)
{
    TFakeApp app;
    // A name that is already filled in is shown but cannot be edited; the description is left
    // empty to get the default text.
    QString name = "Blink", description;
    WhenModal([](QWidget *w) {
        auto *f = form<TNewMacroDialog>(w);
        EXPECT_EQ(f->windowTitle(), ZentGetResourceString(DlgNewMacro_AddMacro));
        EXPECT_TRUE(f->NameEdit->isReadOnly());
        // The text stands off the frame, and two lines of it show without scrolling.
        QPlainTextEdit *memo = f->DescriptionMemo;
        EXPECT_GT(memo->document()->documentMargin(), 0);
        memo->setPlainText("one\ntwo");
        // The layout and the scroll range are worked out in the event loop; read earlier, the
        // maximum could be out of date. A maximum of 0 means there is nothing to scroll.
        QCoreApplication::processEvents();
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
        memo->clear();
        QTest::keyClick(f->DescriptionMemo, Qt::Key_Return);   // OK, no line break
    });
    ASSERT_TRUE(NewMacroDialog(&app, 0, name, description));
    EXPECT_EQ(name, "Blink");
    EXPECT_EQ(description, ZentGetResourceString(DlgNewMacro_NoDescription));
    // The second argument chooses the purpose of the form: 0 adds a macro, 1 creates a macro file.
    // Cancel must leave the description as it was in the second case too.
    QString fileName, fileDescription = "kept";
    WhenModal([](QWidget *w) {
        auto *f = form<TNewMacroDialog>(w);
        EXPECT_EQ(f->windowTitle(), ZentGetResourceString(DlgNewMacro_NewMacroFile));
        EXPECT_FALSE(f->NameEdit->isEnabled());
        f->DescriptionMemo->setPlainText("changed");
        QTest::mouseClick(f->CancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(NewMacroDialog(&app, 1, fileName, fileDescription));
    EXPECT_EQ(fileDescription, "kept");
    EXPECT_FALSE(NewMacroDialog(nullptr, 0, name, description));
}

// ------------------------------------------------------------------- macros

namespace {

// Two files of one name in different folders, and two files that both have
// a Sub "Hello"; one file is disabled, one belongs to the project.
struct TMacrosHost {
    // The order of `add` fixes the index used by file(): 0 Alpha, 1 Beta, 2 Off, 3 the project's
    // Tools, 4 the other Tools.
    TFakeVBSMacroFiles files;   // before the app: the app's reference to it goes first
    TFakeApp app;
    TMacrosHost()
    {
        app.f_VBSMacroFiles = ComPtr<IVTVBSMacroFiles>(&files);
        files.add("/macros/Alpha.vtm", true, {"Hello", "Count"});
        files.add("/work/Beta.vtm", true, {"Hello", "Blink"});
        files.add("/macros/Off.vtm", false, {"Hidden"});
        files.add("/project/Tools.vtm", true, {"First"}).project = true;
        files.add("/other/Tools.vtm", true, {"Second"});
    }
    // Index in the order above, good as long as no file has been removed. After a removal use
    // fileNamed, which goes by path and also looks among the removed files.
    TFakeVBSMacroFile &file(int i) { return *files.items[size_t(i)]; }
};

// Texts in list order, so an index into the result is the index to give setCurrentIndex. Two files
// of one name stay two entries.
QStringList entries(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QStringList entries(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Clicks the middle of the row instead of setting the current item, so the form reacts as it does
// to the user. The name must match exactly one row. The assertion leaves this helper alone, not
// the calling callback.
void chooseMacro(TMacroDialog *f, const QString &name)
{
    const QList<QListWidgetItem *> found = f->MacroComboBox->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(f->MacroComboBox->viewport(), Qt::LeftButton, {},
                      f->MacroComboBox->visualItemRect(found.first()).center());
}

// Lets the queued run of a closed macro dialog start.
void startQueuedRuns()
{
    // Two passes, so that what the first one queues gets its turn in the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(MacroDialog, RunsTheChosenFilesOwnSubOnceAfterTheDialogClosed)
{
    TMacrosHost host;
    // The last selected file is static and outlives the form and the test. Without clearing it,
    // the file chosen at the start would depend on which test ran before.
    TMacroDialog::ClearLastSelectedFile();
    WhenModal([&](QWidget *w) {
        auto *f = form<TMacroDialog>(w);
        // Enabled files only, two of one name both listed, in list order.
        EXPECT_EQ(entries(f->FileComboBox), QStringList({"Alpha", "Beta", "Tools", "Tools"}));
        EXPECT_EQ(entries(f->MacroComboBox), QStringList({"Hello", "Count"}));
        // Alpha and Beta both have a "Hello". Choosing Beta's shows that the run is tied to the
        // file and not just to the macro's name.
        f->FileComboBox->setCurrentIndex(1);
        EXPECT_EQ(entries(f->MacroComboBox), QStringList({"Hello", "Blink"}));
        chooseMacro(f, "Hello");
        EXPECT_EQ(f->MacroNameEdit->text(), "Hello");
        EXPECT_EQ(f->DescriptionMemo->toPlainText(), "Hello does it");
        // A double click and then Enter: one run.
        QTest::mouseDClick(f->MacroComboBox->viewport(), Qt::LeftButton, {},
                           f->MacroComboBox->visualItemRect(f->MacroComboBox->item(0)).center());
        // The double click has already asked for a run, so this second request must not add
        // another.
        f->Run();
    });
    MacroDialog(&host.app);
    // The run is only queued when the form closes, and starts when the event loop gets control
    // again; until then the log must not show it.
    EXPECT_TRUE(host.files.log.filter("run").isEmpty()) << "started inside the dialog";
    startQueuedRuns();
    EXPECT_EQ(host.files.log.filter("run"), QStringList({"run Hello Beta"}));
    EXPECT_TRUE(host.app.queuedCommands.isEmpty()) << "no command queued by name";
    EXPECT_EQ(TMacroDialog::LastSelectedFile(), "Beta");

    // The second of two files of one name keeps its own macros.
    WhenModal([&](QWidget *w) {
        auto *f = form<TMacroDialog>(w);
        EXPECT_EQ(f->FileComboBox->currentText(), "Beta");
        // Index 2 is the project's Tools with "First", index 3 the other one with "Second".
        // Looking the file up by name would find the wrong list of macros.
        f->FileComboBox->setCurrentIndex(3);
        EXPECT_EQ(entries(f->MacroComboBox), QStringList({"Second"}));
        chooseMacro(f, "Second");
        QTest::mouseClick(f->RunButton, Qt::LeftButton);
    });
    MacroDialog(&host.app);
    startQueuedRuns();
    EXPECT_EQ(host.files.log.filter("run").last(), "run Second Tools");
}

TEST(MacroDialog, AMacroGoneBeforeItsRunGivesAMessage)
{
    TMacrosHost host;
    TMacroDialog::ClearLastSelectedFile();
    WhenModal([&](QWidget *w) {
        auto *f = form<TMacroDialog>(w);
        chooseMacro(f, "Count");
        QTest::mouseClick(f->RunButton, Qt::LeftButton);
    });
    MacroDialog(&host.app);
    // Removes "Count", the last of Alpha's two macros, in the gap between the form closing and the
    // queued run.
    host.file(0).commands.items.pop_back();   // the file was edited meanwhile
    TMessageBoxRecorder rec;
    startQueuedRuns();
    ASSERT_EQ(rec.requests.size(), 1u);
    // The message must name both the macro and its file, as the form is no longer there to show
    // them.
    EXPECT_TRUE(rec.requests[0].Content.contains("\"Count\"")) << rec.requests[0].Content.toStdString();
    EXPECT_TRUE(rec.requests[0].Content.contains("\"Alpha\""));
}

TEST(MacroDialog, RunWithoutMacroWarnsEditAddsOrOpensAndRememberedFileMayBeGone)
{
    TMacrosHost host;
    TMacroDialog::ClearLastSelectedFile();
    // Makes opening a macro of Beta fail, while adding one to it still works.
    host.file(1).editable = false;
    WhenModal([&](QWidget *w) {
        auto *f = form<TMacroDialog>(w);
        f->FileComboBox->setCurrentIndex(1);
        {
            TMessageBoxRecorder rec;
            // Changing the file has left no macro selected, so Run gives a message instead of
            // running something.
            QTest::mouseClick(f->RunButton, Qt::LeftButton);
            ASSERT_EQ(rec.requests.size(), 1u);
            EXPECT_EQ(rec.requests[0].Content, ZentGetResourceString(DlgMacro_SelectMacro));
        }
        // A file that cannot be opened: the dialog stays.
        chooseMacro(f, "Blink");
        QTest::mouseClick(f->EditButton, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        // A typed name that is no macro: the new-macro dialog with that name fixed.
        f->MacroNameEdit->clear();
        QTest::keyClicks(f->MacroNameEdit, "Blinker");
        // "Blinker" begins with "Blink", but a macro has to match in full: the earlier selection
        // is dropped and Edit now means adding.
        EXPECT_EQ(f->MacroComboBox->selectedItems().size(), 0);
        // Queued directly before the click. The poll takes whatever modal dialog is active when
        // the event loop next runs; with an event loop run in between, that would be the macro
        // dialog itself.
        WhenModal([](QWidget *ask) {
            auto *n = form<TNewMacroDialog>(ask);
            ASSERT_TRUE(n);
            EXPECT_TRUE(n->NameEdit->isReadOnly());
            EXPECT_EQ(n->NameEdit->text(), "Blinker");
            n->DescriptionMemo->setPlainText("blinks");
            QTest::mouseClick(n->OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(f->EditButton, Qt::LeftButton);
    });
    MacroDialog(&host.app);
    // The failed attempt to open Blink is logged as well. Nothing in the callback closes the macro
    // dialog, so the return of MacroDialog shows that adding a macro closes it.
    EXPECT_EQ(host.files.log, QStringList({"edit Blink Beta", "add Blinker|blinks Beta"}));
    // Beta is disabled meanwhile: the first file is chosen.
    host.file(1).enabled = false;
    WhenModal([&](QWidget *w) {
        auto *f = form<TMacroDialog>(w);
        // Beta was remembered but is no longer listed, so the choice falls back to index 0 instead
        // of staying empty.
        EXPECT_EQ(f->FileComboBox->currentText(), "Alpha");
        QTest::keyClick(f->MacroComboBox, Qt::Key_Escape);
    });
    MacroDialog(&host.app);
    startQueuedRuns();
    EXPECT_TRUE(host.files.log.filter("run").isEmpty());
}

TEST(MacroDialog, NewFileTakesTheTextsAsTheyAreAndChoosesTheNewFile)
{
    TMacrosHost host;
    for (auto &f : host.files.items)
        f->enabled = false;   // no enabled file at all
    WhenModal([&](QWidget *w) {
        auto *f = form<TMacroDialog>(w);
        EXPECT_EQ(f->FileComboBox->count(), 0);
        EXPECT_EQ(f->MacroComboBox->count(), 0);
        // With no file listed, Edit must not open a dialog; no callback is waiting here that would
        // close one.
        QTest::mouseClick(f->EditButton, Qt::LeftButton);   // nothing to edit
        // An empty name creates nothing.
        WhenModal([](QWidget *ask) { QTest::mouseClick(form<TNewMacroDialog>(ask)->OKButton, Qt::LeftButton); });
        QTest::mouseClick(f->NewFileButton, Qt::LeftButton);
        EXPECT_EQ(f->FileComboBox->count(), 0);
        WhenModal([](QWidget *ask) {
            auto *n = form<TNewMacroDialog>(ask);
            EXPECT_EQ(n->windowTitle(), ZentGetResourceString(DlgNewMacro_NewMacroFile));
            EXPECT_TRUE(n->NameEdit->isEnabled());
            EXPECT_FALSE(n->NameEdit->isReadOnly());
            QTest::keyClicks(n->NameEdit, "Fresh");
            QTest::mouseClick(n->OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(f->NewFileButton, Qt::LeftButton);
        EXPECT_EQ(entries(f->FileComboBox), QStringList({"Fresh"}));
        EXPECT_EQ(f->FileComboBox->currentIndex(), 0);
        QTest::mouseClick(f->CloseButton, Qt::LeftButton);
    });
    MacroDialog(&host.app);
    // The empty description stays empty for a file, unlike for a macro, which gets the default
    // text. The file is created first and then enabled, without which it would not be listed.
    EXPECT_EQ(host.files.log, QStringList({"new Fresh|", "enable Fresh"}));
    // Closing without a run remembers the chosen file too.
    EXPECT_EQ(TMacroDialog::LastSelectedFile(), "Fresh");
    TFakeApp bare;
    MacroDialog(&bare);   // no macro list: no form
    EXPECT_EQ(VBSMacroManagerDialog(&bare), 0);
    EXPECT_EQ(VBSMacroManagerDialog(nullptr), 0);
    MacroDialog(nullptr);
}

// ------------------------------------------------------------ macro manager

namespace {

// Searches the removed files as well, so a test can still look at a file after the manager has
// taken it off the list. Gives null for an unknown path; the pointer is borrowed, the lists keep
// the file.
TFakeVBSMacroFile *fileNamed(TFakeVBSMacroFiles &files, const QString &path)
{
    for (auto *list : {&files.items, &files.removed})
        for (auto &f : *list)
            if (f->f_FullName == path)
                return f.get();
    return nullptr;
}

} // namespace

TEST(VBSMacroManagerDialog, ListsGlobalFilesAndAppliesTheMarksAtClose)
{
    TMacrosHost host;
    host.app.documents.translateAsIs = true;
    // The document type supplies the default macro folder. "/MACROS" differs in case from
    // "/macros/Alpha.vtm" on purpose, and the form adds the closing slash.
    host.app.documents.addType("Macro", ".vtm").f_Reserved = "VBS Macro";
    host.app.documents.types.back()->f_DefaultPath = "/MACROS";
    QTemporaryDir dir;
    const QString added = dir.filePath("Added.vtm"), other = dir.filePath("Other.txt");
    // Both files really exist on disk, so the extension alone decides that one is added and the
    // other ignored.
    for (const QString &p : {added, other}) {
        QFile file(p);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    WhenModal([&](QWidget *w) {
        auto *f = form<TVBSMacrosDialog>(w);
        EXPECT_EQ(f->DefaultMacrosDir(), "/MACROS/");
        // Sorted, no project file.
        EXPECT_EQ(entries(f->MacrosListBox), QStringList({"Alpha", "Beta", "Off", "Tools"}));
        EXPECT_EQ(f->MacrosListBox->item(2)->checkState(), Qt::Unchecked);
        EXPECT_EQ(f->MacrosListBox->item(0)->checkState(), Qt::Checked);
        // No row has been chosen yet, so there is nothing to remove.
        EXPECT_FALSE(f->RemoveButton->isEnabled());
        // The default folder's file cannot be removed, whatever the case of its folder.
        f->MacrosListBox->setCurrentRow(0);
        EXPECT_EQ(f->MacroDescriptionMemo->toPlainText(), "Alpha macros");
        EXPECT_FALSE(f->RemoveButton->isEnabled());
        f->MacrosListBox->setCurrentRow(1);
        EXPECT_TRUE(f->RemoveButton->isEnabled());
        {
            // Already loaded, also as a project file: a message, nothing added.
            TMessageBoxRecorder rec;
            TFileAnswer file("/project/Tools.vtm");
            QTest::mouseClick(f->AddButton, Qt::LeftButton);
            ASSERT_EQ(rec.requests.size(), 1u);
            EXPECT_TRUE(rec.requests[0].Content.endsWith("\r\n\r\n/project/Tools.vtm"));
            // The project's file has no row to select, so the selection stays on Beta.
            EXPECT_EQ(f->MacrosListBox->currentRow(), 1);
        }
        {
            TMessageBoxRecorder rec;
            TFileAnswer file(other);   // another extension: ignored silently
            QTest::mouseClick(f->AddButton, Qt::LeftButton);
            EXPECT_TRUE(rec.requests.empty());
        }
        {
            TFileAnswer file(added);
            QTest::mouseClick(f->AddButton, Qt::LeftButton);
        }
        EXPECT_EQ(f->MacrosListBox->count(), 5);
        EXPECT_EQ(f->MacrosListBox->currentItem()->text(), "Added");
        // A file added here starts switched off until its box is checked.
        EXPECT_EQ(f->MacrosListBox->currentItem()->checkState(), Qt::Unchecked);
        EXPECT_EQ(f->LocationLabel->toolTip(), added);
        {
            TMessageBoxRecorder no(mrNo);
            // Adding moved the selection to the new file, so Beta has to be chosen again. The next
            // block relies on it staying selected after No.
            f->MacrosListBox->setCurrentItem(f->MacrosListBox->findItems("Beta", Qt::MatchExactly).first());
            QTest::mouseClick(f->RemoveButton, Qt::LeftButton);
            EXPECT_EQ(f->MacrosListBox->count(), 5);
        }
        {
            TMessageBoxRecorder yes(mrYes);
            QTest::mouseClick(f->RemoveButton, Qt::LeftButton);
            ASSERT_EQ(yes.requests.size(), 1u);
            EXPECT_TRUE(yes.requests[0].Content.startsWith("/work/Beta.vtm\r\n\r\n"));
        }
        EXPECT_EQ(f->MacrosListBox->count(), 4);
        // Marks change nothing before the form closes.
        f->MacrosListBox->findItems("Off", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        f->MacrosListBox->findItems("Alpha", Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
        // Checked from inside the callback, while the form is still open: the box for Off is
        // checked already, but the file itself is not enabled yet.
        EXPECT_FALSE(fileNamed(host.files, "/macros/Off.vtm")->enabled);
        QTest::keyClick(f, Qt::Key_Return);   // Close is the default button
    });
    // The callback has only been queued so far, so this drops the entries made earlier and keeps
    // those of the form.
    host.files.log.clear();
    ASSERT_EQ(VBSMacroManagerDialog(&host.app), -1);
    EXPECT_EQ(fileNamed(host.files, "/work/Beta.vtm"), host.files.removed.front().get());
    EXPECT_FALSE(fileNamed(host.files, "/macros/Alpha.vtm")->enabled);
    EXPECT_TRUE(fileNamed(host.files, "/macros/Off.vtm")->enabled);
    EXPECT_FALSE(fileNamed(host.files, added)->enabled);
    // The digit in the entry is the state saved: 0 for Added, which was left unchecked, and 1 for
    // Off, which was switched on.
    EXPECT_TRUE(host.files.log.contains("save0 Added"));
    EXPECT_TRUE(host.files.log.contains("save1 Off"));
    // The project's file is neither listed nor touched.
    EXPECT_TRUE(host.files.log.filter("Tools").size() == 2) << host.files.log.join(", ").toStdString();
    EXPECT_TRUE(fileNamed(host.files, "/project/Tools.vtm")->enabled);
}

TEST(VBSMacroManagerDialog, TheCloseBoxAppliesTheMarksTooButGivesZero)
{
    TMacrosHost host;
    WhenModal([&](QWidget *w) {
        auto *f = form<TVBSMacrosDialog>(w);
        // This host has no macro document type, so there is no default folder to protect.
        EXPECT_TRUE(f->DefaultMacrosDir().isEmpty());
        f->MacrosListBox->findItems("Off", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        // Closes the window without the Close button: the marks are applied all the same, but the
        // result is 0 instead of -1.
        f->close();
    });
    EXPECT_EQ(VBSMacroManagerDialog(&host.app), 0);
    EXPECT_TRUE(host.file(2).enabled);
    EXPECT_TRUE(host.files.log.contains("save1 Off"));
}

// The managers opened from the menus speak the host's language, whatever
// language the package was left in.
TEST(ExtDialogsLanguage, TheManagersFollowTheHostsLanguage)
{
    QStringList seen;
    {
        TAddInsHost host;
        // Language 7 gives the German texts, and 9 further down the English ones.
        host.app.f_GetLanguage = 7;
        WhenModal([&](QWidget *w) {
            auto *f = form<TAddInManagerDialog>(w);
            seen << f->windowTitle() << f->CancelButton->text();
            QTest::mouseClick(f->CancelButton, Qt::LeftButton);
        });
        AddInManagerDialog(&host.app);
    }
    {
        TMacrosHost host;
        host.app.f_GetLanguage = 7;
        WhenModal([&](QWidget *w) {
            auto *f = form<TVBSMacrosDialog>(w);
            seen << f->windowTitle();
            f->close();
        });
        VBSMacroManagerDialog(&host.app);
        // Same host, other language: the form must take the language each time it opens and not
        // keep the one of the run before.
        host.app.f_GetLanguage = 9;
        WhenModal([&](QWidget *w) {
            seen << w->windowTitle();
            w->close();
        });
        VBSMacroManagerDialog(&host.app);
    }
    // Two texts come from the add-in manager and one from each of the two runs of the macro
    // manager, in the order they were opened.
    EXPECT_EQ(seen, (QStringList{"Add-In-Manager", "Abbrechen", "VBS-Makro-Manager", "VBS Macro Manager"}));
}
