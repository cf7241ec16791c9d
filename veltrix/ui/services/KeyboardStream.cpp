/*
 * Turns command id and shortcut pairs into a byte stream and back. Encode sends the count and both
 * halves of each pair through WriteInteger; Decode takes them back in the same order through
 * readInteger, which moves a shared byte position past each value it accepts.
 */
#include "veltrix/ui/services/KeyboardStream.h"

namespace {

bool readInteger(const QByteArray &data, int *pos, qint32 *value, QString *error)
{
    if (*pos >= data.size()) {
        *error = QStringLiteral("the data end at byte %1 before an expected value").arg(*pos);
        return false;
    }
    const int tag = quint8(data[*pos]);
    const int width = tag == 2 ? 1 : tag == 3 ? 2 : tag == 4 ? 4 : 0;
    if (width == 0) {
        *error = QStringLiteral("byte %1 holds the tag %2, not 2, 3 or 4").arg(*pos).arg(tag);
        return false;
    }
    if (*pos + 1 + width > data.size()) {
        *error = QStringLiteral("the value at byte %1 is cut short").arg(*pos);
        return false;
    }
    quint32 raw = 0;
    for (int i = 0; i < width; ++i)
        raw |= quint32(quint8(data[*pos + 1 + i])) << (8 * i);
    // The signed cast of the right width restores the sign: the byte 0xFF under tag 2 comes back
    // as -1, not 255.
    if (width == 1)
        *value = qint8(raw);
    else if (width == 2)
        *value = qint16(raw);
    else
        *value = qint32(raw);
    *pos += 1 + width;
    return true;
}

} // namespace

void KeyboardStream::WriteInteger(QByteArray &out, qint32 value)
{
    // 200 does not fit a signed byte, so it takes tag 3 and the bytes C8 00; 100 needs only tag 2
    // and 64.
    const int width = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
    out.append(char(width == 1 ? 2 : width == 2 ? 3 : 4));
    for (int i = 0; i < width; ++i)
        out.append(char((quint32(value) >> (8 * i)) & 0xFF));
}

QByteArray KeyboardStream::Encode(const TPairs &pairs)
{
    QByteArray out;
    WriteInteger(out, qint32(pairs.size()));
    for (const auto &[id, shortcut] : pairs) {
        WriteInteger(out, id);
        WriteInteger(out, qint32(shortcut));
    }
    return out;
}

bool KeyboardStream::Decode(const QByteArray &data, TPairs *pairs, QString *error)
{
    pairs->clear();
    int pos = 0;
    qint32 count = 0;
    if (!readInteger(data, &pos, &count, error))
        return false;
    // A count of zero or less yields no pairs and still succeeds.
    for (qint32 i = 0; i < count; ++i) {
        qint32 id = 0, shortcut = 0;
        if (!readInteger(data, &pos, &id, error) || !readInteger(data, &pos, &shortcut, error))
            return false;
        pairs->emplace_back(id, quint16(shortcut));
    }
    return true;
}
