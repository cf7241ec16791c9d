/*
 * Tests the output window on three levels: the event queue alone, TOutputWindow with its panes,
 * and the automation objects that scripts use. Event lines collect in the queue and reach their
 * memo in batches, while text for the messages pane shows at once. Work asked for on another
 * thread is carried out on the window's own thread. Pane indexes start at 0, but positions given
 * to ItemByIndex or to the automation Item start at 1.
 */
#include "veltrix/ui/views/OutputWindow.h"

#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "veltrix/ui/views/AutoOutputWindow.h"
#include "veltrix/app/MainImages.h"

#include "tests/support/WaitFor.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>

#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// An empty memo gives one empty line and not an empty list, because split returns the whole text
// when it finds no separator.
QStringList linesOf(QPlainTextEdit *memo)
{
    return memo->toPlainText().split(u'\n');
}

} // namespace

TEST(OutputEventQueue, KeepsTheNewestThousandLinesAndAsksToDrainAfterNine)
{
    TOutputEventQueue queue;
    // Keeps the answer of the last push, so the check after the loop is about the ninth line.
    bool drain = false;
    for (int i = 0; i < 9; ++i)
        drain = queue.Push({true, nullptr, QString::number(i), 1});
    EXPECT_FALSE(drain);
    EXPECT_TRUE(queue.Push({true, nullptr, QStringLiteral("9"), 1}));
    queue.Clear();
    // The loop runs to kMaxLines inclusive and so pushes 1001 lines, 0 to 1000, one more than the
    // queue holds. The oldest gives way to the newest.
    for (int i = 0; i <= TOutputEventQueue::kMaxLines; ++i)
        queue.Push({false, nullptr, QString::number(i), 1});
    EXPECT_EQ(queue.Count(), 1000);
    EXPECT_EQ(queue.Front().message, QStringLiteral("1")); // line 0 went
}

TEST(OutputWindow, NineEventLinesWaitTheTenthDrainsAllAndCarriageReturnsShareOneTime)
{
    TOutputWindow window;
    for (int i = 0; i < 9; ++i)
        window.PrintToEventsPane(QStringLiteral("e%1").arg(i), 1, 0);
    EXPECT_EQ(window.QueuedLines(), 9);
    EXPECT_TRUE(window.EventsMemo()->toPlainText().isEmpty());
    // The tenth line is drained together with the nine waiting ones, which leaves the queue empty
    // and ten blocks in the memo, with no empty block at the end.
    window.PrintToEventsPane(QStringLiteral("e9"), 2, 0);
    EXPECT_EQ(window.QueuedLines(), 0);
    EXPECT_EQ(window.EventsMemo()->blockCount(), 10);

    window.ClearEventsPane();
    // The carriage return makes two queue entries out of one call.
    window.PrintToEventsPane(QStringLiteral("first\rsecond"), 3, 0);
    window.PrintToEventsPane(QString(), 1, 0); // nothing for an empty text
    EXPECT_EQ(window.QueuedLines(), 2);
    // Two lines are below the limit of ten, so they would stay in the queue without this call.
    window.ProcessEvents();
    const QStringList lines = linesOf(window.EventsMemo());
    ASSERT_EQ(lines.size(), 2);
    ASSERT_TRUE(lines[0].endsWith(QStringLiteral("  first")));
    ASSERT_TRUE(lines[1].endsWith(QStringLiteral("  second")));
    // Two spaces and the word take 7 characters for first and 8 for second; what is left in front
    // is the time text.
    EXPECT_EQ(lines[0].chopped(7), lines[1].chopped(8)); // the same time text
    // The last event line is selected; error lines carry the error colour.
    EXPECT_EQ(window.EventsMemo()->textCursor().selectedText(), lines[1]);
    const QTextBlock first = window.EventsMemo()->document()->firstBlock();
    // The line was printed with kind 3 and has the colour at index 2, as kinds count from 1 and
    // the table from 0.
    EXPECT_EQ(first.begin().fragment().charFormat().foreground().color(), TOutputWindow::Look().fore[2]);
}

// A shown events pane keeps its last line in view through every drain and
// paints again afterwards.
TEST(OutputWindow, AShownEventsPaneFollowsItsLastLine)
{
    TOutputWindow window;
    window.resize(400, 200);
    window.show();
    window.SetActivePaneIndex(opEvents);
    // Lets the shown pane get its size, on which the scroll range depends.
    QCoreApplication::processEvents();
    for (int i = 0; i < 100; ++i)
        window.PrintToEventsPane(QStringLiteral("line %1").arg(i), 1, quint64(i + 1) * 1000);
    QPlainTextEdit *memo = window.EventsMemo();
    ASSERT_TRUE(memo->isVisible());
    // Updates left switched off after a drain would freeze the pane, even though its text were
    // right.
    EXPECT_TRUE(memo->viewport()->updatesEnabled());
    EXPECT_GT(memo->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect()));
    EXPECT_TRUE(memo->textCursor().selectedText().endsWith(QStringLiteral("line 99")));
}

TEST(OutputWindow, FixedPanesInOrderAndItemByPositionOrName)
{
    TOutputWindow window;
    TOutputWindowPanes &panes = window.Panes();
    ASSERT_EQ(panes.Count(), 4);
    EXPECT_EQ(panes.Item(0)->Control(), window.MessagesMemo());
    EXPECT_EQ(panes.Item(1)->ControlType(), ctListBox);
    EXPECT_TRUE(panes.Item(2)->ManualNewLine());
    EXPECT_EQ(panes.Item(3)->ImageIndex(), 5);

    // Index 1 gives pane 0, and with four panes 0 and 5 give none. Names match in any case. A text
    // passed by reference counts as a position if it is a number, so "2" gives pane 1, and
    // otherwise as a name, as with "Macro". A fraction such as 1.5 finds nothing.
    struct TCase {
        QVariant index;
        bool byRef;
        int pane; // -1: none
    } cases[] = {
        {1, false, 0},
        {0, false, -1},
        {5, false, -1},
        {QStringLiteral("events"), false, 3},
        {QStringLiteral("unknown"), false, -1},
        {QStringLiteral("2"), true, 1},
        {QStringLiteral("2"), false, -1}, // a plain text is a name
        {QStringLiteral("Macro"), true, 2},
        {1.5, false, -1},
    };
    for (const TCase &c : cases) {
        TOutputWindowPane *pane = panes.ItemByIndex(c.index, c.byRef);
        // A missing pane becomes -1, so that found and unfound cases share one comparison.
        EXPECT_EQ(pane ? pane->PaneIndex() : -1, c.pane) << c.index.toString().toStdString();
    }
}

// Every tab shows its pane's picture, a client's pane too, and every error
// of the editor pane the compile-error picture.
TEST(OutputWindow, TabsShowTheirPanesPictureAndEditorItemsTheErrorPicture)
{
    TOutputWindow window;
    window.AddPane(QStringLiteral("Client"), nullptr, 4, false);
    auto *tabs = window.findChild<QTabBar *>();
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 5);
    // QIcon has no comparison of its own, so the icons are drawn at one size and compared as
    // images.
    const auto picture = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    for (int i = 0; i < tabs->count(); ++i) {
        const int image = window.Panes().Item(i)->ImageIndex();
        // Two empty icons would draw alike and pass the comparison below, so an empty one is ruled
        // out first.
        ASSERT_FALSE(tabs->tabIcon(i).isNull()) << i;
        EXPECT_EQ(picture(tabs->tabIcon(i)), picture(MainImages::OutputTabImage(image))) << i;
    }
    // Guards against a lookup that returns the same picture for different panes.
    EXPECT_NE(picture(tabs->tabIcon(0)), picture(tabs->tabIcon(3))) << "messages and events differ";

    TParseErrorInfo error;
    error.line = 3;
    error.text = QStringLiteral("syntax");
    window.AddErrorToEditorPane(QStringLiteral("/p/a.sym"), &error);
    ASSERT_EQ(window.EditorListBox()->count(), 1);
    const QIcon itemIcon = window.EditorListBox()->item(0)->icon();
    ASSERT_FALSE(itemIcon.isNull());
    EXPECT_EQ(picture(itemIcon), picture(MainImages::CompileErrorImage()));
}

TEST(OutputWindow, AddedPanesAppendWithManualNewLineAndOnlyTheyTakeKeywords)
{
    TOutputWindow window;
    TOutputWindowPane *pane = window.AddPane(QStringLiteral("Client"), nullptr, 4, false);
    ASSERT_EQ(pane->PaneIndex(), 4);
    auto *memo = static_cast<QPlainTextEdit *>(pane->Control());
    EXPECT_TRUE(memo->isReadOnly());
    pane->OutputString(QStringLiteral("x")); // empty pane: a new line
    // With manual new line the text is added to the end of the last line, so the three strings end
    // up as xab on one line.
    pane->OutputString(QStringLiteral("a"));
    pane->OutputString(QStringLiteral("b"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("xab"));

    // The messages pane has no manual new line: each string is a line.
    TOutputWindowPane *messages = window.Panes().Item(0);
    messages->OutputString(QStringLiteral("one"));
    messages->OutputString(QStringLiteral("two"));
    EXPECT_EQ(window.MessagesMemo()->toPlainText(), QStringLiteral("one\ntwo"));

    messages->DefineKeyword(QStringLiteral("one"), 0x0000FF, 0xFFFFFF, true);
    // The call on a fixed pane has no effect: not even a highlighter is attached to its document.
    EXPECT_EQ(window.MessagesMemo()->document()->findChild<QSyntaxHighlighter *>(), nullptr);
    // The pane already holds its text, so defining a keyword has to colour existing text as well.
    // XAB matches xab here in spite of the different case.
    pane->DefineKeyword(QStringLiteral("XAB"), 0x0000FF, 0xFFFFFF, true);
    const QTextBlock block = memo->document()->firstBlock();
    // A syntax highlighter puts its colours into the block's layout and leaves the document's own
    // character formats alone, so they are looked for there.
    ASSERT_FALSE(block.layout()->formats().isEmpty());
    // Colour numbers hold red in the lowest byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(block.layout()->formats().first().format.foreground().color(), QColor(255, 0, 0));
}

TEST(OutputWindow, AnEditablePaneReportsTheLineEnteredAndAReadOnlyOneDoesNot)
{
    TOutputWindow window;
    TOutputWindowPane *editable = window.AddPane(QStringLiteral("Input"), nullptr, 4, true);
    TOutputWindowPane *readOnly = window.AddPane(QStringLiteral("Show"), nullptr, 4, false);
    QStringList entered;
    QObject::connect(&window, &TOutputWindow::textEntered,
                     [&](TOutputWindowPane *pane, const QString &text) { entered << pane->Name() + ":" + text; });
    editable->OutputString(QStringLiteral("send 1"));
    auto *memo = static_cast<QPlainTextEdit *>(editable->Control());
    // The line reported is the one the cursor is on, so the cursor is put behind the text first.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(static_cast<QPlainTextEdit *>(readOnly->Control()), Qt::Key_Return);
    // The comparison with a list of one entry also shows that the key in the read-only pane
    // reported nothing.
    EXPECT_EQ(entered, QStringList{QStringLiteral("Input:send 1")});
}

TEST(OutputWindow, EditCommandsFollowTheActivePane)
{
    TOutputWindow window;
    window.PrintToMessagesPane(QStringLiteral("hello"), 1);
    EXPECT_TRUE(window.EditCommandEnabled(1));
    EXPECT_TRUE(window.EditCommandEnabled(12));
    EXPECT_TRUE(window.EditCommandEnabled(3)); // the new line is selected
    // The text and selection of the messages pane stay as they were; the commands are now judged
    // by the empty editor list.
    window.SetActivePaneIndex(opEditor);
    EXPECT_EQ(window.GetActivePaneIndex(), 1);
    EXPECT_FALSE(window.EditCommandEnabled(12));
    EXPECT_FALSE(window.EditCommandEnabled(3));
    EXPECT_FALSE(window.EditCommandEnabled(4));

    TParseErrorInfo error;
    error.line = 7;
    error.text = QStringLiteral("unknown symbol");
    window.AddErrorToEditorPane(QStringLiteral("/p/a.sym"), &error);
    error.line = 0;
    error.text = QStringLiteral("no line");
    window.AddErrorToEditorPane(QString(), &error);
    window.AddErrorToEditorPane(QString(), nullptr);
    ASSERT_EQ(window.EditorListBox()->count(), 2);
    EXPECT_EQ(window.EditorListBox()->item(0)->text(), QStringLiteral("Error on line 7: unknown symbol"));
    EXPECT_EQ(window.EditorListBox()->item(1)->text(), QStringLiteral("no line"));
    EXPECT_EQ(window.ErrorOfItem(0)->fileName, QStringLiteral("/p/a.sym"));
    window.ClearAll();
    EXPECT_EQ(window.EditorListBox()->count(), 0);
    // The stored errors go together with the items, and a row that does not exist gives a null
    // pointer.
    EXPECT_EQ(window.ErrorOfItem(0), nullptr);
}

// F1: the selected error of the editor pane names its kind's topic, anything
// else the window's help context.
TEST(OutputWindow, HelpTopicFollowsTheSelectedErrorOfTheEditorPane)
{
    TOutputWindow window;
    EXPECT_EQ(window.HelpTopic(), 15001);
    TParseErrorInfo error;
    error.type = 200;
    window.AddErrorToEditorPane(QStringLiteral("/p/a.sym"), &error);
    // The same object is changed and passed again. The first item must still lead to the topic of
    // type 200 below, so the window has to keep a copy for each item.
    error.type = 201;
    window.AddErrorToEditorPane(QStringLiteral("/p/a.vbs"), &error);
    window.SetActivePaneIndex(opEditor);
    EXPECT_EQ(window.HelpTopic(), 15001) << "nothing selected";
    const struct {
        int row, topic;
    } rows[] = {{0, 31001}, {1, 31002}};
    for (const auto &r : rows) {
        window.EditorListBox()->setCurrentRow(r.row);
        EXPECT_EQ(window.HelpTopic(), r.topic) << r.row;
    }
    // The row in the editor list stays selected, but it does not count while another pane is
    // active.
    window.SetActivePaneIndex(opMessages);
    EXPECT_EQ(window.HelpTopic(), 15001) << "another pane";
}

TEST(OutputWindow, WritesFromAnotherThreadReachTheControlsOnTheMainThread)
{
    TOutputWindow window;
    // Set on the worker and read on the main thread, hence atomic.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        window.PrintToMessagesPane(QStringLiteral("from a worker"), 2);
        window.Panes().Item(0)->OutputString(QStringLiteral("and a pane string"));
        window.AddPane(QStringLiteral("Worker"), nullptr, 4, false);
        done = true;
    });
    // The main thread has to go on processing events here, since the worker's calls are carried
    // out on it. Joining at once would leave both threads waiting for each other.
    EXPECT_TRUE(TestWait::until([&] { return done.load(); }));
    writer.join();
    EXPECT_EQ(window.MessagesMemo()->toPlainText(), QStringLiteral("from a worker\nand a pane string"));
    ASSERT_EQ(window.Panes().Count(), 5);
    // Qt widgets must live in the GUI thread, so the control may not belong to the worker that
    // asked for the pane.
    EXPECT_EQ(window.Panes().Item(4)->Control()->thread(), window.thread());
}

TEST(OutputWindow, CtrlTabWalksTheTabsAndLayoutValuesAreClamped)
{
    TOutputWindow window;
    EXPECT_TRUE(window.toolClient()->TranslateAccelerator(
        QKeyCombination(Qt::ControlModifier, Qt::Key_Tab).toCombined()));
    EXPECT_EQ(window.GetActivePaneIndex(), 1);
    // Qt reports Tab with Shift held as Key_Backtab, so the way back has a key code of its own.
    EXPECT_TRUE(window.toolClient()->TranslateAccelerator(
        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab).toCombined()));
    EXPECT_EQ(window.GetActivePaneIndex(), 0);
    // Without Ctrl the key is not taken and stays free for its usual use.
    EXPECT_FALSE(window.toolClient()->TranslateAccelerator(QKeyCombination(Qt::Key_Tab).toCombined()));
    window.LoadSettings(3, -1);
    EXPECT_EQ(window.SavedTabIndex(), 3);
    // With four tabs the last index is 3. An index beyond it falls back to the first tab, 0, and
    // not to the nearest one.
    window.LoadSettings(9, -1);
    EXPECT_EQ(window.SavedTabIndex(), 0);
}

TEST(OutputWindowAutomation, PanesAreFoundByPositionAndNameAndAddedPanesTakeText)
{
    TOutputWindow window;
    ComPtr<IVTOutputWindow> automation(TAutoOutputWindow::Of(&window));
    ComPtr<IVTOutputWindowPanes> panes = automation->OutputWindowPanes();
    ASSERT_TRUE(panes);
    EXPECT_EQ(panes->Count(), 4);
    EXPECT_EQ(panes->Item(Variant(int32_t(1)))->Name(), QStringLiteral("Messages"));
    EXPECT_EQ(panes->Item(Variant(int16_t(4)))->Name(), QStringLiteral("Events"));
    EXPECT_EQ(panes->Item(Variant(QStringLiteral("mACRO")))->Name(), QStringLiteral("Macro"));
    // A variant held in a variant is read as text: a number text is a position.
    Variant two(QStringLiteral("2"));
    EXPECT_EQ(panes->Item(Variant::byRef(&two))->Name(), QStringLiteral("Editor"));
    // A floating-point number is no position, even when it is whole as 1.0 is.
    for (const Variant &none : {Variant(int32_t(0)), Variant(int32_t(5)), Variant(QStringLiteral("nope")), Variant(1.0)})
        EXPECT_FALSE(panes->Item(none));

    // By name, as a script calls it.
    ComPtr<IDispatch> byName(static_cast<IDispatch *>(panes.get()));
    // The call passes the method's name and variants instead of using the interface, and the new
    // pane comes back as a dispatch object, from which the pane interface is then queried.
    Variant added = dispatchCall(byName.get(), QStringLiteral("AddEx"), {Variant(QStringLiteral("Log")), Variant(int32_t(0))});
    ComPtr<IVTOutputWindowPane> log = added.toDispatch().as<IVTOutputWindowPane>();
    ASSERT_TRUE(log);
    EXPECT_EQ(panes->Count(), 5);
    auto *memo = qobject_cast<QPlainTextEdit *>(window.Panes().Item(4)->Control());
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isReadOnly()) << "type 0 is read-only";
    log->OutputString(QStringLiteral("x"));
    log->OutputString(QStringLiteral("a"));
    log->OutputString(QStringLiteral("b"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("xab"));
    log->Activate();
    EXPECT_EQ(automation->ActivePane()->Name(), QStringLiteral("Log"));
    // The pane leads back to the very same collection object, not to an equal one.
    EXPECT_EQ(log->Collection().get(), panes.get());
    ComPtr<IVTOutputWindowPane> editable = panes->AddEx(QStringLiteral("In"), vtOutputWindowPaneEditable);
    EXPECT_FALSE(qobject_cast<QPlainTextEdit *>(window.Panes().Item(5)->Control())->isReadOnly());
}

TEST(OutputWindowAutomation, ObjectsOfAGoneWindowAnswerDisconnected)
{
    // Declared outside the block so that the reference outlives the window.
    ComPtr<IVTOutputWindowPane> pane;
    {
        TOutputWindow window;
        pane = TAutoOutputWindow::Of(&window)->OutputWindowPanes()->Item(Variant(int32_t(1)));
        ASSERT_TRUE(pane);
    }
    // The held reference keeps the automation object alive, but its window is gone, so a call has
    // to throw instead of reaching for the destroyed pane.
    EXPECT_THROW(pane->Name(), EOleSysError);
}
