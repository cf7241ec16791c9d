#include "common/controls/ZentStringGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

TzentStringGrid::TzentStringGrid(QWidget *parent) : QTableWidget(parent), m_borderColor(palette().color(QPalette::Mid))
{
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->setMouseTracking(true);
    setEditTriggers(NoEditTriggers);
    UpdateLook();
}

void TzentStringGrid::SetBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    if (m_viewStyle != vsStandard)
        update();
}

void TzentStringGrid::SetViewStyle(TzentViewStyle style)
{
    if (style == m_viewStyle)
        return;
    m_viewStyle = style;
    UpdateLook();
}

void TzentStringGrid::SetZentOptions(TzentOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    if (m_options & poBetterHorzLine)
        setShowGrid(false);
    UpdateLook();
}

void TzentStringGrid::SetSortCol(int col)
{
    if (col == m_sortCol)
        return;
    m_sortCol = col;
    if (m_options & poSortArrows)
        UpdateLook();
}

void TzentStringGrid::UpdateLook()
{
    // A flat look draws its own two-colour border around the cells.
    setFrameShape(m_viewStyle == vsNET ? QFrame::NoFrame : QFrame::StyledPanel);
    setViewportMargins(m_viewStyle == vsNET ? 2 : 0, m_viewStyle == vsNET ? 2 : 0, m_viewStyle == vsNET ? 2 : 0,
                       m_viewStyle == vsNET ? 2 : 0);
    const bool arrows = (m_options & poHeaderButtons) && (m_options & poSortArrows) && m_sortCol >= 0;
    horizontalHeader()->setSortIndicatorShown(arrows);
    if (arrows)
        horizontalHeader()->setSortIndicator(m_sortCol, SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TzentStringGrid::HeaderButtonDown(int col)
{
    if (!(m_options & poHeaderButtons) || col < 0 || col >= columnCount())
        return;
    m_pressedCol = col;
}

void TzentStringGrid::HeaderButtonUp()
{
    const int pressed = m_pressedCol;
    m_pressedCol = -1;
    if (pressed < 0 || !(m_options & poHeaderButtons) || !(m_options & poSortArrows))
        return;
    const int before = m_sortCol;
    m_sortCol = pressed;
    if (OnHeaderClick)
        OnHeaderClick(this, pressed);
    if (m_sortCol != before) {
        if (OnSort)
            OnSort(this, m_sortCol, SortDescending());
    } else if (m_sortCol == pressed) {
        m_options ^= poSortDescending;
        if (OnSort)
            OnSort(this, m_sortCol, SortDescending());
    }
    UpdateLook();
}

void TzentStringGrid::HeaderHover(int col)
{
    // Hot tracking only for a grid whose one fixed row is the header.
    if (!(m_options & poHeaderButtons) || col == m_hotCol)
        return;
    m_hotCol = col;
    if (col < 0)
        m_pressedCol = -1;
    horizontalHeader()->viewport()->update();
}

bool TzentStringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        // The viewport sees every kind of event (polish, paint, leave): only
        // a mouse event may be taken as one.
        const auto mouse = [event] { return static_cast<QMouseEvent *>(event); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse()->button() == Qt::LeftButton && horizontalHeader()->cursor().shape() != Qt::SplitHCursor)
                HeaderButtonDown(horizontalHeader()->logicalIndexAt(mouse()->position().toPoint()));
            break;
        case QEvent::MouseButtonRelease:
            if (mouse()->button() == Qt::LeftButton)
                HeaderButtonUp();
            break;
        case QEvent::MouseMove: HeaderHover(horizontalHeader()->logicalIndexAt(mouse()->position().toPoint())); break;
        case QEvent::Leave: HeaderHover(-1); break;
        default: break;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

void TzentStringGrid::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    if (m_options & poBetterHorzLine) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::Button));
        for (int r = 0; r < rowCount(); ++r) {
            const int y = rowViewportPosition(r) + rowHeight(r) - 1;
            p.drawLine(0, y, viewport()->width(), y);
        }
    }
}
