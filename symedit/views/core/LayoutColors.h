#pragma once
// The colours of the bit-layout grid: 64 variable and signal colours (chosen by an item's
// colour index), then the multiplexer field, the free byte cells and the cells behind the data
// length. Values are 0xBBGGRR. The registry keeps them as "LayoutColors": one compact integer
// per entry in table order.

#include <QByteArray>

#include <array>
#include <cstdint>

namespace symedit {

using TLayoutColor = std::uint32_t;

class TLayoutColors
{
public:
    static constexpr int kCount = 67;
    static constexpr int kMuxIndex = 64;
    static constexpr int kFreeIndex = 65;
    static constexpr int kBeyondDataIndex = 66;
    static constexpr TLayoutColor kCream = 0xF0FBFF;

    // beyondDataColor: entry 66, which the window mixes from silver and its window colour.
    explicit TLayoutColors(TLayoutColor beyondDataColor = 0xC0C0C0);

    int Count() const { return kCount; }
    // kCream outside the table.
    TLayoutColor Get(int index) const { return index >= 0 && index < kCount ? m_colors[size_t(index)] : kCream; }
    // Ignored outside the table.
    void Set(int index, TLayoutColor value)
    {
        if (index >= 0 && index < kCount)
            m_colors[size_t(index)] = value;
    }
    void Reset(TLayoutColor beyondDataColor);
    TLayoutColor BeyondDataDefault() const { return m_beyondData; }

    // Restores the defaults, then takes one integer per entry while bytes remain below size. A
    // truncated value or an unknown type byte ends the reading: the entries from there keep
    // their defaults. Returns the number of entries taken.
    int ReadFromStream(const QByteArray &stream, int size);
    int ReadFromStream(const QByteArray &stream) { return ReadFromStream(stream, int(stream.size())); }
    QByteArray WriteToStream() const;

    // The compact integer form: type byte 2 and one signed byte, 3 and a little-endian 16-bit
    // number, or 4 and a 32-bit one, the first that holds the value.
    static void AppendCompactInt(QByteArray &out, std::int32_t value);
    // False at a truncated value or an unknown type byte (pos is then left alone).
    static bool ReadCompactInt(const QByteArray &in, int size, int &pos, std::int32_t &value);

private:
    std::array<TLayoutColor, kCount> m_colors{};
    TLayoutColor m_beyondData;
};

} // namespace symedit
