#pragma once
// The points of one channel: an append-only chunked store of (X, Y) pairs, a
// sparse list of the null points (gaps), block summaries for drawing (the Y
// range of every 64 points, then of every 512, 4096, ...) and running
// statistics, all kept up to date while points are appended.
//
// A ring-buffer size moves the logical start instead of moving points: the
// points before Start() are no longer part of the channel (the chart widget
// frees their chunks).

#include "common/ChunkedStore.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

struct TPlotPoint
{
    double X;
    double Y;
};

class TPlotPointStore
{
public:
    // Points of a block of the first summary level; each further level
    // covers BlockFanOut blocks of the level below.
    static constexpr uint64_t BlockPoints = 64;
    static constexpr uint64_t BlockFanOut = 8;

    struct TBlock
    {
        double FirstX;
        double MinY;  // +inf / -inf while the block holds only null points
        double MaxY;
    };

    // Appends a point; with ringSize > 0 the logical start moves so that at most
    // ringSize points remain. False when the store is full (nothing appended).
    bool Append(double x, double y, bool null, int64_t ringSize = 0);
    void Clear();

    // Logical range: indexes Start() .. End()-1 (absolute, they never change).
    uint64_t Start() const { return m_start; }
    uint64_t End() const { return m_points ? m_points->Count() : 0; }
    uint64_t Count() const { return End() - m_start; }
    // Point i counted from the logical start.
    const TPlotPoint &Point(uint64_t i) const { return m_points->At(m_start + i); }
    double X(uint64_t i) const { return Point(i).X; }
    double Y(uint64_t i) const { return Point(i).Y; }
    bool IsNull(uint64_t i) const;
    // Absolute indexes of the null points, ascending (those before Start() included).
    const std::vector<uint64_t> &NullIndexes() const { return m_nulls; }

    // Summary level 0 covers BlockPoints points per block, level n BlockFanOut^n
    // times as many; only complete blocks are listed (absolute block numbers).
    int SummaryLevels() const { return int(m_levels.size()); }
    const std::vector<TBlock> &Summary(int level) const { return m_levels[size_t(level)]; }

    // Over every non-null point appended since Clear (the ring does not take them out).
    uint64_t ValueCount() const { return m_valueCount; }
    double MinY() const { return m_minY; }
    double MaxY() const { return m_maxY; }
    double MeanY() const { return m_valueCount ? m_sumY / double(m_valueCount) : 0.0; }

    // Memory held by points, null list and summaries.
    uint64_t AllocatedBytes() const;

private:
    void addToSummaries(uint64_t index, double x, double y, bool null);

    // 8192 points (128 KiB) per chunk and 8192 chunks: 67 M points per channel,
    // a 64 KiB table, and at most one partly used chunk per channel. Made at
    // the first point, so that channels without points cost nothing.
    using TStore = TChunkedStore<TPlotPoint, 8192, 13, false>;
    std::unique_ptr<TStore> m_points;
    std::vector<uint64_t> m_nulls;
    std::vector<std::vector<TBlock>> m_levels;
    TBlock m_open[8] = {};  // the block being filled on each level (levels < 8 are plenty)
    uint64_t m_start = 0;
    uint64_t m_valueCount = 0;
    double m_sumY = 0.0;
    double m_minY = std::numeric_limits<double>::infinity();
    double m_maxY = -std::numeric_limits<double>::infinity();
};
