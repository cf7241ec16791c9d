#pragma once
// The 1-pixel line of the trace layer: each segment is written as vertical
// spans, one per pixel column it crosses, straight into the image's pixels
// (no QPainter). Two points in one column make a span between them, so the
// pixels of a column depend only on its first, last, smallest and largest
// point: the property the decimator relies on. Pixel k spans k..k+1 in both
// directions, as for QPainter's aliased lines and the chart's grid, so a
// point on a pixel's centre (k + 0.5) lies on that pixel.

#include <QImage>
#include <QPointF>

#include <vector>

namespace PlotSpanRaster {

// Draws the polyline (a NaN y breaks it) in colour into image (32-bit
// formats). With transpose the x of each point runs down the image and y
// across (X axis vertical).
void Draw(QImage &image, const std::vector<QPointF> &points, QRgb color, bool transpose = false);

} // namespace PlotSpanRaster
