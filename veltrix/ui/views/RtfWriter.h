// TRtfWriter: the text window's export as Rich Text: the document's text in
// one font with the colours and bold/italic of its syntax highlighting (the
// layout's formats), since Qt writes no RTF of its own.
#pragma once

#include <QString>

class QFont;
class QTextDocument;

namespace TRtfWriter {

QString Write(const QTextDocument &document, const QFont &font);
// One text as RTF: \ { } escaped, non-ASCII as \uN? (signed 16-bit), tabs as \tab.
QString Escape(const QString &text);

} // namespace TRtfWriter
