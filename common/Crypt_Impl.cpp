/*
 * Turns raw bytes or a text into a hexadecimal digest; the text form hands its UTF-16 bytes to
 * HashToHex as algorithm 1.
 */
#include "common/Crypt_Impl.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

QString HashToHex(int algorithm, const void *data, std::size_t length)
{
    QCryptographicHash::Algorithm kind;
    switch (algorithm) {
    case 0: kind = QCryptographicHash::Md4; break;
    case 1: kind = QCryptographicHash::Md5; break;
    case 2:
    case 3: kind = QCryptographicHash::Sha1; break;
    default: return {};
    }
    if (!data || length == 0)
        return {};
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(static_cast<const char *>(data), qsizetype(length)), kind);
    return QString::fromLatin1(digest.toHex());
}

QString HashTextToHex(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Two bytes per UTF-16 unit, written low byte first whatever the machine's byte order: A
    // becomes 41 00, and a surrogate pair takes four bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return HashToHex(1, bytes.constData(), std::size_t(bytes.size()));
}
