// The selection frame's geometry and its mouse state machine: handle mask
// thresholds, hit codes, mirrored handles of an inverted frame, grid
// snapping that keeps the offset, Ctrl off the grid, the 2-unit dead zone,
// cancelling and the minimum size.
#include "addins/gaugepanel/panel/SelectionTracker.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kSingle = TRectTracker::tsHatchedBorder | TRectTracker::tsResizeOutside;

TRectTracker Tracker(QRect r, unsigned style = kSingle, int grid = 8, bool snap = true)
{
    TRectTracker t;
    t.SetStyle(style);
    t.SetGrid({grid, grid}, snap);
    t.SetRect(r);
    return t;
}

} // namespace

TEST(SelectionTracker, MiddleHandlesNeedFiveUnitsBeyondThreeHandles)
{
    // 3 handle sizes = 18: the middles appear from a side of 23.
    EXPECT_EQ(Tracker(QRect(0, 0, 22, 22)).HandleMask(), 0x0Fu);
    EXPECT_EQ(Tracker(QRect(0, 0, 23, 22)).HandleMask(), 0x5Fu);
    EXPECT_EQ(Tracker(QRect(0, 0, 22, 23)).HandleMask(), 0xAFu);
    EXPECT_EQ(Tracker(QRect(0, 0, 23, 23)).HandleMask(), 0xFFu);
    // Without outside handles a small frame gets half-size handles.
    EXPECT_EQ(Tracker(QRect(0, 0, 8, 20), TRectTracker::tsResizeInside).HandleSizeFor(), 4);
}

TEST(SelectionTracker, HitCodesByPoint)
{
    const TRectTracker t = Tracker(QRect(10, 10, 40, 30));
    const struct { QPoint p; int hit; } rows[] = {
        {{30, 25}, 8}, {{5, 5}, 0}, {{52, 42}, 2}, {{29, 6}, 4}, {{7, 25}, 7},
        {{7, 15}, 9}, {{2, 2}, -1}, {{56, 46}, -1}, {{55, 45}, 2},
    };
    for (const auto &r : rows)
        EXPECT_EQ(t.HitTest(r.p), r.hit) << r.p.x() << "," << r.p.y();
    // Corner marks of a multiple selection: inside the frame is a move.
    EXPECT_EQ(Tracker(QRect(10, 10, 40, 30), TRectTracker::tsHandlesOutside).HitTest({6, 6}), 8);
}

TEST(SelectionTracker, CursorsByHandleAndNoneInsideTheFrame)
{
    const TRectTracker t = Tracker(QRect(10, 10, 40, 30));
    const struct { QPoint p; bool own; Qt::CursorShape shape; } rows[] = {
        {{5, 5}, true, Qt::SizeFDiagCursor}, {{52, 6}, true, Qt::SizeBDiagCursor}, {{29, 6}, true, Qt::SizeVerCursor},
        {{7, 25}, true, Qt::SizeHorCursor},  {{7, 15}, true, Qt::SizeAllCursor},   {{30, 25}, false, Qt::ArrowCursor},
        {{2, 2}, false, Qt::ArrowCursor},
    };
    for (const auto &r : rows) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        EXPECT_EQ(t.CursorAt(r.p, shape), r.own) << r.p.x() << "," << r.p.y();
        if (r.own)
            EXPECT_EQ(shape, r.shape) << r.p.x() << "," << r.p.y();
    }
}

TEST(SelectionTracker, InvertedFrameMirrorsHandles)
{
    TRectTracker t = Tracker(QRect(10, 10, 40, 30));
    t.SetRect(TRectTracker::TCRect {50, 10, 10, 40});
    EXPECT_EQ(t.NormalizeHit(0), 1);
    EXPECT_EQ(t.NormalizeHit(5), 7);
    EXPECT_EQ(t.NormalizeHit(8), 8);
    t.SetRect(TRectTracker::TCRect {50, 40, 10, 10});
    EXPECT_EQ(t.NormalizeHit(0), 2);
    EXPECT_EQ(t.NormalizeHit(4), 6);
}

TEST(SelectionTracker, MoveSnapsKeepingTheGridOffsetCtrlMovesFreely)
{
    TRectTracker t = Tracker(QRect(3, 5, 20, 20));
    ASSERT_TRUE(t.Begin(8, {10, 10}));
    EXPECT_TRUE(t.Move({25, 17}, false));
    EXPECT_EQ(t.Rect(), (TRectTracker::TCRect {19, 13, 39, 33}));
    EXPECT_TRUE(t.Move({25, 17}, true));
    EXPECT_EQ(t.Rect(), (TRectTracker::TCRect {18, 12, 38, 32}));
    // Never above or left of the scene's origin.
    t.Move({-50, -50}, false);
    EXPECT_EQ(t.Rect().Left, 0);
    EXPECT_EQ(t.Rect().Top, 0);
    EXPECT_EQ(t.Rect().Width(), 20);
    EXPECT_TRUE(t.Finish({-50, -50}, false));
}

TEST(SelectionTracker, TwoUnitsOrLessIsNoMoveAndEscapeRestores)
{
    TRectTracker t = Tracker(QRect(8, 8, 20, 20), kSingle, 8, false);
    t.Begin(8, {15, 15});
    EXPECT_FALSE(t.Move({17, 13}, false));
    EXPECT_FALSE(t.Moved());
    EXPECT_FALSE(t.Finish({17, 13}, false));
    EXPECT_EQ(t.Rect(), TRectTracker::TCRect::From(QRect(8, 8, 20, 20)));

    t.Begin(8, {15, 15});
    EXPECT_TRUE(t.Move({40, 40}, false));
    t.Cancel();
    EXPECT_FALSE(t.Tracking());
    EXPECT_EQ(t.Rect(), TRectTracker::TCRect::From(QRect(8, 8, 20, 20)));
    // The release after a cancel reports nothing.
    EXPECT_FALSE(t.Finish({40, 40}, false));
}

TEST(SelectionTracker, ResizeSnapsEdgesAndKeepsOneByOne)
{
    TRectTracker t = Tracker(QRect(8, 8, 16, 16));
    t.Begin(2, {24, 24});
    t.Move({30, 29}, false);
    EXPECT_EQ(t.Rect().Right, 24) << "the moved edge rounds down to the grid";
    t.Move({30, 29}, true);
    EXPECT_EQ(t.Rect().Right, 30);
    t.Move({0, 0}, true);
    EXPECT_EQ(t.Rect().Width(), 1);
    EXPECT_EQ(t.Rect().Height(), 1);
    EXPECT_TRUE(t.Finish({0, 0}, true));

    // A rubber band may be dragged past its start.
    TRectTracker band;
    band.SetAllowInvert(true);
    band.SetRect(QRect(50, 50, 0, 0));
    band.Begin(2, {50, 50});
    band.Move({20, 30}, false);
    EXPECT_EQ(band.Rect().Normalized(), QRect(20, 30, 30, 20));
}
