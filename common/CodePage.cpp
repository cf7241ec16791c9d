#include "common/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 932: return QByteArrayLiteral("Shift_JIS");
    case 936: return QByteArrayLiteral("GBK");
    case 949: return QByteArrayLiteral("windows-949");
    case 950: return QByteArrayLiteral("Big5");
    case 874: return QByteArrayLiteral("windows-874");
    default:
        if (codePage >= 1250 && codePage <= 1258)
            return "windows-" + QByteArray::number(codePage);
        return QByteArrayLiteral("windows-1252");
    }
}

} // namespace

namespace CodePage {

QString Decode(const QByteArray &bytes, int codePage, bool *ok)
{
    // Stateless: the bytes are whole, so a double-byte lead at their end is a
    // replacement character, not state kept for a next call that never comes.
    QStringDecoder decoder(converterName(codePage).constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Latin1);
    QString text = decoder.decode(bytes);
    bool clean = !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
    // The bytes a single-byte Windows code page leaves undefined (81, 8D, 8F,
    // 90, 9D in 1252) come out as C1 control characters: no text has those.
    if (codePage != 932 && codePage != 936 && codePage != 949 && codePage != 950) {
        for (QChar &c : text) {
            if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) {
                c = QChar::ReplacementCharacter;
                clean = false;
            }
        }
    }
    if (ok)
        *ok = clean;
    return text;
}

QByteArray Encode(const QString &text, int codePage, bool *ok)
{
    const QByteArray name = converterName(codePage);
    bool clean = true;
    QByteArray out;
    out.reserve(text.size());
    // Character by character, so that one missing character costs one '?'
    // and not the rest of the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder encoder(name.constData());
        const QByteArray bytes = encoder.encode(QStringView(text).mid(i, length));
        const QString back = QStringDecoder(name.constData()).decode(bytes);
        if (encoder.hasError() || bytes.isEmpty() || back != text.mid(i, length)) {
            out += '?';
            clean = false;
        } else {
            out += bytes;
        }
        i += length - 1;
    }
    if (ok)
        *ok = clean;
    return out;
}

} // namespace CodePage
