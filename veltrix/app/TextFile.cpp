/*
 * Converts between the bytes of a text file and a list of lines, keeping encoding, line break and
 * final break beside the lines so that they can be written back. Read loads the bytes and hands
 * them to Decode, which first settles the encoding and then splits the text; Write does the
 * reverse through Encode. The two ANSI helpers sit beneath both ways, and NeedsUnicode uses the
 * encoder as a test of whether a text fits.
 */
#include "veltrix/app/TextFile.h"

#include "common/CodePage.h"
#include "common/FileWrite.h"
#include "common/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The five bytes Windows-1252 leaves undefined stand for the C1 controls of
// the same number (as the system's conversion does), so they survive a round trip.
bool isUndefined1252(uchar b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

QString decodeAnsi(const QByteArray &bytes)
{
    QString text = CodePage::Decode(bytes, 1252);
    // Byte and character positions correspond because Windows-1252 gives one character for one
    // byte.
    for (int i = 0; i < bytes.size() && i < text.size(); ++i)
        if (isUndefined1252(uchar(bytes[i])))
            text[i] = QChar(uchar(bytes[i]));
    return text;
}

QByteArray encodeAnsi(const QString &text, bool *ok)
{
    QByteArray bytes = CodePage::Encode(text, 1252, ok);
    // The check below pairs characters with bytes by position, so it needs equal lengths;
    // otherwise the result of CodePage::Encode stands.
    if (bytes.size() == text.size()) {
        bool all = true;
        for (int i = 0; i < text.size(); ++i) {
            const ushort u = text[i].unicode();
            // U+0081 is written back as byte 0x81, the reverse of decodeAnsi.
            if (u < 0x100 && isUndefined1252(uchar(u)))
                bytes[i] = char(u);
            else if (bytes[i] == '?' && text[i] != u'?')
                all = false;
        }
        // Replaces the verdict of CodePage::Encode: the five controls count as encodable here,
        // while a question mark that the text did not contain counts as a lost character.
        if (ok)
            *ok = all;
    }
    return bytes;
}

} // namespace

bool TextFile::Decode(const QByteArray &bytes, bool utf8AutoCheck, TTextFileContent *content, QString *error)
{
    QString text;
    // The mark is taken off here; what follows it is text, a character
    // U+FEFF at its start included (the decoders would drop it as a second
    // mark, and every save and load lost one).
    constexpr auto keep = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        content->encoding = TTextFileEncoding::Utf8Bom;
        QStringDecoder d(QStringDecoder::Utf8, keep);
        text = d.decode(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        content->encoding = TTextFileEncoding::Utf16LE;
        QStringDecoder d(QStringDecoder::Utf16LE, keep);
        text = d.decode(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        content->encoding = TTextFileEncoding::Utf16BE;
        QStringDecoder d(QStringDecoder::Utf16BE, keep);
        text = d.decode(bytes.mid(2));
    } else {
        // Tested only without a mark, because UTF-16 text holds NUL bytes for ordinary Latin
        // letters.
        if (bytes.contains('\0')) {
            *error = QStringLiteral("binary data");
            return false;
        }
        // ANSI is the answer until the UTF-8 check succeeds. Plain ASCII passes that check too, so
        // it is reported as UTF-8 when the check is on and as ANSI when it is off.
        content->encoding = TTextFileEncoding::Ansi;
        if (utf8AutoCheck) {
            // Checking and decoding in one pass: the decoder flags any byte
            // sequence that is not UTF-8.
            QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = d.decode(bytes);
            if (!d.hasError())
                content->encoding = TTextFileEncoding::Utf8;
        }
        if (content->encoding == TTextFileEncoding::Ansi)
            text = decodeAnsi(bytes);
    }
    // The first line feed decides for the whole file, and text without one gets CR LF. In
    // "a\nb\r\n" the break is LF, so the later carriage return stays as part of line "b".
    const int lf = int(text.indexOf(u'\n'));
    content->lineBreak = lf > 0 && text[lf - 1] == u'\r' ? QStringLiteral("\r\n")
                         : lf >= 0                       ? QStringLiteral("\n")
                                                         : QStringLiteral("\r\n");
    content->finalBreak = text.endsWith(u'\n');
    // One pass over the text: each line without its break (and without a
    // carriage return before it in a CR LF file).
    const bool crlf = content->lineBreak.size() == 2;
    content->lines.clear();
    qsizetype start = 0;
    const qsizetype size = text.size();
    // A closing break adds no empty line: "a\r\nb\r\n" gives "a" and "b", with start reaching 6,
    // the size. Empty text gives no lines.
    while (start < size) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = size;
        // A carriage return at the very end of the text has no line feed after it, so it is kept
        // as text.
        const qsizetype cut = crlf && end > start && end < size && text[end - 1] == u'\r' ? 1 : 0;
        content->lines.append(text.mid(start, end - start - cut));
        start = end + 1;
    }
    return true;
}

QByteArray TextFile::Encode(const TTextFileContent &content)
{
    QString text = content.lines.join(content.lineBreak);
    // With no lines there is nothing to end, so an empty file stays empty.
    if (content.finalBreak && !content.lines.isEmpty())
        text += content.lineBreak;
    switch (content.encoding) {
    case TTextFileEncoding::Utf8:
        return text.toUtf8();
    case TTextFileEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TTextFileEncoding::Utf16LE: {
        // QStringEncoder writes no mark unless told to, hence the two bytes put in front.
        QStringEncoder e(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(e.encode(text));
    }
    case TTextFileEncoding::Utf16BE: {
        QStringEncoder e(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(e.encode(text));
    }
    case TTextFileEncoding::Ansi:
        break;
    }
    return encodeAnsi(text, nullptr);
}

bool TextFile::Read(const QString &fileName, bool utf8AutoCheck, TTextFileContent *content, QString *error)
{
    const QFileInfo info(fileName);
    if (info.isDir()) {
        *error = QStringLiteral("%1: is a folder, not a file").arg(fileName);
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll also returns what it got before a failure, so only the error state tells a complete
    // read from a partial one.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    QString why;
    // Decode knows no file name; it is added here in the "name: reason" form that TTextDocument
    // takes apart.
    if (!Decode(bytes, utf8AutoCheck, content, &why)) {
        *error = QStringLiteral("%1: %2").arg(fileName, why);
        return false;
    }
    return true;
}

bool TextFile::Write(const QString &fileName, const TTextFileContent &content, QString *error)
{
    TSaveFile file(fileName);
    const QByteArray bytes = Encode(content);
    // The steps run in this order and stop at the first failure, so commit is not reached after an
    // incomplete write.
    if (!file.open(QIODevice::WriteOnly) || !FileWrite::WriteAll(file, bytes) || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

bool TextFile::NeedsUnicode(const QString &text)
{
    bool ok = true;
    // The bytes are thrown away; only the verdict matters. Empty text needs no Unicode.
    encodeAnsi(text, &ok);
    return !ok;
}

QString TextFile::EncodingName(TTextFileEncoding encoding)
{
    switch (encoding) {
    case TTextFileEncoding::Utf8:
    case TTextFileEncoding::Utf8Bom:
        return QStringLiteral("UTF-8");
    case TTextFileEncoding::Utf16LE:
        return QStringLiteral("UCS-2 Little Endian");
    case TTextFileEncoding::Utf16BE:
        return QStringLiteral("UCS-2 Big Endian");
    case TTextFileEncoding::Ansi:
        break;
    }
    return QStringLiteral("ANSI");
}
