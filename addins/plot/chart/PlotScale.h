#pragma once
// The mapping of one axis between values and pixels, and the axis's ticks.
// Bad ranges (a span of zero, negative or NaN) are mended here, so that
// every drawing and mouse path works on a usable range.

#include <vector>

struct TPlotScale
{
    double Min = 0.0;
    double Span = 100.0;
    bool Log = false;
    bool Reverse = false;
    // Pixel positions of Min and Min + Span (before Reverse); Lo < Hi or equal.
    double PixelLo = 0.0;
    double PixelHi = 100.0;

    // A span <= 0 or not finite becomes 1; a log axis gets a positive Min.
    static TPlotScale Make(double min, double span, bool log, bool reverse, double pixelLo, double pixelHi);

    double Max() const { return Min + Span; }
    // NaN for a value a log axis cannot show (<= 0).
    double ToPixel(double value) const;
    double FromPixel(double pixel) const;
    // Pixels per value unit on a linear axis (for the decimator's columns).
    double PixelsPerUnit() const { return (PixelHi - PixelLo) / Span; }
};

struct TPlotTicks
{
    std::vector<double> Major;
    std::vector<double> Minor;
    double Step = 0.0;
};

namespace PlotScale {

// Major ticks at 1, 2 or 5 times a power of ten (log axes: whole decades)
// such that neighbours are at least minPixels apart; minorCount minor ticks
// between each pair. A date-time axis (values in days) steps in
// milliseconds, seconds, minutes, hours and days instead.
TPlotTicks Ticks(const TPlotScale &scale, double minPixels, int minorCount, bool dateTime);

// A step that is 1, 2 or 5 times a power of ten and at least raw.
double NiceStep(double raw);

} // namespace PlotScale
