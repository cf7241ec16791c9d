/*
 * Computes decades, blended colours, rectangle and angle geometry, number patterns and scale
 * labels for the instruments, in free functions that share no state. Pixel positions and colour
 * channels are worked out in double and pass through Round at the end. The label builders return
 * one string for the whole scale, each value formatted with the caller's pattern.
 */
#include "addins/gaugepanel/controls/AbMath.h"

#include "common/FloatFormat.h"

#include <cstdlib>

namespace AbMath {

double RoundPow10(double x, int *exponent)
{
    // The logarithm is rounded, not x, so decades change near 3.16: 3 gives 1, while 4 gives 10
    // with exponent 1.
    const int e = x > 0 && std::isfinite(x) ? Round(Log10(x)) : 0;
    if (exponent)
        *exponent = e;
    return std::pow(10.0, e);
}

TColor BlendColor(TColor a, TColor b, int steps, int step)
{
    if ((a & 0xFFFFFF) == (b & 0xFFFFFF))
        return a;
    const double n = steps == 0 ? 1.0 : double(steps);
    TColor out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        // From 0 to 200 in 4 steps, step 1 gives 50. Keep step within 0..steps, since the mask
        // wraps a channel instead of limiting it.
        const int c = ca + Round((cb - ca) / n * step);
        out |= TColor(c & 0xFF) << shift;
    }
    return out;
}

bool IntersectRect(const TRectEdges &a, const TRectEdges &b, TRectEdges &out)
{
    // out is written even when the result is false, and then holds inverted edges.
    out = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
           std::min(a.Bottom, b.Bottom)};
    return out.Right >= out.Left && out.Bottom >= out.Top;
}

QPoint RotatePoint(QPoint p, QPoint c, bool clockwise, double degrees)
{
    const double a = degrees * M_PI / 180.0, cs = std::cos(a), sn = std::sin(a);
    const double dx = p.x() - c.x(), dy = p.y() - c.y();
    // With y pointing down, a point 10 to the right of the centre lands 10 below it after 90
    // degrees clockwise.
    if (clockwise)
        return {c.x() + Round(dx * cs - dy * sn), c.y() + Round(dy * cs + dx * sn)};
    return {c.x() + Round(dx * cs + dy * sn), c.y() + Round(dy * cs - dx * sn)};
}

double PointAngle(QPoint c, QPoint p)
{
    const double dx = p.x() - c.x(), dy = p.y() - c.y();
    if (dy == 0)
        return dx > 0 ? 270.0 : 90.0;
    // Angle from straight below, clockwise on screen (left is 90).
    double a = std::atan(dx / (dy + 0.0001)) * 180.0 / M_PI;
    // An offset of (-10, 10), below left, gives about 45; (10, -10), above right, gives about 225;
    // (10, 10) gives -45 and is lifted to about 315.
    if (dy > 0)
        a = -a;
    else
        a = 180.0 - a;
    if (a < 0)
        a += 360.0;
    if (a >= 360.0)
        a -= 360.0;
    return a;
}

bool PtInCircle(int x, int y, const TRectEdges &r)
{
    const QPoint c = CenterPoint(r);
    const double dx = x - c.x(), dy = y - c.y();
    return 2.0 * std::sqrt(dx * dx + dy * dy) <= double(r.Right - r.Left);
}

int PatternDecimals(const QString &format)
{
    const int dot = int(format.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return 0;
    const int next = int(format.indexOf(QLatin1Char('.'), dot + 1));
    // "0.00" gives 4 - 1 - 1 = 2.
    return (next < 0 ? int(format.size()) : next) - dot - 1;
}

QString PatternWithDecimals(const QString &format, int places)
{
    places = std::clamp(places, 0, 15);
    QString out = format.section(QLatin1Char('.'), 0, 0);
    if (places > 0)
        out += QLatin1Char('.') + QString(places, QLatin1Char('0'));
    return out;
}

QString LinearScaleLabels(int steps, const QString &format, double a, double b)
{
    const int n = std::max(1, steps);
    QString out;
    for (int k = 0; k <= n; ++k)
        out += FormatFloat(format, a + (b - a) / n * (n - k)) + QLatin1Char(';');
    return out;
}

QString LogScaleLabels(int e1, int e2, int steps, const QString &format, bool downward)
{
    // A step of 0 (an empty or reversed range) would never reach the end.
    const int s = std::max(1, (e2 - e1) / std::max(steps, 1));
    QString out;
    auto label = [&](int e) { out += FormatFloat(format, std::pow(10.0, e)) + QLatin1Char(';'); };
    if (!downward) {
        // The test looks back at the exponent just written, so there is at least one label and the
        // last may pass e2: 0 to 5 with s = 2 writes exponents 0, 2, 4 and 6.
        int e = e1;
        do {
            label(e);
            e += s;
        } while (e - s < e2);
    } else {
        int e = e2;
        do {
            label(e);
            e -= s;
        } while (e + s > e1);
    }
    return out;
}

} // namespace AbMath
