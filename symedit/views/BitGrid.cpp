/*
 * Shows data bytes as a grid, one row per byte and one column per bit, and lets the user select,
 * drag and get hints on the items in it. recalcLayout sets the cell sizes; CellRect and CellAt
 * convert between cells and pixels for painting and mouse code alike. Row 0 and column 0 are
 * headers, so data cells count from 1. Selection runs through DoSelect, whose SelectionShown
 * signal also feeds the state bar that TzentBitGrid places below the grid. While Updating() holds,
 * layout and repaint requests are dropped, so LayoutChanged has to follow.
 */
#include "symedit/views/BitGrid.h"

#include "common/MyHintWindow.h"
#include "common/controls/ZentColors.h"
#include "common/controls/ZentControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace symedit {

namespace {

QColor qc(std::uint32_t c) { return ZentColors::ToQColor(c); }

// A cell with a 1-px outline: two solid fills draw the same pixels as fill plus outline, at a
// fraction of a stroked rectangle's cost.
void outlinedCell(QPainter &p, const QRect &r, const QColor &fill, const QColor &outline)
{
    p.fillRect(r, outline);
    // A cell of 2 px or less in one direction has no inside left once a pixel is taken off both
    // sides, so it stays in the outline colour. A 50 x 20 cell gets a 48 x 18 fill.
    if (r.width() > 2 && r.height() > 2)
        p.fillRect(r.adjusted(1, 1, -1, -1), fill);
}

// p % of c1 and the rest of c2.
std::uint32_t blend(std::uint32_t c1, std::uint32_t c2, int percent) { return GetMiddleRGB(c1, c2, percent); }

// Red sits in the lowest byte of these values, the reverse of the usual RGB notation, so they have
// to pass through qc before a painter can use them.
constexpr std::uint32_t kRed = 0x0000FF, kBlack = 0, kWhite = 0xFFFFFF, kSilver = 0xC0C0C0, kGrey = 0x808080;

// The strings are UTF-8 patterns; the ones with %1 are completed by QString::arg.
struct TGridTexts
{
    const char *name, *start, *formatMotorola, *formatIntel;
};
const TGridTexts &gridTexts(int language)
{
    // Both sets are static, so the returned reference stays valid after the call. Language 7
    // selects German and every other number English.
    static const TGridTexts german{"Name: %1", "Startbit: %1", "Datenformat: MOTOROLA", "Datenformat: INTEL"};
    static const TGridTexts english{"Name: %1", "Start bit: %1", "Data format: MOTOROLA", "Data format: INTEL"};
    return language == 7 ? german : english;
}

} // namespace

// --- TCustomBitGrid ---------------------------------------------------------------------------

TCustomBitGrid::TCustomBitGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_FixedFont = QFont(QStringLiteral("Tahoma"), 8, QFont::Bold);
    m_NumberFont = m_FixedFont;
    m_CaptionFont = QFont(QStringLiteral("Tahoma"), 8);
    // The drag shadow gets this separate list as its owner, not Items(). The grid's lookups go to
    // Items(), which is why painting has to ask shadowCovers about the shadow separately.
    m_shadowOwner = std::make_unique<TVarItems>(this);
    setFrameShape(QFrame::Box);
    setMouseTracking(true);
    // Hints need move events while no button is down. Qt delivers the mouse events of a scroll
    // area to its viewport, so tracking has to be on there as well.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);   // the paint event covers every pixel
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus accepts both the Tab key and a click; focusInEvent relies on the former to pick
    // a first item.
    setFocusPolicy(Qt::StrongFocus);
    resize(400, 150);
    m_delayTimer.setSingleShot(true);
    m_displayTimer.setSingleShot(true);
    // The timer only shows a hint that is still waiting: HideHint sets the state to hsOff and
    // clears m_HintItem, and both are checked again here before the item is used.
    connect(&m_delayTimer, &QTimer::timeout, this, [this] {
        if (m_HintStatus == hsDelay && m_HintItem)
            showHint(m_HintItem, m_hintPoint);
    });
    connect(&m_displayTimer, &QTimer::timeout, this, [this] {
        if (m_HintStatus == hsShowing)
            HideHint();
    });
    // Comes last because it runs the first layout, which needs the viewport size and the scroll
    // bars set up above.
    SetCellAutoSize(csColumn | csRow);
}

// Stops both timers and deletes the hint window while the grid's members still exist.
TCustomBitGrid::~TCustomBitGrid() { HideHint(); }

// Any value other than 7 is stored as 9. The selection is announced again although it has not
// changed, so that the state bar rewrites its panels in the new language; a hint picks the
// language up the next time its text is built.
void TCustomBitGrid::SetLanguage(int language)
{
    language = language == 7 ? 7 : 9;
    if (language == m_nLanguage)
        return;
    m_nLanguage = language;
    emit SelectionShown(Selected());
}

void TCustomBitGrid::SetCellAutoSize(TCellAutoSize sizes)
{
    // Remembered during an update and applied when it ends (LayoutChanged).
    m_CellAutoSize = sizes;
    if (!Updating())
        LayoutChanged();
}

// Applies the stored auto-size flags. With csRow the rows are sized to fit the height, so the
// vertical bar is switched off and the top row goes back to 1; otherwise a row scrolled away
// earlier could not be reached again.
void TCustomBitGrid::LayoutChanged()
{
    const TCellAutoSize sizes = m_CellAutoSize;
    setVerticalScrollBarPolicy(sizes & csRow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(sizes & csColumn ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (sizes & csRow)
        m_nTopRow = 1;
    recalcLayout();
}

// The macro contains a return and several statements, so it can only serve as the whole body of a
// void setter. An unchanged value leaves without a repaint.
#define SET_AND_REPAINT(member, value) \
    if ((member) == (value))           \
        return;                        \
    (member) = (value);                \
    RepaintGrid()

void TCustomBitGrid::SetNumberShowing(bool on) { SET_AND_REPAINT(m_NumberShow, on); }
void TCustomBitGrid::SetCellColor(std::uint32_t c) { SET_AND_REPAINT(m_CellColor, c); }
void TCustomBitGrid::SetDataLengthNoneColor(std::uint32_t c) { SET_AND_REPAINT(m_NoneColor, c); }
void TCustomBitGrid::SetBitIndex(TBitIndex i) { SET_AND_REPAINT(m_BitIndex, i); }
void TCustomBitGrid::SetCaptionAutoSize(bool on) { SET_AND_REPAINT(m_TextAutoSize, on); }
void TCustomBitGrid::SetCaptionColor(std::uint32_t c) { SET_AND_REPAINT(m_CaptionColor, c); }
void TCustomBitGrid::SetFixedColorFrom(std::uint32_t c) { SET_AND_REPAINT(m_FixedColorF, c); }
void TCustomBitGrid::SetFixedColorTo(std::uint32_t c) { SET_AND_REPAINT(m_FixedColorT, c); }
#undef SET_AND_REPAINT

void TCustomBitGrid::SetCaptionFont(const QFont &f)
{
    m_CaptionFont = f;
    RepaintGrid();
}

// The prepared header texts are dropped because paintHeaders asks them for their size before
// drawing. Entries kept from the old font would be centred by the old measurements.
void TCustomBitGrid::SetFixedFont(const QFont &f)
{
    m_FixedFont = f;
    m_texts.clear();
    RepaintGrid();
}

// Same reason as for the fixed font: paintNumbers aligns the numbers to the right by their stored
// width.
void TCustomBitGrid::SetNumberFont(const QFont &f)
{
    m_NumberFont = f;
    m_numberTexts.clear();
    RepaintGrid();
}

void TCustomBitGrid::SetFixedFontColorHidden(std::uint32_t c)
{
    m_FixedFontColorHidden = c;
    RepaintGrid();
}

// Values outside 1 to 8 are ignored. The current column is pulled back into the grid: going from 8
// columns to 4 with column 7 current leaves column 4 current.
void TCustomBitGrid::SetBitCount(int bits)
{
    if (bits < 1 || bits > 8 || bits == m_nBitCnt)
        return;
    m_nBitCnt = bits;
    m_current.Col = std::min(m_current.Col, bits);
    recalcLayout();
}

void TCustomBitGrid::SetFixedColWidth(int w) { m_FixedColWidth = std::max(1, w); recalcLayout(); }
void TCustomBitGrid::SetFixedRowHeight(int h) { m_FixedRowHeight = std::max(1, h); recalcLayout(); }
void TCustomBitGrid::SetCellDefaultWidth(int w) { m_CellDefaultWidth = std::max(1, w); recalcLayout(); }
void TCustomBitGrid::SetCellDefaultHeight(int h) { m_CellDefaultHeight = std::max(1, h); recalcLayout(); }

// Repaints only if drawn captions appear or disappear. Going from tsText to tsBoth merely adds
// hints and needs none, while tsHint to tsText does. Values above tsBoth are ignored.
void TCustomBitGrid::SetCaptionStyle(TTextStyle s)
{
    if (s > tsBoth || s == m_TextStyle)
        return;
    auto drawsText = [](TTextStyle t) { return t == tsText || t == tsBoth; };
    const bool repaint = drawsText(s) != drawsText(m_TextStyle);
    m_TextStyle = s;
    if (repaint)
        RepaintGrid();
}

// Works out the cell sizes for the viewport and then updates the scroll range, in that order,
// because VisibleRowCount divides by the new row height. It does nothing during an update.
void TCustomBitGrid::recalcLayout()
{
    if (Updating())
        return;
    const QSize client = viewport()->size();
    m_colWidth0 = m_FixedColWidth;
    m_rowHeight0 = m_FixedRowHeight;
    // The space beside the header column is shared out in whole pixels. A viewport 400 px wide
    // with a 60 px header and 8 bits gives 340 / 8 = 42, less 1 = 41; the columns end at 388 and
    // paintEvent fills the remaining 12 px. The minimum of 1 matters because CellAt divides by
    // this width.
    m_colWidth = m_CellAutoSize & csColumn ? std::max(1, (client.width() - m_FixedColWidth) / m_nBitCnt - 1) : m_CellDefaultWidth;
    // The ByteCount() test avoids a division by zero while the grid has no rows.
    m_rowHeight = m_CellAutoSize & csRow && ByteCount() > 0
                      ? std::max(1, (client.height() - m_FixedRowHeight) / ByteCount() - 1)
                      : m_CellDefaultHeight;
    updateScrollBar();
    viewport()->update();
}

// Counts whole rows below the header; a row cut off at the bottom does not count. The result is at
// least 1, even in a viewport too low for a row.
int TCustomBitGrid::VisibleRowCount() const
{
    return std::max(1, (viewport()->height() - m_rowHeight0) / std::max(1, m_rowHeight));
}

void TCustomBitGrid::updateScrollBar()
{
    // The scroll bar's value is the top row itself, counted from 1. With 64 bytes and 10 visible
    // rows the last top row is 55, so that rows 55 to 64 fill the final page. If everything fits,
    // the range shrinks to 1.
    const int maxTop = std::max(1, ByteCount() - VisibleRowCount() + 1);
    verticalScrollBar()->setRange(1, maxTop);
    verticalScrollBar()->setPageStep(VisibleRowCount());
    verticalScrollBar()->setSingleStep(1);
    m_nTopRow = std::clamp(m_nTopRow, 1, maxTop);
    verticalScrollBar()->setValue(m_nTopRow);
}

// Out-of-range rows are clamped, so callers may pass a row computed without regard to the ends.
// Setting the bar leads to scrollContentsBy, which stores the same row again.
void TCustomBitGrid::SetTopRow(int row)
{
    row = std::clamp(row, 1, std::max(1, ByteCount() - VisibleRowCount() + 1));
    if (row == m_nTopRow)
        return;
    m_nTopRow = row;
    verticalScrollBar()->setValue(row);
    viewport()->update();
}

// Replaces Qt's pixel scrolling. The headers must stay in place, so the top row is taken from the
// bar and the whole viewport is repainted.
void TCustomBitGrid::scrollContentsBy(int, int)
{
    m_nTopRow = verticalScrollBar()->value();
    viewport()->update();
}

void TCustomBitGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    recalcLayout();
}

// Gives the cell's place in viewport pixels, or an invalid rectangle for cells outside the grid
// and for rows scrolled off above the top; callers test for that. Rows below the viewport still
// get a rectangle. With a 60 px header and 41 px columns, column 3 starts at 60 + 2 * 41 = 142.
QRect TCustomBitGrid::CellRect(int col, int row) const
{
    if (col < 0 || col > m_nBitCnt || row < 0 || row > ByteCount() || (row > 0 && row < m_nTopRow))
        return QRect();
    const int x = col == 0 ? 0 : m_colWidth0 + (col - 1) * m_colWidth;
    const int y = row == 0 ? 0 : m_rowHeight0 + (row - m_nTopRow) * m_rowHeight;
    return QRect(x, y, ColWidth(col), RowHeight(row));
}

// The inverse of CellRect: x = 142 gives 1 + 82 / 41 = column 3 again. Negative points are refused
// first, as they would otherwise count as header. Header cells do return true, so callers wanting
// a data cell also check for col and row of at least 1.
bool TCustomBitGrid::CellAt(const QPoint &p, int &col, int &row) const
{
    if (p.x() < 0 || p.y() < 0)
        return false;
    col = p.x() < m_colWidth0 ? 0 : 1 + (p.x() - m_colWidth0) / m_colWidth;
    row = p.y() < m_rowHeight0 ? 0 : m_nTopRow + (p.y() - m_rowHeight0) / m_rowHeight;
    return col <= m_nBitCnt && row <= ByteCount();
}

// TCell holds the row first, the reverse of this method's parameters. The cell is stored
// unchecked.
void TCustomBitGrid::SetCurrentCell(int col, int row) { m_current = {row, col}; }

void TCustomBitGrid::RepaintGrid()
{
    if (Updating())
        return;
    // Counts requests, not paint events, since Qt may merge several updates into one.
    ++m_nRepaints;
    viewport()->update();
}

void TCustomBitGrid::SelectedChanged(TVarItem *item) { emit SelectionShown(item); }

void TCustomBitGrid::RefreshCell(int col, int row)
{
    if (Updating())
        return;
    const QRect r = CellRect(col, row);
    if (r.isValid())
        viewport()->update(r);
}

void TCustomBitGrid::RefreshFirstCol(int from, int to)
{
    if (Updating() || from > to)
        return;
    // Rows above the top row have no rectangle, so the range is cut there: rows 2 to 6 with top
    // row 4 repaint 4 to 6.
    const QRect a = CellRect(0, std::max(from, m_nTopRow)), b = CellRect(0, std::max(to, m_nTopRow));
    if (a.isValid() && b.isValid())
        viewport()->update(a.united(b));
}

void TCustomBitGrid::RefreshRows(int from, int to)
{
    if (Updating() || from > to)
        return;
    const QRect a = CellRect(0, std::max(from, m_nTopRow)), b = CellRect(m_nBitCnt, std::max(to, m_nTopRow));
    if (a.isValid() && b.isValid())
        viewport()->update(a.united(b));
}

// A name that is not found clears the selection, and listeners are told with a null item and cell
// -1, -1.
void TCustomBitGrid::Select(const QString &name, bool scrollTo)
{
    TVarItem *item = Items().ItemOf(name);
    if (item)
        DoSelect(item, scrollTo, item->CellPos().FirstCell.Col, item->CellPos().FirstCell.Row, true);
    else
        DoSelect(nullptr, false, -1, -1, true);
}

// All selection changes made in this code by mouse, keys or name come through here. SelectionShown
// goes out whether or not notify is set; OnItemSelected only with notify. A null item clears the
// selection.
void TCustomBitGrid::DoSelect(TVarItem *item, bool scrollTo, int col, int row, bool notify)
{
    TVarItem *before = Selected();
    if (item) {
        item->SetSelected(true);
        RepaintGrid();
        if (scrollTo && !(m_CellAutoSize & csRow)) {
            const int first = item->CellPos().FirstCell.Row;
            const int lastVisible = m_nTopRow + VisibleRowCount() - 1;
            // An item above the view becomes the top row. One at or below the last visible row is
            // brought to the bottom if something was selected before, else to the top: with 10
            // visible rows and an item in row 15, the top row becomes 6 or 15, as far as
            // SetTopRow's clamping allows.
            if (first < m_nTopRow)
                SetTopRow(first);
            else if (first >= lastVisible)
                SetTopRow(before ? first - VisibleRowCount() + 1 : first);
        }
        if (notify)
            emit OnItemSelected(item, col, row);
        emit SelectionShown(item);
        return;
    }
    if (before) {
        Variables().DeSelect();
        RepaintGrid();
        emit SelectionShown(nullptr);
    }
    if (notify)
        emit OnItemSelected(nullptr, col, row);
}

// The drag and the hint end before the items are cleared, because m_DragItem and m_HintItem are
// plain pointers to items and would dangle afterwards.
void TCustomBitGrid::Clear()
{
    m_nTopRow = 1;
    m_current = {1, 1};
    endDrag();
    HideHint();
    Items().Clear();
    emit SelectionShown(nullptr);
    updateScrollBar();
    RepaintGrid();
}

// Finds the item that lies in front at a viewport point. Headers, empty cells and points outside
// the grid give null. FrontEntry takes the row first, unlike CellAt.
TVarItem *TCustomBitGrid::GetVarItemAt(int x, int y) const
{
    int col = 0, row = 0;
    if (!CellAt(QPoint(x, y), col, row) || col < 1 || row < 1)
        return nullptr;
    const int e = Items().FrontEntry(row, col);
    return TCellMap::IsItem(e) ? Items().GetItem(e) : nullptr;
}

// --- clicks, keys, wheel ---------------------------------------------------------------------

void TCustomBitGrid::clickCell(int col, int row)
{
    if (col < 1 || row < 1 || col > m_nBitCnt || row > ByteCount())
        return;
    const int e = Items().FrontEntry(row, col);
    TVarItem *item = TCellMap::IsItem(e) ? Items().GetItem(e) : nullptr;
    // A click on an empty cell clears the selection.
    if (!item) {
        DoSelect(nullptr, false, -1, -1, true);
        return;
    }
    // A click on an item that is already selected does nothing, so OnItemSelected is not sent
    // again, for instance when the press starts a drag.
    if (!item->Selected())
        DoSelect(item, false, col, row, true);
}

void TCustomBitGrid::mousePressEvent(QMouseEvent *event)
{
    int col = 0, row = 0;
    const bool inside = CellAt(event->position().toPoint(), col, row);
    if (event->button() == Qt::RightButton) {
        RepaintGrid();
        HideHint();
        return;
    }
    if (event->button() != Qt::LeftButton || !inside)
        return;
    HideHint();
    // With item moving switched off, a press selects the item without OnItemSelected, starts no
    // drag and sends no OnGridClick. A press on an empty cell then leaves the selection as it was.
    if (!m_fItemMove) {
        if (TVarItem *item = GetVarItemAt(event->position().toPoint().x(), event->position().toPoint().y()))
            DoSelect(item, false, col, row, false);
        return;
    }
    m_pressed = true;
    m_current = {row, col};
    clickCell(col, row);
    emit OnGridClick();
    m_pressPos = event->position().toPoint();
    // clickCell ignores header cells and leaves an earlier selection standing, so the cell is
    // checked here too; otherwise a pull on a header would drag the selected item.
    m_dragArmed = Selected() != nullptr && col >= 1 && row >= 1;
}

void TCustomBitGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // The drag starts after 10 px counted as horizontal plus vertical distance, for example 6 + 4,
    // so that a slightly shaky click moves nothing. The grab cell is the one pressed, not the one
    // reached by now, which keeps the item under the pointer where it was taken.
    if (m_pressed && m_dragArmed && !m_DragItem && (p - m_pressPos).manhattanLength() >= 10) {
        m_DragItem = Selected();
        m_DragCell = m_TargetCell = m_TargetDragCell = m_current;
    }
    if (m_DragItem) {
        dragOver(p);
        return;
    }
    if (!m_pressed)
        hintMove(p);
}

void TCustomBitGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The drop has to come before endDrag, which clears the dragged item and its shadow. dropAt
    // can leave early at several points, and endDrag cleans up after all of them.
    if (m_DragItem)
        dropAt(event->position().toPoint());
    endDrag();
    m_pressed = false;
    m_dragArmed = false;
}

void TCustomBitGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    emit OnGridDblClick();
}

void TCustomBitGrid::wheelEvent(QWheelEvent *event)
{
    // Accepted even if the rows are auto-sized, so that a parent widget does not scroll instead.
    event->accept();
    if (m_CellAutoSize & csRow)
        return;
    m_nWheelAccumulator += event->angleDelta().y();
    // One wheel notch is 120 units. Finer devices send less, so the amounts are summed: three
    // events of 40 move one row, and a remainder is kept for the next event.
    while (std::abs(m_nWheelAccumulator) >= 120) {
        if (m_nWheelAccumulator < 0) {
            m_nWheelAccumulator += 120;
            if (m_nTopRow < ByteCount() - VisibleRowCount() + 1)
                SetTopRow(m_nTopRow + 1);
        } else {
            m_nWheelAccumulator -= 120;
            if (m_nTopRow >= 2)
                SetTopRow(m_nTopRow - 1);
        }
    }
    // The rows have moved under a pointer that may have stood still, so the hint is worked out
    // anew for the cell now beneath it.
    hintMove(viewport()->mapFromGlobal(QCursor::pos()));
    RepaintGrid();
}

// Looks for the next item in the key's direction, starting from the selected item's end cells or,
// without a selection, from the current cell. If none is found the selection stays.
void TCustomBitGrid::arrowKey(int key)
{
    TVarItem *sel = Selected();
    const TCell first = sel ? sel->CellPos().FirstCell : m_current;
    const TCell last = sel ? sel->CellPos().LastCell : m_current;
    // Accepts a cell if it holds an item other than the selected one. The item is then selected
    // through its first cell, as a click there would do, and scrolled into view.
    auto take = [&](int col, int row) {
        TVarItem *item = Items().ItemAtCell(col, row);
        if (!item || item == sel)
            return false;
        m_current = item->CellPos().FirstCell;
        clickCell(m_current.Col, m_current.Row);
        if (!(m_CellAutoSize & csRow) && (m_current.Row < m_nTopRow || m_current.Row >= m_nTopRow + VisibleRowCount()))
            SetTopRow(m_current.Row);
        return true;
    };
    switch (key) {
    case Qt::Key_Up:
        // Either end cell of an item may be the higher one, hence the minimum. The rows above are
        // searched nearest first and from left to right.
        for (int row = std::min(first.Row, last.Row) - 1; row >= 1; --row)
            for (int col = 1; col <= m_nBitCnt; ++col)
                if (take(col, row))
                    return;
        break;
    case Qt::Key_Down:
        for (int row = std::max(first.Row, last.Row) + 1; row <= ByteCount(); ++row)
            for (int col = 1; col <= m_nBitCnt; ++col)
                if (take(col, row))
                    return;
        break;
    case Qt::Key_Left: {
        int col = first.Col, row = first.Row;
        for (;;) {
            // Past the left edge the search goes on at the right end of the row above: from row 3,
            // column 1 to row 2, column 8 in a grid of 8 columns.
            if (--col < 1) {
                col = m_nBitCnt;
                if (--row < 1)
                    return;
            }
            if (take(col, row))
                return;
        }
    }
    case Qt::Key_Right: {
        // Starts from the last cell rather than the first, so the search begins beyond the
        // selected item.
        int col = last.Col, row = last.Row;
        for (;;) {
            if (++col > m_nBitCnt) {
                col = 1;
                if (++row > ByteCount())
                    return;
            }
            if (take(col, row))
                return;
        }
    }
    default: break;
    }
}

void TCustomBitGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
        arrowKey(event->key());
        return;
    default:
        emit OnGridKeyDown(event->key(), event->modifiers());
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TCustomBitGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Reaching the grid by Tab with nothing selected steps right from the first cell to pick an
    // item. Focus gained by a click is left alone, because the press makes its own selection.
    if ((event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) && !Selected()) {
        m_current = {1, 1};
        arrowKey(Qt::Key_Right);
    }
}

void TCustomBitGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    if (m_TextStyle == tsHint || m_TextStyle == tsBoth)
        HideHint();
}

void TCustomBitGrid::leaveEvent(QEvent *event)
{
    QAbstractScrollArea::leaveEvent(event);
    HideHint();
}

bool TCustomBitGrid::viewportEvent(QEvent *event)
{
    // The viewport gets a Leave event of its own, for example when the pointer moves onto the
    // scroll bar while still inside the grid; leaveEvent would miss that.
    if (event->type() == QEvent::Leave)
        HideHint();
    return QAbstractScrollArea::viewportEvent(event);
}

// --- dragging ---------------------------------------------------------------------------------

bool TCustomBitGrid::inByteArea(const QPoint &p, int &col, int &row) const
{
    if (!CellAt(p, col, row) || col < 1 || row < 1)
        return false;
    // Rows beyond the data length are targets only if the length can grow with the drop.
    return AutoDataLength() || row <= DataLength();
}

// Moves the item so that the bit grabbed at dragCell lands on dropCell, and returns false if it
// would not fit. It changes the item passed in, which may be the real one or the shadow, but not
// the grid.
bool TCustomBitGrid::MoveItem(TVarItem *item, TCell dragCell, TCell dropCell) const
{
    if (!item || dropCell.Row < 1 || dropCell.Col < 1 || dragCell.Row < 1 || dragCell.Col < 1)
        return false;
    const TCell first = item->CellPos().FirstCell;
    const int bf = first.Row - 1, bitF = BitOfCol(first.Col);
    const int bd = dragCell.Row - 1, bitD = BitOfCol(dragCell.Col);
    const bool mot = item->IsMotorola();
    int offset;
    // offset is the number of bits between the item's first cell and the grabbed one. In an Intel
    // item starting at byte 0, bit 4 and grabbed at byte 1, bit 2 it is 0 * 8 + 8 - 4 + 2 = 6.
    // Motorola items count down within a byte, so the signs are turned round.
    if (bd == bf)
        offset = mot ? bitF - bitD : bitD - bitF;
    else
        offset = mot ? (bd - bf - 1) * 8 + 8 - bitD + bitF : (bd - bf - 1) * 8 + 8 - bitF + bitD;
    int byte = dropCell.Row - 1, bit = BitOfCol(dropCell.Col);
    // Goes back from the drop cell by that offset to find the new start. Dropping the Intel
    // example on byte 3, bit 2 passes bits 1, 0, then 7, 6, 5 and 4 of byte 2, so the item starts
    // at byte 2, bit 4. The byte may fall below 0 here; the row check below refuses that.
    for (int i = 0; i < offset; ++i) {
        if (mot) {
            if (++bit > 7) {
                bit = 0;
                --byte;
            }
        } else if (--bit < 0) {
            bit = 7;
            --byte;
        }
    }
    const int oldByte = item->BytePos(), oldBit = item->BitPos();
    item->SetAnchor(byte, bit);
    const int lastRow = item->CellPos().LastCell.Row;
    // A move past the last byte row is refused even with automatic data length: the grid has
    // no rows there.
    const bool refused = item->CellPos().FirstCell.Row < 1 || lastRow > ByteCount() ||
                         (lastRow > DataLength() && !AutoDataLength());
    // Only the byte and bit position are put back. dropAt restores the cells of a real item
    // itself, and it checks the shadow's cells to turn down a drop outside the rows.
    if (refused)
        item->KeepAnchor(oldByte, oldBit);
    return !refused;
}

void TCustomBitGrid::dragOver(const QPoint &p)
{
    HideHint();
    int col = 0, row = 0;
    if (!m_DragItem || !inByteArea(p, col, row))
        return;
    m_TargetCell = {row, col};
    // Many move events stay within one cell. The shadow is tested as well, because the target
    // starts out as the pressed cell before there is a shadow.
    if (m_TargetCell == m_TargetDragCell && m_TargetItem)
        return;
    m_TargetDragCell = m_TargetCell;
    if (!m_TargetItem)
        m_TargetItem = std::make_unique<TVarItem>(m_shadowOwner.get(), false);
    // The placement is copied afresh for each new cell, since MoveItem measures the grab offset
    // from the item's first cell. Starting from the already moved shadow would give a wrong
    // offset.
    m_TargetItem->CopyPlacement(*m_DragItem);
    MoveItem(m_TargetItem.get(), m_DragCell, m_TargetCell);
    RepaintGrid();
}

// Moves the real item if the target is a data cell, the shadow fits and the OnItemMoving handler
// does not object. OnItemMoved is sent only after a successful move.
void TCustomBitGrid::dropAt(const QPoint &p)
{
    int col = 0, row = 0;
    TVarItem *item = m_DragItem;
    const bool cell = CellAt(p, col, row) && col >= 1 && row >= 1;
    const TCell drop{row, col};
    // Letting go on the cell where the item was grabbed is no move and sends no signals.
    if (!cell || (drop == m_DragCell && Items().ItemAtCell(col, row) == item))
        return;
    TCell shadowLast = drop;
    if (m_TargetItem) {
        const TCellRange &r = m_TargetItem->CellPos();
        if (r.FirstCell.Row < 1 || r.LastCell.Row > ByteCount() || (r.LastCell.Row > DataLength() && !AutoDataLength()))
            return;
        shadowLast = r.LastCell;
    }
    bool allowed = true;
    // The handler can set allowed to false to stop the move. It gets the drop cell and the last
    // cell the item would cover, or the drop cell twice if there is no shadow.
    emit OnItemMoving(item, &allowed, col, row, shadowLast.Col, shadowLast.Row);
    if (!allowed)
        return;
    // This refresh comes before the placement changes and its rmMoved partner after it; the
    // refused path below sends the partner as well, so the pair is kept.
    Refresh(rmMoving, item);
    const bool moved = MoveItem(item, m_DragCell, drop);
    m_DragItem = nullptr;
    if (!moved) {
        item->SetAnchor(item->BytePos(), item->BitPos());   // the cells return to the kept anchor
        Refresh(rmMoved, item);
        return;
    }
    // With automatic data length, an item that now ends in row 6 of 4 raises the length to 6.
    // SetDataLength then takes the place of the rmMoved refresh.
    if (AutoDataLength() && item->CellPos().LastCell.Row > DataLength())
        SetDataLength(item->CellPos().LastCell.Row);
    else
        Refresh(rmMoved, item);
    emit OnItemMoved(item, col, row);
}

void TCustomBitGrid::endDrag()
{
    const bool had = m_DragItem || m_TargetItem;
    m_DragItem = nullptr;
    m_TargetItem.reset();
    // Cell 0, 0 is the header corner and so matches no data cell.
    m_TargetCell = m_TargetDragCell = {0, 0};
    if (had)
        RepaintGrid();
}

// --- hints ------------------------------------------------------------------------------------

QString TCustomBitGrid::HintText(const TVarItem *item) const
{
    if (!item)
        return QString();
    const TGridTexts &t = gridTexts(m_nLanguage);
    const auto [msb, lsb] = item->GetMsbLsb();
    // The first arg call fills %1 to %3 in one go, and the two numbers then take %4 and %5.
    return QStringLiteral("%1\n\r%2\n\r%3\n\rmsb: %4 - lsb: %5")
        .arg(QString::fromUtf8(t.name).arg(item->Caption()), QString::fromUtf8(t.start).arg(item->Bitstart()),
             QString::fromUtf8(item->IsMotorola() ? t.formatMotorola : t.formatIntel))
        .arg(msb)
        .arg(lsb);
}

void TCustomBitGrid::hintMove(const QPoint &p)
{
    if (m_TextStyle != tsHint && m_TextStyle != tsBoth)
        return;
    int col = 0, row = 0;
    if (!CellAt(p, col, row) || col < 1 || row < 1) {
        HideHint();
        return;
    }
    TVarItem *item = GetVarItemAt(p.x(), p.y());
    if (!item) {
        HideHint();
        return;
    }
    // The hint is placed 22 px below the pointer so that the cursor does not cover it.
    const QPoint point = viewport()->mapToGlobal(p + QPoint(0, 22));
    if (m_HintMode == hmShowAlways) {
        showHint(item, point);
        return;
    }
    // In delayed mode a repeated report of the same point is ignored, which lets the running delay
    // finish. A real move hides a visible hint or restarts the delay, so a hint appears once the
    // pointer rests.
    if (point == m_hintPoint && item == m_HintItem)
        return;
    m_hintPoint = point;
    if (m_HintStatus == hsShowing) {
        HideHint();
        return;
    }
    m_HintItem = item;
    m_HintStatus = hsDelay;
    m_delayTimer.start(m_iDelayIntervall);
}

// If the hint for this item is already visible it just follows the pointer, without building the
// text or asking the handler again.
void TCustomBitGrid::showHint(TVarItem *item, const QPoint &globalPoint)
{
    if (m_wndHint && item == m_HintItem && m_wndHint->isVisible()) {
        m_wndHint->move(globalPoint);
        return;
    }
    QString text = HintText(item);
    if (text.isEmpty())
        return;
    if (!m_wndHint) {
        m_wndHint = new TMyHintWindow(this);
        QPalette pal = m_wndHint->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        m_wndHint->setPalette(pal);
    }
    // The handler gets the address of the text and may change it, so the shown version is derived
    // afterwards.
    emit OnHintShowing(&text);
    // Lines are split at the line feed; the carriage return of "\n\r" is no line of its own.
    const QString shown = QString(text).remove(u'\r');
    QRect r = m_wndHint->CalcHintRect(600, shown);
    r.moveTo(globalPoint);
    m_wndHint->ActivateHint(r, shown);
    m_HintItem = item;
    // Only the delayed mode starts the display timer; otherwise the hint stays until HideHint is
    // called.
    if (m_HintMode == hmShowDelayed) {
        m_HintStatus = hsShowing;
        m_displayTimer.start(m_iHintIntervall);
    } else {
        m_HintStatus = hsShowing;
    }
}

// Ends a waiting or visible hint and may be called when there is none. The window is deleted, not
// kept, and m_HintItem is cleared so that no pointer to an item outlives it.
void TCustomBitGrid::HideHint()
{
    m_HintStatus = hsOff;
    m_delayTimer.stop();
    m_displayTimer.stop();
    if (m_wndHint) {
        m_wndHint->hide();
        delete m_wndHint.data();
    }
    m_HintItem = nullptr;
}

bool TCustomBitGrid::IsHintShown() const { return m_wndHint && m_wndHint->isVisible(); }
QString TCustomBitGrid::ShownHint() const { return m_wndHint ? m_wndHint->Hint() : QString(); }

// --- painting ---------------------------------------------------------------------------------

const QStaticText &TCustomBitGrid::staticText(const QString &text)
{
    // Header labels repeat at every paint, so their layouts are kept by text. Use the returned
    // reference before the next call, since an insertion may move the entries.
    auto it = m_texts.find(text);
    if (it == m_texts.end()) {
        QStaticText t(text);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        it = m_texts.insert(text, t);
    }
    return it.value();
}

void TCustomBitGrid::paintEvent(QPaintEvent *event)
{
    if (Updating())
        return;
    QPainter p(viewport());
    const QRect clip = event->rect();
    const int firstRow = m_nTopRow;
    // One row more than fits is included, so that a row cut off at the bottom is painted too. With
    // no bytes the last row is 0 and the loops below do not run.
    const int lastRow = std::min(ByteCount(), m_nTopRow + (viewport()->height() - m_rowHeight0) / m_rowHeight + 1);
    // Every pixel is painted once: the cells cover the grid, the background only what lies
    // right of and below it.
    const int gridRight = m_colWidth0 + m_nBitCnt * m_colWidth;
    const int gridBottom = m_rowHeight0 + (lastRow - firstRow + 1) * m_rowHeight;
    const QColor background = palette().color(QPalette::Window);
    if (gridRight < viewport()->width())
        p.fillRect(QRect(gridRight, 0, viewport()->width() - gridRight, viewport()->height()), background);
    if (gridBottom < viewport()->height())
        p.fillRect(QRect(0, gridBottom, gridRight, viewport()->height() - gridBottom), background);
    paintHeaders(p, firstRow, lastRow);
    // The start values form an empty range, so paintNumbers draws nothing if no row touches the
    // clip.
    int paintedFirst = lastRow + 1, paintedLast = firstRow - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const QRect rowRect = CellRect(0, row).united(CellRect(m_nBitCnt, row));
        if (!rowRect.intersects(clip))
            continue;
        for (int col = 1; col <= m_nBitCnt; ++col)
            paintCell(p, col, row);
        m_nLastVisibleRow = row;
        paintedFirst = std::min(paintedFirst, row);
        paintedLast = row;
    }
    // Numbers and captions come after all cells. A caption can run across several cells, and the
    // fill of the next cell would otherwise cover it.
    if (m_NumberShow)
        paintNumbers(p, paintedFirst, paintedLast);
    if (m_TextStyle == tsText || m_TextStyle == tsBoth)
        paintCaptions(p, firstRow, lastRow);
}

void TCustomBitGrid::paintHeaders(QPainter &p, int firstRow, int lastRow)
{
    // With equal end colours a plain fill does. The gradients run over the whole viewport, so the
    // headers show just the part of the blend that falls on them.
    const bool smooth = m_FixedColorF != m_FixedColorT;
    const QRect headerRow(0, 0, m_colWidth0 + m_nBitCnt * m_colWidth, m_rowHeight0);
    const QRect headerCol(0, m_rowHeight0, m_colWidth0, (lastRow - firstRow + 1) * m_rowHeight);
    if (smooth) {
        QLinearGradient across(0, 0, viewport()->width(), 0);
        across.setColorAt(0, qc(m_FixedColorF));
        across.setColorAt(1, qc(m_FixedColorT));
        p.fillRect(headerRow, across);
        QLinearGradient down(0, 0, 0, viewport()->height());
        down.setColorAt(0, qc(m_FixedColorF));
        down.setColorAt(1, qc(m_FixedColorT));
        p.fillRect(headerCol, down);
    } else {
        p.fillRect(headerRow, qc(m_FixedColorF));
        p.fillRect(headerCol, qc(m_FixedColorF));
    }
    p.setFont(m_FixedFont);
    p.setPen(Qt::white);
    auto centred = [&](const QRect &r, const QString &text) {
        const QStaticText &t = staticText(text);
        const QSizeF s = t.size();
        p.drawStaticText(QPointF(r.center().x() - s.width() / 2 + 1, r.center().y() - s.height() / 2 + 1), t);
    };
    for (int col = 1; col <= m_nBitCnt; ++col)
        centred(CellRect(col, 0), QStringLiteral("Bit %1").arg(m_BitIndex == biNormal ? 8 - col : col - 1));
    // Rows beyond the data length get a different label colour if an item is hidden there, a
    // search that stops at the first one found.
    const bool hiddenColour = Variables().HasOption(voShowHiddenColor);
    for (int row = firstRow; row <= lastRow; ++row) {
        bool hidden = false;
        if (hiddenColour && row > DataLength())
            for (int col = 1; col <= m_nBitCnt && !hidden; ++col)
                hidden = Items().HasHiddenItems(row, col);
        p.setPen(hidden ? qc(m_FixedFontColorHidden) : QColor(Qt::white));
        centred(CellRect(0, row), QStringLiteral("Byte %1").arg(row - 1));
    }
    p.setPen(qc(0xC0C0C0));
    p.drawLine(0, m_rowHeight0 - 1, headerRow.right(), m_rowHeight0 - 1);
    p.drawLine(m_colWidth0 - 1, 0, m_colWidth0 - 1, headerCol.bottom());
}

bool TCustomBitGrid::shadowCovers(int col, int row) const
{
    if (!m_TargetItem)
        return false;
    // Follows the shadow bit by bit from its first cell. Stopping at the last cell as well as at
    // the bit length keeps Step from going beyond the placement.
    TCell c = m_TargetItem->CellPos().FirstCell;
    const TCell last = m_TargetItem->CellPos().LastCell;
    for (int i = 0; i < m_TargetItem->Bitlength(); ++i) {
        if (c.Row == row && c.Col == col)
            return true;
        if (c == last)
            break;
        c = m_TargetItem->Step(c);
    }
    return false;
}

// Draws one of three things: the band of the front item, a cell beyond the data, or an empty cell.
// The drag mark goes on top and so has to come last.
void TCustomBitGrid::paintCell(QPainter &p, int col, int row)
{
    const QRect r = CellRect(col, row);
    if (!r.isValid())
        return;
    const int e = Items().FrontEntry(row, col);
    TVarItem *item = TCellMap::IsItem(e) ? Items().GetItem(e) : nullptr;
    if (item) {
        paintBand(p, r, item, col, row);
    } else if (e == kNoDataCell) {
        std::uint32_t fill = m_NoneColor, outline = m_NoneColor;
        if (Variables().HasOption(voShowBehindDLC) && Items().HasHiddenItems(row, col)) {
            TVarItem *hidden = Items().ItemAtCell(col, row);
            const std::uint32_t c = Variables().HasOption(voMergeColor) && hidden ? hidden->Color() : kBlack;
            // A hidden item shows through with 20 % of its colour: pure red over a white
            // background gives about red 255, green 204 and blue 204. Without voMergeColor black
            // is used for the tint.
            fill = blend(c, m_NoneColor, 20);
            outline = blend(kBlack, m_NoneColor, 20);
        }
        outlinedCell(p, r, qc(fill), qc(outline));
    } else {
        outlinedCell(p, r, qc(m_CellColor), qc(kSilver));
    }
    if (shadowCovers(col, row))
        paintTargetMark(p, r, col, row);
}

void TCustomBitGrid::paintNumbers(QPainter &p, int firstRow, int lastRow)
{
    // One font and pen for all numbers: switching them per cell cost more than the cells.
    p.setFont(m_NumberFont);
    p.setPen(qc(0x008080));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = 1; col <= m_nBitCnt; ++col) {
            const QRect r = CellRect(col, row);
            if (!r.isValid())
                continue;
            // Bit numbers run through the whole grid. In row 2 the normal order goes from 2 * 8 -
            // 1 = 15 in column 1 to 8 in column 8; the other order starts at 8 and goes up to 15.
            const int number = m_BitIndex == biNormal ? row * 8 - col : (row - 1) * 8 + col - 1;
            const QStaticText &t = numberText(number);
            p.drawStaticText(QPointF(r.right() - 1 - t.size().width(), r.top() + 1), t);
        }
}

const QStaticText &TCustomBitGrid::numberText(int number)
{
    // The table is indexed by the number itself and grows as needed; an empty text marks a slot
    // not yet filled. Growing may move the entries, so use the reference before the next call.
    if (number >= int(m_numberTexts.size()))
        m_numberTexts.resize(size_t(number) + 1);
    QStaticText &t = m_numberTexts[size_t(number)];
    if (t.text().isEmpty()) {
        t.setText(QString::number(number));
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
    }
    return t;
}

// Draws one cell of an item: the fill, the selection frame, a corner mark for hidden items and a
// piece of the arrow.
void TCustomBitGrid::paintBand(QPainter &p, const QRect &r, TVarItem *item, int col, int row)
{
    p.fillRect(r, qc(item->Color()));
    const int lines = item->Selected() ? Variables().SelectLine() : 1;
    // An unselected band's outline has the band's own colour: the fill has drawn it already.
    for (int i = 0; i < lines && item->Selected(); ++i) {
        std::uint32_t c = item->Color();
        if (item->Selected()) {
            c = Variables().SelectColor();
            // With 3 lines the step is 33, so the gradient mixes in 0, 33 and 66 % of the
            // selection colour from outside to inside, and the inverted one 99, 66 and 33 %.
            // Rounding up can pass 100, as with 8 lines, where 13 * 8 = 104, hence the cap.
            const int step = int(std::lround(100.0 / lines));
            if (Variables().SelectColorStyle() == sdsGradient)
                c = blend(item->Color(), Variables().SelectColor(), std::min(100, step * i));
            else if (Variables().SelectColorStyle() == sdsGradientInvert)
                c = blend(item->Color(), Variables().SelectColor(), std::min(100, step * (lines - i)));
        }
        p.setPen(qc(c));
        p.drawRect(r.adjusted(i, i, -1 - i, -1 - i));
    }
    if (Items().HasHiddenItems(row, col)) {
        TVarItem *hidden = nullptr;
        // Layer 0 is the front, so the search starts at 1 and takes the uppermost item below it.
        for (int layer = 1; layer < Items().CellMatrix().LayerCount() && !hidden; ++layer) {
            const int e = Items().CellMatrix().Entry(layer, row, col);
            if (TCellMap::IsItem(e))
                hidden = Items().GetItem(e);
        }
        // The corner mark takes 30 % of the shorter side, 7 px for a 24 px high cell, and at least
        // 3 px.
        const int side = std::max(3, int(std::min(r.width(), r.height()) * 0.3));
        const QRect sq(r.left(), r.top(), side, side);
        QPainterPath upper;
        upper.moveTo(sq.topLeft());
        upper.lineTo(sq.topRight());
        upper.lineTo(sq.bottomLeft());
        upper.closeSubpath();
        QPainterPath lower;
        lower.moveTo(sq.topRight());
        lower.lineTo(sq.bottomRight());
        lower.lineTo(sq.bottomLeft());
        lower.closeSubpath();
        p.fillPath(upper, qc(hidden ? hidden->Color() : kGrey));
        p.fillPath(lower, qc(item->Color()));
        p.setPen(qc(item->Selected() ? Variables().SelectColor() : kSilver));
        p.drawLine(sq.topRight(), sq.bottomLeft());
        p.drawLine(sq.bottomLeft(), sq.bottomRight());
        p.drawLine(sq.topRight(), sq.bottomRight());
        if (hidden && hidden->Selected()) {
            p.setPen(qc(Variables().SelectColor()));
            p.drawLine(sq.topLeft(), sq.topRight());
            p.drawLine(sq.topLeft(), sq.bottomLeft());
        }
    }
    // The arrow from the least towards the most significant bit, 5 px above the bottom.
    const QRect inner = r.adjusted(lines, lines, -lines, -lines);
    const int y = inner.bottom() - 5;
    p.fillRect(QRect(inner.left(), y, inner.width(), 1), Qt::black);
    const TCell here{row, col};
    const TCell first = item->CellPos().FirstCell, last = item->CellPos().LastCell;
    const bool right = item->WalksRight();
    const bool leftTrueEnd = right ? here == first : here == last;
    const bool rightTrueEnd = right ? here == last : here == first;
    // An item that runs over a row end is broken there, and the break gets a triangle too. The
    // item's own two ends are red and the breaks white.
    const bool leftEnd = leftTrueEnd || col == 1;
    const bool rightEnd = rightTrueEnd || col == m_nBitCnt;
    // Under baNormal the most significant end lies to the left: the arrow points left.
    const bool pointsLeft = BitAlignment() == baNormal;
    // Both triangles point the arrow's way: the head has its tip on the cell edge, the tail its base.
    auto triangle = [&](int edgeX, bool atLeft, bool red) {
        int tip, base;
        if (atLeft) {
            tip = pointsLeft ? edgeX : edgeX + 5;
            base = pointsLeft ? edgeX + 5 : edgeX;
        } else {
            tip = pointsLeft ? edgeX - 5 : edgeX;
            base = pointsLeft ? edgeX : edgeX - 5;
        }
        p.drawImage(QPoint(std::min(tip, base) - 1, y - 6), triangleImage(tip < base, red));
    };
    if (leftEnd)
        triangle(inner.left(), true, leftTrueEnd);
    if (rightEnd)
        triangle(inner.right(), false, rightTrueEnd);
}

const QImage &TCustomBitGrid::triangleImage(bool pointsLeft, bool red)
{
    // Drawn once per kind into a transparent picture with a 1-px margin; blitting it costs less
    // than rasterizing a polygon at every band end.
    QImage &img = m_triangles[pointsLeft ? 1 : 0][red ? 1 : 0];
    if (img.isNull()) {
        img = QImage(8, 13, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        const int tip = pointsLeft ? 1 : 6, base = pointsLeft ? 6 : 1;
        p.setBrush(red ? QColor(Qt::red) : QColor(Qt::white));
        p.setPen(Qt::black);
        p.drawPolygon(QPolygon{QPoint(tip, 6), QPoint(base, 1), QPoint(base, 11)});
    }
    return img;
}

void TCustomBitGrid::paintTargetMark(QPainter &p, const QRect &r, int col, int row)
{
    const int e = Items().FrontEntry(row, col);
    TVarItem *front = TCellMap::IsItem(e) ? Items().GetItem(e) : nullptr;
    const bool rowOk = AutoDataLength() || row <= DataLength();
    bool allowed;
    // Decides whether the dragged item may lie on this cell. An empty cell needs a valid row, the
    // dragged item's own cells are free if nothing lies beneath them, and another item's cell
    // needs voBitsOverlapping as well as a valid row.
    if (!front)
        allowed = rowOk && e != kNoDataCell;
    else if (front == m_DragItem && !Items().HasHiddenItems(row, col))
        allowed = true;
    else
        allowed = Variables().HasOption(voBitsOverlapping) && rowOk;
    // A cell beyond the data is still a valid target if the length adapts, because the drop then
    // extends it.
    if (!front && e == kNoDataCell && AutoDataLength())
        allowed = true;
    if (allowed) {
        p.fillRect(r, qc(kSilver));
        p.setPen(qc(kGrey));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    if (Variables().HasOption(voOldDragNotAllow)) {
        p.fillRect(r, qc(kRed));
        p.setPen(QPen(qc(kGrey), 2));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        p.setPen(qc(kGrey));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    const std::uint32_t base = front ? front->Color() : m_NoneColor;
    p.fillRect(r, qc(Variables().HasOption(voDragNotAllowColorMerge) ? blend(kRed, base, 40) : kRed));
    p.setPen(qc(kBlack));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const int arm = int(std::min(r.width(), r.height()) * 0.35);
    const QPoint c = r.center();
    for (int n = 4; n >= 0; --n) {
        p.setPen(qc(blend(kRed, kBlack, 100 - n * 25)));
        p.drawLine(c + QPoint(-arm + n, -arm + n), c + QPoint(arm - n, arm - n));
        p.drawLine(c + QPoint(arm - n, -arm + n), c + QPoint(-arm + n, arm - n));
    }
}

// Adds up the widths of the neighbouring cells in this row, from col to the right, where the item
// is in front. Three cells of 41 px give 123; a cell with another item in front ends the span.
int TCustomBitGrid::bandSpan(const TVarItem *item, int col, int row) const
{
    int width = 0;
    for (int c = col; c <= m_nBitCnt; ++c) {
        const int e = Items().FrontEntry(row, c);
        if (!TCellMap::IsItem(e) || Items().GetItem(e) != item)
            break;
        width += ColWidth(c);
    }
    return width;
}

void TCustomBitGrid::paintCaptions(QPainter &p, int firstRow, int lastRow)
{
    p.setFont(m_CaptionFont);
    // The value 0x1FFFFFFF is not used as a colour but drawn as 0, black.
    p.setPen(qc(m_CaptionColor == 0x1FFFFFFF ? 0 : m_CaptionColor));
    const QFontMetrics fm(m_CaptionFont);
    auto write = [&](const TVarItem *item, int col, int row) {
        const QRect r = CellRect(col, row);
        if (!r.isValid())
            return;
        QString text = item->Caption();
        // The 8 px are the indent at which the text starts. With auto-size on, a caption longer
        // than the rest of the span is shortened with dots.
        const int available = bandSpan(item, col, row) - 8;
        if (m_TextAutoSize && available > 0 && fm.horizontalAdvance(text) > available)
            text = fm.elidedText(text, Qt::ElideRight, available);
        p.drawText(QRect(r.left() + 8, r.top(), std::max(available, r.width()), r.height() - 6),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    };
    for (const auto &item : Items()) {
        // The caption belongs at the left end of the item, which is the first or the last cell
        // depending on its direction. Ends in column 1 are left to the loop below, so that they
        // are not written twice.
        const TCell end = item->WalksRight() ? item->CellPos().FirstCell : item->CellPos().LastCell;
        if (end.Col != 1 && end.Row >= firstRow && end.Row <= lastRow && end.Row <= ByteCount() &&
            Items().FrontEntry(end.Row, end.Col) == item->Index())
            write(item.get(), end.Col, end.Row);
    }
    // An item continuing from the row before gets its caption again at column 1. One that runs
    // right from row 1, column 4 into row 3 is labelled in all three rows.
    for (int row = firstRow; row <= std::min(lastRow, DataLength()); ++row) {
        const int e = Items().FrontEntry(row, 1);
        if (TCellMap::IsItem(e))
            write(Items().GetItem(e), 1, row);
    }
}

// --- state bar ---------------------------------------------------------------------------------

TCustomStateBar::TCustomStateBar(QWidget *parent) : QWidget(parent)
{
    // Needed so that the cursor can change over the panel edge with no button down.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

QSize TCustomStateBar::sizeHint() const { return QSize(200, fontMetrics().height() + 8); }

int TCustomStateBar::PanelWidth(int index) const
{
    if (index < 0 || index >= PanelCount())
        return 0;
    // A stored width of 0 means an equal share: two such panels in a 200 px bar get 100 px each.
    return m_arWidth[index] > 0 ? m_arWidth[index] : width() / std::max(1, PanelCount());
}

void TCustomStateBar::SetPanelText(int index, const QString &text)
{
    if (index < 0)
        return;
    // Missing panels are added empty with width 0, texts and widths together, so the two lists
    // keep the same length. Setting index 1 on an empty bar creates panels 0 and 1.
    while (index >= PanelCount()) {
        m_Strings << QString();
        m_arWidth << 0;
    }
    m_Strings[index] = text;
    update();
}

// The widths go as well, so a panel edge the user has dragged returns to the equal share when
// panels are added again.
void TCustomStateBar::ClearPanels()
{
    m_Strings.clear();
    m_arWidth.clear();
    update();
}

void TCustomStateBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    int x = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        // The last panel takes what is left, which also absorbs the rounding of the shares.
        const int w = i == PanelCount() - 1 ? width() - x : PanelWidth(i);
        const QRect r(x, 0, w, height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 1, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_Strings[i]);
        x += w;
    }
}

void TCustomStateBar::mousePressEvent(QMouseEvent *event)
{
    const int edge = PanelWidth(0);
    // The edge after the first panel can be dragged, with 5 px of play on either side.
    if (PanelCount() > 1 && std::abs(int(event->position().x()) - edge) <= 5) {
        m_CurrPanel = 0;
        m_nCurrLeft = 0;
        m_nCurrRight = edge;
    }
}

void TCustomStateBar::mouseMoveEvent(QMouseEvent *event)
{
    const int x = int(event->position().x());
    if (m_CurrPanel >= 0) {
        // The panel keeps at least 10 px, so its edge cannot be dragged out of reach on the left.
        m_arWidth[m_CurrPanel] = std::max(10, x - m_nCurrLeft);
        update();
        return;
    }
    setCursor(PanelCount() > 1 && std::abs(x - PanelWidth(0)) <= 5 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TCustomStateBar::mouseReleaseEvent(QMouseEvent *) { m_CurrPanel = -1; }

// --- container -------------------------------------------------------------------------------

TzentBitGrid::TzentBitGrid(QWidget *parent) : QFrame(parent), m_clBorderColor(ZentColors::clBtnShadow)
{
    setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(this);
    // The 1 px margin keeps the child widgets off the border line that paintEvent draws in the
    // vsNET style.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_BitGrid = new TCustomBitGrid(this);
    m_BitGrid->setFrameShape(QFrame::NoFrame);
    m_StateBar = new TCustomStateBar(this);
    layout->addWidget(m_BitGrid, 1);
    layout->addWidget(m_StateBar);
    // This connection is the state bar's source of data: a new selection, a cleared one and a
    // language change all arrive through it.
    connect(m_BitGrid, &TCustomBitGrid::SelectionShown, this, &TzentBitGrid::UpdateStateBar);
}

void TzentBitGrid::SetViewStyle(TViewStyle style)
{
    if (style == m_ViewStyle)
        return;
    m_ViewStyle = style;
    // The flat frame is painted here in place of the frame's own.
    setFrameShape(style == vsNET ? QFrame::NoFrame : QFrame::Box);
    update();
}

void TzentBitGrid::SetBorderColor(std::uint32_t color)
{
    m_clBorderColor = color;
    if (m_ViewStyle == vsNET)
        update();
}

void TzentBitGrid::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_ViewStyle != vsNET)
        return;
    QPainter p(this);
    p.setPen(ZentColors::ToQColor(m_clBorderColor));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Shows the item's name and data format in the grid's current language; a null item empties the
// bar.
void TzentBitGrid::UpdateStateBar(TVarItem *item)
{
    if (!item) {
        m_StateBar->ClearPanels();
        return;
    }
    const TGridTexts &t = gridTexts(m_BitGrid->Language());
    m_StateBar->SetPanelText(0, QString::fromUtf8(t.name).arg(item->Caption()));
    m_StateBar->SetPanelText(1, QString::fromUtf8(item->IsMotorola() ? t.formatMotorola : t.formatIntel));
}

} // namespace symedit
