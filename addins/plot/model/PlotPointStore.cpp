#include "addins/plot/model/PlotPointStore.h"

#include "common/ChunkPreparer.h"

#include <algorithm>
#include <new>
#include <thread>

namespace {

using TBlock = TPlotPointStore::TBlock;

void include(TBlock &block, const TBlock &part)
{
    block.MinY = std::min(block.MinY, part.MinY);
    block.MaxY = std::max(block.MaxY, part.MaxY);
}

TBlock emptyBlock(double firstX)
{
    return {firstX, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
}

// Points covered by a block of the level.
constexpr uint64_t levelSpan(int level)
{
    uint64_t span = TPlotPointStore::BlockPoints;
    for (int i = 0; i < level; ++i)
        span *= TPlotPointStore::BlockFanOut;
    return span;
}

} // namespace

TPlotPointStore::~TPlotPointStore() { waitForOthers(); }

bool TPlotPointStore::create()
{
    try {
        auto points = std::make_unique<TStore>();
        auto nulls = std::make_unique<TNullStore>();
        auto level0 = std::make_unique<TLevel0>();
        std::unique_ptr<TLevelN> upper[MaxLevels - 1];
        for (auto &level : upper)
            level = std::make_unique<TLevelN>();
        for (int i = 0; i < MaxLevels - 1; ++i)
            m_upper[i] = std::move(upper[i]);
        m_level0 = std::move(level0);
        m_nulls = std::move(nulls);
        m_points = std::move(points);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool TPlotPointStore::Append(double x, double y, bool null, int64_t ringSize)
{
    if (!m_points) [[unlikely]] {
        if (!create())
            return false;
    }
    const uint64_t index = m_points->Count();
    if ((index & (TStore::ChunkSize - 1)) == 0) [[unlikely]] {
        enteredChunk(ringSize);
        if (!m_points->InReach(index))
            return false;
    } else if (m_releasePending) [[unlikely]] {
        releaseDropped();
    }
    // Whatever may fail comes before anything is published: the point's slot,
    // the null entry's room, and the room of the summary blocks it completes.
    TPlotPoint *slot;
    try {
        slot = &m_points->Next();
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (null && (!m_nulls->InReach(m_nulls->Count()) || !m_nulls->PrepareChunkOf(m_nulls->Count())))
        return false;
    if (index % BlockPoints == BlockPoints - 1) [[unlikely]] {
        for (int level = 0; level < MaxLevels && (index + 1) % levelSpan(level) == 0; ++level)
            if (!onLevel(level, [](auto &l) { return l.InReach(l.Count()) && l.PrepareChunkOf(l.Count()); }))
                return false;
    }
    // A reader that sees the point sees its null entry and its blocks.
    if (null)
        m_nulls->Push(index);
    addToSummaries(index, x, y, null);
    *slot = TPlotPoint{x, null ? 0.0 : y};
    m_points->Publish();
    if (!null) {
        ++m_valueCount;
        m_sumY += y;
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    const uint64_t start = m_start.load(std::memory_order_relaxed);
    if (ringSize > 0 && index + 1 - start > uint64_t(ringSize))
        m_start.store(index + 1 - uint64_t(ringSize), std::memory_order_release);
    return true;
}

// At each chunk of points: a ring drops what lies before its start, and the
// helper thread makes the chunks the next points will need.
void TPlotPointStore::enteredChunk(int64_t ringSize)
{
    if (ringSize > 0 && m_start.load(std::memory_order_relaxed) > 0) {
        m_releasePending = true;
        releaseDropped();
    }
    if (m_preparing.load(std::memory_order_acquire) == 0) {
        m_preparing.fetch_add(1, std::memory_order_acq_rel);
        if (!ChunkPreparer::Post(&TPlotPointStore::prepareJob, this))
            m_preparing.fetch_sub(1, std::memory_order_acq_rel);
    }
}

// A reader's lease keeps the dropped chunks; then every later append tries
// again, so that a render thread busy at every chunk boundary (a large chart,
// a slow machine) cannot keep a ring from giving its memory back. Leases are
// taken on this thread, so none can start between the check and the drop.
void TPlotPointStore::releaseDropped()
{
    if (m_readers.load(std::memory_order_acquire) != 0)
        return;
    m_releasePending = false;
    const uint64_t start = m_start.load(std::memory_order_relaxed);
    m_points->ReleaseBefore(start);
    m_nulls->ReleaseBefore(FirstNullFrom(start));
    for (int level = 0; level < MaxLevels; ++level)
        onLevel(level, [&](auto &l) { l.ReleaseBefore(start / levelSpan(level)); });
}

// On the helper thread: the next chunk of points, the null list's next chunk
// when it comes near, and the summary chunks that the next two chunks of
// points will fill. Only counts are read; chunks are put in place with a
// compare-and-swap (the writer may get there first).
void TPlotPointStore::prepareJob(void *self)
{
    auto &s = *static_cast<TPlotPointStore *>(self);
    const uint64_t count = s.m_points->Count();
    // One chunk ahead: a whole chunk of appends to get there (a live channel
    // takes a third of a second for it; a tight loop on a busy machine may
    // be quicker and then makes the chunk itself).
    s.m_points->PrepareChunkOf(count + TStore::ChunkSize);
    s.m_nulls->PrepareChunkOf(s.m_nulls->Count() + 1024);
    const uint64_t horizon = count + 2 * TStore::ChunkSize;
    for (int level = 0; level < MaxLevels; ++level) {
        const uint64_t span = levelSpan(level);
        const bool later = s.onLevel(level, [&](auto &list) {
            const uint64_t blocks = list.Count();
            if ((blocks + 1) * span > horizon)
                return true;  // the levels above complete their next block later still
            const uint64_t ahead = std::max<uint64_t>(1, 2 * TStore::ChunkSize / span);
            list.PrepareChunkOf(blocks);
            list.PrepareChunkOf(blocks + ahead);
            return false;
        });
        if (later)
            break;
    }
    s.m_preparing.fetch_sub(1, std::memory_order_acq_rel);
}

void TPlotPointStore::addToSummaries(uint64_t index, double x, double y, bool null)
{
    TBlock &open = m_open[0];
    if (index % BlockPoints == 0)
        open = emptyBlock(x);
    if (!null) {
        open.MinY = std::min(open.MinY, y);
        open.MaxY = std::max(open.MaxY, y);
    }
    if (index % BlockPoints != BlockPoints - 1)
        return;
    // A block is complete: list it and fold it into the blocks above it.
    TBlock done = open;
    for (int level = 0; level < MaxLevels; ++level) {
        if (level > 0)
            done = m_open[level];
        const uint64_t n = onLevel(level, [&done](auto &list) {
            list.Push(done);
            return list.Count();
        });
        if (level + 1 >= MaxLevels)
            break;
        TBlock &parent = m_open[level + 1];
        if (n % BlockFanOut == 1)
            parent = emptyBlock(done.FirstX);
        include(parent, done);
        if (n % BlockFanOut != 0)
            break;
    }
}

uint64_t TPlotPointStore::FirstNullFrom(uint64_t index) const { return FirstNullFrom(index, NullCount()); }

uint64_t TPlotPointStore::FirstNullFrom(uint64_t index, uint64_t n) const
{
    // A ring's dropped nulls are below its start; the search starts at the first kept.
    uint64_t a = m_nulls ? std::min(n, m_nulls->FirstKept()) : 0, b = n;
    while (a < b) {
        const uint64_t mid = a + (b - a) / 2;
        if (m_nulls->At(mid) < index)
            a = mid + 1;
        else
            b = mid;
    }
    return a;
}

bool TPlotPointStore::IsNull(uint64_t i) const
{
    const uint64_t index = Start() + i;
    const uint64_t k = FirstNullFrom(index);
    return k < NullCount() && NullIndex(k) == index;
}

void TPlotPointStore::waitForOthers() const
{
    while (m_readers.load(std::memory_order_acquire) > 0 || m_preparing.load(std::memory_order_acquire) > 0)
        std::this_thread::yield();
}

void TPlotPointStore::Clear()
{
    waitForOthers();
    if (m_points) {
        m_points->Clear();
        m_nulls->Clear();
        m_level0->Clear();
        for (auto &level : m_upper)
            level->Clear();
    }
    m_start.store(0, std::memory_order_release);
    m_releasePending = false;
    m_valueCount = 0;
    m_sumY = 0.0;
    m_minY = std::numeric_limits<double>::infinity();
    m_maxY = -std::numeric_limits<double>::infinity();
}

uint64_t TPlotPointStore::AllocatedBytes() const
{
    if (!m_points)
        return 0;
    uint64_t n = m_points->AllocatedBytes() + TStore::MaxChunks * sizeof(void *);
    n += m_nulls->AllocatedBytes() + TNullStore::MaxChunks * sizeof(void *);
    n += m_level0->AllocatedBytes() + TLevel0::MaxChunks * sizeof(void *);
    for (const auto &level : m_upper)
        n += level->AllocatedBytes() + TLevelN::MaxChunks * sizeof(void *);
    return n;
}

bool TPlotPointStore::XRange(double &min, double &max) const
{
    const uint64_t end = End();
    uint64_t i = Start();
    if (i >= end)
        return false;
    min = max = PointAt(i).X;
    while (i < end) {
        // A chunk at a time, without a lookup per point.
        const TPlotPoint *base = ChunkBase(i);
        const uint64_t chunkEnd = std::min(end, (i & ~(ChunkPoints - 1)) + ChunkPoints);
        for (; i < chunkEnd; ++i) {
            const double x = base[i & (ChunkPoints - 1)].X;
            min = std::min(min, x);
            max = std::max(max, x);
        }
    }
    return true;
}
