/*
 * Reshapes a polyline of pixel points in place, as a smooth curve or a staircase. Both public
 * functions walk the line piece by piece between NaN points, build the result in a second vector
 * with a single NaN point between pieces, and swap it in at the end. Breaks in a row thus shrink
 * to one, and those at either end vanish.
 */
#include "addins/plot/chart/PlotTraceShape.h"

#include <algorithm>
#include <cmath>

namespace PlotTraceShape {

namespace {

template <class F>
void forEachPiece(const std::vector<QPointF> &points, F &&f)
{
    size_t a = 0;
    // Goes one past the last point, so that the final piece ends without needing a NaN after it.
    for (size_t i = 0; i <= points.size(); ++i)
        if (i == points.size() || std::isnan(points[i].y())) {
            if (i > a)
                f(a, i);
            a = i + 1;
        }
}

void curve(const QPointF *p, size_t n, std::vector<QPointF> &out)
{
    if (n < 3) {
        out.insert(out.end(), p, p + n);
        return;
    }
    std::vector<double> d(n - 1), m(n);
    for (size_t i = 0; i + 1 < n; ++i) {
        const double dx = p[i + 1].x() - p[i].x();
        d[i] = dx != 0 ? (p[i + 1].y() - p[i].y()) / dx : 0.0;
    }
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    // Where the slopes change sign or one is flat, the tangent is level: 2 and -1 give 0, while 2
    // and 4 give 3.
    for (size_t i = 1; i + 1 < n; ++i)
        m[i] = d[i - 1] * d[i] <= 0 ? 0.0 : (d[i - 1] + d[i]) / 2;
    // Fritsch-Carlson: tangents limited so that each segment stays monotone.
    for (size_t i = 0; i + 1 < n; ++i) {
        // Both ends level keep a flat segment flat, and the divisions below never see a zero
        // slope.
        if (d[i] == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        const double a = m[i] / d[i], b = m[i + 1] / d[i];
        const double s = a * a + b * b;
        // With a = 3 and b = 4, s is 25 and t is 0.6, so the tangents shrink to 1.8 and 2.4 times
        // the slope.
        if (s > 9) {
            const double t = 3 / std::sqrt(s);
            m[i] = t * a * d[i];
            m[i + 1] = t * b * d[i];
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const double h = p[i + 1].x() - p[i].x();
        // A width of 10.4 pixels gives 11 steps; a vertical segment still gets one, which keeps
        // its start point.
        const int steps = std::clamp(int(std::ceil(std::abs(h))), 1, 256);
        for (int k = 0; k < steps; ++k) {
            const double t = double(k) / steps, t2 = t * t, t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * p[i].y() + (t3 - 2 * t2 + t) * h * m[i] +
                             (-2 * t3 + 3 * t2) * p[i + 1].y() + (t3 - t2) * h * m[i + 1];
            out.emplace_back(p[i].x() + t * h, y);
        }
    }
    // Each segment leaves out its own end, as the next one starts there; only the last point
    // remains to be added.
    out.push_back(p[n - 1]);
}

} // namespace

void MonotoneCubic(std::vector<QPointF> &points, size_t maxPoints)
{
    std::vector<QPointF> out;
    bool tooMany = false;
    forEachPiece(points, [&](size_t a, size_t b) {
        if (!out.empty())
            out.emplace_back(0.0, std::nan(""));
        curve(points.data() + a, b - a, out);
        tooMany = tooMany || out.size() > maxPoints;
    });
    // All or nothing: one piece too many leaves every piece unshaped.
    if (!tooMany)
        points.swap(out);
}

void Steps(std::vector<QPointF> &points)
{
    std::vector<QPointF> out;
    out.reserve(points.size() * 2);
    forEachPiece(points, [&](size_t a, size_t b) {
        if (!out.empty())
            out.emplace_back(0.0, std::nan(""));
        for (size_t i = a; i < b; ++i) {
            // The points (0,1) and (5,3) become (0,1), (5,1), (5,3).
            if (i > a)
                out.emplace_back(points[i].x(), points[i - 1].y());
            out.push_back(points[i]);
        }
    });
    points.swap(out);
}

} // namespace PlotTraceShape
