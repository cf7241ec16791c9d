/*
 * Runs the whole editor window with its document and links, and checks that actions, dialogs,
 * status panels, help and the start page work together. Each window test builds its own editor,
 * drives it through actions or simulated events, and reads the result from the document state or
 * the widgets. Message boxes take their replies from a queue filled beforehand, and modal dialogs
 * are answered by a timer that must be set up before the call that opens them, because that call
 * blocks. The help opener is shared by the process, so the help tests restore it after use.
 */
#include "symedit/ui/WindowLinks.h"

#include "DocumentFixture.h"
#include "common/HelpOpener.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/DlgConvertFormat.h"
#include "symedit/ui/DlgFileSelect.h"
#include "symedit/ui/DlgOptions.h"
#include "symedit/ui/DlgSymError.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/WindowStatus.h"
#include "symedit/views/NavigatorNode.h"
#include "common/controls/ZentStatusBar.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QWheelEvent>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace symedit;
using namespace symedit::test;

namespace {

// Answers the next modal dialog of type D while the window's action runs it.
template <class D>
class TModalAnswer
{
public:
    // A modal dialog blocks its caller but runs its own event loop, so a timer started beforehand
    // still fires inside it. Every 5 ms it looks for an active modal widget of type D; with none,
    // or one of another type, the cast gives null and polling goes on.
    explicit TModalAnswer(std::function<void(D *)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs, since an answer may process events itself and
                // the timer would then answer the same dialog again. Each object therefore answers
                // one dialog.
                m_timer.stop();
                m_shown = true;
                m_answer(d);
            }
        });
        m_timer.start();
    }
    // Tests check this after the blocking call: without it, an action that opened no dialog would
    // pass unnoticed.
    bool Shown() const { return m_shown; }

private:
    std::function<void(D *)> m_answer;
    QTimer m_timer;
    bool m_shown = false;
};

// The editor as main() makes it: window, document and the links between them.
struct TLinkedEditor : TDocumentFixture
{
    TWindowLinks *links = nullptr;
    TLinkedEditor() { links = new TWindowLinks(*form, *doc); }
    void show()
    {
        form->show();
        QCoreApplication::processEvents();
        // The second pass gives work queued during the first a chance to run before a test looks
        // at the window.
        QCoreApplication::processEvents();
    }
    QWidget *hostPage() const { return form->HostArea()->currentWidget(); }
    // Makes the window active and then sends the activation event by hand, because Qt sends none
    // to a window that is active already. Tests can so repeat the check for outside changes as
    // often as they need. A failed ASSERT leaves this helper, not the test that called it.
    void activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QEvent event(QEvent::ActivationChange);
        QApplication::sendEvent(form.get(), &event);
        QCoreApplication::processEvents();
    }
    // Changes the file's time and not its content, which is enough to look like an outside change.
    // Successive calls need different minutes, or the time stays the same and nothing seems to
    // have changed.
    void touch(int minute) const
    {
        QFile f(misc->OpenFileName());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 1, 1), QTime(11, minute)), QFileDevice::FileModificationTime));
    }
    // Counts over all boxes since the editor was made, so the expected numbers in a test grow: 0,
    // 1, 2, 3. Both texts are joined because the phrase may stand in either, and it is matched in
    // English only.
    int outsideQuestions() const
    {
        int n = 0;
        for (const auto &b : boxes)
            n += (b.Instruction + b.Content).contains(QStringLiteral("modified outside")) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(WindowLinks, StartPageAtStartAndItsChoicesReachTheDocument)
{
    TLinkedEditor e;
    // Added before the window is shown, so that the start page already lists it when it first
    // appears.
    e.misc->RecentFiles().Add(e.fixture());
    e.show();
    ASSERT_TRUE(e.form->StartPageShown());
    EXPECT_EQ(e.hostPage(), e.links->StartPage());
    ASSERT_EQ(e.links->StartPage()->RecentList()->count(), 2); // the file and "Open file..."

    // A new file by format leaves the page for the editor.
    QListWidget *formats = e.links->StartPage()->NewFileList();
    formats->setCurrentRow(0);
    // Choose acts on the list's current row, so the row has to be set first.
    e.links->StartPage()->Choose(formats);
    EXPECT_EQ(e.misc->FileState(), fsNew);
    EXPECT_FALSE(e.form->StartPageShown());

    // Closing with the page asked for brings it back with the recent file; choosing that opens it.
    ASSERT_TRUE(e.doc->CloseDocument(false, true));
    ASSERT_TRUE(e.form->StartPageShown());
    QListWidget *recent = e.links->StartPage()->RecentList();
    recent->setCurrentRow(0);
    e.links->StartPage()->Choose(recent);
    EXPECT_EQ(e.misc->FileState(), fsOpen);
    EXPECT_EQ(e.misc->OpenFileName(), e.path(QStringLiteral("fixture.sym")));
    EXPECT_FALSE(e.form->StartPageShown());

    // A recent file that is gone keeps the page, after the question whether to forget it; once
    // forgotten, the page lists it no more.
    const QString gone = e.path(QStringLiteral("gone.sym"));
    // This path is listed but no such file was written, which is what makes opening it fail.
    e.misc->RecentFiles().Add(gone);
    ASSERT_TRUE(e.doc->CloseDocument(false, true));
    // Looks for the full path kept in the item's user data, not for the displayed text. The list
    // is fetched at each call, so it shows the state after the last change.
    const auto listed = [&e](const QString &path) {
        QListWidget *list = e.links->StartPage()->RecentList();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == path)
                return true;
        return false;
    };
    ASSERT_TRUE(listed(gone));
    // The reply is queued before the action, as the question comes up and is answered within the
    // call below.
    e.answers << mrYes;
    e.links->OnStartPageAction(sstOpenLastFile, gone);
    EXPECT_TRUE(e.form->StartPageShown());
    EXPECT_TRUE(e.lastBox().contains(QStringLiteral("gone.sym")));
    EXPECT_FALSE(listed(gone));
}

TEST(WindowLinks, FileGivenAtStartShowsTheEditor)
{
    TLinkedEditor e;
    // Read before the window is shown, the way a start with a file goes, so the start page has no
    // turn.
    ASSERT_TRUE(e.form->ReadCommandLine({QStringLiteral("/f:") + e.fixture()}));
    e.show();
    EXPECT_FALSE(e.form->StartPageShown());
    EXPECT_EQ(e.misc->FileState(), fsOpen);
}

TEST(WindowLinks, RefusedFileShowsTheErrorDialogAndReopenReadsTheCorrection)
{
    TLinkedEditor e;
    const QString broken = e.write(QStringLiteral("broken.sym"), "FormatVersion=6.0\nBadKey=1\n");
    {
        // The inner block ends this answer before the next one is made. If no dialog had come up,
        // its timer would still be polling and could close the second dialog before the correction
        // is made.
        TModalAnswer<TSymErrorDlg> close([](TSymErrorDlg *d) { d->CloseButton()->click(); });
        EXPECT_FALSE(e.doc->OpenFile(broken, omNormal));
        EXPECT_TRUE(close.Shown());
    }
    EXPECT_NE(e.misc->FileState(), fsOpen);
    EXPECT_TRUE(e.boxes.isEmpty()); // the dialog, not a message
    // The file on disk is still the broken one, so the dialog comes up again for the same path.
    // This time the memo gets a valid text, and OpenFile returns true once the reopening has
    // worked.
    TModalAnswer<TSymErrorDlg> correct([](TSymErrorDlg *d) {
        d->Memo()->setPlainText(QString::fromUtf8(kFixture60));
        d->ReopenButton()->click();
    });
    EXPECT_TRUE(e.doc->OpenFile(broken, omNormal));
    EXPECT_TRUE(correct.Shown());
    // This symbol comes from the corrected text, so finding it shows that the new content was
    // loaded and not just accepted.
    EXPECT_TRUE(e.find(QStringLiteral("Cmd (010h)")));
}

TEST(WindowLinks, OptionsDialogFromTheRibbonAppliesOnlyOnOk)
{
    TLinkedEditor e;
    e.doc->NewFile(false, kFormat60, true);
    {
        TModalAnswer<TOptionsDlg> cancel([](TOptionsDlg *d) {
            // German is chosen here too, so that the check after rejecting proves the choice was
            // dropped and not that none was made.
            d->LanguageList()->setCurrentIndex(2); // German
            d->reject();
        });
        e.form->Action(QStringLiteral("Tools_Options"))->trigger();
        ASSERT_TRUE(cancel.Shown());
    }
    EXPECT_NE(e.misc->m_nLanguage, 7);
    TModalAnswer<TOptionsDlg> ok([](TOptionsDlg *d) {
        // No DBC add-in is registered here: its options are off.
        EXPECT_FALSE(d->OptimizeEnumsBox()->isEnabled());
        d->LanguageList()->setCurrentIndex(2);
        d->accept();
    });
    e.form->Action(QStringLiteral("Tools_Options"))->trigger();
    ASSERT_TRUE(ok.Shown());
    EXPECT_EQ(e.misc->m_nLanguage, 7);
    // The caption changes in the running window, so accepting the dialog switches the texts at
    // once and does not just store the number.
    EXPECT_EQ(e.form->Action(QStringLiteral("File_Open"))->text(), QStringLiteral("Ö&ffnen..."));
}

TEST(WindowLinks, OutsideChangeAskedOnceOnActivationAndModifiedAsksToSaveFirst)
{
    TLinkedEditor e;
    e.show();
    ASSERT_TRUE(e.doc->OpenFile(e.fixture(), omNormal));
    e.activate();
    EXPECT_EQ(e.outsideQuestions(), 0);

    e.touch(5);
    e.answers = {mrNo};
    // The reply No must also be remembered: the next activation finds the same file time and has
    // to stay silent.
    e.activate();
    EXPECT_EQ(e.outsideQuestions(), 1);
    e.activate();
    EXPECT_EQ(e.outsideQuestions(), 1); // No: not again for this change

    // A modified document: Yes first asks to save; Cancel keeps the edits.
    e.misc->SetFileModified(true);
    e.touch(6);
    // Two replies for two boxes in a row: Yes to reloading, then Cancel to the question about
    // saving. The second box lacks the counted phrase, so the count rises by one only, from 1 to
    // 2.
    e.answers = {mrYes, mrCancel};
    e.activate();
    EXPECT_EQ(e.outsideQuestions(), 2);
    EXPECT_TRUE(e.boxes.last().Content.contains(QStringLiteral("fixture.sym")) || e.boxes.last().Instruction.contains(QStringLiteral("fixture.sym")));
    EXPECT_EQ(e.misc->FileState(), fsOpen);
    EXPECT_TRUE(e.misc->FileModified());

    // Unmodified, Yes reloads the file.
    e.misc->SetFileModified(false);
    e.touch(7);
    e.answers = {mrYes};
    e.activate();
    EXPECT_EQ(e.outsideQuestions(), 3);
    EXPECT_EQ(e.misc->FileState(), fsOpen);
    // After a reload the new file time is the known one, so activating again asks nothing.
    e.activate();
    EXPECT_EQ(e.outsideQuestions(), 3);

    // Saving is the editor's own change: no question after it.
    e.misc->SetFileModified(true);
    // Enabled by hand so that trigger() is not ignored on a disabled action.
    e.form->Action(QStringLiteral("File_Save"))->setEnabled(true);
    e.form->Action(QStringLiteral("File_Save"))->trigger();
    // Takes the write permission away without touching the content. The next activation must
    // notice that and change the file type, but raise no question.
    QFile::setPermissions(e.misc->OpenFileName(), QFileDevice::ReadOwner);
    e.activate();
    EXPECT_EQ(e.outsideQuestions(), 3);
    // As root every file stays writable; the rule is checked where permissions bite.
    if (!QFileInfo(e.misc->OpenFileName()).isWritable()) {
        EXPECT_EQ(e.misc->FileType(), ftReadOnly);
        EXPECT_FALSE(e.form->Action(QStringLiteral("File_Save"))->isEnabled());
    }
    // Write permission comes back so that the file can be deleted afterwards; Windows refuses that
    // for a read-only file.
    QFile::setPermissions(e.misc->OpenFileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(WindowLinks, ConversionWizardFromTheWindow)
{
    TLinkedEditor e;
    ASSERT_TRUE(e.doc->OpenFile(e.fixture(), omNormal));
    TModalAnswer<TConvertFormatDlg> wizard([](TConvertFormatDlg *d) {
        EXPECT_GT(d->TargetList()->count(), 0);
        // The call goes through the base class, where reject() is public whatever access the
        // dialog gives its own; being virtual, an override still runs.
        static_cast<QDialog *>(d)->reject();
    });
    e.form->Action(QStringLiteral("File_Convert"))->trigger();
    EXPECT_TRUE(wizard.Shown());
    EXPECT_FALSE(e.misc->FileModified());
    EXPECT_EQ(e.misc->FileState(), fsOpen);
}

TEST(WindowStatus, FileStatusRules)
{
    struct Case { TFileState state; TFileType type; bool modified; const char *modifiedText; const char *readOnly; bool save; };
    // Saving needs a normal file with changes, or a new file even without any. Read-only wins over
    // modified: an open ftReadOnly file with changes shows both words, yet Save stays off. A
    // closed document shows nothing and saves nothing.
    const Case cases[] = {
        {fsOpen, ftNormal, false, "", "", false},
        {fsOpen, ftNormal, true, "Modified", "", true},
        {fsOpen, ftReadOnly, true, "Modified", "Read-only", false},
        {fsOpen, ftReadOnlyDBC, false, "", "Read-only", false},
        {fsOpen, ftReadOnlyARXML, false, "", "Read-only", false},
        {fsNew, ftNormal, false, "", "", true},
        {fsClose, ftNone, false, "", "", false},
    };
    for (const Case &c : cases) {
        const TFileStatus s = FileStatusFor(c.state, c.type, c.modified);
        EXPECT_EQ(s.Modified, QLatin1String(c.modifiedText)) << int(c.state) << int(c.type);
        EXPECT_EQ(s.ReadOnly, QLatin1String(c.readOnly)) << int(c.state) << int(c.type);
        EXPECT_EQ(s.SaveEnabled, c.save) << int(c.state) << int(c.type);
    }
}

TEST(WindowStatus, PanelsFollowTheEditorStateAndGiveWayToTheStartPage)
{
    TLinkedEditor e;
    e.show();
    TzentStatusBar *bar = e.form->StatusPanels();
    // Looks at the bar's direct labels only and asks isHidden(), which tells whether the label
    // itself was hidden. isVisible() would also be false when just a parent is not shown.
    const auto panelsVisible = [bar] {
        const auto labels = bar->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        return std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return !l->isHidden(); });
    };
    ASSERT_TRUE(e.form->StartPageShown());
    EXPECT_FALSE(panelsVisible());

    ASSERT_TRUE(e.doc->OpenFile(e.fixture(), omNormal));
    EXPECT_TRUE(panelsVisible());
    EXPECT_EQ(bar->PanelText(spModified), QString());
    QAction *save = e.form->Action(QStringLiteral("File_Save"));
    EXPECT_FALSE(save->isEnabled());
    e.misc->SetFileModified(true);
    EXPECT_EQ(bar->PanelText(spModified), QStringLiteral("Modified"));
    EXPECT_TRUE(save->isEnabled());
    // Made read-only (as the outside check does): shown and not saved in place.
    e.misc->SetFileType(ftReadOnly);
    EXPECT_EQ(bar->PanelText(spReadOnly), QStringLiteral("Read-only"));
    EXPECT_FALSE(save->isEnabled());

    QTreeWidgetItem *symbols = e.doc->Navigator().Root(nkSymbols);
    ASSERT_TRUE(symbols);
    e.doc->SelectNavigatorNode(symbols, 1 | 8);
    // The expected number is taken from the tree, so the text has to agree with the navigator
    // whatever the fixture holds.
    EXPECT_EQ(bar->PanelText(spItemCount), QStringLiteral("Symbols contain %1 items").arg(symbols->childCount()));
    e.doc->SelectNavigatorNode(symbols->child(0), 1 | 8);
    EXPECT_TRUE(bar->PanelText(spItemCount).startsWith(QStringLiteral("Symbol contains")));
    // A language switch rewords the panels at once.
    e.misc->SetFileModified(true);
    // Kept to compare with after both switches: German must differ from it, and going back must
    // give exactly the same text, count included.
    const QString english = bar->PanelText(spItemCount);
    e.form->SetGerman(true);
    EXPECT_EQ(bar->PanelText(spModified), QStringLiteral("Geändert"));
    EXPECT_NE(bar->PanelText(spItemCount), english);
    e.form->SetEnglish(true);
    EXPECT_EQ(bar->PanelText(spItemCount), english);

    // Closing back to the start page hides the panels; leaving it shows them again.
    e.misc->SetFileModified(false);
    ASSERT_TRUE(e.doc->CloseDocument(false, true));
    EXPECT_FALSE(panelsVisible());
    e.links->StartPage()->NewFileList()->setCurrentRow(0);
    e.links->StartPage()->Choose(e.links->StartPage()->NewFileList());
    EXPECT_TRUE(panelsVisible());
}

TEST(WindowHelp, F1OpensTheFocusedTopicAndWheelScrollsOnlyWithFocus)
{
    TLinkedEditor e;
    QList<QUrl> opened;
    // Records each address instead of opening a viewer, and returns true to report it as opened.
    const TZentHelpOpener previous = ZentSetHelpOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    // A small window leaves the property pages less room than they need, so there is something to
    // scroll; the check on the bar's maximum below relies on it.
    e.form->resize(700, 420);
    e.show();
    ASSERT_TRUE(e.doc->OpenFile(e.fixture(), omNormal));
    QTreeWidgetItem *variable = e.find(QStringLiteral("Torque"));
    ASSERT_TRUE(variable);
    e.doc->SelectNavigatorNode(variable, 1 | 2 | 4 | 8);
    e.activate();
    auto *notebook = e.form->findChild<QScrollArea *>(QStringLiteral("Notebook"));
    ASSERT_TRUE(notebook);

    notebook->setFocus();
    // The key goes to the widget that really holds the focus after setFocus(), as F1 takes its
    // topic from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fragment(), QStringLiteral("ctx13500"));
    // F1 with Ctrl is not the help key: the count must stay at 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(opened.size(), 1);
    e.tree()->setFocus();
    QTest::keyClick(e.tree(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].fragment(), QStringLiteral("ctx10000"));
    // The ribbon's command opens the contents.
    e.form->Action(QStringLiteral("Help_Contents"))->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[2].fragment().isEmpty());
    // Index and search open their pages of the help file.
    e.form->Action(QStringLiteral("Help_Index"))->trigger();
    e.form->Action(QStringLiteral("Help_Search"))->trigger();
    ASSERT_EQ(opened.size(), 5);
    EXPECT_EQ(opened[3].fragment(), QStringLiteral("index"));
    EXPECT_EQ(opened[4].fragment(), QStringLiteral("search"));
    ZentSetHelpOpener(previous);

    QScrollBar *bar = notebook->verticalScrollBar();
    // Sends one wheel notch towards the user, an angle of -120, straight to the viewport, so the
    // pointer's real position does not matter.
    const auto wheelDown = [&] {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, notebook->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(notebook->viewport(), &wheel);
    };
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    wheelDown();
    EXPECT_EQ(bar->value(), 0); // the navigator has the focus
    notebook->setFocus();
    wheelDown();
    // A scroll bar stops at its maximum, so a short page may allow less than the full step.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), TMainForm::kPropertyWheelStep + 2));
}

// The main window's F1 does not reach into a modal dialog: each dialog opens its own topic
// with F1 and with its Help button, and the help pages hold every such topic.
TEST(WindowHelp, F1AndHelpInTheModalDialogsOpenTheirTopics)
{
    TLinkedEditor e;
    QStringList opened;
    const TZentHelpOpener previous = ZentSetHelpOpener([&](const QUrl &url) {
        opened << url.fragment();
        return true;
    });
    e.show();
    ASSERT_TRUE(e.doc->OpenFile(e.fixture(), omNormal));
    e.activate();
    // Presses F1 in the dialog, then its Help button when it has one, and closes it.
    const auto askHelp = [](QDialog *d) {
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
        for (auto *box : d->findChildren<QDialogButtonBox *>())
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::HelpRole)
                    b->click();
        d->reject();
    };
    const auto select = [&e](const QString &node) {
        e.doc->SelectNavigatorNode(e.find(node), 1 | 2 | 4 | 8);
        QCoreApplication::processEvents();
    };
    // Clears the record, sets up the answer and only then opens the dialog. The list is returned
    // by value, so the next run's clearing does not change a result already handed out.
    const auto run = [&](const std::function<void()> &open) {
        opened.clear();
        TModalAnswer<QDialog> answer(askHelp);
        open();
        EXPECT_TRUE(answer.Shown());
        return opened;
    };
    EXPECT_EQ(run([&] { e.form->Action(QStringLiteral("Tools_Options"))->trigger(); }),
              QStringList({"ctx14001", "ctx14001"}));
    EXPECT_EQ(run([&] { e.form->Action(QStringLiteral("Edit_Search"))->trigger(); }), QStringList({"ctx16000"}));
    EXPECT_EQ(run([&] { e.form->Action(QStringLiteral("Edit_SymbolsInsight"))->trigger(); }),
              QStringList({"ctx20000"}));
    EXPECT_EQ(run([&] { e.form->Action(QStringLiteral("File_Convert"))->trigger(); }), QStringList({"ctx21000"}));
    select(QStringLiteral("Gear"));
    auto *values = e.form->findChild<QTreeWidget *>(QStringLiteral("EnumVarList"));
    ASSERT_TRUE(values && values->topLevelItemCount() > 0);
    // The edit command works on the current value, so one must be chosen before it is triggered.
    values->setCurrentItem(values->topLevelItem(0));
    EXPECT_EQ(run([&] { e.form->Action(QStringLiteral("Edit_EnumEditValue"))->trigger(); }),
              QStringList({"ctx15000", "ctx15000"}));
    // The type is changed before the symbol is selected, so that its property page is filled for a
    // J1939 symbol and the button pressed below applies.
    NodeDataOf(e.find(QStringLiteral("Cmd (010h)")))->_ObjectAsSymbol()->SetSymbolType(stJ1939PG);
    select(QStringLiteral("Cmd (010h)"));
    auto *j1939 = e.form->findChild<QAbstractButton *>(QStringLiteral("btnEditJ1939IDFrom"));
    ASSERT_TRUE(j1939);
    EXPECT_EQ(run([&] { j1939->click(); }), QStringList({"ctx17000", "ctx17000"}));
    ZentSetHelpOpener(previous);

    for (const QString &page : {QStringLiteral("SymEdit_enu.html"), QStringLiteral("SymEdit_deu.html")}) {
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/Help/") + page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
        const QByteArray html = f.readAll();
        // The list also holds topics that no dialog above opened, such as 14002 and 22000. The
        // closing quote in the search makes the number match whole.
        for (int context : {13600, 14000, 14001, 14002, 14003, 15000, 16000, 17000, 20000, 21000, 22000})
            EXPECT_TRUE(html.contains(QByteArray("id=\"ctx") + QByteArray::number(context) + '"'))
                << page.toStdString() << " " << context;
    }
}

// A right-click on the enum value list or the element list shows its ribbon popup: the
// value commands, the column commands.
TEST(WindowLinks, EnumValueAndElementListsShowTheirContextMenus)
{
    TLinkedEditor e;
    e.show();
    ASSERT_TRUE(e.doc->OpenFile(e.fixture(), omNormal));
    e.activate();
    // Sends the right-click as a context menu event and reads the popup that is open when the call
    // returns. With no popup the list stays empty and the comparison fails. The menu is closed so
    // that it is not taken for the next list's popup.
    const auto menuOf = [](QAbstractItemView *list) {
        const QPoint at(12, 8);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        QStringList texts;
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    texts << a->text().remove(QLatin1Char('&'));
            menu->close();
        }
        return texts;
    };
    // Expected captions come from the actions themselves, without their mnemonic marks, so the
    // comparison covers which commands are in the menu and their order, not their wording.
    const auto captions = [&e](std::initializer_list<const char *> names) {
        QStringList texts;
        for (const char *n : names)
            texts << e.form->Action(QLatin1String(n))->text().remove(QLatin1Char('&'));
        return texts;
    };
    e.doc->SelectNavigatorNode(e.find(QStringLiteral("Gear")), 1 | 2 | 4 | 8);
    auto *values = e.form->findChild<QTreeWidget *>(QStringLiteral("EnumVarList"));
    ASSERT_TRUE(values);
    EXPECT_EQ(menuOf(values), captions({"Edit_EnumAddValue", "Edit_EnumDelValue", "Edit_EnumEditValue",
                                        "Edit_EnumSortByValuesAsc", "Edit_EnumSortByValuesDesc",
                                        "Edit_EnumShowHexValue"}));
    e.doc->SelectNavigatorNode(e.find(QStringLiteral("Symbols")), 1 | 2 | 4 | 8);
    auto *elements = e.form->findChild<QTreeView *>(QStringLiteral("ElementList"));
    ASSERT_TRUE(elements);
    EXPECT_EQ(menuOf(elements), captions({"Elements_ConfigureColumns", "Elements_ResetColumns"}));
}

// The start page hides the tabs of the window shown before; a new file names
// the elements tab then. Shown again, the tab must take the new text's width,
// not the old one's.
TEST(WindowLinks, ANewFileFromTheStartPageShowsItsElementsTabWhole)
{
    TLinkedEditor e;
    e.show();
    // Asked for again before the new file, so the tabs are hidden at the moment their text
    // changes.
    e.links->ShowStartPage();
    QCoreApplication::processEvents();
    e.links->OnStartPageAction(sstNewFile, kFormat60);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QTabBar *bar = e.form->BottomTabs()->tabBar();
    const int tab = TPropertyArea::tabElements;
    // Checked first, because a hidden tab bar would make the measured width meaningless.
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->tabText(tab), QStringLiteral("Symbols"));
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    // The tab must hold the text's own width plus the style's horizontal padding; both are
    // measured at run time, so the check holds for other fonts and styles.
    EXPECT_GE(bar->tabRect(tab).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(tab)) + padding);
}

TEST(WindowLinks, NewFileAsksForTheFormatInTheFileSelectionDialog)
{
    TLinkedEditor e;
    {
        TModalAnswer<TFileSelectDlg> cancel([](TFileSelectDlg *d) { d->reject(); });
        e.form->Action(QStringLiteral("File_New"))->trigger();
        ASSERT_TRUE(cancel.Shown());
    }
    // Cancelling must leave no new document behind, so the state checked at the end can only come
    // from the second dialog.
    EXPECT_NE(e.misc->FileState(), fsNew);
    TModalAnswer<TFileSelectDlg> pick([](TFileSelectDlg *d) {
        EXPECT_FALSE(d->OpenPanel()->isVisible());
        // The entry is found by its format value and not by its position, so the order of the list
        // may change.
        d->FormatList()->setCurrentIndex(d->FormatList()->findData(kFormat50));
        d->accept();
    });
    e.form->Action(QStringLiteral("File_New"))->trigger();
    ASSERT_TRUE(pick.Shown());
    EXPECT_EQ(e.misc->FileState(), fsNew);
    EXPECT_EQ(e.model.FormatVersionAsInt(), kFormat50);
}
