#pragma once
// A symbol file's text as the error dialog edits it: read with its byte-order mark and line
// ends noted, written back the same way through a temporary file that replaces the old one
// only when it is complete, so a failed write leaves the file as it was.

#include <QString>

namespace symedit {

struct TSymbolFileText
{
    QString text;          // lines joined by "\n"
    bool byteOrderMark = false;
    bool crlf = false;     // the file's lines end in CR LF

    // False with the reason when the file cannot be read.
    bool Load(const QString &fileName, QString &error);
    // Writes `text` back in the file's encoding and line ends; false with the reason.
    bool Save(const QString &fileName, QString &error) const;
};

} // namespace symedit
