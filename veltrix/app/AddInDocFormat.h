// The small header the host writes in front of an add-in document's own
// content: for text the line "CLSID = {kind}" (after a byte-order mark when
// the content is non-ASCII UTF-8), for binary the kind as a component-stream
// string. Reading also takes older text files with position lines and the
// other string encodings of binary headers.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace AddInDocFormat {

// Longest kind a binary header may carry (a GUID in braces is 38).
inline constexpr quint32 MaxKindLength = 256;

// Deletes the leading run of header lines ("CLSID", "Left", "Top", "Width",
// "Height" = value, names case-insensitive) among the first five lines;
// a content line in between ends the run, so it and all below it stay.
// Answers the number of lines deleted.
int StripTextHeader(QStringList &lines);

// Where the content of a text document file begins: after the byte-order
// mark and the header lines (the rule above). headerLines, when given, gets
// the number of header lines skipped.
qsizetype ContentStart(QByteArrayView file, int *headerLines = nullptr);

// The content of a text document file that is UTF-8 as it stands (an
// optional byte-order mark, then valid UTF-8): its bytes after the header
// lines (the rule above), as the line road gives it (CR LF between lines, no
// break after the last), so that a large document reaches its add-in without
// passing through text lines. False (content untouched) for any other file.
bool TakeUtf8Content(const QByteArray &file, QByteArray *content);

// The size of the binary header at the start of file and the kind it names;
// false for an unknown string encoding or a length that runs past the file
// or above MaxKindLength.
bool ReadBinaryHeader(const QByteArray &file, qsizetype *headerSize, QString *kind);
QByteArray BinaryHeader(const QString &kind);

// Byte-order mark (only for non-ASCII content that is valid UTF-8) and the
// CLSID line, ended by CR LF.
QByteArray TextHeader(const QByteArray &content, const QString &kind);

} // namespace AddInDocFormat
