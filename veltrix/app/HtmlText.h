// The text of an HTML file's bytes, apart from the document so that any
// page can be read without the program around it.
#pragma once

#include <QByteArray>
#include <QString>

namespace HtmlText {

// UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString Decode(const QByteArray &bytes);

} // namespace HtmlText
