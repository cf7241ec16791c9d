#pragma once

#include "addins/gaugepanel/controls/AbMath.h"

#include <QFont>
#include <QImage>
#include <QPainter>

// The drawing surface of the instruments over a QPainter, with the rules the
// instrument painters were written for: rectangles include their left and
// top edge and exclude the right and bottom one, outlines lie inside the
// shape, lines leave out their end point, shapes are aliased and text is
// smooth. Colours are Windows colour values (system colours resolved).
class TAbCanvas
{
public:
    using TRect = AbMath::TRectEdges;

    explicit TAbCanvas(QPainter &painter);

    QPainter &Painter() { return m_painter; }

    TColor PenColor = 0;
    int PenWidth = 1;
    TColor BrushColor = 0xFFFFFF;
    bool BrushClear = false; // outlines only

    void SetFont(const QFont &font) { m_painter.setFont(font); }
    TColor FontColor = 0;

    void FillRect(const TRect &r);
    void Rectangle(const TRect &r);
    void Ellipse(const TRect &r);
    void Polygon(const QPoint *points, int count);
    void PolyLine(const QPoint *points, int count);
    // From (x1, y1) to (x2, y2) without the end point.
    void Line(int x1, int y1, int x2, int y2);
    void Pixel(int x, int y, TColor color);
    // Arc of the ellipse in r, Qt's angle convention (degrees counter-clockwise from 3 o'clock).
    void Arc(const TRect &r, double startDegrees, double spanDegrees);
    void Pie(const TRect &r, double startDegrees, double spanDegrees);

    // Text with its top left corner at (x, y).
    void TextOut(int x, int y, const QString &text);
    QSize TextExtent(QStringView text) const;

    static QColor ToQColor(TColor color);

    // A canvas for measuring texts only (main thread): kept open, so a
    // layout does not set up a painter each time.
    static TAbCanvas &Measuring();

private:
    QPen Pen() const;
    QBrush Brush() const;

    QPainter &m_painter;
};
