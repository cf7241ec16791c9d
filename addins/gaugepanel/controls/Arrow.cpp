/*
 * Builds the needle outlines as integer points around a pivot in the middle of a square and turns
 * them to an angle. MakeArrow yields the upright shape; Turned gives a rotated copy and leaves
 * that shape unchanged.
 */
#include "addins/gaugepanel/controls/Arrow.h"

#include <algorithm>

TArrow TArrow::Turned(double degrees) const
{
    TArrow t = *this;
    for (int i = 1; i < Count; ++i)
        t.Points[i] = AbMath::RotatePoint(Points[i], Points[0], true, degrees);
    return t;
}

TArrow MakeArrow(int shape, int width, int length, const AbMath::TRectEdges &q)
{
    const int d = (q.Right - q.Left) / 2;
    // Sizes from a file are kept within a widget's range.
    length = std::clamp(length, -32767, 32767);
    width = std::clamp(width, -32767, 32767);
    const int L = length != 0 ? length : d;
    // For a square 200 wide with automatic sizes, d and L are 100, a is 10, l is 6 and the tip is
    // (100, 0); y grows downwards.
    const int a = width != 0 ? width / 2 : L / 10;
    const int l = L / 16;
    const QPoint tip(d, d - L);
    TArrow r;
    auto set = [&r, d](int cap1, int cap2, bool outline, std::initializer_list<QPoint> vertices) {
        r.Cap1 = cap1, r.Cap2 = cap2, r.FlashOutline = outline;
        r.Points[0] = QPoint(d, d);
        // Points has room for the pivot and seven vertices, which shape 4 uses up; a longer list
        // would write past its end.
        int i = 1;
        for (QPoint p : vertices)
            r.Points[i++] = p;
        r.Count = i;
    };
    switch (shape) {
    case 1: set((a + a / 2) % 256, 3, false, {{d - l, d}, {d + l, d}, tip}); break;
    case 2: set(0, 0, false, {{d - a, d - L + 4 * a}, {d + a, d - L + 4 * a}, tip}); break;
    case 3: set(a % 256, 3, false, {{d - l, d + 2 * a}, {d + l, d + 2 * a}, tip}); break;
    case 4:
        set(2, 0, false,
            {{d - l, d + a}, {d + l, d + a}, {d + l, d - L + 3 * a}, {d + 2 * a, d - L + 3 * a}, tip,
             {d - 2 * a, d - L + 3 * a}, {d - l, d - L + 3 * a}});
        break;
    case 5: set(2, 0, false, {{d - a, d + a}, {d + a, d + a}, {d + a, d - L + 2 * a}, tip, {d - a, d - L + 2 * a}}); break;
    case 6: set(8, 3, true, {{d - 1, d + 2 * a}, {d + 1, d + 2 * a}, {d + 1, d - L}, {d - 1, d - L}}); break;
    case 7: set(l % 256, 2, false, {{d - a, d}, {d - a - l, d + 2 * a}, {d + a + l, d + 2 * a}, {d + a, d}, tip}); break;
    default: set(2, 0, false, {{d - a, d + a}, {d + a, d + a}, tip}); break;
    }
    return r;
}
