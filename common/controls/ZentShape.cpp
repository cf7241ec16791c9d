/*
 * Fills a shape and then outlines it, with all measures taken from the widget's current size at
 * each paint. GeometryFor turns size, pen width and radius into a rectangle and a corner size, and
 * paintEvent picks the drawing for the shape, calling Fill for the plain or gradient inside. Fill
 * covers a whole rectangle, so the curved shapes set a clip path before calling it. The setters
 * skip the repaint when the value is unchanged.
 */
#include "common/controls/ZentShape.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

TzentShape::TzentShape(QWidget *parent) : QWidget(parent), m_pen(Qt::black, 1)
{
    resize(65, 65);
}

void TzentShape::SetShape(TShapeType shape)
{
    if (shape != m_shape)
        m_shape = shape, update();
}

void TzentShape::SetPen(const QPen &pen)
{
    if (pen != m_pen)
        m_pen = pen, update();
}

void TzentShape::SetColor(TColor color)
{
    if (color != m_color)
        m_color = color, update();
}

void TzentShape::SetGradient(bool on)
{
    if (on != m_fGradient)
        m_fGradient = on, update();
}

void TzentShape::SetColorGradient(TColor color)
{
    if (color == m_clGradient)
        return;
    m_clGradient = color;
    // A plain fill does not read this colour, so no repaint is needed; the value is kept and shows
    // once SetGradient turns the gradient on.
    if (m_fGradient)
        update();
}

void TzentShape::SetGradientOrientation(TGradientOrientation orientation)
{
    if (orientation == m_GradientOrientation)
        return;
    m_GradientOrientation = orientation;
    if (m_fGradient)
        update();
}

void TzentShape::SetRoundRectRadius(int radius)
{
    if (radius != m_nRoundRectRadius)
        m_nRoundRectRadius = radius, update();
}

// Static and free of widget state, so the layout can be worked out without painting.
TzentShape::TGeometry TzentShape::GeometryFor(TShapeType shape, QSize size, int penWidth, int roundRectRadius)
{
    const int p = std::max(penWidth, 0);
    // Moves the rectangle in by half the pen. In a 65 by 65 widget a pen of 1 gives x 0 and width
    // 65, a pen of 4 gives x 2 and width 62, and no pen gives the full 65.
    int x = p / 2, y = p / 2;
    int w = size.width() - p + (p != 0 ? 1 : 0);
    int h = size.height() - p + (p != 0 ? 1 : 0);
    if (shape == stSquare || shape == stRoundSquare || shape == stCircle) {
        // The equal-sided shapes take the shorter side and are centred: 100 by 60 with a pen of 1
        // gives a side of 60 at x 20.
        const int s = std::min(w, h);
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    TGeometry g;
    g.Rect = QRect(x, y, w, h);
    // Corner is a diameter, which the painting code halves. A radius of 5 gives 11; a radius below
    // 1 takes a quarter of the shorter side, so 65 gives 16.
    if (shape == stRoundRect || shape == stRoundSquare)
        g.Corner = roundRectRadius < 1 ? std::min(w, h) / 4 : 2 * roundRectRadius + 1;
    return g;
}

void TzentShape::Fill(QPainter &p, const QRect &r) const
{
    if (m_fGradient)
        FillGradientRect(p, r, ZentColors::ColorToRGB(m_color), ZentColors::ColorToRGB(m_clGradient),
                         m_GradientOrientation == goHorizontal, gtLinear);
    else
        p.fillRect(r, ZentColors::ToQColor(m_color));
}

void TzentShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Qt::NoPen may still carry a width, so it is turned into 0 here, which makes the fill use the
    // whole area and skips the outline.
    const int penWidth = m_pen.style() == Qt::NoPen ? 0 : m_pen.width();
    const TGeometry g = GeometryFor(m_shape, size(), penWidth, m_nRoundRectRadius);
    const QRect r = g.Rect;
    QPainterPath outline;
    switch (m_shape) {
    case stRectangle:
    case stSquare:
        Fill(p, r);
        if (penWidth > 0) {
            p.setPen(m_pen);
            // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
            // height, so without the - 1 the right and bottom lines would fall outside the fill.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        return;
    case stEllipse:
    case stCircle: {
        outline.addEllipse(QRectF(r.adjusted(0, 0, 1, 1)));
        p.setRenderHint(QPainter::Antialiasing);
        p.save();
        p.setClipPath(outline);
        Fill(p, r);
        // Drops the clip before the outline is drawn; otherwise the outer half of the pen would be
        // cut off.
        p.restore();
        if (penWidth > 0) {
            QPen wider = m_pen;
            wider.setWidth(penWidth + 1);
            p.setPen(wider);
            p.drawEllipse(r.adjusted(0, 0, -1, -1));
        }
        return;
    }
    case stRoundRect:
    case stRoundSquare:
        p.setRenderHint(QPainter::Antialiasing);
        if (penWidth < 2) {
            outline.addRoundedRect(QRectF(r), g.Corner / 2.0, g.Corner / 2.0);
            p.save();
            p.setClipPath(outline);
            Fill(p, r);
            p.restore();
            if (penWidth > 0) {
                p.setPen(m_pen);
                // The half pixel puts the one-pixel line on pixel centres; with antialiasing on, a
                // line along whole coordinates would blur over two pixels.
                p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), g.Corner / 2.0, g.Corner / 2.0);
            }
        } else {
            // A wide pen is the outer ring itself: the pen's colour, then the
            // inner fill shrunk by the pen's width.
            QPainterPath ring;
            ring.addRoundedRect(QRectF(rect()), g.Corner / 2.0, g.Corner / 2.0);
            p.fillPath(ring, m_pen.color());
            const QRect inner = rect().adjusted(penWidth, penWidth, -penWidth, -penWidth);
            // A Corner of 16 with a pen of 4 gives an inner radius of 6; a pen wider than Corner
            // gives 0, a square inner corner, instead of a negative radius.
            const qreal corner = std::max(0, g.Corner - penWidth) / 2.0;
            QPainterPath innerPath;
            innerPath.addRoundedRect(QRectF(inner), corner, corner);
            p.setClipPath(innerPath);
            Fill(p, inner);
        }
        return;
    }
}
