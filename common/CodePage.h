#pragma once

#include <QByteArray>
#include <QString>

// Conversion between texts and the single- and double-byte Windows code pages
// (1250..1258, 874, 932, 936, 949, 950) that the suite's older files use.
namespace CodePage {

// Decodes bytes; bytes that are not valid in the code page become U+FFFD and
// clear *ok. An unknown code page decodes as Windows-1252.
QString Decode(const QByteArray &bytes, int codePage, bool *ok = nullptr);

// Encodes a text; characters the code page lacks become '?' and clear *ok.
QByteArray Encode(const QString &text, int codePage, bool *ok = nullptr);

} // namespace CodePage
