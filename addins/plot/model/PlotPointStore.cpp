#include "addins/plot/model/PlotPointStore.h"

#include <algorithm>
#include <new>

namespace {

constexpr int MaxLevels = 8;

void include(TPlotPointStore::TBlock &block, const TPlotPointStore::TBlock &part)
{
    block.MinY = std::min(block.MinY, part.MinY);
    block.MaxY = std::max(block.MaxY, part.MaxY);
}

TPlotPointStore::TBlock emptyBlock(double firstX)
{
    return {firstX, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
}

} // namespace

bool TPlotPointStore::Append(double x, double y, bool null, int64_t ringSize)
{
    if (!m_points) [[unlikely]] {
        try {
            m_points = std::make_unique<TStore>();
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    const uint64_t index = m_points->Count();
    if (index >= TStore::Capacity())
        return false;
    try {
        if (null)
            m_nulls.push_back(index);
        m_points->Next() = TPlotPoint{x, null ? 0.0 : y};
    } catch (const std::bad_alloc &) {
        if (null && !m_nulls.empty() && m_nulls.back() == index)
            m_nulls.pop_back();
        return false;
    }
    m_points->Publish();
    addToSummaries(index, x, y, null);
    if (!null) {
        ++m_valueCount;
        m_sumY += y;
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    if (ringSize > 0 && index + 1 - m_start > uint64_t(ringSize))
        m_start = index + 1 - uint64_t(ringSize);
    return true;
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
        if (m_levels.size() <= size_t(level))
            m_levels.emplace_back();
        std::vector<TBlock> &list = m_levels[size_t(level)];
        if (level > 0)
            done = m_open[level];
        list.push_back(done);
        if (level + 1 >= MaxLevels)
            break;
        TBlock &parent = m_open[level + 1];
        if (list.size() % BlockFanOut == 1)
            parent = emptyBlock(done.FirstX);
        include(parent, done);
        if (list.size() % BlockFanOut != 0)
            break;
    }
}

bool TPlotPointStore::IsNull(uint64_t i) const
{
    return std::binary_search(m_nulls.begin(), m_nulls.end(), m_start + i);
}

void TPlotPointStore::Clear()
{
    m_points.reset();
    m_nulls.clear();
    m_levels.clear();
    m_start = 0;
    m_valueCount = 0;
    m_sumY = 0.0;
    m_minY = std::numeric_limits<double>::infinity();
    m_maxY = -std::numeric_limits<double>::infinity();
}

uint64_t TPlotPointStore::AllocatedBytes() const
{
    uint64_t n = m_nulls.capacity() * sizeof(uint64_t);
    if (m_points)
        n += m_points->AllocatedBytes() + TStore::MaxChunks * sizeof(void *);
    for (const std::vector<TBlock> &list : m_levels)
        n += list.capacity() * sizeof(TBlock);
    return n;
}
