/*
 * Builds and runs the tabbed output window: messages, editor errors, macro output, events and
 * added panes, each with one control of which only the active one is shown. Messages and errors
 * are written straight to their controls, while macro and event lines pass through m_queue until
 * ProcessEvents drains it. Printing, clearing and pane changes go through onMainThread, so
 * controls and queue are touched there. Tab index and pane index are the same number, and
 * tabChanged makes every switch of the active pane. The look is shared through Look() and applied
 * by ApplyLook.
 */
#include "veltrix/ui/views/OutputWindow.h"

#include "common/AfxMessageBox.h"

#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/ui/views/AutoOutputWindow.h"

#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

#include "platform/threads/MainThread.h"
#include "common/controls/ZentColors.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppHelp.h"
#include "common/StorageFileIntf.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/MainImages.h"
#include "veltrix/app/TimeBase.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/TextWindowWiring.h"
#include "veltrix/ui/views/ViewsTexts.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

TOutputWindow *g_instance = nullptr;
TOutputWindow::TErrorOpener g_opener;

// Callers capture locals by reference, and AddPane returns a pointer that the work fills in, so
// this relies on run() coming back only after the work is done.
template <class F>
void onMainThread(F &&work)
{
    platform::MainThread::run(std::forward<F>(work));
}

// Types 1 to 3 index the look's colour arrays as type - 1. Callers print any other type without
// colours of its own, which keeps the index within the arrays.
bool validType(int type) { return type >= 1 && type <= 3; }

// The panes show plain log lines: without shaping, which such text does not
// need, a new line is laid out several times faster.
QFont paneFont(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

} // namespace

TOutputWindow::TOutputWindow(QWidget *parent) : TToolClient(parent, &Veltrix6TypeLib(), IID_IVTOutputWindow)
{
    setObjectName(QStringLiteral("OutputWindow"));
    setWindowTitle(ZentGetResourceString(OutputWnd_Caption));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    m_client = new QWidget(this);
    m_clientLayout = new QVBoxLayout(m_client);
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_client, 1);

    auto *bottom = new QSplitter(Qt::Horizontal, this);
    bottom->setObjectName(QStringLiteral("BottomPanel"));
    // The height is 25 pixels at 96 dpi and grows with the screen: at 144 dpi it is 37, since the
    // division drops the half.
    bottom->setFixedHeight(25 * logicalDpiY() / 96);
    m_tabs = new QTabBar(bottom);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_scrollPanel = new QWidget(bottom);
    m_scrollPanel->setObjectName(QStringLiteral("ScrollPanel"));
    auto *scrollLayout = new QHBoxLayout(m_scrollPanel);
    scrollLayout->setContentsMargins(0, 2, style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1, 2);
    m_hscroll = new QScrollBar(Qt::Horizontal, m_scrollPanel);
    m_hscroll->setEnabled(false);
    m_hscroll->setPageStep(10);
    scrollLayout->addWidget(m_hscroll);
    bottom->addWidget(m_tabs);
    bottom->addWidget(m_scrollPanel);
    // Extra width goes to the tabs; the scroll panel keeps its size when the window grows.
    bottom->setStretchFactor(0, 1);
    bottom->setChildrenCollapsible(false);
    m_tabs->setMinimumWidth(80);
    top->addWidget(bottom);

    m_editorList = new QListWidget(m_client);
    m_editorList->setObjectName(QStringLiteral("EditorListBox"));
    m_editorList->setFrameShape(QFrame::NoFrame);
    m_messagesMemo = makeMemo(true);
    m_messagesMemo->setObjectName(QStringLiteral("MessagesMemo"));
    m_eventsMemo = makeMemo(true);
    m_eventsMemo->setObjectName(QStringLiteral("EventsMemo"));
    m_macroMemo = makeMemo(true);
    m_macroMemo->setObjectName(QStringLiteral("MacroMemo"));
    m_editorList->hide();
    m_clientLayout->addWidget(m_editorList);

    struct TFixed {
        const TResStringRec *name;
        QWidget *control;
        int image;
        bool manual;
    };
    // The order sets the pane indices: messages 0, editor 1, macro 2, events 3. HelpTopic tests
    // for index 1, updateScrollBar enables the bar from index 2, and saved layouts store the
    // index, so a new fixed pane cannot simply go in between.
    const TFixed fixed[] = {{&OutputWnd_MessagesPane, m_messagesMemo, 0, false},
                            {&OutputWnd_EditorPane, m_editorList, 1, false},
                            {&OutputWnd_MacroPane, m_macroMemo, 2, true},
                            {&OutputWnd_EventsPane, m_eventsMemo, 5, false}};
    for (const TFixed &f : fixed) {
        auto pane = std::make_unique<TOutputWindowPane>(this, ZentGetResourceString(*f.name), f.image);
        pane->Attach(f.control);
        pane->SetManualNewLine(f.manual);
        m_panes.Add(std::move(pane));
    }
    UpdatePanes();

    connect(m_tabs, &QTabBar::currentChanged, this, &TOutputWindow::tabChanged);
    // A click on the tab that is already current changes no index and so does not run tabChanged;
    // this still moves the focus into the pane.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this] {
        if (m_activePane && m_activePane->Control())
            m_activePane->Control()->setFocus();
    });
    connect(m_hscroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_fNoHScrollEvent || !m_activePane || m_activePane->ControlType() != ctMemo)
            return;
        // The shared bar counts in widths of a blank: value 10 with a blank of 7 pixels scrolls
        // the memo to 70 pixels. updateScrollBar does the reverse division.
        auto *memo = static_cast<QPlainTextEdit *>(m_activePane->Control());
        memo->horizontalScrollBar()->setValue(value * memo->fontMetrics().horizontalAdvance(u' '));
    });
    connect(m_editorList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { OpenErrorOfItem(m_editorList->row(item)); });
    // Called by hand because the first tab became current inside UpdatePanes, with signals blocked
    // and before the connection existed. It shows the first pane's control; all of them start
    // hidden.
    tabChanged(0);
    ApplyLook();

    setDualObject(ComPtr<IUnknown>(static_cast<IVTOutputWindow *>(TAutoOutputWindow::Of(this))));
    // Published at the end, when the panes and the automation object exist, so that Instance()
    // does not give out a half-built window.
    g_instance = this;
    OutputTool::CurrentRef() = this;
}

// Each global is cleared only while it still points to this window, so a window created later
// keeps its place. Waiting lines are discarded because they point to memos that go away with the
// window.
TOutputWindow::~TOutputWindow()
{
    if (OutputTool::CurrentRef() == this)
        OutputTool::CurrentRef() = nullptr;
    if (g_instance == this)
        g_instance = nullptr;
    m_queue.Clear();
}

TOutputWindow *TOutputWindow::Instance() { return g_instance; }

QString TOutputWindow::GetObjectKind() const { return WindowKind::OutputWindow; }

// The memo is created hidden and placed in the common client layout; tabChanged shows it when its
// pane becomes active.
QPlainTextEdit *TOutputWindow::makeMemo(bool readOnly)
{
    auto *memo = new QPlainTextEdit(m_client);
    memo->setReadOnly(readOnly);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setTabStopDistance(4 * memo->fontMetrics().horizontalAdvance(u' '));
    // The memo leaves the context menu to its parents, so the request reaches contextMenuEvent,
    // which passes it on again.
    memo->setContextMenuPolicy(Qt::NoContextMenu);
    memo->hide();
    m_clientLayout->addWidget(memo);
    connect(memo, &QPlainTextEdit::cursorPositionChanged, this, [this, memo] {
        // Memos in the background are ignored, because the scroll bar mirrors the active pane
        // only.
        if (m_activePane && m_activePane->Control() == memo)
            updateScrollBar();
    });
    return memo;
}

// ------------------------------------------------------------------------------------
// panes and tabs

TOutputWindowPane *TOutputWindow::AddPane(const QString &name, QWidget *control, int imageIndex, bool editable)
{
    TOutputWindowPane *result = nullptr;
    onMainThread([&] {
        auto pane = std::make_unique<TOutputWindowPane>(this, name, imageIndex);
        if (control) {
            pane->Attach(control);
        } else {
            // Without a control of its own the pane gets a memo; `editable` has a meaning only
            // here. The font is set at once because ApplyLook reaches just the panes that exist
            // when it runs.
            QPlainTextEdit *memo = makeMemo(!editable);
            memo->setFont(paneFont(Look().font));
            pane->Attach(memo);
            pane->SetManualNewLine(true);
        }
        // m_panes takes over the pane, and the caller gets a plain pointer to it. The pane must be
        // in the list before UpdatePanes, which makes the tab from there.
        result = m_panes.Add(std::move(pane));
        UpdatePanes();
    });
    return result;
}

// Adds tabs only for panes beyond the present tab count, so repeated calls are harmless: with 4
// tabs and 5 panes just pane 4 gets one. Existing tabs keep their name and image. Signals are
// blocked so that adding a tab does not switch panes.
void TOutputWindow::UpdatePanes()
{
    onMainThread([this] {
        const QSignalBlocker block(m_tabs);
        for (int i = m_tabs->count(); i < m_panes.Count(); ++i)
            m_tabs->addTab(MainImages::OutputTabImage(m_panes.Item(i)->ImageIndex()), m_panes.Item(i)->Name());
        m_tabs->update();
    });
}

int TOutputWindow::GetActivePaneIndex() { return m_tabs->currentIndex(); }

void TOutputWindow::SetActivePaneIndex(int index)
{
    onMainThread([this, index] {
        if (index == m_tabs->currentIndex())
            return;
        // The change itself happens in tabChanged, which the tab bar's currentChanged signal
        // calls.
        m_tabs->setCurrentIndex(index);
    });
}

// Makes the pane of this index active and hides the previous control. An index of -1, as a tab bar
// without tabs reports, leaves no active pane. A second call for the active pane returns early,
// which lets LoadSettings call it without checking.
void TOutputWindow::tabChanged(int index)
{
    TOutputWindowPane *previous = m_activePane;
    if (index >= 0) {
        TOutputWindowPane *pane = m_panes.Item(index);
        if (!pane || pane == previous)
            return;
        m_activePane = pane;
        if (QWidget *control = pane->Control()) {
            control->show();
            // While the window is not on screen the focus is left where it is.
            if (isVisible())
                control->setFocus();
        }
    } else {
        m_activePane = nullptr;
    }
    if (previous && previous->Control() && previous != m_activePane)
        previous->Control()->hide();
    updateScrollBar();
    // Opening the events pane means that the new events are seen, so the main window takes back
    // its notice.
    if (index == opEvents)
        if (TApplication *app = TApplication::Instance(); app && app->GetMainWnd())
            app->GetMainWnd()->HideNewEvents();
}

void TOutputWindow::updateScrollBar()
{
    // The message and editor panes, indices 0 and 1, leave the shared bar disabled.
    const bool enabled = m_activePane && m_activePane->PaneIndex() >= 2;
    m_hscroll->setEnabled(enabled);
    if (!enabled || m_activePane->ControlType() != ctMemo)
        return;
    auto *memo = static_cast<QPlainTextEdit *>(m_activePane->Control());
    // At least 1, because the width is used as a divisor below.
    const int blank = qMax(1, memo->fontMetrics().horizontalAdvance(u' '));
    // Without the block setValue would scroll the memo back through valueChanged. At 75 pixels
    // with a blank of 7 the bar gets 10, and the memo would jump to 70.
    const QSignalBlocker block(m_hscroll);
    m_hscroll->setRange(0, memo->horizontalScrollBar()->maximum() / blank);
    m_hscroll->setValue(memo->horizontalScrollBar()->value() / blank);
}

void TOutputWindow::emitEnteredText(TOutputWindowPane *pane, const QString &text)
{
    emit textEntered(pane, text);
    // Sinks and macros get the pane's automation object.
    TAppEvents::FireOnOutputWindowEnterText(TAutoOutputWindowPane::Of(pane), text);
}

// ------------------------------------------------------------------------------------
// IOutputTool

void TOutputWindow::ClearMessagesPane()
{
    onMainThread([this] { m_messagesMemo->clear(); });
}

void TOutputWindow::appendColoredLine(QPlainTextEdit *memo, const QString &text, int type, bool select)
{
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block; inserting another would leave a blank first line.
    if (!memo->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    if (validType(type)) {
        format.setForeground(Look().fore[type - 1]);
        format.setBackground(Look().back[type - 1]);
    }
    cursor.insertText(text, format);
    if (select) {
        // The selection runs from the end back to the start of the line, so the cursor stands at
        // the start and a long line is scrolled to its beginning.
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        memo->ensureCursorVisible();
    }
}

// Written directly and not queued, so a message appears at once and is selected as the newest
// line.
void TOutputWindow::PrintToMessagesPane(const QString &message, int type)
{
    onMainThread([&] { appendColoredLine(m_messagesMemo, message, type, true); });
}

void TOutputWindow::ClearEditorPane()
{
    onMainThread([this] {
        // Rows and m_errors are emptied together, because a row number is used as the index into
        // m_errors.
        m_editorList->clear();
        m_errors.clear();
    });
}

void TOutputWindow::AddErrorToEditorPane(const QString &fileName, const TParseErrorInfo *error)
{
    if (!error)
        return;
    const TParseErrorInfo copy = *error;
    onMainThread([&] {
        // One entry for each row added below, in the same order; ErrorOfItem depends on it.
        m_errors.push_back({fileName, copy});
        // Line numbers count from 1. A smaller value means that no line is known, and the text
        // stands alone.
        const QString text = copy.line >= 1
                                 ? ZentFormat(OutputWnd_ErrorOnLineFmt, {QString::number(copy.line), copy.text})
                                 : copy.text;
        // Asked before the row is added. The selection moves to the newest error only if a row was
        // selected already; otherwise the list stays without one.
        const bool hadSelection = m_editorList->currentRow() >= 0 && !m_editorList->selectedItems().isEmpty();
        m_editorList->addItem(new QListWidgetItem(MainImages::CompileErrorImage(), text));
        if (hadSelection)
            m_editorList->setCurrentRow(m_editorList->count() - 1);
    });
}

// Gives null for a row outside the list, including the -1 of no current row. The pointer leads
// into m_errors and must not be kept beyond ClearEditorPane.
const TMyErrorInfo *TOutputWindow::ErrorOfItem(int row) const
{
    return row >= 0 && row < int(m_errors.size()) ? &m_errors[size_t(row)] : nullptr;
}

void TOutputWindow::SetErrorOpener(TErrorOpener opener) { g_opener = std::move(opener); }

// A row without an entry or without a file name does nothing. An opener that was set replaces the
// whole default path: opening the document, reporting a failure and placing the caret.
void TOutputWindow::OpenErrorOfItem(int row)
{
    const TMyErrorInfo *info = ErrorOfItem(row);
    if (!info || info->fileName.isEmpty())
        return;
    if (g_opener) {
        g_opener(*info);
        return;
    }
    if (TApplication *app = TApplication::Instance()) {
        QString error;
        if (!app->OpenDocumentFile(info->fileName, &error)) {
            // A failure without a text stays silent; otherwise the text goes to the messages pane
            // as type 3.
            if (!error.isEmpty())
                PrintToMessagesPane(error, 3);
            return;
        }
        // The caret goes to the error's place in the opened text.
        TDocuments *docs = TDocuments::Instance();
        // A document that is not found or is no text document is opened without placing the caret.
        if (auto *text = dynamic_cast<TTextDocument *>(docs ? docs->Find(info->fileName) : nullptr))
            TextWindowWiring::ShowError(text->Window(), info->error, false);
    }
}

void TOutputWindow::ClearMacroPane()
{
    onMainThread([this] { m_macroMemo->clear(); });
}

void TOutputWindow::PrintToMacroPane(const QString &text)
{
    onMainThread([&] {
        // Push happens on the main thread as well, so the queue needs no lock. Below the burst
        // limit the line waits for the next ProcessEvents.
        if (m_queue.Push({false, m_macroMemo, text, 1}))
            ProcessEvents();
    });
}

void TOutputWindow::ClearEventsPane()
{
    onMainThread([this] { m_eventsMemo->clear(); });
}

// A time stamp of 0 means now. It is taken from the application's clock when there is one and it
// answers, otherwise from the local clock with milliseconds. Any other value is taken as
// microseconds.
QString TOutputWindow::EventTimeText(quint64 timeStamp)
{
    TApplication *app = TApplication::Instance();
    const QString format = app ? app->TimeFormat() : QString();
    if (timeStamp == 0 && app) {
        quint64 micros = 0;
        if (app->GetSystemTime(&micros))
            return TTimeBase::FormatMicrosTimestamp(micros, format);
    }
    if (timeStamp == 0)
        return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    return TTimeBase::FormatMicrosTimestamp(timeStamp, format);
}

void TOutputWindow::PrintToEventsPane(const QString &text, int type, quint64 timeStamp)
{
    if (text.isEmpty())
        return;
    // Taken before the change to the main thread, so the line carries the time of the call, and
    // all parts of a split text carry the same one.
    const QString time = EventTimeText(timeStamp);
    onMainThread([&] {
        bool drain = false;
        // The text "a\rb" gives two lines, each with the time in front. Push stands before the ||,
        // so every part is queued even after an earlier one has asked for a drain.
        for (const QString &part : text.split(u'\r'))
            drain = m_queue.Push({true, m_eventsMemo, time + QStringLiteral("  ") + part, type}) || drain;
        if (drain)
            ProcessEvents();
    });
}

// Empties the queue into the controls in the order of arrival, then selects the last event line
// and scrolls to it. Must run on the main thread; the print methods see to that when they call it.
// Colours and scrolling to the end apply to event lines only; macro lines are appended plain.
void TOutputWindow::ProcessEvents()
{
    if (m_queue.Empty())
        return;
    QPlainTextEdit *lastEventMemo = nullptr;
    QPlainTextEdit *lastMacroMemo = nullptr;
    TApplication *app = TApplication::Instance();
    IMainWindow *main = app ? app->GetMainWnd() : nullptr;
    // The events pane is painted anew after the drain: while it runs, the
    // scroll to its last line does not first move the pane's old picture.
    const bool updates = m_eventsMemo->viewport()->updatesEnabled();
    m_eventsMemo->viewport()->setUpdatesEnabled(false);
    // One edit block per control keeps the layout from running once per line.
    // The cursors are set to the end rather than moved there: a move lays
    // out the line it starts from.
    QTextCursor eventCursor(m_eventsMemo->document());
    eventCursor.beginEditBlock();
    while (!m_queue.Empty()) {
        TEventQueueObject line = m_queue.Take();
        if (!line.memo)
            continue;
        QTextDocument *doc = line.memo->document();
        if (!line.isEvent) {
            QTextCursor cursor(doc);
            // The count includes the final block separator: an empty document has 1 character and
            // gives position 0, "abc" has 4 and gives 3.
            cursor.setPosition(doc->characterCount() - 1);
            if (!doc->isEmpty())
                cursor.insertBlock();
            cursor.insertText(line.message);
            lastMacroMemo = line.memo;
            continue;
        }
        // Reported once for each line, so a text split into three lines counts as three events.
        if (main)
            main->NewEventArrived(line.type);
        // This cursor belongs to m_eventsMemo while the position is measured in line.memo, so an
        // event line has to name m_eventsMemo, as PrintToEventsPane does.
        QTextCursor &cursor = eventCursor;
        cursor.setPosition(doc->characterCount() - 1);
        if (!doc->isEmpty())
            cursor.insertBlock();
        QTextCharFormat format;
        if (validType(line.type)) {
            format.setForeground(Look().fore[line.type - 1]);
            format.setBackground(Look().back[line.type - 1]);
        }
        cursor.insertText(line.message, format);
        lastEventMemo = line.memo;
    }
    // Ended before the selection below, so the scroll works on the finished layout.
    eventCursor.endEditBlock();
    if (lastEventMemo) {
        const QTextBlock last = lastEventMemo->document()->lastBlock();
        QTextCursor cursor(last);
        // length() counts the block's separator too; without the - 1 the position would lie behind
        // the line.
        cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        lastEventMemo->setTextCursor(cursor);
        lastEventMemo->ensureCursorVisible();
    }
    // Puts back the state found on entry and not simply true, in case updates were already off.
    m_eventsMemo->viewport()->setUpdatesEnabled(updates);
    if (lastEventMemo)
        lastEventMemo->viewport()->update();
    if (lastMacroMemo)
        lastMacroMemo->viewport()->update();
}

void TOutputWindow::ShowTool()
{
    onMainThread([this] {
        setToolVisible(true);
        if (QWidget *w = window(); w && w != this)
            w->show();
    });
}

// ------------------------------------------------------------------------------------
// edit commands

bool TOutputWindow::EditCommandEnabled(int command) const
{
    switch (command) {
    case 1:
        return true;
    case 3:
        // Needs something selected in the active control: a row of the error list or text in a
        // memo. Without an active pane there is nothing to act on.
        if (!m_activePane)
            return false;
        if (m_activePane->ControlType() == ctListBox)
            return !m_editorList->selectedItems().isEmpty();
        if (m_activePane->ControlType() == ctMemo)
            return static_cast<QPlainTextEdit *>(m_activePane->Control())->textCursor().hasSelection();
        return false;
    case 12:
        // Only an editor control can select all its text.
        return m_activePane && m_activePane->ControlType() == ctMemo;
    default:
        return false;
    }
}

HRESULT TOutputWindow::QueryInterface(const IID &, void **object)
{
    // The out pointer is cleared even though the interface is refused, as COM callers expect.
    if (object)
        *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT TOutputWindow::QueryEditCommandEnabled(int32_t command, bool &enabled)
{
    enabled = EditCommandEnabled(command);
    return S_OK;
}

HRESULT TOutputWindow::ClearAll()
{
    try {
        if (!m_activePane)
            return S_OK;
        // The list goes through ClearEditorPane so that the stored errors go with the rows;
        // clearing the widget alone would leave m_errors behind.
        if (m_activePane->ControlType() == ctListBox)
            ClearEditorPane();
        else if (m_activePane->ControlType() == ctMemo)
            static_cast<QPlainTextEdit *>(m_activePane->Control())->clear();
    } catch (const std::exception &e) {
        // The exception ends here in a message box, since it must not cross the COM interface; the
        // caller still gets S_OK.
        AfxMessageBox(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}));
    }
    return S_OK;
}

HRESULT TOutputWindow::Copy()
{
    try {
        if (!m_activePane)
            return S_OK;
        if (m_activePane->ControlType() == ctListBox) {
            // A list can have a current row that is not selected; then the clipboard keeps its
            // content.
            if (QListWidgetItem *item = m_editorList->currentItem(); item && item->isSelected())
                QApplication::clipboard()->setText(item->text());
        } else if (m_activePane->ControlType() == ctMemo) {
            static_cast<QPlainTextEdit *>(m_activePane->Control())->copy();
        }
    } catch (const std::exception &e) {
        AfxMessageBox(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}));
    }
    return S_OK;
}

HRESULT TOutputWindow::SelectAll()
{
    if (m_activePane && m_activePane->ControlType() == ctMemo)
        static_cast<QPlainTextEdit *>(m_activePane->Control())->selectAll();
    return S_OK;
}

// ------------------------------------------------------------------------------------
// layout values, keys, look

void TOutputWindow::LoadSettings(int tabIndex, int splitPos)
{
    // Catches the -1 of a layout without a stored tab, and an index saved when more panes existed.
    if (tabIndex < 0 || tabIndex >= m_tabs->count())
        tabIndex = 0;
    m_tabs->setCurrentIndex(tabIndex);
    // setCurrentIndex emits nothing when the index is already current; the direct call covers that
    // case and returns early when the signal has done the work.
    tabChanged(tabIndex);
    if (splitPos >= 0) {
        auto *splitter = static_cast<QSplitter *>(m_scrollPanel->parentWidget());
        // Leaves 200 pixels for the tabs where the width allows: in a splitter 600 wide a stored
        // 500 is cut to 400 and the sizes become 200 and 400. A negative value keeps the present
        // split.
        const int width = qMin(splitPos, qMax(0, splitter->width() - 200));
        splitter->setSizes({qMax(0, splitter->width() - width), width});
    }
}

void TOutputWindow::OnLoadLayout(IStorageFile *storage)
{
    // Both values start at -1, which LoadSettings reads as the first tab and an unchanged split.
    int32_t tab = -1;
    int32_t split = -1;
    storage->ReadInteger(QStringLiteral("TabIndex"), -1, &tab);
    storage->ReadInteger(QStringLiteral("SplitPos"), -1, &split);
    LoadSettings(tab, split);
}

void TOutputWindow::OnSaveLayout(IStorageFile *storage)
{
    storage->WriteInteger(QStringLiteral("TabIndex"), SavedTabIndex());
    storage->WriteInteger(QStringLiteral("SplitPos"), SavedSplitPos());
}

int TOutputWindow::SavedTabIndex() const { return qMax(0, m_tabs->currentIndex()); }

// The width of the right-hand part, the same measure that LoadSettings takes as splitPos.
int TOutputWindow::SavedSplitPos() const { return m_scrollPanel->width(); }

int TOutputWindow::HelpTopic() const
{
    static constexpr int WindowHelpContext = 15001;
    static constexpr int ErrorTopic = 31001, LanguageErrorTopic = 31002;
    const bool editorActive = m_tabs->currentIndex() == 1;
    const QList<QListWidgetItem *> selected = m_editorList->selectedItems();
    // The topic of an error needs the editor pane in front and a selected row with an entry; in
    // every other case the window's own topic is used.
    const TMyErrorInfo *error = editorActive && !selected.isEmpty() ? ErrorOfItem(m_editorList->row(selected.first())) : nullptr;
    if (!error)
        return WindowHelpContext;
    // Type 200 still belongs to the first topic, 201 to the second.
    return error->error.type <= 200 ? ErrorTopic : LanguageErrorTopic;
}

// True means that the key is used up. F1 counts only without modifiers, and Tab only with Ctrl, so
// a plain Tab stays with the control.
bool TOutputWindow::OnTranslateAccelerator(QKeyCombination key)
{
    if (key.key() == Qt::Key_F1 && key.keyboardModifiers() == Qt::NoModifier) {
        AppHelp::ShowContext(HelpTopic());
        return true;
    }
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return false;
    if (!(key.keyboardModifiers() & Qt::ControlModifier))
        return false;
    const int count = m_tabs->count();
    if (count == 0)
        return true;
    // Qt usually reports Shift+Tab as Backtab; a Tab with the Shift modifier is accepted too.
    const bool back = key.key() == Qt::Key_Backtab || (key.keyboardModifiers() & Qt::ShiftModifier);
    // Adding count - 1 steps back without a negative number: with 4 tabs, 0 back gives 3 and 3
    // forward gives 0.
    SetActivePaneIndex((m_tabs->currentIndex() + (back ? count - 1 : 1)) % count);
    return true;
}

void TOutputWindow::OnStyleChanged()
{
    if (TAppWindows *windows = TAppWindows::Instance()) {
        QPalette palette = m_tabs->parentWidget()->palette();
        palette.setColor(QPalette::Window, ZentColors::ToQColor(windows->GetStyleColor(6)));
        m_tabs->parentWidget()->setPalette(palette);
        // Without this the child widget would not paint the palette's window colour itself.
        m_tabs->parentWidget()->setAutoFillBackground(true);
    }
}

void TOutputWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // The main window owns the output window's popup menu.
    event->ignore();
}

// One look for all output windows, built at first use. The reference can be changed, and lines
// printed later take the new colours at once.
TOutputLook &TOutputWindow::Look()
{
    static TOutputLook look;
    return look;
}

namespace {

// The fonts-and-colours element of the output window, when the services
// have registered it: its font and its display items (messages, warnings,
// errors, then the editor pane's text) replace the built-in look.
void TakeLookFromElement(TOutputLook &look)
{
    TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(StandardElements::kOutput));
    if (!element)
        return;
    look.font = element->Font();
    // The order matches the types 1 to 3, since the colours are read as type - 1. An item that is
    // not found keeps the colour it had.
    const char *const kMessages[3] = {"messagestext", "messageswarningtext", "messageserrortext"};
    for (int i = 0; i < 3; ++i)
        if (TDisplayItem *item = element->FindDisplayItem(QString::fromLatin1(kMessages[i]))) {
            look.fore[i] = FontsColors::ToQColor(item->ForeColor());
            look.back[i] = FontsColors::ToQColor(item->BackColor());
        }
    if (TDisplayItem *item = element->FindDisplayItem(QStringLiteral("editortext"))) {
        look.editorFore = FontsColors::ToQColor(item->ForeColor());
        look.editorBack = FontsColors::ToQColor(item->BackColor());
    }
}

} // namespace

// Refreshes the shared look first and then gives each pane its font and base colours; memos take
// those of type 1. Lines printed with a type keep the colours of their own text format, because
// only the palette changes here.
void TOutputWindow::ApplyLook()
{
    TakeLookFromElement(Look());
    const TOutputLook &look = Look();
    for (TOutputWindowPane *pane : m_panes.Snapshot()) {
        QWidget *control = pane->Control();
        if (!control)
            continue;
        QPalette palette = control->palette();
        if (pane->ControlType() == ctListBox) {
            palette.setColor(QPalette::Text, look.editorFore);
            palette.setColor(QPalette::Base, look.editorBack);
        } else if (pane->ControlType() == ctMemo) {
            palette.setColor(QPalette::Text, look.fore[0]);
            palette.setColor(QPalette::Base, look.back[0]);
        }
        control->setFont(paneFont(look.font));
        control->setPalette(palette);
    }
}
