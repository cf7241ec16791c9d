#include "common/controls/DataBuffSeam.h"

namespace DataBuffSeam {

namespace {

int nibble(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QByteArray FromText(int size, const QString &text)
{
    QByteArray bytes(qMax(0, size), '\0');
    for (int i = 0; i < bytes.size() && 2 * i < text.size(); ++i) {
        const int high = nibble(text[2 * i]);
        bytes[i] = char((high < 0 ? 0 : high) << 4);
        if (2 * i + 1 >= text.size())
            break;
        const int low = nibble(text[2 * i + 1]);
        if (low < 0)
            break;
        bytes[i] = char(bytes[i] | low);
    }
    return bytes;
}

QString RawText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace DataBuffSeam
