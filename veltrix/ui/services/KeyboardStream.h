// The stream of the keyboard map, in the registry value "Main" and in the
// file "ShortCuts.dat": the item count, then pairs of command id and
// shortcut. Each integer is a tag byte and a little-endian two's-complement
// value of the smallest width that holds it: tag 2 one byte, tag 3 two
// bytes, tag 4 four bytes. The shortcut is written as an unsigned 16-bit
// number, so a shortcut with Alt takes tag 4. No header, version or trailer.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace KeyboardStream {

using TPairs = std::vector<std::pair<qint32, quint16>>;

void WriteInteger(QByteArray &out, qint32 value);
QByteArray Encode(const TPairs &pairs);

// Decodes up to a bad tag, a value cut short or the end; the pairs read
// until then stay. False with *error naming what is wrong and where.
bool Decode(const QByteArray &data, TPairs *pairs, QString *error);

} // namespace KeyboardStream
