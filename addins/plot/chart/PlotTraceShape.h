#pragma once
// Shapes of a trace's line in pixels, applied after decimation: a monotone
// cubic curve (Fritsch-Carlson, so it never overshoots its points) for the
// curved interpolation styles, and steps for digital channels. A NaN y
// breaks the line; each piece is shaped on its own.

#include <QPointF>

#include <vector>

namespace PlotTraceShape {

// Replaces the points by the curve through them, about one point per pixel
// (at most maxPoints in all; past that the points stay as they are).
void MonotoneCubic(std::vector<QPointF> &points, size_t maxPoints);
// Holds each value until the next point's x (a step before every rise or fall).
void Steps(std::vector<QPointF> &points);

} // namespace PlotTraceShape
