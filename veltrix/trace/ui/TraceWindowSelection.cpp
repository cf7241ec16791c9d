// The trace window's selected line: its property list and hex view once the selection
// rests, the document's properties without a selection, Inspect Variables and the data hint.

#include "veltrix/trace/ui/TraceWindow.h"

#include "veltrix/trace/TraceLineProperties.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/connections/VariablesEditor.h"

#include "typelibs/Veltrix6/Properties.h"

#include <QDrag>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <cstdlib>

// Fills the entry and returns true only if a line is selected and still exists. The comparison
// with Count matters because the view's selection can outlast the rows, as after a clear. On false
// the entry must not be used.
bool TTraceWindow::selectedEntry(TLogEntry &entry) const
{
    const int line = m_view->SelLine();
    return m_rows && line >= 0 && uint64_t(line) < m_rows->Count() && m_rows->GetEntry(uint64_t(line), entry);
}

void TTraceWindow::SelectLine()
{
    // Stopping the timer first keeps a pending timeout from repeating the work when this is called
    // directly.
    m_selectTimer.stop();
    TLogEntry e;
    if (!m_tracer || !selectedEntry(e)) {
        ShowHexMessage(-1);
        withdrawProperties();
        if (m_host.showDocumentProperties)
            m_host.showDocumentProperties();
        return;
    }
    // Properties already shown are left alone on this path; only the hex view is told that there
    // is no line.
    if (m_tracer->IsStarted()) {  // recording: lines come and go too fast to describe
        ShowHexMessage(-1);
        return;
    }
    // Only data frames have bytes for the hex view; -1 stands for no line.
    ShowHexMessage(e.IsDataFrame() ? m_view->SelLine() : -1);
    if (e.IsMessage() || e.IsEvent() || e.IsComment() || e.IsCommand()) {
        showLineProperties(e);
    } else {
        withdrawProperties();
        if (m_host.showProperties)
            m_host.showProperties(nullptr);
    }
}

void TTraceWindow::showLineProperties(const TLogEntry &entry)
{
    // The old set is withdrawn before its cookie is overwritten below, as it could not be removed
    // afterwards.
    withdrawProperties();
    if (!m_host.showProperties)
        return;
    // The texts as the time column forms them, relative and absolute whatever the column shows.
    TTraceLineFormat format = m_model->Formatter().Format();
    // A separate formatter works on a copy of the format, so switching between relative and
    // absolute does not disturb what the view displays.
    TTraceLineFormatter times;
    format.timestampFormat = 0;
    times.SetFormat(format);
    const QString relative = times.TimeText(entry.Time()).trimmed();
    format.timestampFormat = 1;
    times.SetFormat(format);
    // Without timestampToString in the format the absolute text stays empty.
    const QString absolute = format.timestampToString ? times.TimeText(entry.Time()).trimmed() : QString();
    ComPtr<IVTProperties> set = TraceLineProperties::LineSet(entry, absolute, relative, nullptr);
    // The cookie is the only handle for removing this set later; withdrawProperties consumes it.
    m_propsCookie = m_host.showProperties(set.get());
}

void TTraceWindow::withdrawProperties()
{
    if (m_propsCookie > 0 && m_host.removeProperties)
        m_host.removeProperties(m_propsCookie);
    // Zero means nothing is published, which makes repeated calls harmless.
    m_propsCookie = 0;
}

// Requires a stopped or paused trace, a selected message, and a connection for the message's bus
// that the editor accepts. The cheap tests come first, and MsgBuff is read only once the entry is
// known to be a message.
bool TTraceWindow::CanInspectVariables()
{
    TLogEntry e;
    if (!m_tracer || (m_state != vtTraceStopped && m_state != vtTracePaused) || !selectedEntry(e) || !e.IsMessage())
        return false;
    TConnection *c = m_host.connection ? m_host.connection(e.Bus()) : nullptr;
    return c && VariablesEditor::CanOpen(c, *e.MsgBuff());
}

void TTraceWindow::InspectVariables()
{
    // Double clicks arrive here without any earlier check. Passing this test also means that the
    // entry and the host's connection callback used below are available.
    if (!CanInspectVariables())
        return;
    TLogEntry e;
    selectedEntry(e);
    TMsgBuff msg = *e.MsgBuff();  // read-only: the dialog gets a copy
    VariablesEditor::Open(m_host.connection(e.Bus()), msg, true, this);
}

bool TTraceWindow::HintAt(const QPoint &pos, QString &title, QString &text, QRect &rect) const
{
    const TTraceLineFormatter &f = m_model->Formatter();
    if (!m_tracer || !m_host.dataHint || !f.Format().symbols || (m_host.hintsAllowed && !m_host.hintsAllowed(this)))
        return false;
    const int lh = m_view->LineHeight(), cw = m_view->CharWidth();
    if (lh <= 0 || pos.y() < 0)
        return false;
    // Turns the pixel into a row by whole line heights: with a top line of 10, a height of 16 and
    // y at 35, the line is 10 + 2 = 12.
    const int line = m_view->TopIndex() + pos.y() / lh;
    // The left edge of the data counts fixed-width characters after the gutter and margin, so it
    // follows the column layout of the formatter.
    const int dataLeft = TTraceLineView::GutterWidth + TTraceLineView::TextMargin + f.DataAreaStart() * cw;
    TLogEntry e;
    if (!m_rows || line < 0 || uint64_t(line) >= m_rows->Count() || pos.x() < dataLeft || !m_rows->GetEntry(uint64_t(line), e) ||
        !e.IsDataFrame())
        return false;
    const QString data = m_model->LineText(line).mid(f.DataAreaStart()).trimmed();
    // The width comes from the trimmed text, so the blank space after the data gives no hint. For
    // 23 characters of 8 pixels it is 185.
    const int width = int(data.size()) * cw + 1;
    rect = QRect(dataLeft, (line - m_view->TopIndex()) * lh, width, lh);
    // The host is asked last, once the pointer is known to be on the data.
    if (!rect.contains(pos) || !m_host.dataHint(e, title, text))
        return false;
    return true;
}

bool TTraceWindow::dragStep(QEvent *event)
{
    // The cast is made before the type is looked at, so callers must pass mouse events only.
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        // A press first forgets any earlier candidate, then remembers the line only for a left
        // click on a message. It returns false so that the view still selects the line.
        m_dragLine = -1;
        TLogEntry e;
        const int line = m_view->indexAt(mouse->position().toPoint()).row();
        if (mouse->button() == Qt::LeftButton && m_rows && line >= 0 && m_rows->GetEntry(uint64_t(line), e) &&
            e.IsMessage()) {
            m_dragLine = line;
            m_dragOrigin = mouse->position().toPoint();
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease || !(mouse->buttons() & Qt::LeftButton)) {
        m_dragLine = -1;
        return false;
    }
    if (m_dragLine < 0)
        return false;
    const QPoint moved = mouse->position().toPoint() - m_dragOrigin;
    // A drag begins at 4 pixels in either direction: a move of (3, 3) is still a click, (4, 0) is
    // a drag.
    if (std::abs(moved.x()) <= 3 && std::abs(moved.y()) < 4)
        return false;
    // Far enough from the press: the message goes to whoever takes it (a transmit list).
    QMimeData *data = DragData(m_dragLine);
    // Cleared before the drag runs, so later mouse moves cannot start a second one from the same
    // press.
    m_dragLine = -1;
    if (!data)
        return false;
    if (m_host.startDrag) {
        m_host.startDrag(data);
    } else {
        auto *drag = new QDrag(this);
        // QDrag takes ownership of the MIME data.
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }
    return true;
}

void TTraceWindow::StateItemDoubleClicked()
{
    if (!m_tracer)
        return;
    // Toggles between recording and pause directly on the tracer, without asking
    // QueryTraceCommandEnabled.
    if (m_tracer->IsStarted())
        m_tracer->TracePause();
    else
        m_tracer->TraceStart(true);
    pollTracer();
}

bool TTraceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::ToolTip: {
            auto *help = static_cast<QHelpEvent *>(event);
            QString title, text;
            QRect rect;
            if (HintAt(help->pos(), title, text, rect)) {
                m_hintRect = rect;
                // The hint opens one pixel below the data so that it does not cover it, and
                // m_hintRect keeps the area in which it may stay open.
                m_hint->ShowAt(m_view->viewport()->mapToGlobal(rect.bottomLeft() + QPoint(0, 1)), title, text);
            } else {
                m_hint->hide();
            }
            return true;
        }
        case QEvent::Leave:
            m_hint->hide();
            break;
        case QEvent::MouseButtonPress:
            m_hint->hide();
            // In an empty trace there is no line to select, so the press brings up the document's
            // properties instead.
            if (m_rows && m_rows->Count() == 0 && m_host.showDocumentProperties)
                m_host.showDocumentProperties();
            dragStep(event);
            break;
        case QEvent::MouseMove:
            if (m_hint->isVisible() && !m_hintRect.contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                m_hint->hide();
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
            // Moves and releases share this step. Returning true once a drag has run keeps that
            // event from the view.
            if (dragStep(event))
                return true;
            break;
        case QEvent::MouseButtonDblClick:
            InspectVariables();
            // The double click is consumed even when there is nothing to inspect, so the view's
            // own handling never sees it.
            return true;
        default: break;
        }
    } else if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && CanInspectVariables()) {
            InspectVariables();
            return true;
        }
    } else if ((watched == m_stateLabel || watched == m_stateImage) && event->type() == QEvent::MouseButtonDblClick) {
        StateItemDoubleClicked();
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && m_host.showDocumentProperties) {
        m_host.showDocumentProperties();  // the tool bar or the status bar
    }
    return QWidget::eventFilter(watched, event);
}
