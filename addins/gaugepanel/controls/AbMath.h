#pragma once

#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>

// The number routines the instruments compute with. Geometry is integer
// pixel arithmetic; rounding goes to the nearest integer with halves to the
// even neighbour.
namespace AbMath {

// Round half to even, saturated to the int range; NaN gives 0, so a broken
// value can never turn into undefined behaviour in a conversion.
inline int Round(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::nearbyint(x);
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

inline double Log10(double x) { return std::log(x) / std::log(10.0); }
inline double Power(double base, double exponent) { return std::exp(exponent * std::log(base)); }

// 10 raised to the rounded decimal logarithm of x (x <= 0 counts as 1).
double RoundPow10(double x, int *exponent = nullptr);

// Each RGB channel moved k/n of the way from a to b (n = 0 counts as 1).
TColor BlendColor(TColor a, TColor b, int steps, int step);

// Left and top edge inside, right edge outside, bottom edge inside.
inline bool PtInRect(int x, int y, const QRect &r)
{
    return r.left() <= x && x < r.left() + r.width() && r.top() <= y && y <= r.top() + r.height();
}

// Rectangles here are half-open like the drawing code's (right, bottom
// exclusive); QRect's right() is inclusive, so the helpers below take
// explicit edges where it matters.
struct TRectEdges
{
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRectEdges &) const = default;
};

// The intersection; true unless it is inverted (touching edges overlap).
bool IntersectRect(const TRectEdges &a, const TRectEdges &b, TRectEdges &out);
inline void ShrinkRect(TRectEdges &r, int d) { r = {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }
inline void ShrinkRect4(TRectEdges &r, int l, int t, int rr, int b)
{
    r = {r.Left + l, r.Top + t, r.Right - rr, r.Bottom - b};
}
inline QPoint CenterPoint(const TRectEdges &r)
{
    return {r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2};
}

// Rotation about a centre in screen coordinates (y down).
QPoint RotatePoint(QPoint p, QPoint centre, bool clockwise, double degrees);
// Degrees 0..360 clockwise from straight below the centre.
double PointAngle(QPoint centre, QPoint p);
// Twice the distance from the centre is at most the rectangle's width.
bool PtInCircle(int x, int y, const TRectEdges &r);

// Decimals of a number pattern: the length of its part after the first
// "." up to the next one (0 without a point).
int PatternDecimals(const QString &format);
// The part before the first "." followed by "." and `places` zeros
// (0..15; none for 0).
QString PatternWithDecimals(const QString &format, int places);

// Scale labels, each followed by ";": n + 1 values from b down to a.
QString LinearScaleLabels(int steps, const QString &format, double a, double b);
// Powers of ten 10^e1, 10^(e1 + s), ... (s = (e2 - e1) / steps, at least 1)
// up to the first at or past e2; downward from e2 to the first at or
// below e1.
QString LogScaleLabels(int e1, int e2, int steps, const QString &format, bool downward);

} // namespace AbMath
