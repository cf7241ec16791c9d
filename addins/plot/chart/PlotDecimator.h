#pragma once
// Decimation of a channel's points for drawing: per pixel column the first,
// the last, the smallest and the largest point of the column (M4), so that a
// 1-pixel line through the result covers exactly the pixels that a line
// through every point covers. Whole blocks inside a column are taken from the
// store's summaries; only the blocks at a column's edges are read point by
// point. A null point (and, on a log axis, a point <= 0) breaks the line.
//
// The walk needs X to grow; a channel whose X steps back is split into runs
// that each grow (TPlotRunIndex), and each run is decimated on its own.

#include "addins/plot/model/PlotPointStore.h"

#include <cmath>
#include <cstdint>
#include <vector>

// A point of the decimated line: X in pixels from the view's left edge, Y a
// value (not yet scaled); Y NaN is a break.
struct TPlotVertex
{
    double X;
    double Y;
    bool IsBreak() const { return std::isnan(Y); }
};

struct TPlotColumns
{
    double X0 = 0.0;             // value at the left edge of column 0
    double PixelsPerUnit = 1.0;  // > 0
    int Count = 0;               // columns in view
    bool SkipNonPositive = false;

    double Pixel(double x) const { return (x - X0) * PixelsPerUnit; }
    int64_t Column(double x) const
    {
        const double p = std::floor(Pixel(x));
        // Far outside (or NaN): a column well off the view keeps the arithmetic sane.
        if (!(p > -4e15))
            return int64_t(-4e15);
        if (p > 4e15)
            return int64_t(4e15);
        return int64_t(p);
    }
};

// The runs of growing X of one channel, kept up to date incrementally: only
// the points appended since the last update are looked at.
class TPlotRunIndex
{
public:
    void Update(const TPlotPointStore &store);
    void Reset();
    // Absolute index where each run after the first starts (ascending).
    const std::vector<uint64_t> &RunStarts() const { return m_starts; }
    bool Sorted(uint64_t from) const;

private:
    uint64_t m_scanned = 0;
    std::vector<uint64_t> m_starts;
};

namespace PlotDecimator {

// Appends the decimated line of the points [first, end) (absolute indexes,
// X growing) to out.
void DecimateRun(const TPlotPointStore &store, uint64_t first, uint64_t end, const TPlotColumns &columns,
                 std::vector<TPlotVertex> &out);

// The whole channel, run by run (runs may be null: the channel is sorted).
void Decimate(const TPlotPointStore &store, const TPlotRunIndex *runs, const TPlotColumns &columns,
              std::vector<TPlotVertex> &out);

// Every point in [first, end), without decimation (the reference for tests
// and the path for styles that need each point).
void AllPoints(const TPlotPointStore &store, uint64_t first, uint64_t end, const TPlotColumns &columns,
               std::vector<TPlotVertex> &out);

// Points of the channel in view (plus the one beyond each side).
uint64_t VisibleCount(const TPlotPointStore &store, const TPlotRunIndex *runs, const TPlotColumns &columns);

} // namespace PlotDecimator
