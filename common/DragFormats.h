// The suite's private drag formats: each number of the private clipboard
// formats has one MIME type, so that windows of the suite exchange symbol
// references, signal names, message texts and file paths by number. File
// paths also travel as urls() for other programs. Texts are never cut.
#pragma once

#include <QString>

class QMimeData;

namespace DragFormat {
enum : int {
    FileName = 256,
    SymbolReference = 512,     // "document.symbol"
    MultiplexerReference = 513, // "document.symbol.multiplexer"
    SignalName = 514,
    OtherSender = 522,
    MessageText = 526,
    ProjectFile = 544,
    VirtualFolder = 545,
};

QString MimeType(int format);
// The format of a MIME type, 0 for a foreign one.
int FormatOf(const QString &mimeType);
// One format with its text; file formats also carry the path as a url.
QMimeData *Make(int format, const QString &text);
// The text of a format, or empty when the data lacks it.
QString Text(const QMimeData *data, int format);
} // namespace DragFormat
