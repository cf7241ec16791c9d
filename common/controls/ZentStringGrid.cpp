/*
 * Draws a table whose header cells can behave as push buttons that choose the sort column and
 * direction. Mouse events on the header's viewport pass through eventFilter into HeaderButtonDown,
 * HeaderHover and HeaderButtonUp, which keep the pressed, hot and sort columns and call
 * OnHeaderClick and OnSort. The rows are not reordered here; the request is only reported through
 * OnSort. UpdateLook carries style, options and sort state over to the frame and header, and
 * TGridHeader reads the same state back from the grid while painting.
 */
#include "common/controls/ZentStringGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyleOptionHeader>

namespace {

// The header of a string grid: the flat look draws its cells as raised
// (pressed: sunken) panels; the other looks keep the style's header.
class TGridHeader : public QHeaderView
{
public:
    explicit TGridHeader(TzentStringGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (m_grid->ViewStyle() != vsNET) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QRect r = rect;
        if (m_grid->showGrid())
            r.adjust(0, 0, 1, 0);
        // Without poHeaderButtons no cell is drawn sunken, whatever PressedColumn holds.
        const bool pressed = (m_grid->ZentOptions() & poHeaderButtons) && logicalIndex == m_grid->PressedColumn();
        const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Mid);
        painter->fillRect(r, palette().color(QPalette::Button));
        // A one-pixel inner edge: light above and left, dark below and right
        // (the other way round while the cell is pressed).
        painter->setPen(pressed ? dark : light);
        // The first two lines stop one pixel short, so the corners they share with the second pair
        // take the second colour.
        painter->drawLine(r.left(), r.top(), r.right() - 1, r.top());
        painter->drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        painter->setPen(pressed ? light : dark);
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        const QRect content = r.adjusted(4, 0, -2, 0).translated(pressed ? 1 : 0, pressed ? 1 : 0);
        const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        painter->setFont(m_grid->font());
        painter->setPen(palette().color(QPalette::ButtonText));
        const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, content.width());
        painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
            QStyleOptionHeader opt;
            opt.initFrom(this);
            // The arrow follows the text by 6 pixels in an 8 x 8 box centred vertically: in a cell
            // 24 pixels high it starts 8 pixels from the top.
            const int x = content.left() + painter->fontMetrics().horizontalAdvance(shown) + 6;
            opt.rect = QRect(x, content.top() + (content.height() - 8) / 2, 8, 8);
            opt.sortIndicator = sortIndicatorOrder() == Qt::DescendingOrder ? QStyleOptionHeader::SortDown
                                                                            : QStyleOptionHeader::SortUp;
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &opt, painter, this);
        }
    }

private:
    TzentStringGrid *m_grid;
};

} // namespace

TzentStringGrid::TzentStringGrid(QWidget *parent) : QTableWidget(parent), m_borderColor(palette().color(QPalette::Mid))
{
    // The header is replaced first, because the calls below must reach the new one; the grid takes
    // ownership of it.
    setHorizontalHeader(new TGridHeader(this));
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // Header texts start at the left of their cells in every look.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(true);
    // A header view receives its mouse events on its viewport, so the filter and the tracking
    // belong there. Without tracking, moves with no button held would not arrive and HeaderHover
    // would not run.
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
    // A flat look keeps a plain frame two pixels wide for the geometry and
    // paints it over in its two colours (see event()).
    if (m_viewStyle == vsNET) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setLineWidth(1);
    }
    // An arrow needs both options and a chosen sort column; -1 stands for none.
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
    horizontalHeader()->viewport()->update();
}

// Completes a click begun by HeaderButtonDown. The column pressed counts, not the one under the
// pointer at release, and a press that HeaderHover has cancelled ends here without effect.
void TzentStringGrid::HeaderButtonUp()
{
    const int pressed = m_pressedCol;
    m_pressedCol = -1;
    if (pressed < 0 || !(m_options & poHeaderButtons) || !(m_options & poSortArrows))
        return;
    // A press on a new column selects it and keeps the direction; a press on the current one flips
    // the direction. With column 1 sorted, pressing 2 reports column 2, and pressing 2 again
    // toggles poSortDescending first. OnHeaderClick may change the sort column in between: if it
    // puts column 1 back after a press on 2, neither branch runs and OnSort is not called.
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
    // Leaving the sections drops a pending press, so a later release does not count as a click.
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
            // The split cursor marks a drag of a section border, which must resize the column and
            // not press it.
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

bool TzentStringGrid::event(QEvent *event)
{
    // The base class goes first, so that the two rectangles cover its frame. A one-pixel pen makes
    // drawRect reach one pixel past the given width and height, hence the extra -1: a widget 100
    // wide is outlined from 0 to 99.
    const bool done = QTableWidget::event(event);
    if (event->type() == QEvent::Paint && m_viewStyle == vsNET) {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Button));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(m_borderColor);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    return done;
}

void TzentStringGrid::paintEvent(QPaintEvent *event)
{
    // The cells are painted first, so the separators stay on top. Each takes the last pixel line
    // of its row: position 40 and height 20 give y = 59.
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
