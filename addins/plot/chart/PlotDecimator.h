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
//
// The walk reads a view of the store (TPlotPointView): the counts taken at
// one moment, so that a render thread draws one consistent state while the
// writer appends (the view's owner holds the store's lease meanwhile).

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

// The columns along the X direction. On a log X axis (LogX) the columns are
// even in log10(X), X0 is then log10 of the value at column 0's left edge,
// and points with X <= 0 are skipped.
struct TPlotColumns
{
    double X0 = 0.0;             // value (log10 of it with LogX) at the left edge of column 0
    double PixelsPerUnit = 1.0;  // > 0
    int Count = 0;               // columns in view
    bool SkipNonPositive = false;  // Y <= 0 (a log Y axis)
    bool LogX = false;

    double Along(double x) const { return LogX ? std::log10(x) : x; }
    double Pixel(double x) const { return (Along(x) - X0) * PixelsPerUnit; }
    int64_t Column(double x) const
    {
        const double p = std::floor(Pixel(x));
        // Far outside (or NaN, or X <= 0 on a log axis): a column well off the
        // view keeps the arithmetic sane.
        if (!(p > -4e15))
            return int64_t(-4e15);
        if (p > 4e15)
            return int64_t(4e15);
        return int64_t(p);
    }
    // The value at the right edge of column c.
    double RightEdge(int64_t c) const
    {
        const double a = X0 + double(c + 1) / PixelsPerUnit;
        return LogX ? std::pow(10.0, a) : a;
    }
    // A point the columns cannot place (X <= 0 on a log axis).
    bool Unplaceable(double x) const { return LogX && !(x > 0.0); }
};

// A store's state at one moment: the logical range, the null entries and the
// complete summary blocks of each level.
struct TPlotPointView
{
    const TPlotPointStore *Store = nullptr;
    uint64_t Start = 0, End = 0;
    uint64_t Nulls = 0;
    uint64_t Blocks[TPlotPointStore::MaxLevels] = {};

    // Taken on the writer's thread (or by a reader holding the store's lease).
    static TPlotPointView Of(const TPlotPointStore &store);
    uint64_t Count() const { return End - Start; }
    // The walk reads neighbours: the chunk last looked up is kept (a view is
    // read by one thread at a time).
    const TPlotPoint &At(uint64_t index) const
    {
        if (index - m_chunkFirst >= TPlotPointStore::ChunkPoints) [[unlikely]] {
            m_chunkFirst = index & ~(TPlotPointStore::ChunkPoints - 1);
            m_chunk = Store->ChunkBase(index);
        }
        return m_chunk[index - m_chunkFirst];
    }

private:
    mutable uint64_t m_chunkFirst = ~uint64_t(0) >> 1;
    mutable const TPlotPoint *m_chunk = nullptr;
};

// The runs of growing X of one channel, kept up to date incrementally: only
// the points appended since the last update are looked at.
class TPlotRunIndex
{
public:
    void Update(const TPlotPointView &view);
    void Update(const TPlotPointStore &store) { Update(TPlotPointView::Of(store)); }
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
void DecimateRun(const TPlotPointView &view, uint64_t first, uint64_t end, const TPlotColumns &columns,
                 std::vector<TPlotVertex> &out);

// The whole channel, run by run (runs may be null: the channel is sorted).
void Decimate(const TPlotPointView &view, const TPlotRunIndex *runs, const TPlotColumns &columns,
              std::vector<TPlotVertex> &out);
inline void Decimate(const TPlotPointStore &store, const TPlotRunIndex *runs, const TPlotColumns &columns,
                     std::vector<TPlotVertex> &out)
{
    Decimate(TPlotPointView::Of(store), runs, columns, out);
}

// Every point in [first, end), without decimation (the reference for tests
// and the path for styles that need each point).
void AllPoints(const TPlotPointView &view, uint64_t first, uint64_t end, const TPlotColumns &columns,
               std::vector<TPlotVertex> &out);
inline void AllPoints(const TPlotPointStore &store, uint64_t first, uint64_t end, const TPlotColumns &columns,
                      std::vector<TPlotVertex> &out)
{
    AllPoints(TPlotPointView::Of(store), first, end, columns, out);
}

// Points of the channel in view (plus the one beyond each side).
uint64_t VisibleCount(const TPlotPointView &view, const TPlotRunIndex *runs, const TPlotColumns &columns);
// The points in view only, every one (markers): the first of them and the end.
void VisibleRange(const TPlotPointView &view, uint64_t first, uint64_t end, const TPlotColumns &columns,
                  uint64_t &lo, uint64_t &hi);

} // namespace PlotDecimator
