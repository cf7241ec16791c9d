/*
 * Paints log lines under a scroll bar that counts lines, and keeps its own selection of one line
 * beside Qt's selection model. Changes of size, model or rows lead to updateScrollRange, which
 * sets the bar's range and then calls syncModelWindow, so that the model's cache and data width
 * follow the view. Scrolling by the program runs under m_scrolling; scrollContentsBy reports other
 * movements as userScrolled. Mouse and keys end in SetSelLine, whose signal lets the owner react.
 */
#include "veltrix/trace/ui/TraceLineView.h"

#include <QScopedValueRollback>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

TTraceLineView::TTraceLineView(QWidget *parent) : QAbstractItemView(parent)
{
    // A fixed-width font is needed: DataRoom and the highlight of found text turn character counts
    // into pixels with a single character width.
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(13);
    setFont(f);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is permanently on keeps the viewport's width, and with it the data room, the same
    // when the rows outgrow the view.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
}

void TTraceLineView::setModel(QAbstractItemModel *model)
{
    // A model of another class leaves m_model null, and the view then behaves as if it had no
    // lines.
    m_model = qobject_cast<TTraceLineModel *>(model);
    QAbstractItemView::setModel(model);
    if (m_model) {
        auto follow = [this] {
            updateScrollRange();
            viewport()->update();
        };
        connect(m_model, &TTraceLineModel::linesChanged, this, follow);
        connect(m_model, &QAbstractItemModel::modelReset, this, follow);
    }
    updateScrollRange();
}

// The lower limit of 1 here and in the next two methods keeps the divisions by these values from
// meeting zero.
int TTraceLineView::LineHeight() const { return std::max(1, fontMetrics().height()); }
int TTraceLineView::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('X'))); }
int TTraceLineView::VisibleLines() const { return std::max(1, viewport()->height() / LineHeight()); }
int TTraceLineView::TopIndex() const { return verticalScrollBar()->value(); }

void TTraceLineView::SetTopIndex(int line)
{
    const QScopedValueRollback<bool> ours(m_scrolling, true);
    // The bar itself limits the value at the upper end. The sync afterwards covers a value that
    // did not change and therefore scrolled nothing.
    verticalScrollBar()->setValue(std::max(0, line));
    syncModelWindow();
}

int TTraceLineView::DataRoom() const
{
    if (!m_model)
        return 0;
    // With characters of 8 pixels, data starting at character 50 and a viewport of 828 pixels,
    // start is 428 and 50 characters fit.
    const int start = GutterWidth + TextMargin + m_model->Formatter().DataAreaStart() * CharWidth();
    return std::max(0, (viewport()->width() - start) / CharWidth());
}

void TTraceLineView::SetSelLine(int line)
{
    if (line == m_selLine)
        return;
    m_selLine = line;
    // A new line drops the range, so SetSelRange has to come after SetSelLine. Choosing the same
    // line again keeps the range and sends no signal.
    m_selStart = m_selLength = 0;
    viewport()->update();
    emit selLineChanged(line);
}

void TTraceLineView::SetSelRange(int start, int length)
{
    m_selStart = start;
    m_selLength = length;
    viewport()->update();
}

void TTraceLineView::SetErrorText(const QString &text)
{
    m_errorText = text;
    viewport()->update();
}

void TTraceLineView::updateScrollRange()
{
    const int rows = m_model ? m_model->rowCount() : 0;
    const int visible = VisibleLines();
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    // Range changes can reenter (the model's window follows the value); the flag must hold
    // until the outermost change is done.
    const QScopedValueRollback<bool> ours(m_scrolling, true);
    // With 100 rows and 30 visible lines the last possible top line is 70; when all rows fit, the
    // range is 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, rows - visible));
    if (m_followEnd && m_autoScroll)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    syncModelWindow();
}

void TTraceLineView::SetFollowEnd(bool on)
{
    m_followEnd = on;
    if (on)
        updateScrollRange();
}

void TTraceLineView::syncModelWindow()
{
    if (!m_model)
        return;
    m_model->SetVisibleRows(TopIndex(), VisibleLines());
    // A changed room makes the model emit linesChanged, which leads back here through
    // updateScrollRange. The second call finds the room unchanged, and that ends the circle.
    m_model->SetDataRoom(DataRoom());
}

void TTraceLineView::updateGeometries()
{
    updateScrollRange();
    QAbstractItemView::updateGeometries();
}

void TTraceLineView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    updateScrollRange();
}

void TTraceLineView::scrollContentsBy(int, int)
{
    syncModelWindow();
    if (!m_scrolling)
        emit userScrolled();
    viewport()->update();
}

void TTraceLineView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    updateScrollRange();
    if (m_autoScroll)
        SetTopIndex(verticalScrollBar()->maximum());
    viewport()->update();
}

QRect TTraceLineView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const int k = index.row() - TopIndex();
    // An offset equal to VisibleLines is let through, as it belongs to the partly visible line at
    // the bottom.
    if (k < 0 || k > VisibleLines())
        return {};
    return QRect(0, k * LineHeight(), viewport()->width(), LineHeight());
}

void TTraceLineView::scrollTo(const QModelIndex &index, ScrollHint)
{
    if (!index.isValid())
        return;
    // Moves as little as possible: with top 100 and 30 lines, row 129 moves nothing and row 130
    // makes 101 the top line. The hint has no influence.
    const int row = index.row(), top = TopIndex(), visible = VisibleLines();
    if (row < top)
        SetTopIndex(row);
    else if (row >= top + visible)
        SetTopIndex(row - visible + 1);
}

QModelIndex TTraceLineView::indexAt(const QPoint &point) const
{
    if (!m_model)
        return {};
    const int row = TopIndex() + point.y() / LineHeight();
    return row < m_model->rowCount() ? m_model->index(row, 0) : QModelIndex();
}

QModelIndex TTraceLineView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (!m_model || m_model->rowCount() == 0)
        return {};
    const int last = m_model->rowCount() - 1;
    // With nothing selected the move starts from the top line; the clamp below holds the result
    // within the rows.
    int row = m_selLine < 0 ? TopIndex() : m_selLine;
    switch (action) {
    case MoveUp: row -= 1; break;
    case MoveDown: row += 1; break;
    case MovePageUp: row -= VisibleLines(); break;
    case MovePageDown: row += VisibleLines(); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = last; break;
    default: break;
    }
    return m_model->index(std::clamp(row, 0, last), 0);
}

void TTraceLineView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags)
{
    // Since one line at most is selected, the rectangle's top left corner decides.
    const QModelIndex i = indexAt(rect.topLeft());
    SetSelLine(i.isValid() ? i.row() : -1);
}

void TTraceLineView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex i = indexAt(event->pos());
    SetSelLine(i.isValid() ? i.row() : -1);
    setFocus();
}

void TTraceLineView::keyPressEvent(QKeyEvent *event)
{
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    default: QAbstractItemView::keyPressEvent(event); return;
    }
    const QModelIndex i = moveCursor(action, event->modifiers());
    if (!i.isValid())
        return;
    SetSelLine(i.row());
    scrollTo(i);
}

void TTraceLineView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QPalette &pal = palette();
    p.fillRect(QRect(0, 0, GutterWidth, viewport()->height()), pal.color(QPalette::Button));
    if (!m_errorText.isEmpty() || !m_model) {
        p.drawText(viewport()->rect().adjusted(GutterWidth + TextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   m_errorText);
        return;
    }
    const int lh = LineHeight(), top = TopIndex(), rows = m_model->rowCount();
    // One line more than fits whole, so that the cut line at the bottom is drawn too.
    const int visible = VisibleLines() + 1;
    const int ascent = fontMetrics().ascent();
    const int x = GutterWidth + TextMargin;
    p.setFont(font());
    m_lines.SetFont(font());
    for (int k = 0; k < visible && top + k < rows; ++k) {
        const int row = top + k;
        TTraceLineColour colour = lcView;
        int mux = -1;
        const QString text = m_model->LineText(row, &colour, &mux);
        const QRect line(GutterWidth, k * lh, viewport()->width() - GutterWidth, lh);
        QColor fore = pal.color(QPalette::Text);
        // A mux colour comes with the line as a packed RGB value. Other kinds are looked up in the
        // model's table, where an invalid colour leaves the palette's one in force.
        if (colour == lcMux && mux >= 0)
            fore = QColor::fromRgb(QRgb(mux));
        else if (colour != lcView) {
            const TTraceColourPair &c = m_model->Colours(colour);
            if (c.text.isValid())
                fore = c.text;
            if (c.back.isValid())
                p.fillRect(line, c.back);
        }
        // Painted after the kind's own background and before the text, so that it covers the first
        // and not the second.
        if (row == m_selLine && m_selLength == 0) {
            p.fillRect(line, pal.color(QPalette::Highlight));
            fore = pal.color(QPalette::HighlightedText);
        }
        p.setPen(fore);
        m_lines.Draw(p, x, k * lh + ascent, text);
        if (row == m_selLine && m_selLength > 0) {
            // The found characters are painted again on top of the line: a match at 10 with length
            // 4 and characters of 8 pixels covers 32 pixels from x + 80.
            const int cw = CharWidth();
            const QRect hit(x + m_selStart * cw, k * lh, m_selLength * cw, lh);
            p.fillRect(hit, pal.color(QPalette::Highlight));
            p.setPen(pal.color(QPalette::HighlightedText));
            p.drawText(hit.left(), k * lh + ascent, text.mid(m_selStart, m_selLength));
        }
        if (m_showIndicators && row == m_currentIndex) {
            // The triangle reaches from x 13 to 21 and so stays inside the gutter.
            p.setBrush(QColor(0, 160, 0));
            p.setPen(Qt::NoPen);
            const int cy = k * lh + lh / 2;
            const QPoint tri[3] = {{13, cy - 5}, {21, cy}, {13, cy + 5}};
            p.drawPolygon(tri, 3);
        }
    }
}
