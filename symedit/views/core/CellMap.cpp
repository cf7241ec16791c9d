/*
 * Stores the grid's cells as a stack of flat layers, and implements the growable integer set used
 * by the extended overlap test. Reset leaves one layer that marks which rows carry data; further
 * layers are added as items overlap and dropped once the topmost are empty.
 */
#include "symedit/views/core/CellMap.h"

#include <algorithm>

namespace symedit {

int TCellMap::Entry(int layer, int row, int col) const
{
    if (layer < 0 || layer >= LayerCount() || row < 0 || row > m_nByteCount || col < 1 || col > 8)
        return kNoDataCell;
    // Row 0 takes the first eight entries, so row 2, column 3 is entry 18.
    return m_layers[size_t(layer)][size_t(row * 8 + col - 1)];
}

void TCellMap::SetEntry(int layer, int row, int col, int value)
{
    if (layer < 0 || layer >= LayerCount() || row < 0 || row > m_nByteCount || col < 1 || col > 8)
        return;
    m_layers[size_t(layer)][size_t(row * 8 + col - 1)] = value;
}

// Unlike in layer 0, rows behind the data length are free here, which lets items be held there.
int TCellMap::AddLayer()
{
    std::vector<int> layer(size_t(m_nByteCount + 1) * 8, kFreeCell);
    std::fill(layer.begin(), layer.begin() + 8, kNoDataCell);
    m_layers.push_back(std::move(layer));
    return LayerCount() - 1;
}

bool TCellMap::LayerHoldsItems(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
        return false;
    const auto &l = m_layers[size_t(layer)];
    return std::any_of(l.begin(), l.end(), IsItem);
}

void TCellMap::DropEmptyTopLayers()
{
    while (LayerCount() > 1 && !LayerHoldsItems(LayerCount() - 1))
        m_layers.pop_back();
}

void TCellMap::Reset(int byteCount, int dataLength)
{
    m_nByteCount = std::max(0, byteCount);
    dataLength = std::clamp(dataLength, 0, m_nByteCount);
    m_layers.assign(1, std::vector<int>(size_t(m_nByteCount + 1) * 8, kNoDataCell));
    // With 8 rows and a data length of 3, entries 8 to 31 become free out of 72.
    std::fill(m_layers[0].begin() + 8, m_layers[0].begin() + 8 + dataLength * 8, kFreeCell);
}

void TCellMap::ForgetPosition(int removed)
{
    for (auto &layer : m_layers)
        for (int &e : layer) {
            if (e == removed)
                e = kFreeCell;
            else if (IsItem(e) && e > removed)
                --e;
        }
    DropEmptyTopLayers();
}

void TSetOfIntEx::Include(std::initializer_list<int> values)
{
    // Stays -1 for an empty or all-negative list, so nothing is resized.
    int top = -1;
    for (int v : values)
        top = std::max(top, v);
    if (top >= int(m_bits.size()))
        m_bits.resize(size_t(top + 1), false);
    for (int v : values)
        if (v >= 0)
            m_bits[size_t(v)] = true;
}

void TSetOfIntEx::Include(int value)
{
    if (value < 0)
        return;
    if (value >= int(m_bits.size()))
        m_bits.resize(size_t(value + 1), false);
    m_bits[size_t(value)] = true;
}

void TSetOfIntEx::Exclude(std::initializer_list<int> values)
{
    for (int v : values)
        if (v >= 0 && v < int(m_bits.size()))
            m_bits[size_t(v)] = false;
}

bool TSetOfIntEx::Intersects(const TSetOfIntEx &other) const
{
    // Values above TSetOfInt::kMax are not compared, even when both sets contain them.
    const int n = std::min({int(m_bits.size()), int(other.m_bits.size()), TSetOfInt::kMax + 1});
    for (int i = 0; i < n; ++i)
        if (m_bits[size_t(i)] && other.m_bits[size_t(i)])
            return true;
    return false;
}

} // namespace symedit
