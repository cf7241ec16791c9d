#pragma once
// The points of one channel: an append-only chunked store of (X, Y) pairs, a
// sparse list of the null points (gaps), block summaries for drawing (the Y
// range of every 64 points, then of every 512, 4096, ...) and running
// statistics, all kept up to date while points are appended.
//
// One writer (the thread that appends, clears and owns the channel) and
// readers on other threads (the chart's render thread): the points, the null
// list and every summary level are chunked stores whose counts are published
// with release after the element is complete, so a reader that loads a count
// sees everything below it. A reader takes a lease (AcquireRead) on the
// writer's thread before it looks and gives it back from its own thread when
// done; Clear and the destructor wait for the leases, so a clear, a cut or a
// load waits for the render in flight, while an append never waits.
//
// A ring-buffer size moves the logical start instead of moving points: the
// points before Start() are no longer part of the channel. Their chunks are
// dropped (and reused) at the first append after a chunk boundary that finds
// no lease held, so a ring runs on for ever in bounded memory.
//
// The chunks a growing channel will need are made ahead on a helper thread
// (common/ChunkPreparer), so that appending takes no memory in the steady state.

#include "common/ChunkedStore.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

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
    static constexpr int MaxLevels = 8;

    struct TBlock
    {
        double FirstX;
        double MinY;  // +inf / -inf while the block holds only null points
        double MaxY;
    };

    TPlotPointStore() = default;
    ~TPlotPointStore();
    TPlotPointStore(const TPlotPointStore &) = delete;
    TPlotPointStore &operator=(const TPlotPointStore &) = delete;

    // Appends a point; with ringSize > 0 the logical start moves so that at most
    // ringSize points remain. False when the store is full (nothing appended).
    bool Append(double x, double y, bool null, int64_t ringSize = 0);
    // Waits for the readers' leases, then forgets every point.
    void Clear();

    // Logical range: indexes Start() .. End()-1 (absolute, they never change).
    uint64_t Start() const { return m_start.load(std::memory_order_acquire); }
    uint64_t End() const { return m_points ? m_points->Count() : 0; }
    uint64_t Count() const { return End() - Start(); }
    // Point i counted from the logical start.
    const TPlotPoint &Point(uint64_t i) const { return m_points->At(Start() + i); }
    // Point by absolute index (Start() <= index < End(), or within a reader's lease).
    const TPlotPoint &PointAt(uint64_t index) const { return m_points->At(index); }
    // The points lie in chunks of ChunkPoints: the one holding index starts at
    // ChunkBase(index) (for readers that walk a chunk without a lookup per point).
    static constexpr uint64_t ChunkPoints = uint64_t(1) << 13;
    const TPlotPoint *ChunkBase(uint64_t index) const { return &m_points->At(index & ~(ChunkPoints - 1)); }
    double X(uint64_t i) const { return Point(i).X; }
    double Y(uint64_t i) const { return Point(i).Y; }
    bool IsNull(uint64_t i) const;

    // The null points by absolute index, ascending (those before Start() may be
    // included): NullCount() of them, NullIndex(k) the k-th.
    uint64_t NullCount() const { return m_nulls ? m_nulls->Count() : 0; }
    uint64_t NullIndex(uint64_t k) const { return m_nulls->At(k); }
    // The position in the null list of the first null at or after absolute index i.
    uint64_t FirstNullFrom(uint64_t index) const;
    // FirstNullFrom for a reader that took its counts under a lease: among the first n.
    uint64_t FirstNullFrom(uint64_t index, uint64_t n) const;

    // Summary level 0 covers BlockPoints points per block, level n BlockFanOut^n
    // times as many; only complete blocks are listed (absolute block numbers
    // below SummaryCount(level); those of a ring's dropped points are gone).
    int SummaryLevels() const { return m_points ? MaxLevels : 0; }
    uint64_t SummaryCount(int level) const;
    const TBlock &Block(int level, uint64_t block) const;

    // Over every non-null point appended since Clear (the ring does not take them out).
    uint64_t ValueCount() const { return m_valueCount; }
    double MinY() const { return m_minY; }
    double MaxY() const { return m_maxY; }
    double MeanY() const { return m_valueCount ? m_sumY / double(m_valueCount) : 0.0; }

    // The smallest and largest X of the kept points (a script may add them in
    // any order); false without points. Walks the points: for a view, not per frame.
    bool XRange(double &min, double &max) const;

    // Memory held by points, null list and summaries.
    uint64_t AllocatedBytes() const;

    // A reader's lease, taken on the writer's thread (before the reader looks)
    // and given back on any thread. While one is held no chunk is dropped.
    void AcquireRead() const { m_readers.fetch_add(1, std::memory_order_acq_rel); }
    void ReleaseRead() const { m_readers.fetch_sub(1, std::memory_order_acq_rel); }

private:
    bool create();
    void addToSummaries(uint64_t index, double x, double y, bool null);
    void enteredChunk(int64_t ringSize);
    void releaseDropped();
    void waitForOthers() const;
    static void prepareJob(void *self);

    // 8192 points (128 KiB) per chunk and 8192 chunks: 67 M points kept per
    // channel, a 64 KiB table, and at most one partly used chunk per channel.
    static constexpr unsigned PointBits = 13;
    static_assert(ChunkPoints == uint64_t(1) << PointBits);
    using TStore = TChunkedStore<TPlotPoint, 8192, PointBits, false, true>;
    // As many nulls as points may be kept.
    using TNullStore = TChunkedStore<uint64_t, 8192, PointBits, false, true>;
    // Level 0 holds a block per 64 points (1 M blocks for the 67 M points) in
    // chunks of 1024 blocks (24 KiB); the levels above hold an eighth, a 64th ...
    // of that in chunks of 128 (3 KiB), so that they cost little in a channel
    // of a million points.
    using TLevel0 = TChunkedStore<TBlock, 1024, 10, false, true>;
    using TLevelN = TChunkedStore<TBlock, 1024, 7, false, true>;
    template <class F>
    decltype(auto) onLevel(int level, F &&f) const
    {
        return level == 0 ? f(*m_level0) : f(*m_upper[level - 1]);
    }

    // Made at the first point, so that channels without points cost nothing;
    // kept over Clear (a reader's pointers stay valid).
    std::unique_ptr<TStore> m_points;
    std::unique_ptr<TNullStore> m_nulls;
    std::unique_ptr<TLevel0> m_level0;
    std::unique_ptr<TLevelN> m_upper[MaxLevels - 1];
    TBlock m_open[MaxLevels] = {};  // the block being filled on each level
    std::atomic<uint64_t> m_start{0};
    mutable std::atomic<int> m_readers{0};
    std::atomic<int> m_preparing{0};  // helper jobs posted and not yet run
    bool m_releasePending = false;    // a ring's drop waits for the leases to go
    uint64_t m_valueCount = 0;
    double m_sumY = 0.0;
    double m_minY = std::numeric_limits<double>::infinity();
    double m_maxY = -std::numeric_limits<double>::infinity();
};

inline uint64_t TPlotPointStore::SummaryCount(int level) const
{
    return m_level0 ? onLevel(level, [](const auto &l) { return l.Count(); }) : 0;
}

inline const TPlotPointStore::TBlock &TPlotPointStore::Block(int level, uint64_t block) const
{
    return onLevel(level, [block](const auto &l) -> const TBlock & { return l.At(block); });
}
