/*
 * Separates the host's header from the add-in's content when a document file is read, and builds
 * the header again for saving. StripTextHeader works on decoded lines and ContentStart on raw
 * bytes; both rely on isHeaderLine and HeaderLinesChecked, so they cut by the same rule.
 * TakeUtf8Content starts from ContentStart and delivers the bytes that the lines would give when
 * joined by CR LF. ReadBinaryHeader accepts more string encodings than BinaryHeader writes.
 * Nothing is kept between calls.
 */
#include "veltrix/app/AddInDocFormat.h"

#include "common/VTUtils.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int HeaderLinesChecked = 5;

// The type byte that opens a binary header. After vaString comes a one-byte length, after the
// other three a four-byte little-endian length.
enum : quint8 { vaString = 6, vaLString = 12, vaWString = 18, vaUTF8String = 20 };

// What follows the equals sign is not checked: "left=abc" counts as a header line, "Leftover = 1"
// does not.
bool isHeaderLine(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QString name = line.left(eq).trimmed();
    for (const char *key : {"CLSID", "Left", "Top", "Width", "Height"})
        if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Invalid sequences decode to replacement characters, so they do not
// encode back to the same bytes.
bool isValidUtf8(const QByteArray &bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

} // namespace

int AddInDocFormat::StripTextHeader(QStringList &lines)
{
    int count = 0;
    while (count < HeaderLinesChecked && count < lines.size() && isHeaderLine(lines.at(count)))
        ++count;
    lines.erase(lines.begin(), lines.begin() + count);
    return count;
}

qsizetype AddInDocFormat::ContentStart(QByteArrayView file, int *headerLines)
{
    qsizetype start = file.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int line = 0;
    for (; line < HeaderLinesChecked && start < file.size(); ++line) {
        qsizetype end = file.indexOf('\n', start);
        if (end < 0)
            end = file.size();
        if (!isHeaderLine(QString::fromUtf8(file.sliced(start, end - start))))
            break;
        // A last line without a line feed has end == file.size(), so the min keeps start from
        // running one past the end.
        start = std::min(end + 1, file.size());
    }
    if (headerLines)
        *headerLines = line;
    return start;
}

bool AddInDocFormat::TakeUtf8Content(const QByteArray &file, QByteArray *content)
{
    QByteArrayView body(file);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    // TVTUtils::IsUTF8String answers false for plain ASCII, which is UTF-8 too.
    const auto *p = reinterpret_cast<const unsigned char *>(body.data());
    qsizetype ascii = 0;
    while (ascii < body.size() && p[ascii] < 0x80)
        ++ascii;
    if (ascii < body.size() && !TVTUtils::IsUTF8String(body.data(), std::size_t(body.size())))
        return false;
    // As the line road hands it: lines ended by CR LF, the last one without.
    QByteArrayView rest = QByteArrayView(file).sliced(ContentStart(file));
    if (rest.endsWith('\n'))
        rest.chop(rest.endsWith("\r\n") ? 2 : 1);
    qsizetype bare = rest.indexOf('\n');
    // Looks for the first LF without a CR before it; an LF at offset 0 counts as one. When none is
    // found (-1), the bytes can be copied unchanged.
    while (bare > 0 && rest.at(bare - 1) == '\r')
        bare = rest.indexOf('\n', bare + 1);
    if (bare < 0) {
        *content = rest.toByteArray();
        return true;
    }
    QByteArray out;
    out.reserve(rest.size() + rest.size() / 16);
    // Puts a CR before bare LFs and leaves existing pairs alone: "a\nb\r\nc" becomes
    // "a\r\nb\r\nc".
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest.at(i) == '\n' && (i == 0 || rest.at(i - 1) != '\r'))
            out.append('\r');
        out.append(rest.at(i));
    }
    *content = std::move(out);
    return true;
}

bool AddInDocFormat::ReadBinaryHeader(const QByteArray &file, qsizetype *headerSize, QString *kind)
{
    if (file.isEmpty())
        return false;
    const auto *data = reinterpret_cast<const uchar *>(file.constData());
    const quint8 type = data[0];
    if (type == vaString) {
        if (file.size() < 2 || 2 + qsizetype(data[1]) > file.size())
            return false;
        *kind = QString::fromLatin1(file.constData() + 2, data[1]);
        *headerSize = 2 + data[1];
        return true;
    }
    if (type != vaLString && type != vaWString && type != vaUTF8String)
        return false;
    if (file.size() < 5)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(data + 1);
    const qsizetype rest = file.size() - 5;
    // The length of a vaWString counts UTF-16 units, so 38 characters take 76 bytes and the header
    // ends at 81. The limit on length is tested before bytes is used.
    const qsizetype bytes = type == vaWString ? qsizetype(length) * 2 : qsizetype(length);
    if (length > MaxKindLength || bytes > rest)
        return false;
    const char *text = file.constData() + 5;
    if (type == vaLString)
        *kind = QString::fromLatin1(text, bytes);
    else if (type == vaUTF8String)
        *kind = QString::fromUtf8(text, bytes);
    else
        *kind = QString::fromUtf16(reinterpret_cast<const char16_t *>(QByteArray(text, bytes).constData()), length);
    *headerSize = 5 + bytes;
    return true;
}

QByteArray AddInDocFormat::BinaryHeader(const QString &kind)
{
    // The length has to fit one byte, hence the cut at 255. A 38-character kind gives a 40-byte
    // header.
    const QByteArray text = kind.toLatin1().left(255);
    QByteArray header;
    header.append(char(vaString));
    header.append(char(quint8(text.size())));
    header.append(text);
    return header;
}

QByteArray AddInDocFormat::TextHeader(const QByteArray &content, const QString &kind)
{
    QByteArray header;
    // Pure ASCII gets no mark, nor does content in some other encoding, which the mark would
    // wrongly declare to be UTF-8.
    const bool nonAscii = std::any_of(content.begin(), content.end(), [](char c) { return uchar(c) > 127; });
    if (nonAscii && isValidUtf8(content))
        header.append("\xEF\xBB\xBF");
    header.append(QStringLiteral("CLSID = %1\r\n").arg(kind).toUtf8());
    return header;
}
