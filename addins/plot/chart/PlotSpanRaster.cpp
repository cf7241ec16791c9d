/*
 * Writes a polyline into a 32-bit image column by column, overwriting pixels without blending.
 * Draw passes each pair of neighbouring points to Segment, which cuts it at the column borders and
 * hands the pieces to Span for clipping and filling. Only the constructor and Span know about
 * transposing; the rest works in columns and rows either way.
 */
#include "addins/plot/chart/PlotSpanRaster.h"

#include <algorithm>
#include <cmath>

namespace PlotSpanRaster {

namespace {

class TSpanWriter
{
public:
    // bits() detaches a shared QImage, so the pixels written belong to this image alone. The
    // stride is kept in pixels, not bytes, to suit the QRgb pointer.
    TSpanWriter(QImage &image, QRgb color, bool transpose)
        : m_color(color), m_transpose(transpose),
          m_columns(transpose ? image.height() : image.width()),
          m_rows(transpose ? image.width() : image.height()),
          m_bits(reinterpret_cast<QRgb *>(image.bits())), m_stride(image.bytesPerLine() / int(sizeof(QRgb)))
    {
    }

    int Columns() const { return m_columns; }

    void Span(int column, double y0, double y1)
    {
        if (column < 0 || column >= m_columns)
            return;
        if (y0 > y1)
            std::swap(y0, y1);
        const double lo = std::floor(y0);
        const double hi = std::floor(y1);
        if (hi < 0.0 || lo >= m_rows)
            return;
        // Clipping happens in double, before the conversion, because a y far outside the image
        // would not fit an int. Both ends are inclusive: y from 2.3 to 5.9 fills rows 2 to 5.
        const int a = int(std::max(lo, 0.0));
        const int b = int(std::min(hi, double(m_rows - 1)));
        if (m_transpose) {
            QRgb *line = m_bits + ptrdiff_t(column) * m_stride;
            std::fill(line + a, line + b + 1, m_color);
        } else {
            QRgb *px = m_bits + ptrdiff_t(a) * m_stride + column;
            for (int r = a; r <= b; ++r, px += m_stride)
                *px = m_color;
        }
    }

    void Segment(QPointF p, QPointF q)
    {
        if (p.x() > q.x())
            std::swap(p, q);
        const double cp = std::floor(p.x()), cq = std::floor(q.x());
        if (cq < 0.0 || cp >= m_columns)
            return;
        if (cp == cq) {
            Span(int(cp), p.y(), q.y());
            return;
        }
        // The x values differ here, since points in one column have returned above.
        const double slope = (q.y() - p.y()) / (q.x() - p.x());
        const int first = int(std::max(cp, 0.0));
        const int last = int(std::min(cq, double(m_columns - 1)));
        // From (0.5, 0) to (2.5, 4) the slope is 2, and columns 0, 1 and 2 get y 0..1, 1..3 and
        // 3..4. Neighbouring columns share the y at their border, which leaves no gap in the line.
        for (int c = first; c <= last; ++c) {
            const double xa = std::max(p.x(), double(c));
            const double xb = std::min(q.x(), double(c + 1));
            Span(c, p.y() + (xa - p.x()) * slope, p.y() + (xb - p.x()) * slope);
        }
    }

private:
    QRgb m_color;
    bool m_transpose;
    int m_columns;
    int m_rows;
    QRgb *m_bits;
    ptrdiff_t m_stride;
};

} // namespace

void Draw(QImage &image, const std::vector<QPointF> &points, QRgb color, bool transpose)
{
    if (image.depth() != 32 || image.isNull())
        return;
    TSpanWriter w(image, color, transpose);
    const QPointF *prev = nullptr;
    for (const QPointF &p : points) {
        // The next valid point starts a new stretch and is not joined to the one before the break.
        if (std::isnan(p.y()) || std::isnan(p.x())) {
            prev = nullptr;
            continue;
        }
        if (prev)
            w.Segment(*prev, p);
        else if (p.x() >= 0.0 && p.x() < w.Columns())
            w.Span(int(p.x()), p.y(), p.y());  // a lone point shows
        prev = &p;
    }
}

} // namespace PlotSpanRaster
