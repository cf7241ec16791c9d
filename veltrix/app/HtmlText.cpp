#include "veltrix/app/HtmlText.h"

#include <QStringDecoder>

namespace HtmlText {

QString Decode(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the file's end makes the file Latin-1
    // instead of vanishing from the page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace HtmlText
