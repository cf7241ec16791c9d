#pragma once
// The 1-pixel line of the trace layer: each segment is written as vertical
// spans, one per pixel column it crosses, straight into the image's pixels
// (no QPainter). Two points in one column make a span between them, so the
// pixels of a column depend only on its first, last, smallest and largest
// point: the property the decimator relies on.

#include <QImage>
#include <QPointF>

#include <vector>

namespace PlotSpanRaster {

// Draws the polyline (a NaN y breaks it) in colour into image (32-bit
// formats). With transpose the x of each point runs down the image and y
// across (X axis vertical).
void Draw(QImage &image, const std::vector<QPointF> &points, QRgb color, bool transpose = false);

} // namespace PlotSpanRaster
