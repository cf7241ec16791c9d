/*
 * Drives the search, warning-list and insight commands against a document opened from the fixture
 * file, and judges them by the navigator node that ends up selected. Most commands go through the
 * form's actions, as a menu would send them. Because those actions open modal dialogs, the answer
 * is queued on a zero timer first and runs inside the dialog's own event loop. Message boxes are
 * read from the fixture's boxes, and their replies are put into answers before the command runs.
 */
#include "symedit/model/ModelUi.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/SearchCommands.h"
#include "symedit/ui/dialogs/DlgInsight.h"
#include "symedit/ui/dialogs/DlgSearch.h"
#include "symedit/ui/tests/DocumentFixture.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/core/NodeData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::test;

namespace {

// Both bases are constructed before the members, so form and doc already exist when commands is
// built from them.
struct TSearchCommandsTest : ::testing::Test, TDocumentFixture
{
    TSearchCommands *commands = new TSearchCommands(*form, *doc);
    // Counts the search dialogs that really came up, which lets a test tell a command that was
    // refused from one that was cancelled.
    int dialogsShown = 0;

    // The check is EXPECT because gtest's fatal ASSERT macros return from the function, which a
    // constructor does not allow. If opening fails, the failure is reported with the last box's
    // text.
    TSearchCommandsTest() { EXPECT_TRUE(doc->OpenFile(fixture(), omNormal)) << lastBox().toStdString(); }

    // Runs Search... with the dialog answered by typing text (empty: Cancel).
    void search(const QString &text)
    {
        // Queued before the trigger below, since trigger() does not come back until the modal
        // dialog is closed. The text is captured by copy, so the timer does not depend on the
        // caller's string still being alive.
        QTimer::singleShot(0, [this, text] {
            auto *dlg = qobject_cast<TSearchDlg *>(QApplication::activeModalWidget());
            // With no search dialog on top there is nothing to answer, and dialogsShown stays as
            // it is.
            if (!dlg)
                return;
            ++dialogsShown;
            if (text.isEmpty()) {
                dlg->btnCancel()->click();
                return;
            }
            dlg->cbSearchText()->setEditText(text);
            dlg->btnSearch()->click();
        });
        form->Action(QStringLiteral("Edit_Search"))->trigger();
    }
    void run(const char *action) { form->Action(QLatin1String(action))->trigger(); }
    QString selectedPath() const
    {
        // Builds the path from the active node up to its top-level node, for instance
        // "/A/B/Speed". Each caption gets a leading slash, so endsWith("/Speed") matches a whole
        // caption and not just the tail of a longer one. Without an active node the path is empty.
        QString path;
        for (QTreeWidgetItem *n = misc->ActNode(); n; n = n->parent())
            path.prepend(QLatin1Char('/') + n->text(0));
        return path;
    }
    // Joins both parts of the last box, so a test can look for a word without knowing whether it
    // stands in the instruction or the content.
    QString lastText() const { return boxes.isEmpty() ? QString() : boxes.last().Instruction + QLatin1Char('|') + boxes.last().Content; }
};

TEST_F(TSearchCommandsTest, AHitSelectsItsNodeAndTheStepsFollow)
{
    // Stepping needs an earlier search, so the action starts out disabled and is enabled by the
    // first hit below.
    EXPECT_FALSE(form->Action(QStringLiteral("Edit_SearchForward"))->isEnabled());
    search(QStringLiteral("Speed"));
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(selectedPath().endsWith(QStringLiteral("/Speed"))) << selectedPath().toStdString();
    const QString first = selectedPath();
    for (const char *name : {"Edit_SearchAgain", "Edit_SearchForward", "Edit_SearchBackward"})
        EXPECT_TRUE(form->Action(QLatin1String(name))->isEnabled()) << name;

    // The fixture holds more than one node captioned "Speed": the step must reach a different path
    // with the same ending, and the step back must return to the first.
    run("Edit_SearchForward");
    EXPECT_NE(selectedPath(), first);
    EXPECT_TRUE(selectedPath().endsWith(QStringLiteral("/Speed")));
    run("Edit_SearchBackward");
    EXPECT_EQ(selectedPath(), first);
}

TEST_F(TSearchCommandsTest, AHitThatIsOnlyTheSelectedNodeAsksToRestart)
{
    search(QStringLiteral("FrontLeft"));
    const QString hit = selectedPath();
    ASSERT_TRUE(hit.endsWith(QStringLiteral("/FrontLeft")));
    // Moves the selection off the hit, so that the cancelled search has a known node to leave
    // alone.
    doc->SelectNavigatorNode(doc->Navigator().Root(nkEnums), 2 | 4 | 8);
    search(QString());    // Cancel: nothing moves
    EXPECT_EQ(misc->ActNode(), doc->Navigator().Root(nkEnums));

    // Back on the only hit: a forward step finds no other node and has to ask whether to start
    // again. The Yes is supplied before the command, because the box is answered while the command
    // runs. Restarting then arrives at the same node.
    doc->SelectNavigatorNode(find(QStringLiteral("FrontLeft")), 2 | 4 | 8);
    const int before = boxes.size();
    answers << mrYes;
    run("Edit_SearchForward");
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_TRUE(lastText().contains(QStringLiteral("FrontLeft"))) << lastText().toStdString();
    EXPECT_EQ(selectedPath(), hit);
}

TEST_F(TSearchCommandsTest, NoHitSaysSoAndAnEmptyTextDoesNothing)
{
    QTreeWidgetItem *start = misc->ActNode();
    search(QStringLiteral("[no*such?]"));
    EXPECT_TRUE(lastText().contains(QStringLiteral("Search string not found"))) << lastText().toStdString();
    EXPECT_EQ(misc->ActNode(), start);

    // SearchText is called directly because search() takes an empty text to mean Cancel and would
    // not submit it. The count is taken after the earlier "not found" box, so only a new box would
    // change it.
    const int before = boxes.size();
    commands->Steps().SearchText(QString());
    EXPECT_EQ(boxes.size(), before);
}

TEST_F(TSearchCommandsTest, NothingRunsWhileThePreviewIsShown)
{
    search(QStringLiteral("Speed"));
    const QString hit = selectedPath();
    // From here the search must not even open its dialog. dialogsShown therefore stays at 1, the
    // count from the "Speed" search, and the forward step must leave the selection on that hit.
    form->SetPreviewShown(true);
    search(QStringLiteral("Gear"));
    run("Edit_SearchForward");
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(selectedPath(), hit);
    form->SetPreviewShown(false);
}

TEST_F(TSearchCommandsTest, AWarningLinesDoubleClickGoesToItsObject)
{
    // findItems looks only at top-level items unless MatchRecursive is given. value(0) yields null
    // when nothing matches, which the ASSERT below catches before the pointer is used.
    QTreeWidgetItem *cmd = tree()->findItems(QStringLiteral("Cmd"), Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
    QTreeWidgetItem *torque = find(QStringLiteral("Torque"));
    ASSERT_TRUE(cmd && torque);
    // The entries become rows in this order: row 0 leads to the variable, row 1 to the symbol, and
    // row 2 is the count line, which has no object.
    doc->ShowErrorList({{QStringLiteral("a variable"), NodeDataOf(torque)->_ObjectAsVariable()},
                        {QStringLiteral("a symbol"), NodeDataOf(cmd)->_ObjectAsSymbol()}},
                       false);
    // The clicks below are aimed at item rectangles, so the list has to be shown and laid out
    // first.
    form->show();
    QListWidget *list = doc->WarningList();
    ASSERT_EQ(list->count(), 3);    // and the count line
    auto doubleClick = [&](int row) {
        // visualItemRect gives viewport coordinates, which is why the clicks go to the viewport
        // and not to the list widget.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);    // a double click follows a press there
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    commands->GotoWarning(1);
    EXPECT_EQ(misc->ActNode(), cmd) << "direct";
    // Leaves the symbol's node first; otherwise the double click could do nothing and the check
    // would still pass.
    doc->SelectNavigatorNode(doc->Navigator().Root(nkEnums), 2 | 4 | 8);
    doubleClick(1);
    EXPECT_EQ(misc->ActNode(), cmd);
    doubleClick(0);
    EXPECT_EQ(misc->ActNode(), torque);
    // The count line and, further down, row 7 of a three-row list have no target, so the selection
    // stays on the variable.
    doubleClick(2);
    EXPECT_EQ(misc->ActNode(), torque);
    commands->GotoWarning(7);
    EXPECT_EQ(misc->ActNode(), torque);
}

TEST_F(TSearchCommandsTest, AMessageSignalLeadsToItsSignal)
{
    QTreeWidgetItem *cmd = tree()->findItems(QStringLiteral("Cmd"), Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
    QTreeWidgetItem *placed = nullptr;
    // Picks a message signal placed in the symbol. The loop does not stop at a match, so with
    // several the last one is used.
    for (int i = 0; i < cmd->childCount(); ++i)
        if (NodeDataOf(cmd->child(i))->Kind() == nkMsgSignal)
            placed = cmd->child(i);
    ASSERT_NE(placed, nullptr);
    doc->SelectNavigatorNode(placed, 2 | 4 | 8);
    commands->GotoAssignedSignal();
    EXPECT_EQ(misc->ActNode(), doc->Navigator().Root(nkSignals)->child(0));
    commands->GotoAssignedSignal();    // a signal's own node: nothing further
    EXPECT_EQ(misc->ActNode(), doc->Navigator().Root(nkSignals)->child(0));
    // Without an object there is nowhere to go, and the call reports that by returning false.
    EXPECT_FALSE(commands->GotoObject(nullptr));
}

// Answers the next insight dialog: types the key and chooses the first visible item row
// whose caption starts with pick (empty: Cancel). Records the item captions it saw.
struct TInsightAnswer
{
    // Captions pile up over several dialogs until a test clears them; the tests print them when an
    // expectation fails.
    QStringList seen;
    // Title of the dialog that was answered. Left empty when none opened, which is how the preview
    // check at the end recognises a refused command.
    QString caption;
    // Call this before running the command. The queued lambda holds this, so the answer object has
    // to live until the timer has fired.
    void arm(const QString &key, const QString &pick)
    {
        QTimer::singleShot(0, [this, key, pick] {
            auto *dlg = qobject_cast<TInsightDlg *>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            caption = dlg->windowTitle();
            if (!key.isEmpty())
                QTest::keyClicks(dlg->SearchEdit(), key);
            // Read after the key was typed, so the loop runs over the filtered rows. n counts
            // category rows too, because SelectRow below takes an index among all visible rows.
            const TInsightRows &rows = dlg->Rows();
            int chosen = -1;
            for (int n = 0; n < rows.VisibleCount(); ++n) {
                const TListItemData *row = rows.VisibleRow(n);
                if (row->IsCategory())
                    continue;
                seen << row->Caption();
                if (chosen < 0 && !pick.isEmpty() && row->Caption().startsWith(pick))
                    chosen = n;
            }
            // The dialog has to be closed even when nothing matched, or the command would stay in
            // its modal loop.
            if (chosen < 0) {
                dlg->reject();
                return;
            }
            dlg->SelectRow(chosen);
            dlg->OkButton()->click();
        });
    }
};

TEST_F(TSearchCommandsTest, InsightGoesToAnElementRunsACommandAndOpensARecentFile)
{
    TInsightAnswer answer;
    answer.arm(QStringLiteral("Lev"), QStringLiteral("Level"));
    run("Edit_SymbolsInsight");
    EXPECT_EQ(misc->ActNode(), find(QStringLiteral("Level")));

    // A command row runs its action.
    int cloned = 0;
    QObject::connect(form->Action(QStringLiteral("Edit_AddEnum")), &QAction::triggered, [&] { ++cloned; });
    // The action's text may carry a mnemonic ampersand, which the row captions do not have.
    const QString addEnum = form->Action(QStringLiteral("Edit_AddEnum"))->text().remove(QLatin1Char('&'));
    answer.seen.clear();
    answer.arm(addEnum, QStringLiteral("Edit | Enums | ") + addEnum);   // captions behind their menu path
    run("Edit_SymbolsInsight");
    EXPECT_EQ(cloned, 1) << answer.seen.join(QLatin1Char(',')).toStdString();
    // A command row's description: the shortcut, then the hint's description.
    QAction *newFile = form->Action(QStringLiteral("File_New"));
    const TListItemData row(31, newFile);
    EXPECT_EQ(row.Caption(), QStringLiteral("File | New"));
    EXPECT_EQ(row.Description(), QStringLiteral("Ctrl+N | ") + newFile->statusTip());
    EXPECT_FALSE(newFile->statusTip().isEmpty());

    // A recent file row opens the file.
    const QString other = write(QStringLiteral("other.sym"), kFixture60);
    // Listed before the insight dialog opens, so that the file can appear among its rows.
    misc->RecentFiles().Add(other);
    answer.seen.clear();
    answer.arm(QStringLiteral("other"), QStringLiteral("other"));
    run("Edit_SymbolsInsight");
    EXPECT_EQ(misc->OpenFileName(), other) << answer.seen.join(QLatin1Char(',')).toStdString();

    form->SetPreviewShown(true);
    // Drops the title left by the previous dialogs, which would otherwise look like one opened
    // during the preview.
    answer.caption.clear();
    answer.arm(QString(), QString());
    run("Edit_SymbolsInsight");
    EXPECT_TRUE(answer.caption.isEmpty());
    form->SetPreviewShown(false);
}

} // namespace
