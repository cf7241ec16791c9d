/*
 * Converts between axis values and pixels and chooses tick values. Make mends the range once; the
 * mappings then divide by the span, or take logarithms of its ends, without checking again. Ticks
 * turns the wanted pixel distance into a value step, rounds it up to a readable one and counts
 * from the first multiple inside the range.
 */
#include "addins/plot/chart/PlotScale.h"

#include <algorithm>
#include <cmath>

TPlotScale TPlotScale::Make(double min, double span, bool log, bool reverse, double pixelLo, double pixelHi)
{
    TPlotScale s;
    s.Min = std::isfinite(min) ? min : 0.0;
    s.Span = (std::isfinite(span) && span > 0.0) ? span : 1.0;
    s.Log = log;
    // For Min -10 and Span 110 the top, 100, is kept and the axis becomes 10..100. With a top of 0
    // or less it becomes 1..10.
    if (log && s.Min <= 0.0) {
        // Keep the top of the range where it can be, else one decade from 1.
        const double max = s.Min + s.Span;
        s.Min = max > 0.0 ? max / 10.0 : 1.0;
        s.Span = max > 0.0 ? max - s.Min : 9.0;
    }
    s.Reverse = reverse;
    // Swapped pixel ends are only sorted; they do not flip the axis, which is left to Reverse.
    s.PixelLo = std::min(pixelLo, pixelHi);
    s.PixelHi = std::max(pixelLo, pixelHi);
    return s;
}

double TPlotScale::ToPixel(double value) const
{
    double f;
    if (Log) {
        // Written as a negation so that NaN is caught as well.
        if (!(value > 0.0))
            return std::nan("");
        f = std::log10(value / Min) / std::log10(Max() / Min);
    } else {
        f = (value - Min) / Span;
    }
    if (Reverse)
        f = 1.0 - f;
    return PixelLo + f * (PixelHi - PixelLo);
}

double TPlotScale::FromPixel(double pixel) const
{
    const double len = PixelHi - PixelLo;
    // An axis without length gives Min, or Max when reversed, instead of dividing by zero.
    double f = len > 0.0 ? (pixel - PixelLo) / len : 0.0;
    if (Reverse)
        f = 1.0 - f;
    if (Log)
        return Min * std::pow(Max() / Min, f);
    return Min + f * Span;
}

namespace PlotScale {

double NiceStep(double raw)
{
    if (!(raw > 0.0) || !std::isfinite(raw))
        return 1.0;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    // For raw 30, p is 10 and the step becomes 50. The tolerance keeps a raw that rounding put
    // just above a candidate from jumping to the next one.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw * (1.0 - 1e-12))
            return m * p;
    return 10.0 * p;
}

namespace {

// Steps are in days: raw 0.003 is 259.2 seconds and gives 300 seconds. Above one day NiceStep
// takes over, so 1.5 gives 2 days.
double dateTimeStep(double raw)
{
    constexpr double ms = 1.0 / 86400000.0;
    static const double steps[] = {
        ms, 2 * ms, 5 * ms, 10 * ms, 20 * ms, 50 * ms, 100 * ms, 200 * ms, 500 * ms,
        1000 * ms, 2000 * ms, 5000 * ms, 10000 * ms, 15000 * ms, 30000 * ms,
        60000 * ms, 120000 * ms, 300000 * ms, 600000 * ms, 900000 * ms, 1800000 * ms,
        3600000 * ms, 7200000 * ms, 10800000 * ms, 21600000 * ms, 43200000 * ms, 1.0};
    for (double s : steps)
        if (s >= raw)
            return s;
    return NiceStep(raw);
}

// Ticks are produced by counting, so a huge range cannot make a huge list.
constexpr int MaxTicks = 1000;

} // namespace

TPlotTicks Ticks(const TPlotScale &scale, double minPixels, int minorCount, bool dateTime)
{
    TPlotTicks t;
    const double length = scale.PixelHi - scale.PixelLo;
    if (!(length > 0.0))
        return t;
    minPixels = std::max(minPixels, 2.0);
    minorCount = std::clamp(minorCount, 0, 20);
    if (scale.Log) {
        const double lo = std::floor(std::log10(scale.Min));
        const double hi = std::ceil(std::log10(scale.Max()));
        const double decades = std::max(1.0, hi - lo);
        // Whole decades between ticks: 12 decades over 300 pixels with minPixels 50 give 2, a tick
        // at every second decade.
        const double every = std::max(1.0, std::ceil(decades * minPixels / length));
        for (double e = lo; e <= hi && int(t.Major.size()) < MaxTicks; e += every) {
            const double v = std::pow(10.0, e);
            // The walk starts at or below Min, so ticks outside are dropped here; the tolerance
            // keeps those on the range's ends despite rounding.
            if (v >= scale.Min * (1 - 1e-12) && v <= scale.Max() * (1 + 1e-12))
                t.Major.push_back(v);
        }
        // On a log axis Step counts decades, not value units, and Minor stays empty.
        t.Step = every;
        return t;
    }
    const double raw = scale.Span * minPixels / length;
    t.Step = dateTime ? dateTimeStep(raw) : NiceStep(raw);
    // The first multiple of Step from Min on: Min 3 with Step 5 gives 5. The small subtraction
    // keeps Min itself when the quotient lands just above a whole number.
    const double first = std::ceil(scale.Min / t.Step - 1e-9) * t.Step;
    for (int i = 0; i < MaxTicks; ++i) {
        const double v = first + i * t.Step;
        if (v > scale.Max() + t.Step * 1e-9)
            break;
        // Rounding can leave a tiny remainder where zero is meant; it becomes exactly 0.
        t.Major.push_back(std::abs(v) < t.Step * 1e-9 ? 0.0 : v);
    }
    if (minorCount > 0) {
        const double minor = t.Step / (minorCount + 1);
        // Starting at -1 fills the gap before the first major tick. With Min 3, Step 10 and four
        // minors, that round yields 2, 4, 6 and 8, and 2 is dropped as out of range.
        for (int i = -1; i < int(t.Major.size()); ++i)
            for (int k = 1; k <= minorCount; ++k) {
                const double v = first + i * t.Step + k * minor;
                if (v >= scale.Min && v <= scale.Max())
                    t.Minor.push_back(v);
            }
    }
    return t;
}

} // namespace PlotScale
