/*
 * Gives every output pane one interface over two kinds of control, a list box or a text memo, and
 * keeps the panes in an ordered collection. A pane has to be given its control by Attach, which
 * fixes the kind that writing, clearing and keyword colouring later branch on. Those operations
 * and activation pass through the main-thread helper, while the collection guards its list with a
 * mutex. Adding a pane to the collection assigns the index that activation hands back to the
 * window.
 */
#include "veltrix/ui/views/OutputWindowPane.h"

#include "platform/threads/MainThread.h"
#include "veltrix/ui/editor/MemoHighlighter.h"
#include "veltrix/ui/views/OutputWindow.h"

#include "common/controls/ZentColors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QTextBlock>

TOutputWindowPane::TOutputWindowPane(TOutputWindow *window, const QString &name, int imageIndex)
    : m_window(window), m_strName(name), m_nImageIndex(imageIndex)
{
}

// The read-only state is sampled here once: a memo made editable afterwards gets no event filter
// and so reports no entered lines. Any other control becomes ctUnknown, which writing and clearing
// silently ignore.
void TOutputWindowPane::Attach(QWidget *control)
{
    m_control = control;
    if (qobject_cast<QListWidget *>(control))
        m_controlType = ctListBox;
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        m_controlType = ctMemo;
        if (!memo->isReadOnly())
            memo->installEventFilter(this);
    } else
        m_controlType = ctUnknown;
}

bool TOutputWindowPane::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in an editable pane reports the caret's line as it stood before the key.
    if (event->type() == QEvent::KeyPress && watched == m_control) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto *memo = static_cast<QPlainTextEdit *>(m_control.data());
            // A block is a whole paragraph, so a line wrapped on screen is reported in full.
            m_window->emitEnteredText(this, memo->textCursor().block().text());
        }
    }
    // The key is passed on, so the memo still inserts its line break.
    return QObject::eventFilter(watched, event);
}

void TOutputWindowPane::OutputString(const QString &text)
{
    // The lambda borrows text by reference, so it must have finished before this method returns.
    platform::MainThread::run([&] {
        if (!m_control)
            return;
        if (m_controlType == ctListBox) {
            static_cast<QListWidget *>(m_control.data())->addItem(text);
        } else if (m_controlType == ctMemo) {
            auto *memo = static_cast<QPlainTextEdit *>(m_control.data());
            // With "a" in the memo, writing "b" gives two lines, or "ab" under manual new line.
            QTextCursor cursor(memo->document());
            cursor.movePosition(QTextCursor::End);
            // Manual new line appends to the last line; an empty control takes
            // the text as its first line either way.
            if (!memo->document()->isEmpty() && !m_fManualNewLine)
                cursor.insertBlock();
            cursor.insertText(text);
        }
    });
}

void TOutputWindowPane::Activate()
{
    const int index = m_nPaneIndex;
    platform::MainThread::run([this, index] { m_window->SetActivePaneIndex(index); });
}

void TOutputWindowPane::Clear()
{
    platform::MainThread::run([this] {
        if (m_controlType == ctListBox)
            static_cast<QListWidget *>(m_control.data())->clear();
        else if (m_controlType == ctMemo)
            static_cast<QPlainTextEdit *>(m_control.data())->clear();
    });
}

void TOutputWindowPane::DefineKeyword(const QString &keyword, int foreColor, int backColor, bool wholeWord)
{
    platform::MainThread::run([&] {
        // Keywords are accepted only by memo panes whose index lies above opEvents.
        if (m_controlType != ctMemo || m_nPaneIndex <= opEvents || keyword.isEmpty())
            return;
        auto *memo = static_cast<QPlainTextEdit *>(m_control.data());
        // The highlighter is a child of the document, so later calls find it and add to the same
        // keyword set.
        auto *highlighter = memo->document()->findChild<TMemoHighlighter *>();
        if (!highlighter)
            highlighter = new TMemoHighlighter(memo->document());
        QTextCharFormat format;
        format.setForeground(ZentColors::ToQColor(TColor(foreColor)));
        format.setBackground(ZentColors::ToQColor(TColor(backColor)));
        // Not bound to words, the highlighter compares exactly: match both cases.
        highlighter->AddKeyword(keyword.toLower(), format, wholeWord);
        // "Error" is added as "error" and "ERROR"; "123" has no case and is added once.
        if (!wholeWord && keyword.toUpper() != keyword.toLower())
            highlighter->AddKeyword(keyword.toUpper(), format, false);
        highlighter->rehighlight();
    });
}

// ---------------------------------------------------------------------------------

TOutputWindowPane *TOutputWindowPanes::Add(std::unique_ptr<TOutputWindowPane> pane)
{
    QMutexLocker lock(&m_lock);
    // The size before the push is the new pane's zero-based position, so index and position agree.
    pane->SetPaneIndex(int(m_panes.size()));
    m_panes.push_back(std::move(pane));
    return m_panes.back().get();
}

int TOutputWindowPanes::Count() const
{
    QMutexLocker lock(&m_lock);
    return int(m_panes.size());
}

TOutputWindowPane *TOutputWindowPanes::Item(int index) const
{
    QMutexLocker lock(&m_lock);
    return index >= 0 && index < int(m_panes.size()) ? m_panes[size_t(index)].get() : nullptr;
}

// Names are not kept unique here; among duplicates the pane added first wins.
TOutputWindowPane *TOutputWindowPanes::Find(const QString &name) const
{
    QMutexLocker lock(&m_lock);
    for (const auto &pane : m_panes)
        if (pane->Name().compare(name, Qt::CaseInsensitive) == 0)
            return pane.get();
    return nullptr;
}

// Numbers count from 1, so 1 gives the first pane and 0 gives null. Takes no lock itself, since
// Item and Find each do.
TOutputWindowPane *TOutputWindowPanes::ItemByIndex(const QVariant &index, bool byRefText) const
{
    const int type = index.typeId();
    if (type == QMetaType::Int || type == QMetaType::Short || type == QMetaType::LongLong ||
        type == QMetaType::UInt || type == QMetaType::UShort)
        return Item(index.toInt() - 1);
    if (type != QMetaType::QString)
        return nullptr;
    const QString text = index.toString();
    // With byRefText, "2" means the second pane, and a number out of range gives null without a
    // name search. "0" and non-numeric text are looked up as names.
    if (byRefText) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (ok && n != 0)
            return Item(n - 1);
    }
    return Find(text);
}

// Lets a caller walk the panes without holding the lock; the pointers stay owned by the
// collection.
std::vector<TOutputWindowPane *> TOutputWindowPanes::Snapshot() const
{
    QMutexLocker lock(&m_lock);
    std::vector<TOutputWindowPane *> panes;
    for (const auto &pane : m_panes)
        panes.push_back(pane.get());
    return panes;
}
