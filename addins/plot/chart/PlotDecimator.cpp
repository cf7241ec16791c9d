#include "addins/plot/chart/PlotDecimator.h"

#include <algorithm>
#include <limits>

void TPlotRunIndex::Reset()
{
    m_scanned = 0;
    m_starts.clear();
}

TPlotPointView TPlotPointView::Of(const TPlotPointStore &store)
{
    TPlotPointView v;
    v.Store = &store;
    // End first: the nulls and blocks below it are published before it.
    v.End = store.End();
    v.Start = std::min(store.Start(), v.End);
    v.Nulls = store.NullCount();
    for (int level = 0; level < store.SummaryLevels(); ++level)
        v.Blocks[level] = store.SummaryCount(level);
    return v;
}

void TPlotRunIndex::Update(const TPlotPointView &view)
{
    const uint64_t end = view.End;
    if (end < m_scanned)
        Reset();  // cleared since the last look
    const uint64_t start = view.Start;
    // A ring's start moves on: runs before it are forgotten now and then.
    if (m_starts.size() > 1024 && m_starts.front() < start)
        m_starts.erase(m_starts.begin(), std::lower_bound(m_starts.begin(), m_starts.end(), start));
    for (uint64_t i = std::max(m_scanned, start); i < end; ++i)
        if (i > start && view.At(i).X < view.At(i - 1).X)
            m_starts.push_back(i);
    m_scanned = end;
}

bool TPlotRunIndex::Sorted(uint64_t from) const
{
    return m_starts.empty() || m_starts.back() <= from;
}

namespace PlotDecimator {

namespace {

using TReader = TPlotPointView;

class TWalker
{
public:
    TWalker(const TPlotPointView &view, const TPlotColumns &columns, std::vector<TPlotVertex> &out)
        : m_r(view), m_c(columns), m_out(out)
    {
    }

    void Walk(uint64_t first, uint64_t end)
    {
        const TPlotPointStore &s = *m_r.Store;
        uint64_t k = s.FirstNullFrom(first, m_r.Nulls);
        uint64_t j = first;
        while (j < end) {
            const uint64_t nextNull = k < m_r.Nulls ? s.NullIndex(k) : end;
            if (nextNull == j) {
                breakLine();
                ++j;
                ++k;
                continue;
            }
            j = column(j, std::min(end, nextNull));
        }
    }

    void Point(uint64_t i)
    {
        const TPlotPointStore &s = *m_r.Store;
        const uint64_t k = s.FirstNullFrom(i, m_r.Nulls);
        if (k < m_r.Nulls && s.NullIndex(k) == i) {
            breakLine();
            return;
        }
        const TPlotPoint &p = m_r.At(i);
        if ((m_c.SkipNonPositive && !(p.Y > 0.0)) || m_c.Unplaceable(p.X)) {
            breakLine();
            return;
        }
        emitPoint(m_c.Pixel(p.X), p.Y);
    }

private:
    // One column's share of [j, barrier); returns where the next column starts.
    uint64_t column(uint64_t j, uint64_t barrier)
    {
        const TPlotPoint &p0 = m_r.At(j);
        if ((m_c.SkipNonPositive && !(p0.Y > 0.0)) || m_c.Unplaceable(p0.X)) {
            breakLine();
            return j + 1;
        }
        const int64_t c = m_c.Column(p0.X);
        // Points clearly before the column's right edge are in it without a
        // floor; only those near the edge take the exact test.
        const double edge = m_c.RightEdge(c);
        const double slack = std::abs(edge) * 1e-9 + 1e-300;
        const double surelyIn = edge - slack, surelyOut = edge + slack;
        auto inColumn = [&](double x) {
            if (x < surelyIn)
                return true;
            if (x > surelyOut)
                return false;
            return m_c.Column(x) == c;
        };
        const uint64_t firstIdx = j;
        uint64_t lastIdx = j;
        double minY = p0.Y, maxY = p0.Y;
        uint64_t minIdx = j, maxIdx = j;
        bool orderKnown = true;
        bool stopped = false;  // a point <= 0 on a log axis ends the column
        ++j;
        while (j < barrier) {
            if (j % TPlotPointStore::BlockPoints == 0) {
                if (const uint64_t n = skipBlocks(j, barrier, inColumn, minY, maxY)) {
                    lastIdx = j + n - 1;
                    j += n;
                    orderKnown = false;
                    continue;
                }
            }
            const TPlotPoint &p = m_r.At(j);
            if (!inColumn(p.X))
                break;
            if (m_c.SkipNonPositive && !(p.Y > 0.0)) {
                stopped = true;
                break;
            }
            if (p.Y < minY) {
                minY = p.Y;
                minIdx = j;
            }
            if (p.Y > maxY) {
                maxY = p.Y;
                maxIdx = j;
            }
            lastIdx = j;
            ++j;
        }
        const double x0 = m_c.Pixel(p0.X);
        emitPoint(x0, p0.Y);
        const bool maxFirst = orderKnown && maxIdx < minIdx;
        emitPoint(x0, maxFirst ? maxY : minY);
        emitPoint(x0, maxFirst ? minY : maxY);
        if (lastIdx != firstIdx) {
            const TPlotPoint &pl = m_r.At(lastIdx);
            emitPoint(m_c.Pixel(pl.X), pl.Y);
        }
        if (stopped) {
            breakLine();
            return j + 1;
        }
        return j;
    }

    // The points of the largest whole summary blocks from j on that stay in
    // column c and before barrier, folded into minY/maxY; 0 when none.
    template <class InColumn>
    uint64_t skipBlocks(uint64_t j, uint64_t barrier, const InColumn &inColumn, double &minY, double &maxY)
    {
        const TPlotPointStore &s = *m_r.Store;
        const int levels = s.SummaryLevels();
        int level = 0;
        uint64_t size = TPlotPointStore::BlockPoints;
        while (level + 1 < levels && j % (size * TPlotPointStore::BlockFanOut) == 0) {
            ++level;
            size *= TPlotPointStore::BlockFanOut;
        }
        for (; level >= 0; --level, size /= TPlotPointStore::BlockFanOut) {
            if (level >= levels || j + size > barrier || j % size != 0)
                continue;
            const uint64_t listSize = m_r.Blocks[level];
            const uint64_t b = j / size;
            if (b >= listSize)
                continue;
            // X grows inside a run: the block is in the column when its last
            // point is, and surely when the next block (same run) starts in it;
            // the summaries hold that start, so the points stay unread.
            const double lastX = j + size < barrier && b + 1 < listSize ? s.Block(level, b + 1).FirstX : m_r.At(j + size - 1).X;
            if (!inColumn(lastX))
                continue;
            const TPlotPointStore::TBlock &blk = s.Block(level, b);
            if (m_c.SkipNonPositive && !(blk.MinY > 0.0))
                continue;
            minY = std::min(minY, blk.MinY);
            maxY = std::max(maxY, blk.MaxY);
            return size;
        }
        return 0;
    }

    void emitPoint(double x, double y)
    {
        if (!m_out.empty() && m_haveLast && m_out.back().X == x && m_out.back().Y == y)
            return;
        m_out.push_back({x, y});
        m_haveLast = true;
    }
    void breakLine()
    {
        if (!m_out.empty() && m_out.back().IsBreak())
            return;
        m_out.push_back({0.0, std::numeric_limits<double>::quiet_NaN()});
    }

    const TReader &m_r;
    const TPlotColumns &m_c;
    std::vector<TPlotVertex> &m_out;
    bool m_haveLast = false;
};

// First absolute index in [a, b) whose column is >= column (X grows in [a, b)).
uint64_t firstAtColumn(const TReader &r, const TPlotColumns &c, uint64_t a, uint64_t b, int64_t column)
{
    while (a < b) {
        const uint64_t mid = a + (b - a) / 2;
        if (c.Column(r.At(mid).X) < column)
            a = mid + 1;
        else
            b = mid;
    }
    return a;
}

template <class F>
void forEachRun(const TPlotPointView &view, const TPlotRunIndex *runs, F &&f)
{
    uint64_t a = view.Start;
    const uint64_t end = view.End;
    if (runs)
        for (uint64_t s : runs->RunStarts()) {
            if (s <= a || s >= end)
                continue;
            f(a, s);
            a = s;
        }
    if (a < end)
        f(a, end);
}

// The run [first, end) without its points that the columns cannot place
// (X <= 0 on a log axis: they lead a growing run).
uint64_t firstPlaceable(const TReader &r, const TPlotColumns &c, uint64_t first, uint64_t end)
{
    if (!c.LogX)
        return first;
    while (first < end) {
        const uint64_t mid = first + (end - first) / 2;
        if (c.Unplaceable(r.At(mid).X))
            first = mid + 1;
        else
            end = mid;
    }
    return first;
}

} // namespace

void VisibleRange(const TPlotPointView &view, uint64_t first, uint64_t end, const TPlotColumns &columns, uint64_t &lo,
                  uint64_t &hi)
{
    first = firstPlaceable(view, columns, first, end);
    lo = firstAtColumn(view, columns, first, end, 0);
    hi = firstAtColumn(view, columns, lo, end, columns.Count);
}

void DecimateRun(const TPlotPointView &view, uint64_t first, uint64_t end, const TPlotColumns &columns,
                 std::vector<TPlotVertex> &out)
{
    if (first >= end)
        return;
    TWalker w(view, columns, out);
    const uint64_t placeable = firstPlaceable(view, columns, first, end);
    if (placeable > first)
        w.Point(first);  // a break before the run's placeable points
    first = placeable;
    if (first >= end)
        return;
    uint64_t lo, hi;
    VisibleRange(view, first, end, columns, lo, hi);
    // One point beyond each side carries the line to the view's edge; the
    // run's ends carry it to the neighbouring runs (what lies between is off view).
    lo = lo > first ? lo - 1 : lo;
    hi = hi < end ? hi + 1 : hi;
    if (first < lo)
        w.Point(first);
    w.Walk(lo, hi);
    if (hi < end)
        w.Point(end - 1);
}

void Decimate(const TPlotPointView &view, const TPlotRunIndex *runs, const TPlotColumns &columns,
              std::vector<TPlotVertex> &out)
{
    forEachRun(view, runs, [&](uint64_t a, uint64_t b) { DecimateRun(view, a, b, columns, out); });
}

void AllPoints(const TPlotPointView &view, uint64_t first, uint64_t end, const TPlotColumns &columns,
               std::vector<TPlotVertex> &out)
{
    TWalker w(view, columns, out);
    for (uint64_t i = first; i < end; ++i)
        w.Point(i);
}

uint64_t VisibleCount(const TPlotPointView &view, const TPlotRunIndex *runs, const TPlotColumns &columns)
{
    uint64_t n = 0;
    forEachRun(view, runs, [&](uint64_t a, uint64_t b) {
        uint64_t lo, hi;
        VisibleRange(view, a, b, columns, lo, hi);
        n += hi - lo;
    });
    return n;
}

} // namespace PlotDecimator
