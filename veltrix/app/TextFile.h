// Reading and writing text files as the text documents keep them: the
// encoding is taken from a byte-order mark (UTF-8, UTF-16 little and big
// endian); without one, text that is valid UTF-8 is UTF-8 when the caller
// asks for that check, anything else the ANSI code page (Windows-1252).
// The line break and whether the last line ends with one are kept, so a
// file read and written again unchanged comes back byte for byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class TTextFileEncoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE };

struct TTextFileContent {
    QStringList lines;
    TTextFileEncoding encoding = TTextFileEncoding::Ansi;
    QString lineBreak = QStringLiteral("\r\n");
    bool finalBreak = true;
};

namespace TextFile {

// False with *error for binary data (NUL bytes in an 8-bit file).
bool Decode(const QByteArray &bytes, bool utf8AutoCheck, TTextFileContent *content, QString *error);
QByteArray Encode(const TTextFileContent &content);
// The file's name and the reason in *error.
bool Read(const QString &fileName, bool utf8AutoCheck, TTextFileContent *content, QString *error);
// Temporary file and rename: a failure leaves the old file intact.
bool Write(const QString &fileName, const TTextFileContent &content, QString *error);

// Whether the text holds characters that the ANSI code page lacks.
bool NeedsUnicode(const QString &text);
// "ANSI", "UTF-8", "UCS-2 Little Endian", "UCS-2 Big Endian".
QString EncodingName(TTextFileEncoding encoding);

} // namespace TextFile
