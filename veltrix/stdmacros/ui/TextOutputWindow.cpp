#include "veltrix/stdmacros/ui/TextOutputWindow.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

QSize TTextOutputWindow::sizeHint() const
{
    constexpr int kLineChars = 48;
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('0')) * kLineChars
                      + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return {width, QAbstractScrollArea::sizeHint().height()};
}

TTextOutputWindow::TTextOutputWindow(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

int TTextOutputWindow::lineHeight() const
{
    return qMax(1, QFontMetrics(font()).height());
}

void TTextOutputWindow::Clear()
{
    m_strings.clear();
    m_nTopIndex = 0;
    updateScrollBar();
    viewport()->update();
}

void TTextOutputWindow::append(const QString &text)
{
    if (m_strings.size() >= MaxLines)
        m_strings.removeFirst();
    m_strings.append(text);
}

void TTextOutputWindow::Add(const QString &text)
{
    AddLines({text});
}

void TTextOutputWindow::AddLines(const QStringList &lines)
{
    for (const QString &l : lines)
        append(l);
    const int visible = qMax(1, viewport()->height() / lineHeight());
    if (Count() - m_nTopIndex > visible)
        m_nTopIndex = Count() - visible;
    if (m_nTopIndex > Count())
        m_nTopIndex = 0;
    updateScrollBar();
    viewport()->update();
}

void TTextOutputWindow::AppendToLast(const QString &text)
{
    if (m_strings.isEmpty())
        return;
    m_strings.last() += text;
    viewport()->update();
}

void TTextOutputWindow::SetColors(const TColors &colors)
{
    m_colors = colors;
    viewport()->update();
}

void TTextOutputWindow::SetTextFont(const QFont &f)
{
    setFont(f);
    updateScrollBar();
    viewport()->update();
}

void TTextOutputWindow::ColorsOfLine(const QString &line, QColor &fore, QColor &back) const
{
    if (line.startsWith(u'!')) {
        fore = m_colors.errorFore;
        back = m_colors.errorBack;
    } else if (line.startsWith(u'>')) {
        fore = m_colors.commentFore;
        back = m_colors.commentBack;
    } else {
        fore = m_colors.textFore;
        back = m_colors.textBack;
    }
}

void TTextOutputWindow::updateScrollBar()
{
    const int h = lineHeight();
    QScrollBar *bar = verticalScrollBar();
    if (Count() * h > viewport()->height()) {
        m_nVisibleLines = qMax(1, viewport()->height() / h);
        bar->setRange(0, Count() - m_nVisibleLines);
        bar->setPageStep(m_nVisibleLines);
        m_nTopIndex = qBound(0, m_nTopIndex, bar->maximum());
        bar->setValue(m_nTopIndex);
    } else {
        m_nVisibleLines = qMax(1, viewport()->height() / h);
        bar->setRange(0, 0);
        m_nTopIndex = 0;
    }
}

void TTextOutputWindow::ScrollTo(int top)
{
    top = qBound(0, top, verticalScrollBar()->maximum());
    if (top == m_nTopIndex)
        return;
    m_nTopIndex = top;
    verticalScrollBar()->setValue(top);
    viewport()->update();
}

void TTextOutputWindow::scrollContentsBy(int, int)
{
    m_nTopIndex = verticalScrollBar()->value();
    viewport()->update();
}

void TTextOutputWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int h = lineHeight();
    const int width = viewport()->width();
    const int height = viewport()->height();
    int y = 0;
    for (int i = m_nTopIndex; i < Count() && y < height; ++i, y += h) {
        const QString &line = m_strings[i];
        QColor fore, back;
        ColorsOfLine(line, fore, back);
        const bool marked = line.startsWith(u'!') || line.startsWith(u'>');
        painter.fillRect(0, y, width, h, back);
        painter.setPen(fore);
        painter.drawText(QRect(2, y, width - 2, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         marked ? line.mid(1) : line);
    }
    if (y < height)
        painter.fillRect(0, y, width, height - y, m_colors.textBack);
}

void TTextOutputWindow::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void TTextOutputWindow::wheelEvent(QWheelEvent *event)
{
    m_nWheelAccumulator += event->angleDelta().y();
    while (m_nWheelAccumulator >= 120) {
        ScrollTo(m_nTopIndex - 1);
        m_nWheelAccumulator -= 120;
    }
    while (m_nWheelAccumulator <= -120) {
        ScrollTo(m_nTopIndex + 1);
        m_nWheelAccumulator += 120;
    }
    event->accept();
}

void TTextOutputWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: ScrollTo(m_nTopIndex + m_nVisibleLines); break;
    case Qt::Key_PageUp: ScrollTo(m_nTopIndex - m_nVisibleLines); break;
    case Qt::Key_End: ScrollTo(Count() - m_nVisibleLines); break;
    case Qt::Key_Home: ScrollTo(0); break;
    case Qt::Key_Up: ScrollTo(m_nTopIndex - 1); break;
    case Qt::Key_Down: ScrollTo(m_nTopIndex + 1); break;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}
