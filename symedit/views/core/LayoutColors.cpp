/*
 * Holds the colour table of the layout grid and turns it into bytes and back. Reset fills the
 * table, and reading starts from that same state, so a short stream still leaves every entry
 * defined. Writing and reading share one compact integer form, whose type byte tells the reader
 * how many bytes follow.
 */
#include "symedit/views/core/LayoutColors.h"

#include <QtEndian>

namespace symedit {

namespace {

constexpr TLayoutColor kVarColors[64] = {
    0x8F8EF6, 0x89D3ED, 0x85E3B4, 0x8FCF7D, 0xD9D880, 0xE39A84, 0xED89B9, 0xDB8EF6,
    0xD697F7, 0x989EF7, 0x93DDEF, 0x8FE4B2, 0x9CD083, 0xD9D388, 0xE39C8E, 0xEF93C6,
    0xEF9DD2, 0xD3A0F7, 0xA0AFF7, 0x9DE5EF, 0x96E4AF, 0xA7D18A, 0xDACC91, 0xE59D96,
    0xE59D9D, 0xEFA4DC, 0xD1AAF8, 0xABBDF8, 0xA3EFEE, 0x9DE5B0, 0xAFD191, 0xDAC998,
    0xDCC7A1, 0xE6A6AB, 0xF0ADE4, 0xD0B2F9, 0xB3CAF8, 0xAEF0EB, 0xA7E5B1, 0xBBD29B,
    0xC1D1A1, 0xDCC7A8, 0xE7B0B9, 0xF2B6EC, 0xD1BCFA, 0xBCD6FA, 0xB5F1E7, 0xB5E6AF,
    0xB9E7B8, 0xC9D3A8, 0xDDC6B0, 0xE8B8C4, 0xF0BFF1, 0xD3C6FA, 0xC5E0FA, 0xBEF0E4,
    0xC7F2E3, 0xC4E7BF, 0xCED4B1, 0xDFC8B9, 0xE8BFCE, 0xEEC8F2, 0xD9D0FB, 0xD0E8FC,
};

} // namespace

TLayoutColors::TLayoutColors(TLayoutColor beyondDataColor) : m_beyondData(beyondDataColor)
{
    Reset(beyondDataColor);
}

void TLayoutColors::Reset(TLayoutColor beyondDataColor)
{
    // Kept apart from the table because ReadFromStream resets with it, even after Set has changed
    // entry 66.
    m_beyondData = beyondDataColor;
    m_colors.fill(kCream);
    for (int i = 0; i < 64; ++i)
        m_colors[size_t(i)] = kVarColors[i];
    m_colors[kMuxIndex] = 0x00FFFF;
    m_colors[kFreeIndex] = kCream;
    m_colors[kBeyondDataIndex] = beyondDataColor;
}

void TLayoutColors::AppendCompactInt(QByteArray &out, std::int32_t value)
{
    // The narrowest form wins: 100 takes two bytes, 300 three, and the multiplexer colour 0x00FFFF
    // (65535) is above 32767 and takes five.
    if (value >= -128 && value <= 127) {
        out.append(char(2));
        out.append(char(std::int8_t(value)));
    } else if (value >= -32768 && value <= 32767) {
        out.append(char(3));
        char b[2];
        qToLittleEndian<std::int16_t>(std::int16_t(value), b);
        out.append(b, 2);
    } else {
        out.append(char(4));
        char b[4];
        qToLittleEndian<std::int32_t>(value, b);
        out.append(b, 4);
    }
}

bool TLayoutColors::ReadCompactInt(const QByteArray &in, int size, int &pos, std::int32_t &value)
{
    // The caller's size may exceed the array, so the smaller of the two bounds every access below.
    size = qMin(size, int(in.size()));
    if (pos < 0 || pos >= size)
        return false;
    const int type = std::uint8_t(in[pos]);
    const int width = type == 2 ? 1 : type == 3 ? 2 : type == 4 ? 4 : 0;
    // The whole value must fit before pos moves: type 3 at pos 0 needs a size of at least 3.
    if (width == 0 || pos + 1 + width > size)
        return false;
    const char *p = in.constData() + pos + 1;
    value = width == 1 ? std::int8_t(*p) : width == 2 ? qFromLittleEndian<std::int16_t>(p) : qFromLittleEndian<std::int32_t>(p);
    pos += 1 + width;
    return true;
}

int TLayoutColors::ReadFromStream(const QByteArray &stream, int size)
{
    Reset(m_beyondData);
    int pos = 0;
    int taken = 0;
    std::int32_t value = 0;
    // The count is tested first, so bytes after the 67th value are not read.
    while (taken < kCount && ReadCompactInt(stream, size, pos, value))
        m_colors[size_t(taken++)] = TLayoutColor(value);
    return taken;
}

QByteArray TLayoutColors::WriteToStream() const
{
    QByteArray out;
    for (TLayoutColor c : m_colors)
        AppendCompactInt(out, std::int32_t(c));
    return out;
}

} // namespace symedit
