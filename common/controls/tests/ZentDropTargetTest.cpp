/*
 * Checks file dropping, the tree view's label editing and scrolling, the status bar panels and the
 * open and save dialog. Drag events are sent to the associated window, and the drop target's
 * signal shows what came through. The label tests type into the real editor and let the event loop
 * run, because a refused label reopens its editor later and not within the key press. The dialog
 * tests install presenters that answer in place of the user, so no window blocks the run.
 */
#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentDropTarget.h"
#include "common/controls/ZentStatusBar.h"
#include "common/controls/ZentTreeView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

TEST(ZentDropTarget, ExtensionsCompareWholeAndWithoutCase)
{
    // The extension list may be written run together, as ".sym.dbc", or as patterns with
    // separators. An extension must match in full: ".s" does not pass for ".sym", nor ".csym" for
    // ".sym" or the other way round. A name without a dot has no extension, and an empty list
    // accepts no file.
    const struct {
        const char *file;
        const char *exts;
        bool accepted;
    } cases[] = {
        {"/data/a.sym", ".sym", true},        {"/data/A.SYM", ".sym", true},
        {"/data/a.sym", ".SYM", true},        {"/data/a.s", ".sym", false},
        {"/data/a.sy", ".sym.dbc", false},    {"/data/a.dbc", ".sym.dbc", true},
        {"/data/a.dbc", "*.sym; *.dbc", true}, {"/data/a.csym", ".sym", false},
        {"/data/a.sym", ".csym", false},      {"/data/sym", ".sym", false},
        {"/data/a.sym", "", false},           {"/data/a.txt", ".sym,.dbc", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TzentDropTarget::IsAcceptedFile(c.file, c.exts), c.accepted) << c.file << " in " << c.exts;
    EXPECT_EQ(TzentDropTarget::ParseExtensions(".sym.dbc"), QStringList({".sym", ".dbc"}));
}

namespace {

class DropFixture : public ::testing::Test
{
protected:
    QWidget window;
    // Declared after the window, so it is destroyed first and never outlives the widget it is
    // associated with.
    TzentDropTarget target;
    QMimeData mime;

    void SetUp() override
    {
        window.resize(100, 100);
        target.SetAssociate(&window);
        target.SetAcceptedFileExts(".sym");
        // The first file is refused, the second matches only when case is ignored, and the third
        // would match too but must not be delivered, since one drag yields one file.
        mime.setUrls({QUrl::fromLocalFile("/tmp/notes.txt"), QUrl::fromLocalFile("/tmp/engine.SYM"),
                      QUrl::fromLocalFile("/tmp/other.sym")});
    }

    // Sends the event to the window and not to the target, so it also proves that SetAssociate
    // makes the target see the window's events. Returns whether the drag was accepted.
    bool enter()
    {
        QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &e);
        return e.isAccepted();
    }
    // Returns nothing; the tests judge a drop by what OnDrop reports.
    void drop()
    {
        QDropEvent e(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &e);
    }
};

} // namespace

TEST_F(DropFixture, DeliversOnlyTheFirstAcceptedFile)
{
    // The spy is also the handler that the target needs: with nothing connected to OnDrop, even a
    // matching drag is refused, as WithoutAHandlerNothingIsAccepted shows.
    QSignalSpy dropped(&target, &TzentDropTarget::OnDrop);
    EXPECT_TRUE(enter());
    drop();
    ASSERT_EQ(dropped.count(), 1);
    // The file name is the second argument of OnDrop.
    EXPECT_EQ(dropped.at(0).at(1).toString(), "/tmp/engine.SYM");
    EXPECT_TRUE(target.PendingFile().isEmpty());
}

TEST_F(DropFixture, RefusedDragsDeliverNothing)
{
    QSignalSpy dropped(&target, &TzentDropTarget::OnDrop);
    // "x.s" is there because its extension is only the beginning of ".sym".
    mime.setUrls({QUrl::fromLocalFile("/tmp/notes.txt"), QUrl::fromLocalFile("/tmp/x.s")});
    EXPECT_FALSE(enter());
    // A drop after a refused enter must deliver nothing, even though the event itself reaches the
    // window.
    drop();
    target.SetAcceptedFileExts("");
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.sym")});
    EXPECT_FALSE(enter()) << "an empty list accepts nothing";
    EXPECT_EQ(dropped.count(), 0);
}

TEST_F(DropFixture, LeavingClearsTheDrag)
{
    QSignalSpy dropped(&target, &TzentDropTarget::OnDrop);
    EXPECT_TRUE(enter());
    QDragLeaveEvent leave;
    QApplication::sendEvent(&window, &leave);
    EXPECT_TRUE(target.PendingFile().isEmpty());
    // The file is chosen on entering and forgotten on leaving, so a drop with no new enter has
    // nothing to deliver.
    drop();
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_TRUE(enter()) << "the next drag starts clean";
}

TEST_F(DropFixture, WithoutAHandlerNothingIsAccepted)
{
    // No spy here on purpose: it would count as a handler.
    EXPECT_FALSE(enter());
}

namespace {

// Serves events until the condition holds (or two seconds pass): the editor
// reopens on a queued call, which a loaded machine may run late.
template <typename F> bool waitFor(F &&condition)
{
    // The condition is tested before each wait, so one that already holds costs no time. It may
    // run many times and therefore must not change anything.
    for (int i = 0; i < 400 && !condition(); ++i)
        QTest::qWait(5);
    // Asked once more, so a condition that came true during the last wait still counts.
    return condition();
}

} // namespace

TEST(ZentTreeView, RefusedLabelReopensTheEditorWithTheText)
{
    TzentTreeView tree;
    // "bad name" has exactly 8 characters, so it fits the limit and comes back uncut.
    tree.SetMaxEditLength(8);
    auto *node = new QTreeWidgetItem(&tree, QStringList("alpha"));
    // Tree items are not editable by default, and editItem opens no editor on such an item.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    tree.show();
    QApplication::setActiveWindow(&tree);
    bool refuse = true;
    int after = 0;
    QObject::connect(&tree, &TzentTreeView::OnBeforeEdited,
                     [&](TzentTreeView *, QTreeWidgetItem *, const QString &, TzentTreeView::EditDecision *d) {
                         // The handler answers through the pointer. The connection is direct, so
                         // the answer is there when the signal returns.
                         d->Accept = !refuse;
                     });
    QObject::connect(&tree, &TzentTreeView::OnAfterEdited, [&] { ++after; });

    tree.editItem(node, 0);
    ASSERT_TRUE(tree.LabelEditor());
    EXPECT_EQ(tree.LabelEditor()->maxLength(), 8);
    tree.LabelEditor()->setText("bad name");
    // Turns null when the first editor is deleted. Without it the wait could end at once on the
    // old editor, which LabelEditor() may still return.
    const QPointer<QLineEdit> first = tree.LabelEditor();
    QTest::keyClick(tree.LabelEditor(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return first.isNull() && tree.LabelEditor(); })) << "the editor reopens";
    // The refused text lives on only in the new editor, all selected for retyping; the node keeps
    // its old label and OnAfterEdited stays silent.
    EXPECT_EQ(node->text(0), "alpha");
    EXPECT_EQ(tree.LabelEditor()->text(), "bad name");
    EXPECT_EQ(tree.LabelEditor()->selectedText(), "bad name");
    EXPECT_EQ(after, 0);

    refuse = false;
    tree.LabelEditor()->setText("beta");
    QTest::keyClick(tree.LabelEditor(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return node->text(0) == "beta"; }));
    EXPECT_EQ(after, 1);
}

// The tree is rebuilt while the refusal is told (its message box runs the
// event loop): the editor does not reopen on the node that went.
TEST(ZentTreeView, ARefusedLabelWhoseNodeWentOpensNoEditor)
{
    TzentTreeView tree;
    auto *node = new QTreeWidgetItem(&tree, QStringList("alpha"));
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    tree.show();
    QApplication::setActiveWindow(&tree);
    QTreeWidgetItem *rebuilt = nullptr;
    QObject::connect(&tree, &TzentTreeView::OnBeforeEdited,
                     [&](TzentTreeView *, QTreeWidgetItem *, const QString &, TzentTreeView::EditDecision *d) {
                         d->Accept = false;
                         // Deletes the node being edited, so the node pointer must not be used
                         // from here on.
                         tree.clear();
                         rebuilt = new QTreeWidgetItem(&tree, QStringList("gamma"));
                     });
    tree.editItem(node, 0);
    ASSERT_TRUE(tree.LabelEditor());
    tree.LabelEditor()->setText("bad name");
    // Kept to recognise the first editor by its address; after the key press it is compared but
    // not dereferenced.
    QLineEdit *const first = tree.LabelEditor();
    QTest::keyClick(first, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return rebuilt; }));
    // An editor that must not appear cannot be waited for, so a few rounds of events give a queued
    // reopening its chance to run.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(rebuilt->text(0), "gamma");
    EXPECT_TRUE(!tree.LabelEditor() || tree.LabelEditor() == first) << "no editor opened again";
}

TEST(ZentTreeView, VerticalScrollBarsOnly)
{
    TzentTreeView tree;
    tree.SetScrollBars(sbVertical);
    EXPECT_EQ(tree.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    tree.SetScrollBars(sbNone);
    EXPECT_EQ(tree.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(ZentTreeView, TopItemChangeIsReported)
{
    TzentTreeView tree;
    // Far too low for 50 rows, so showing row 40 has to move the top item.
    tree.resize(100, 60);
    for (int i = 0; i < 50; ++i)
        new QTreeWidgetItem(&tree, QStringList(QString::number(i)));
    tree.show();
    QSignalSpy top(&tree, &TzentTreeView::OnChangeTopItem);
    tree.scrollToItem(tree.topLevelItem(40));
    EXPECT_GE(top.count(), 1);
    EXPECT_NE(tree.TopItem(), tree.topLevelItem(0));
}

TEST(ZentStatusBar, Panels)
{
    TzentStatusBar bar;
    // AddPanel returns the index of the new panel, counted from 0; the later calls address panels
    // by it.
    EXPECT_EQ(bar.AddPanel(80, "Bus 1"), 0);
    EXPECT_EQ(bar.AddPanel(0), 1);
    bar.SetPanelText(1, "Ready");
    EXPECT_EQ(bar.PanelText(1), "Ready");
    bar.InvalidatePanel(5); // out of range: nothing
    EXPECT_EQ(bar.PanelText(5), "");
}

TEST(OpenSaveFileDialog, FilterTextBecomesNameFilters)
{
    // The text alternates captions and patterns, separated by bars. Semicolons between patterns
    // become blanks, and a caption that already ends in its pattern does not get it twice.
    EXPECT_EQ(TOpenSaveFileDialog::NameFilters("Symbol files|*.sym;*.csym|All files (*.*)|*.*"),
              QStringList({"Symbol files (*.sym *.csym)", "All files (*.*)"}));
    EXPECT_TRUE(TOpenSaveFileDialog::NameFilters("").isEmpty());
}

TEST(ZentTreeView, OddItemHeightsNeedNonEvenItemHeight)
{
    TzentTreeView tree;
    auto *node = new QTreeWidgetItem(&tree, QStringList("alpha"));
    tree.resize(120, 80);
    tree.show();
    // An odd height is rounded down to the next even one, 17 to 16, unless non-even heights are
    // allowed; 18 stays 18 either way. Each case sets both properties because the tree is reused.
    const struct {
        int height;
        bool nonEven;
        int row;
    } cases[] = {{17, false, 16}, {17, true, 17}, {18, false, 18}, {18, true, 18}};
    for (const auto &c : cases) {
        tree.SetItemHeight(c.height);
        tree.SetNonEvenItemHeight(c.nonEven);
        QApplication::processEvents();
        EXPECT_EQ(tree.visualItemRect(node).height(), c.row) << c.height << (c.nonEven ? " non-even" : " even");
    }
}

namespace {

// Answers the file dialogs with the names given, one per call.
class FileDialogAnswers
{
public:
    // Replaces the message box and file dialog presenters for the whole program and keeps the
    // previous ones. Both lambdas hold this, so the object must stay where it is until its
    // destructor has put the old presenters back.
    explicit FileDialogAnswers(QStringList names, bool tickReadOnly = false)
        : m_names(std::move(names))
    {
        m_previousBox = SetMessageBoxPresenter([this](const TMessageBoxRequest &) {
            ++Warnings;
            return int(mrOk);
        });
        m_previous = TOpenSaveFileDialog::SetPresenter([this, tickReadOnly](TOpenSaveFileDialog &d, bool) {
            // Read before the answer overwrites the tick, so it shows what the dialog preset.
            PresetTicked = d.ReadOnlyTicked;
            // Running out of names stands for a cancel.
            if (m_names.isEmpty())
                return false;
            d.FileName = m_names.takeFirst();
            d.ReadOnlyTicked = tickReadOnly;
            return true;
        });
    }
    ~FileDialogAnswers()
    {
        TOpenSaveFileDialog::SetPresenter(m_previous);
        SetMessageBoxPresenter(m_previousBox);
    }
    int Warnings = 0;
    bool PresetTicked = false;

private:
    QStringList m_names;
    TOpenSaveFileDialog::TPresenter m_previous;
    TMessageBoxPresenter m_previousBox;
};

} // namespace

TEST(OpenSaveFileDialog, NoReadOnlyReturnAsksAgainForAWritableFile)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked.txt"), free = dir.filePath("free.txt");
    for (const QString &name : {locked, free}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Without the write permission the file counts as write-protected, which is what the option
    // looks for.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);

    {
        // The locked file brings one warning and a second ask, which gets the free file. The block
        // ends the helper's life, so the next one starts from the original presenters.
        FileDialogAnswers answers({locked, free});
        TOpenSaveFileDialog dialog(nullptr);
        dialog.Options |= osNoReadOnlyReturn;
        EXPECT_TRUE(dialog.DoFileSave());
        EXPECT_EQ(dialog.FileName, free);
        EXPECT_EQ(answers.Warnings, 1);
    }
    {
        // Only one name: the locked file is turned down, and the second ask finds the list empty
        // and cancels. FileName must then hold the value set beforehand, not the refused name.
        FileDialogAnswers answers({locked});
        TOpenSaveFileDialog dialog(nullptr);
        dialog.Options |= osNoReadOnlyReturn;
        dialog.FileName = free;
        dialog.Files = QStringList{free};
        EXPECT_FALSE(dialog.DoFileSave()) << "cancelled on the second ask";
        EXPECT_EQ(dialog.FileName, free) << "a cancel changes nothing";
        EXPECT_EQ(dialog.Files, QStringList{free});
    }
    {
        FileDialogAnswers answers({locked});
        TOpenSaveFileDialog dialog(nullptr);
        EXPECT_TRUE(dialog.DoFileSave()) << "without the option a write-protected file is returned";
        EXPECT_EQ(answers.Warnings, 0);
    }
}

TEST(OpenSaveFileDialog, TickedReadOnlyBoxAddsReadOnlyAfterAnOpen)
{
    {
        FileDialogAnswers answers({"/data/a.sym"}, true);
        TOpenSaveFileDialog dialog(nullptr);
        dialog.Options &= ~osHideReadOnly;
        ASSERT_TRUE(dialog.DoFileOpen());
        EXPECT_TRUE(dialog.Options & osReadOnly);
        EXPECT_FALSE(answers.PresetTicked);
    }
    {
        FileDialogAnswers answers({"/data/a.sym"}, false);
        TOpenSaveFileDialog dialog(nullptr);
        dialog.Options |= osReadOnly;
        ASSERT_TRUE(dialog.DoFileOpen());
        EXPECT_TRUE(answers.PresetTicked) << "the box starts from osReadOnly";
    }
    {
        FileDialogAnswers answers({"/data/a.sym"}, true);
        TOpenSaveFileDialog dialog(nullptr);
        ASSERT_TRUE(dialog.DoFileSave());
        EXPECT_FALSE(dialog.Options & osReadOnly) << "a save has no read-only box";
    }
}
