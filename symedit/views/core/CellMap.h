#pragma once
// The layered cell map of the bit-layout grid and the integer sets of its overlap test. Layer 0
// is the front: its entry names the item shown in a cell; the layers above hold the items
// hidden behind it. Entries are item list positions or one of two markers.

#include <bitset>
#include <cstdint>
#include <vector>

namespace symedit {

inline constexpr int kMaxGridItems = 14280;
inline constexpr int kFreeCell = 14281;
inline constexpr int kNoDataCell = 14282;

class TCellMap
{
public:
    // Rows 0..byteCount, eight bit columns (1..8) each; one layer in its reset form.
    explicit TCellMap(int byteCount = 8, int dataLength = 8) { Reset(byteCount, dataLength); }

    int ByteCount() const { return m_nByteCount; }
    int LayerCount() const { return int(m_layers.size()); }
    // kNoDataCell outside the map.
    int Entry(int layer, int row, int col) const;
    void SetEntry(int layer, int row, int col, int value);
    // A new top layer: header row no-data, every byte row free.
    int AddLayer();
    // Drops the layers from the top that hold no item.
    void DropEmptyTopLayers();
    bool LayerHoldsItems(int layer) const;
    // One layer: header row and rows behind dataLength no-data, the others free.
    void Reset(int byteCount, int dataLength);
    // Every entry naming a position above removed moves down by one; entries naming removed
    // become free.
    void ForgetPosition(int removed);

    static bool IsItem(int entry) { return entry >= 0 && entry < kMaxGridItems; }

private:
    int m_nByteCount = 0;
    std::vector<std::vector<int>> m_layers;
};

// Integers 0..32512 (128 blocks of 256 bits).
class TSetOfInt
{
public:
    static constexpr int kMax = 32512;
    TSetOfInt() = default;
    explicit TSetOfInt(int n) { AddToSet(n); }
    void AddToSet(int n)
    {
        if (n >= 0 && n <= kMax)
            m_bits.set(size_t(n));
    }
    void DelFromSet(int n)
    {
        if (n >= 0 && n <= kMax)
            m_bits.reset(size_t(n));
    }
    bool InSet(int n) const { return n >= 0 && n <= kMax && m_bits.test(size_t(n)); }
    void Clear() { m_bits.reset(); }
    bool Intersects(const TSetOfInt &other) const { return (m_bits & other.m_bits).any(); }

private:
    std::bitset<128 * 256> m_bits;
};

// A growable set of non-negative integers.
class TSetOfIntEx
{
public:
    TSetOfIntEx() = default;
    explicit TSetOfIntEx(std::initializer_list<int> values) { Include(values); }
    void Include(std::initializer_list<int> values);
    void Include(int value);
    void Exclude(std::initializer_list<int> values);
    bool Contains(int value) const { return value >= 0 && value < int(m_bits.size()) && m_bits[size_t(value)]; }
    // Some value 0..32512 in both.
    bool Intersects(const TSetOfIntEx &other) const;

private:
    std::vector<bool> m_bits;
};

} // namespace symedit
