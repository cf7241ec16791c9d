/*
 * Reads and writes bit fields, whole bytes and hexadecimal text in message data. Create picks one
 * 64-bit field for up to eight bytes and a byte array above that; the base class builds its text
 * and byte-aligned reads on the virtual GetData8, so both stores share them. Field reads go
 * through raw, which shifts the field down to bit 0, and a mask from CreateMask then removes
 * foreign bits and supplies the sign extension. Writes run the other way: CopyBits masks the
 * value, shifts it into place and merges it with its neighbours.
 */
#include "common/DataBuff.h"

#include <algorithm>
#include <cstring>

namespace {

// Shifting a 64-bit number by 64 is undefined, so the full width is answered separately. A count
// of 12 gives 0xFFF.
std::uint64_t lowBits(int count)
{
    return count >= 64 ? ~0ull : (1ull << count) - 1;
}

// Byte `index` of (value << shift) as a number of unlimited width.
std::uint8_t byteOfShifted(std::uint64_t value, int shift, int index)
{
    // Example: 0xABC shifted by 4 is 0xABC0. Byte 0 has low = -4 and takes value << 4, giving
    // 0xC0; byte 1 has low = 4 and takes value >> 4, giving 0xAB.
    const int low = 8 * index - shift; // bit of value that lands on bit 0 of the byte
    if (low >= 64 || low <= -8)
        return 0;
    return std::uint8_t(low >= 0 ? value >> low : value << -low);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

int sign(std::int64_t a, std::int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------------------
// TDataBuff

std::unique_ptr<TDataBuff> TDataBuff::Create(std::uint16_t size, std::uint8_t init)
{
    std::unique_ptr<TDataBuff> buffer;
    if (size <= 8)
        buffer = std::make_unique<TDataBuff64>(size);
    else
        buffer = std::make_unique<TDynamicDataBuff>(size);
    if (init != 0)
        buffer->InitData(init);
    return buffer;
}

bool TDataBuff::IsZero() const
{
    for (int i = 0; i < m_size; ++i)
        if (GetData8(i) != 0)
            return false;
    return true;
}

QString TDataBuff::GetAsString() const
{
    // Bytes 12 00 0A 00 give 12000A: the zero inside stays, the one at the end is dropped. Data of
    // zeros only gives an empty text.
    int last = int(m_size) - 1;
    while (last >= 0 && GetData8(last) == 0)
        --last;
    QString text;
    text.reserve(2 * (last + 1));
    for (int i = 0; i <= last; ++i)
        text += QStringLiteral("%1").arg(GetData8(i), 2, 16, QChar(u'0')).toUpper();
    return text;
}

QString TDataBuff::GetAsRawString() const
{
    QString text;
    text.reserve(2 * m_size);
    for (int i = 0; i < m_size; ++i)
        text += QStringLiteral("%1").arg(GetData8(i), 2, 16, QChar(u'0')).toUpper();
    return text;
}

void TDataBuff::SetAsString(const QString &text)
{
    if (m_size == 0)
        return;
    // Clearing first sets the bytes the text does not reach to 0, so a text from GetAsString,
    // which drops trailing zeros, reads back correctly into a buffer of the same size.
    ZeroData();
    for (int byte = 0; byte < m_size && 2 * byte < text.size(); ++byte) {
        // A bad first digit counts as 0 and reading goes on, while a bad second digit ends it: G5
        // gives 05, but 5G12 gives 50 and leaves the rest 0.
        const int high = std::max(hexDigit(text.at(2 * byte)), 0);
        SetData8(byte, std::uint8_t(high << 4));
        if (2 * byte + 1 >= text.size())
            return;
        const int low = hexDigit(text.at(2 * byte + 1));
        if (low < 0)
            return; // the byte keeps its high nibble
        SetData8(byte, std::uint8_t((high << 4) | low));
    }
}

int TDataBuff::stringLimit(std::uint16_t start, std::uint16_t count) const
{
    return std::max(0, std::min(int(count), int(m_size) - int(start)));
}

QByteArray TDataBuff::GetString(std::uint16_t start, std::uint16_t count, bool motorola, char nonVisible) const
{
    const int n = stringLimit(start, count);
    QByteArray text;
    text.reserve(n + 2);
    text += '"';
    for (int i = 0; i < n; ++i) {
        // Intel order takes the last byte of the range first: start 2 and n = 3 read the bytes 4,
        // 3, 2.
        const std::uint8_t b = GetData8(motorola ? start + i : start + n - 1 - i);
        // Subtracting 32 wraps bytes 0-31 round to 224-255 and moves 160-255 to 128-223. Both
        // ranges are negative as a signed byte, so one comparison catches them.
        text += std::int8_t(std::uint8_t(b - 32)) < 0 ? nonVisible : char(b);
    }
    text += '"';
    return text;
}

std::uint64_t TDataBuff::bytesAt(std::uint16_t start, int count, bool motorola) const
{
    if (int(start) + count > int(m_size))
        return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t b = GetData8(start + i);
        // Bytes 12 34 give 0x1234 in Motorola order and 0x3412 in Intel order.
        value |= motorola ? b << (8 * (count - 1 - i)) : b << (8 * i);
    }
    return value;
}

std::int16_t TDataBuff::GetSmallInt(std::uint16_t start, bool motorola) const
{
    return std::int16_t(std::uint16_t(bytesAt(start, 2, motorola)));
}

std::int32_t TDataBuff::Get3ByteSigned(std::uint16_t start, bool motorola) const
{
    const std::uint32_t v = std::uint32_t(bytesAt(start, 3, motorola));
    // Bit 23 is the sign: 0xFFFFFE becomes 0xFFFFFFFE, which is -2.
    return std::int32_t(v & 0x800000 ? v | 0xFF000000u : v);
}

std::uint32_t TDataBuff::Get3ByteUnsigned(std::uint16_t start, bool motorola) const
{
    return std::uint32_t(bytesAt(start, 3, motorola));
}

std::int32_t TDataBuff::GetInteger(std::uint16_t start, bool motorola) const
{
    return std::int32_t(std::uint32_t(bytesAt(start, 4, motorola)));
}

std::uint32_t TDataBuff::GetLongword(std::uint16_t start, bool motorola) const
{
    return std::uint32_t(bytesAt(start, 4, motorola));
}

// ---------------------------------------------------------------------------
// TDataBuff64

void TDataBuff64::CreateMask(std::uint16_t count)
{
    if (count == 0 || count > 64)
        return;
    m_data.Value = lowBits(count);
    // GetSigned ORs these bits in when the field's top bit is set. For count 12 the mask is 0xFFF
    // and the extension 0xFFFFFFFFFFFFF000.
    SignExtendMask = ~m_data.Value;
    IsMask = true;
    m_size = 8;
}

void TDataBuff64::CreateAlignedMask(std::uint16_t start, std::uint16_t count, bool motorola)
{
    if (count == 0 || int(start) + count > 64)
        return;
    const std::uint64_t ones = lowBits(count);
    // Motorola counts the field from the top of the number and then reverses the bytes. Start 4
    // and count 8 give the bytes 0F F0; in Intel order they give F0 0F.
    m_data.Value = motorola ? __builtin_bswap64(ones << (64 - start - count)) : ones << start;
    // Sign extension happens after a field has been shifted down to bit 0, so it is built from the
    // unplaced ones.
    SignExtendMask = ~ones;
    IsMask = true;
    IsAlignedMask = true;
    m_size = 8;
}

std::uint8_t TDataBuff64::GetData8(int index) const
{
    return index >= 0 && index < 8 ? m_data.Bytes[index] : 0;
}

void TDataBuff64::SetData8(int index, std::uint8_t value)
{
    if (index >= 0 && index < 8)
        m_data.Bytes[index] = value;
}

std::uint16_t TDataBuff64::GetData16(int index) const
{
    return index >= 0 && index < 4 ? m_data.Words[index] : 0;
}

void TDataBuff64::SetData16(int index, std::uint16_t value)
{
    if (index >= 0 && index < 4)
        m_data.Words[index] = value;
}

std::uint32_t TDataBuff64::GetData32(int index) const
{
    return index >= 0 && index < 2 ? m_data.Longs[index] : 0;
}

void TDataBuff64::SetData32(int index, std::uint32_t value)
{
    if (index >= 0 && index < 2)
        m_data.Longs[index] = value;
}

void TDataBuff64::SetSize(std::uint16_t size)
{
    if (size <= 8)
        m_size = size;
}

std::unique_ptr<TDataBuff> TDataBuff64::Clone() const
{
    return std::make_unique<TDataBuff64>(*this);
}

void TDataBuff64::Assign(const TDataBuff &source)
{
    SetSize(source.Size());
    ParentIsMsg = source.ParentIsMsg;
    IsMask = source.IsMask;
    IsAlignedMask = source.IsAlignedMask;
    m_data.Value = source.GetData64();
    // A copied mask must sign-extend as the original does.
    if (const auto *mask = dynamic_cast<const TDataBuff64 *>(&source))
        SignExtendMask = mask->SignExtendMask;
}

void TDataBuff64::CopyBytesTo(TDataBuff &dest, std::uint16_t start, std::uint16_t count) const
{
    if (count == 0 || dest.Size() < count || start >= 8)
        return;
    const int n = std::min<int>(count, 8 - start);
    // A range running past Size copies nothing: with Size 4, start 2 and count 4, n is 4, the end
    // would be 6, and dest stays unchanged.
    if (start + n > m_size)
        return;
    for (int i = 0; i < n; ++i)
        dest.SetData8(i, m_data.Bytes[start + i]);
}

void TDataBuff64::CopyBytes(const std::uint8_t *source, std::uint16_t start, std::uint16_t count, bool motorola)
{
    if (!source || count == 0 || start >= m_size)
        return;
    const int n = std::min<int>(count, m_size - start);
    // Motorola stores the source backwards, so a number given low byte first ends up with its high
    // byte at the lower index: 34 12 from start 2 gives byte 2 = 12 and byte 3 = 34.
    for (int i = 0; i < n; ++i)
        m_data.Bytes[motorola ? start + n - 1 - i : start + i] = source[i];
}

void TDataBuff64::CopyBits(std::uint64_t data, std::uint64_t mask, std::uint16_t start, std::uint16_t count,
                           bool motorola)
{
    if (int(start) + count > 64)
        return;
    // Without a mask, start and count serve only the range check above. The value is ORed in, so
    // bits that are already set stay set.
    if (mask == 0) {
        m_data.Value |= data; // the caller passes an already placed value
        return;
    }
    if (count == 0)
        return;
    std::uint64_t value = data & mask;
    std::uint64_t placedMask = mask;
    if (motorola) {
        // Start 4, count 8 and data 0xAB give a shift of 52 and, once reversed, the bytes 0A B0. A
        // count of at least 1 keeps the shift below 64.
        const int shift = 64 - start - count;
        value = __builtin_bswap64(value << shift);
        placedMask = __builtin_bswap64(placedMask << shift);
    } else {
        value <<= start;
        placedMask <<= start;
    }
    // Clearing only the bits under placedMask leaves other fields in the same bytes as they were.
    m_data.Value = value | (m_data.Value & ~placedMask);
}

void TDataBuff64::OrData(const TDataBuff &other)
{
    // A longer operand is ignored as a whole, not cut to its first eight bytes; AndData and
    // AndNotData do the same.
    if (other.Size() <= 8)
        m_data.Value |= other.GetData64();
}

void TDataBuff64::AndData(const TDataBuff &other)
{
    if (other.Size() <= 8)
        m_data.Value &= other.GetData64();
}

void TDataBuff64::AndNotData(const TDataBuff &other)
{
    if (other.Size() <= 8)
        m_data.Value &= ~other.GetData64();
}

void TDataBuff64::InsertData(const TDataBuff &data, const TDataBuff &mask)
{
    if (data.Size() > 8)
        return;
    const std::uint64_t m = mask.GetData64();
    m_data.Value = (m_data.Value & ~m) | (data.GetData64() & m);
}

int TDataBuff64::Compare(const TDataBuff &other) const
{
    if (m_size != other.Size())
        return m_size > other.Size() ? 1 : -1;
    if (m_size == 0 || m_data.Value == other.GetData64())
        return 0;
    // Byte 0 most significant, its top bit the sign.
    return sign(std::int64_t(__builtin_bswap64(m_data.Value)), std::int64_t(__builtin_bswap64(other.GetData64())));
}

bool TDataBuff64::IsEqual(const TDataBuff &other) const
{
    return m_size == other.Size() && (m_size == 0 || m_data.Value == other.GetData64());
}

bool TDataBuff64::GetBit(std::uint16_t index, bool motorola) const
{
    if (index >= 64)
        return false;
    // Bit 10 lies in byte 1: it is bit 2 there in Intel order and bit 5 in Motorola order.
    const int bit = motorola ? 7 - index % 8 : index % 8;
    return (m_data.Bytes[index / 8] >> bit) & 1;
}

std::int64_t TDataBuff64::GetInt64(std::uint16_t start, bool motorola) const
{
    // Eight bytes fit only from byte 0, so any other start reads 0.
    if (start != 0)
        return 0;
    return std::int64_t(motorola ? __builtin_bswap64(m_data.Value) : m_data.Value);
}

int TDataBuff64::stringLimit(std::uint16_t start, std::uint16_t count) const
{
    return std::max(0, std::min({int(count), int(m_size) - int(start), 8 - int(start)}));
}

// ---------------------------------------------------------------------------
// TDynamicDataBuff

std::uint8_t TDynamicDataBuff::GetData8(int index) const
{
    return index >= 0 && index < m_size ? m_bytes[size_t(index)] : 0;
}

void TDynamicDataBuff::SetData8(int index, std::uint8_t value)
{
    if (index >= 0 && index < m_size)
        m_bytes[size_t(index)] = value;
}

std::uint16_t TDynamicDataBuff::GetData16(int index) const
{
    if (index < 0 || index >= m_size / 2)
        return 0;
    std::uint16_t v;
    // memcpy works at any alignment and avoids reading the byte array through a pointer of another
    // type.
    std::memcpy(&v, &m_bytes[size_t(2 * index)], 2);
    return v;
}

void TDynamicDataBuff::SetData16(int index, std::uint16_t value)
{
    if (index >= 0 && index < m_size / 2)
        std::memcpy(&m_bytes[size_t(2 * index)], &value, 2);
}

std::uint32_t TDynamicDataBuff::GetData32(int index) const
{
    if (index < 0 || index >= m_size / 4)
        return 0;
    std::uint32_t v;
    std::memcpy(&v, &m_bytes[size_t(4 * index)], 4);
    return v;
}

void TDynamicDataBuff::SetData32(int index, std::uint32_t value)
{
    if (index >= 0 && index < m_size / 4)
        std::memcpy(&m_bytes[size_t(4 * index)], &value, 4);
}

std::uint64_t TDynamicDataBuff::GetData64() const
{
    std::uint64_t v = 0;
    // An empty buffer has no storage at all (memcpy from null is undefined even for 0 bytes).
    if (m_size > 0)
        std::memcpy(&v, m_bytes.data(), std::min<size_t>(m_size, 8));
    return v;
}

void TDynamicDataBuff::SetData64(std::uint64_t value)
{
    std::memcpy(m_bytes.data(), &value, std::min<size_t>(m_size, 8));
}

void TDynamicDataBuff::SetSize(std::uint16_t size)
{
    if (size == m_size)
        return;
    // Existing bytes stay and added ones are 0. The vector and m_size must change together,
    // because the index checks test m_size before reaching into m_bytes.
    m_bytes.resize(size, 0);
    m_size = size;
}

std::unique_ptr<TDataBuff> TDynamicDataBuff::Clone() const
{
    return std::make_unique<TDynamicDataBuff>(*this);
}

void TDynamicDataBuff::ZeroData()
{
    std::fill(m_bytes.begin(), m_bytes.end(), 0);
}

void TDynamicDataBuff::InitData(std::uint8_t value)
{
    std::fill(m_bytes.begin(), m_bytes.end(), value);
}

void TDynamicDataBuff::Assign(const TDataBuff &source)
{
    if (&source == this)
        return;
    SetSize(source.Size());
    ParentIsMsg = source.ParentIsMsg;
    for (int i = 0; i < m_size; ++i)
        m_bytes[size_t(i)] = source.GetData8(i);
}

void TDynamicDataBuff::CopyBytesTo(TDataBuff &dest, std::uint16_t start, std::uint16_t count) const
{
    if (count == 0 || dest.Size() < count || start >= m_size)
        return;
    // Unlike in TDataBuff64, a range running past Size is cut: 10 bytes, start 8 and count 4 copy
    // two bytes.
    const int n = std::min<int>(count, m_size - start);
    for (int i = 0; i < n; ++i)
        dest.SetData8(i, m_bytes[size_t(start + i)]);
}

void TDynamicDataBuff::CopyData(const TDataBuff &source)
{
    const int n = std::min(m_size, source.Size());
    for (int i = 0; i < n; ++i)
        m_bytes[size_t(i)] = source.GetData8(i);
}

void TDynamicDataBuff::CopyBytes(const std::uint8_t *source, std::uint16_t start, std::uint16_t count, bool motorola)
{
    if (!source || count == 0 || start >= m_size)
        return;
    const int n = std::min<int>(count, m_size - start);
    for (int i = 0; i < n; ++i)
        m_bytes[size_t(motorola ? start + n - 1 - i : start + i)] = source[i];
}

void TDynamicDataBuff::CopyBits(std::uint64_t data, std::uint64_t mask, std::uint16_t start, std::uint16_t count,
                                bool motorola)
{
    if (count == 0 || count > 64)
        return;
    std::uint8_t bytes[8];
    std::memcpy(bytes, &data, 8);
    // A field of whole bytes shares no byte with a neighbour, so it is copied without the mask.
    // Start 8, count 16 and data 0x1234 store 12 34 from byte 1 in Motorola order, 34 12 in Intel
    // order.
    if (start % 8 == 0 && count % 8 == 0) {
        CopyBytes(bytes, start / 8, count / 8, motorola);
        return;
    }
    if (mask == 0) {
        CopyBytes(bytes, start / 8, (count + 7) / 8, motorola);
        return;
    }
    // A field reaching beyond the data is not inside the buffer.
    if (int(start) + count > 8 * int(m_size))
        return;
    // Place (data and mask) and mask at the field as an own-size number
    // shifted left (Motorola: shifted, then byte-reversed) and merge them,
    // byte by byte without temporary buffers.
    const std::uint64_t value = data & mask;
    const int n = m_size;
    // Example with 12 bytes, Motorola, start 4, count 12, data 0xABC and mask 0xFFF: the shift is
    // 80, source 10 holds BC and goes to byte 1, source 11 holds 0A and goes to the low half of
    // byte 0.
    const int shift = motorola ? 8 * n - start - count : start;
    // The 64 mask bits cover at most 9 bytes of the shifted number.
    const int lastSource = std::min(n - 1, (shift + 63) / 8);
    for (int source = shift / 8; source <= lastSource; ++source) {
        const int i = motorola ? n - 1 - source : source;
        const std::uint8_t m = byteOfShifted(mask, shift, source);
        m_bytes[size_t(i)] = std::uint8_t((m_bytes[size_t(i)] & ~m) | byteOfShifted(value, shift, source));
    }
}

void TDynamicDataBuff::Swap()
{
    std::reverse(m_bytes.begin(), m_bytes.end());
}

void TDynamicDataBuff::ShiftLeft(std::uint16_t count)
{
    // The data counts as one little-endian number, so bits move towards higher byte indexes and
    // are lost beyond the last byte.
    const int whole = count / 8;
    if (whole >= m_size) {
        ZeroData();
        return;
    }
    if (whole > 0) {
        std::memmove(m_bytes.data() + whole, m_bytes.data(), size_t(m_size - whole));
        std::fill(m_bytes.begin(), m_bytes.begin() + whole, 0);
    }
    const int bits = count % 8;
    if (bits == 0)
        return;
    // Runs from the last byte down, so that byte i - 1 is still unshifted when its upper bits are
    // carried over. Bytes 81 00 shifted by 1 become 02 01.
    for (int i = m_size - 1; i >= 0; --i) {
        const std::uint8_t carry = i > 0 ? std::uint8_t(m_bytes[size_t(i - 1)] >> (8 - bits)) : 0;
        m_bytes[size_t(i)] = std::uint8_t((m_bytes[size_t(i)] << bits) | carry);
    }
}

void TDynamicDataBuff::OrData(const TDataBuff &other)
{
    // Bytes behind the shorter operand keep their value, in the two AND operations as well: they
    // are not ANDed with 0.
    const int n = std::min(m_size, other.Size());
    for (int i = 0; i < n; ++i)
        m_bytes[size_t(i)] |= other.GetData8(i);
}

void TDynamicDataBuff::AndData(const TDataBuff &other)
{
    const int n = std::min(m_size, other.Size());
    for (int i = 0; i < n; ++i)
        m_bytes[size_t(i)] &= other.GetData8(i);
}

void TDynamicDataBuff::AndNotData(const TDataBuff &other)
{
    const int n = std::min(m_size, other.Size());
    for (int i = 0; i < n; ++i)
        m_bytes[size_t(i)] &= std::uint8_t(~other.GetData8(i));
}

void TDynamicDataBuff::InsertData(const TDataBuff &data, const TDataBuff &mask)
{
    if (data.Size() > m_size || mask.Size() > m_size)
        return;
    for (int i = 0; i < data.Size(); ++i)
        m_bytes[size_t(i)] = std::uint8_t((m_bytes[size_t(i)] & ~mask.GetData8(i)) | data.GetData8(i));
}

int TDynamicDataBuff::Compare(const TDataBuff &other) const
{
    if (m_size != other.Size())
        return m_size > other.Size() ? 1 : -1;
    if (m_size == 0)
        return 0;
    if (m_size > 8) {
        // Bytes count as unsigned here, and the first difference from byte 0 on decides.
        for (int i = 0; i < m_size; ++i) {
            const std::uint8_t a = m_bytes[size_t(i)], b = other.GetData8(i);
            if (a != b)
                return a > b ? 1 : -1;
        }
        return 0;
    }
    return sign(std::int64_t(GetData64()), std::int64_t(other.GetData64()));
}

bool TDynamicDataBuff::IsEqual(const TDataBuff &other) const
{
    return m_size == other.Size() && (m_size == 0 || Compare(other) == 0);
}

bool TDynamicDataBuff::GetBit(std::uint16_t index, bool motorola) const
{
    if (index / 8 >= m_size)
        return false;
    const int bit = motorola ? 7 - index % 8 : index % 8;
    return (m_bytes[size_t(index / 8)] >> bit) & 1;
}

std::uint64_t TDynamicDataBuff::raw(std::uint16_t start, std::uint16_t count, bool motorola) const
{
    const int firstByte = start / 8;
    if (count == 0 || firstByte >= m_size)
        return 0; // not inside the buffer
    const int r = start % 8;
    // The number of bytes the field spans from its first byte, cut at 8 and at the end of the
    // data. Start 12 and count 10 give r = 4 and (4 + 10 + 7) / 8 = 2 bytes.
    const int touched = std::min({(r + count + 7) / 8, 8, m_size - firstByte});
    std::uint64_t block = 0;
    if (firstByte + 8 <= m_size) {
        // One fixed-size load, then only the bytes the field touches.
        std::memcpy(&block, m_bytes.data() + firstByte, 8);
        block &= lowBits(8 * touched);
    } else {
        std::memcpy(&block, m_bytes.data() + firstByte, size_t(touched)); // missing bytes stay 0
    }
    if (motorola) {
        // A field reaching beyond 64 bits from its first byte loses its last bits.
        const int shift = std::max(0, 64 - r - count);
        // Bytes 12 34 with start 4 and count 12: the reversed block begins with 0x1234 and the
        // shift is 48, leaving 0x1234. The leading 1 lies before the field; the caller's mask
        // 0xFFF removes it and gives 0x234.
        return __builtin_bswap64(block) >> shift;
    }
    return block >> r;
}

std::uint64_t TDynamicDataBuff::GetUnsigned(std::uint16_t start, std::uint16_t count, bool motorola,
                                            const TDataBuff64 *mask) const
{
    const std::uint64_t value = raw(start, count, motorola);
    return mask ? value & mask->GetData64() : value;
}

std::int64_t TDynamicDataBuff::GetSigned(std::uint16_t start, std::uint16_t count, bool motorola,
                                         const TDataBuff64 &mask) const
{
    std::uint64_t value = raw(start, count, motorola) & mask.GetData64();
    // The limits on count keep the shift within 0 to 63. For count 12 and value 0xFFE bit 11 is
    // set, and the extension makes the result -2.
    if (count > 0 && count <= 64 && ((value >> (count - 1)) & 1))
        value |= mask.SignExtendMask;
    return std::int64_t(value);
}

std::int64_t TDynamicDataBuff::GetInt64(std::uint16_t start, bool motorola) const
{
    return std::int64_t(bytesAt(start, 8, motorola));
}
