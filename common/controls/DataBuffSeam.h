#pragma once

#include <QByteArray>
#include <QString>

// Stands in for the text forms of the common library's data buffers until
// they are there: the edit-data dialog keeps its bytes in a QByteArray and
// converts through these two calls only.
namespace DataBuffSeam {

// Bytes of a buffer of `size` bytes filled from a hexadecimal text: two
// characters per byte from byte 0 on, a character that is no hexadecimal
// digit counts 0 as the high digit and ends the filling as the low digit.
QByteArray FromText(int size, const QString &text);
// Every byte as two upper-case hexadecimal digits.
QString RawText(const QByteArray &bytes);

} // namespace DataBuffSeam
