#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

// The frame around the selected instruments: its handles, what lies under a
// point, and the move or resize of the frame by the mouse. The mouse loop is
// a state machine fed by the scene's events (press Begin, moves Move, release
// Finish, Escape / right press / focus loss Cancel), so it holds no capture
// of its own. Rectangles keep left/top/right/bottom, so a resize may turn
// them inside out; coordinates are logical (scene) ones.
class TRectTracker
{
public:
    enum TStyleBit : unsigned {
        tsSolidLine = 1u << 0,
        tsDottedLine = 1u << 1,
        tsHatchedBorder = 1u << 2,
        tsResizeInside = 1u << 3,
        tsResizeOutside = 1u << 4,
        tsHatchInside = 1u << 5,
        tsHandlesInside = 1u << 6,
        tsHandlesOutside = 1u << 7,
    };
    struct TCRect
    {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        static TCRect From(const QRect &r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
        QRect Normalized() const;
        int Width() const { return Right - Left; }
        int Height() const { return Bottom - Top; }
        bool operator==(const TCRect &) const = default;
    };
    static constexpr int HandleSize = 6;

    unsigned Style() const { return m_style; }
    void SetStyle(unsigned style) { m_style = style; }
    const TCRect &Rect() const { return m_rect; }
    // Keeps the rectangle's offset from the grid for snapped moves.
    void SetRect(const TCRect &r);
    void SetRect(const QRect &r) { SetRect(TCRect::From(r)); }
    const TCRect &RectSave() const { return m_rectSave; }
    void SetGrid(QPoint grid, bool snap);
    QPoint Grid() const { return m_grid; }
    void SetAllowInvert(bool allow) { m_allowInvert = allow; }

    int HandleSizeFor() const;
    unsigned HandleMask() const;
    QRect HandleRect(int handle) const;
    QRect TrueRect() const;
    // -1 outside, 0..7 a handle, 8 inside, 9 on the hatched border.
    int HitTest(QPoint pt) const;
    int NormalizeHit(int handle) const;

    // The cursor over a point, as the handle there says; false where the
    // caller keeps its own (outside, or inside the frame itself).
    bool CursorAt(QPoint pt, Qt::CursorShape &shape) const;

    // --- tracking ---
    // Starts moving handle h from p; false for -1.
    bool Begin(int handle, QPoint p);
    bool Tracking() const { return m_tracking; }
    int TrackedHandle() const { return m_handle; }
    // A mouse move; Ctrl held moves and sizes off the grid. True when the
    // rectangle changed.
    bool Move(QPoint p, bool ctrl);
    // The release; true when the rectangle differs from the one at Begin.
    bool Finish(QPoint p, bool ctrl);
    // Escape, a right press or focus loss: back to the rectangle at Begin.
    void Cancel();
    // Whether the mouse has left the 2-unit dead zone of a move.
    bool Moved() const { return m_moved; }

private:
    void Edges(int handle, int *&px, int *&py);
    void AdjustRect(int handle, bool moved, bool ctrl);
    void Update(QPoint p, bool ctrl);

    unsigned m_style = 0;
    TCRect m_rect;
    TCRect m_rectSave;
    QPoint m_grid{5, 5};
    bool m_gridSnap = false;
    QPoint m_gridOffset;
    bool m_allowInvert = false;
    bool m_tracking = false;
    bool m_moved = false;
    int m_handle = -1;
    QPoint m_start;
    QPoint m_offset;
    int m_width = 0, m_height = 0;
};
