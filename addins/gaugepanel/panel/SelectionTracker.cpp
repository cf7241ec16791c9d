/*
 * Holds the geometry of a selection frame and turns mouse positions into moves and resizes of it.
 * HitTest yields the number that Begin takes; Move then follows the mouse until Finish or Cancel
 * ends the drag. Within Move, Update shifts the edges that Edges picks and AdjustRect snaps and
 * limits a resize. The rectangle may be inverted, with Right below Left, so questions about screen
 * positions go through Normalized and NormalizeHit, while dragging works on the raw edges.
 */
#include "addins/gaugepanel/panel/SelectionTracker.h"

#include <cstdlib>

namespace {

struct THandleInfo
{
    // CentreX and CentreY mark a handle in the middle of a side, which leaves the edges of that
    // axis alone.
    bool RightEdge, BottomEdge, CentreX, CentreY;
    // The offsets count in handle sizes from the edge; the mirrors are the handle numbers that
    // take this one's place when the frame is flipped horizontally or vertically.
    int OffsetX, OffsetY, MirrorX, MirrorY;
};

// Handles 0-3 the corners, 4-7 the middles of top, right, bottom, left.
constexpr THandleInfo kHandles[8] = {
    {false, false, false, false, 0, 0, 1, 3}, {true, false, false, false, -1, 0, 0, 2},
    {true, true, false, false, -1, -1, 3, 1}, {false, true, false, false, 0, -1, 2, 0},
    {false, false, true, false, 0, 0, 4, 6},  {true, false, false, true, -1, 0, 7, 5},
    {false, true, true, false, 0, -1, 6, 4},  {false, false, false, true, 0, 0, 5, 7},
};

// The % operator keeps the sign of v: -3 % 8 is -3, where the grid needs 5. Expects m above 0.
int PositiveMod(int v, int m)
{
    const int r = v % m;
    return r < 0 ? r + m : r;
}

} // namespace

QRect TRectTracker::TCRect::Normalized() const
{
    // Right and Bottom lie one past the frame, while QRect's corners are inclusive. Left 30 and
    // Right 10 become x 10 to 29, a width of 20.
    return QRect(QPoint(std::min(Left, Right), std::min(Top, Bottom)),
                 QPoint(std::max(Left, Right) - 1, std::max(Top, Bottom) - 1));
}

void TRectTracker::SetRect(const TCRect &r)
{
    m_rect = r;
    // How far the corner sits off the grid: Left 13 on a grid of 8 gives 5. A move keeps this
    // offset.
    m_gridOffset = {PositiveMod(r.Left, m_grid.x()), PositiveMod(r.Top, m_grid.y())};
}

void TRectTracker::SetGrid(QPoint grid, bool snap)
{
    // At least 1, since the spacing is a divisor in PositiveMod.
    m_grid = {std::max(1, grid.x()), std::max(1, grid.y())};
    m_gridSnap = snap;
    SetRect(m_rect);
}

int TRectTracker::HandleSizeFor() const
{
    if (m_style & tsResizeOutside)
        return HandleSize;
    const int size = std::min(std::abs(m_rect.Width()), std::abs(m_rect.Height()));
    // Handles drawn inside shrink to half the shorter side, so that two of them still fit along
    // it.
    return size < 2 * HandleSize ? size / 2 : HandleSize;
}

unsigned TRectTracker::HandleMask() const
{
    // Bits 0 to 3, the corners, are always there. 0x50 adds top and bottom, 0xA0 right and left,
    // when three handles leave 5 units over: at size 4 a width of 17 gets them, 16 does not.
    unsigned mask = 0x0F;
    const int size = HandleSizeFor();
    if (std::abs(m_rect.Width()) - 3 * size >= 5)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - 3 * size >= 5)
        mask |= 0xA0;
    return mask;
}

// Maps a handle named by its edges to the place it has on screen. With Width() negative, handle 0
// appears at the top right and becomes 1; if the height is negative too, it becomes 2. Values
// outside 0 to 7 pass unchanged.
int TRectTracker::NormalizeHit(int handle) const
{
    if (handle < 0 || handle >= 8)
        return handle;
    if (m_rect.Width() < 0)
        handle = kHandles[handle].MirrorX;
    if (m_rect.Height() < 0)
        handle = kHandles[handle].MirrorY;
    return handle;
}

QRect TRectTracker::HandleRect(int handle) const
{
    QRect r = m_rect.Normalized();
    if (m_style & (tsSolidLine | tsDottedLine))
        r.adjust(-1, -1, 1, 1);
    const int size = HandleSizeFor();
    if (m_style & tsResizeOutside)
        r.adjust(-size, -size, size, size);
    const THandleInfo &h = kHandles[NormalizeHit(handle)];
    const int width = r.width(), height = r.height();
    const int ex = h.RightEdge ? r.left() + width : r.left();
    const int ey = h.BottomEdge ? r.top() + height : r.top();
    // With outside handles of size 4, Left 10 and Right 50 give r from 6 to 53. Handle 1 then
    // starts at 54 - 4 = 50, the first column beyond the frame.
    const int x = ex + size * h.OffsetX + (h.CentreX ? (width - size) / 2 : 0);
    const int y = ey + size * h.OffsetY + (h.CentreY ? (height - size) / 2 : 0);
    return QRect(x, y, size, size);
}

QRect TRectTracker::TrueRect() const
{
    QRect r = m_rect.Normalized();
    int grow = 0;
    if (m_style & (tsHatchedBorder | tsResizeOutside | tsHandlesOutside))
        grow += HandleSizeFor();
    if (m_style & (tsSolidLine | tsDottedLine))
        grow += 1;
    return r.adjusted(-grow, -grow, grow, grow);
}

// Returns 0 to 7 for a handle, 8 for the frame's body, 9 for the hatched border and -1 for a miss.
// Handles are tried first because inside ones overlap the body.
int TRectTracker::HitTest(QPoint pt) const
{
    if (!TrueRect().contains(pt))
        return -1;
    if (m_style & (tsResizeInside | tsResizeOutside)) {
        const unsigned mask = HandleMask();
        for (int i = 0; i < 8; ++i)
            if ((mask & (1u << i)) && HandleRect(i).contains(pt))
                return i;
    }
    QRect inner = m_rect.Normalized();
    if (m_style & (tsSolidLine | tsDottedLine))
        inner.adjust(-1, -1, 1, 1);
    if (inner.contains(pt))
        return 8;
    return (m_style & tsHatchedBorder) ? 9 : ((m_style & (tsResizeInside | tsResizeOutside)) ? -1 : 8);
}

bool TRectTracker::CursorAt(QPoint pt, Qt::CursorShape &shape) const
{
    int hit = HitTest(pt);
    if (hit < 0)
        return false;
    hit = NormalizeHit(hit);
    if (hit == 8) {
        QRect inner = m_rect.Normalized();
        // Over the selected area itself shape stays untouched and the choice of cursor is left to
        // the caller.
        if (inner.contains(pt))
            return false;
        if (m_style & tsHatchedBorder)
            hit = 9;
    }
    static constexpr Qt::CursorShape kShapes[10] = {
        Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor,   Qt::SizeAllCursor};
    shape = kShapes[hit];
    return true;
}

void TRectTracker::Edges(int handle, int *&px, int *&py)
{
    // A move, 8 or 9, borrows handle 0 and so drags Left and Top; Update derives the other two
    // edges.
    const THandleInfo &h = kHandles[handle >= 8 ? 0 : handle];
    px = h.CentreX ? nullptr : (h.RightEdge ? &m_rect.Right : &m_rect.Left);
    py = h.CentreY ? nullptr : (h.BottomEdge ? &m_rect.Bottom : &m_rect.Top);
}

bool TRectTracker::Begin(int handle, QPoint p)
{
    if (handle < 0 || handle > 9)
        return false;
    m_handle = handle;
    m_rectSave = m_rect;
    m_width = m_rect.Width();
    m_height = m_rect.Height();
    m_start = p;
    m_moved = false;
    m_tracking = true;
    int *px, *py;
    Edges(handle, px, py);
    const int refX = px ? *px : m_rect.Left + std::abs(m_rect.Width()) / 2;
    const int refY = py ? *py : m_rect.Top + std::abs(m_rect.Height()) / 2;
    // Keeps the edge from jumping to the mouse: Right at 50 grabbed at 52 gives 2, so a mouse at
    // 60 puts it at 58.
    m_offset = {p.x() - refX, p.y() - refY};
    return true;
}

void TRectTracker::Update(QPoint p, bool ctrl)
{
    const bool isMove = m_handle >= 8;
    // A click that wanders 2 units or less is no move.
    if (m_handle == 8 && !m_moved && std::abs(p.x() - m_start.x()) <= 2 && std::abs(p.y() - m_start.y()) <= 2)
        return;
    int *px, *py;
    Edges(m_handle, px, py);
    if (px)
        *px = p.x() - m_offset.x();
    if (py)
        *py = p.y() - m_offset.y();
    if (isMove) {
        if (m_gridSnap && !ctrl) {
            // Snaps to the offset the drag began with, not to the grid lines. Started at 13 on a
            // grid of 8, a Left of 22 becomes 22 + 5 - 6 = 21.
            m_rect.Left += m_gridOffset.x() - PositiveMod(m_rect.Left, m_grid.x());
            m_rect.Top += m_gridOffset.y() - PositiveMod(m_rect.Top, m_grid.y());
        }
        // Clamped after snapping, so that snapping cannot leave a negative position.
        m_rect.Left = std::max(0, m_rect.Left);
        m_rect.Top = std::max(0, m_rect.Top);
        m_rect.Right = m_rect.Left + m_width;
        m_rect.Bottom = m_rect.Top + m_height;
    }
    AdjustRect(m_handle, true, ctrl);
}

bool TRectTracker::Move(QPoint p, bool ctrl)
{
    if (!m_tracking)
        return false;
    const TCRect old = m_rect;
    Update(p, ctrl);
    if (!(m_rect == old)) {
        m_moved = true;
        const QPoint offset = m_gridOffset;
        SetRect(m_rect);
        m_gridOffset = offset; // the offset of the start stays for the whole drag
        return true;
    }
    return false;
}

bool TRectTracker::Finish(QPoint p, bool ctrl)
{
    if (!m_tracking)
        return false;
    // The release point counts as a last step, so this must run while m_tracking is still set.
    Move(p, ctrl);
    m_tracking = false;
    if (!m_moved)
        SetRect(m_rectSave);
    // A drag that ends where it began reports no change, even if the frame moved in between.
    return !(m_rect == m_rectSave);
}

void TRectTracker::Cancel()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    SetRect(m_rectSave);
}

// Applies to resizes alone. Unlike a move, a dragged edge snaps down to the grid lines themselves,
// 37 to 32 on a grid of 8.
void TRectTracker::AdjustRect(int handle, bool moved, bool ctrl)
{
    if (handle >= 8)
        return;
    int *px, *py;
    Edges(handle, px, py);
    if (moved && m_gridSnap && !ctrl) {
        if (px)
            *px -= PositiveMod(*px, m_grid.x());
        if (py)
            *py -= PositiveMod(*py, m_grid.y());
    }
    // Never below 1 x 1; turned inside out only where inverting is allowed.
    auto enforce = [this](int *edge, int &lo, int &hi) {
        const int size = hi - lo;
        const int measured = m_allowInvert ? std::abs(size) : size;
        if (measured >= 1)
            return;
        const int sign = (m_allowInvert && size < 0) ? -1 : 1;
        // The dragged edge gives way and the opposite one stays. Without inverting, Left pulled to
        // 60 past a Right of 50 ends at 49.
        if (edge == &lo)
            lo = hi - sign;
        else
            hi = lo + sign;
    };
    // Comes after snapping, which can itself close the frame: Left 40 and Right 45 snap to a width
    // of 0 on a grid of 8, and Right becomes 41.
    if (px)
        enforce(px, m_rect.Left, m_rect.Right);
    if (py)
        enforce(py, m_rect.Top, m_rect.Bottom);
}
