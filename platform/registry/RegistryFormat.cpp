/*
 * Turns a tree of registry keys into line-based UTF-8 text and back. On the way out, writeKey
 * walks the tree and emits a bracketed header for each key and a line for each of its values. On
 * the way in, parse splits the text at newlines and hands headers to decodeKeyName and value lines
 * to parseValueLine. The helpers that read a name or a value return an empty string for success
 * and an error text otherwise; parse collects these texts with their line numbers and goes on, so
 * one bad line does not cost the rest.
 */
#include "platform/registry/RegistryFormat.h"

#include <QStringDecoder>

#include <cctype>

#include <optional>

namespace RegistryFormat {
namespace {

// Written as the last line; in a file that has the header, parse takes its absence as a sign that
// text is missing.
const char kEndMarker[] = "; end";

// A surrogate is half of a character above U+FFFF and has no UTF-8 form alone, so the writing side
// must escape it or toUtf8 would replace it. In U+D83D U+DE00 neither half is lone; U+D83D at the
// end of the text is.
bool isLoneSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

QString hex4(char16_t unit)
{
    return QStringLiteral("%1").arg(uint(unit), 4, 16, QLatin1Char('0')).toUpper();
}

// A tab becomes %09, the percent sign itself %25 and a lone U+D800 %uD800. Without this a newline
// in a name would split the header line, and a plain percent sign would be read back as an escape.
QString encodeKeyName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('%') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("%%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0')).toUpper();
        else if (isLoneSurrogate(name, i))
            out += QStringLiteral("%u") + hex4(c.unicode());
        else
            out += c;
    }
    return out;
}

// The digits are screened one by one because toUInt alone would also take a sign, blanks or a 0x
// prefix. Empty text and numbers too large for 32 bits give nothing; callers check the number of
// digits themselves.
std::optional<uint> parseHex(QStringView digits)
{
    bool ok = false;
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
            return std::nullopt;
    }
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return value;
}

// Reads a key name of a section header; an error text on failure.
QString decodeKeyName(QStringView text, QString &out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('u')) {
            // Near the end of the text mid returns fewer characters, so the size is checked too:
            // "%u20" is an error and not U+0020.
            const auto unit = parseHex(text.mid(i + 2, 4));
            if (!unit || text.mid(i + 2, 4).size() != 4)
                return QStringLiteral("bad %u escape in key name");
            out += QChar(char16_t(*unit));
            // With the loop's own step this passes the six characters of the long escape; the
            // short form below passes three.
            i += 5;
        } else {
            const auto byte = parseHex(text.mid(i + 1, 2));
            if (!byte || text.mid(i + 1, 2).size() != 2)
                return QStringLiteral("bad % escape in key name");
            out += QChar(char16_t(*byte));
            i += 2;
        }
    }
    return QString();
}

class LineParser
{
public:
    explicit LineParser(QStringView line) : m_line(line) {}

    bool atEnd() const { return m_pos >= m_line.size(); }
    // The null character stands for the end of the line, so take fails there without a test of its
    // own.
    QChar peek() const { return atEnd() ? QChar() : m_line.at(m_pos); }
    void skipSpaces()
    {
        while (!atEnd() && (peek() == QLatin1Char(' ') || peek() == QLatin1Char('\t')))
            ++m_pos;
    }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    bool takeWord(QLatin1StringView word)
    {
        if (!m_line.mid(m_pos).startsWith(word))
            return false;
        m_pos += word.size();
        return true;
    }
    QStringView rest() const { return m_line.mid(m_pos); }
    void advance(qsizetype n) { m_pos = qMin(m_pos + n, m_line.size()); }

    // A quoted string with escapes; an error text on failure.
    QString quoted(QString &out)
    {
        out.clear();
        if (!take(QLatin1Char('"')))
            return QStringLiteral("expected '\"'");
        while (!atEnd()) {
            const QChar c = m_line.at(m_pos++);
            if (c == QLatin1Char('"'))
                return QString();
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            // A backslash as the last character escapes nothing, and the line is reported as
            // lacking its closing quote.
            if (atEnd())
                break;
            const QChar e = m_line.at(m_pos++);
            switch (e.unicode()) {
            case '\\': out += QLatin1Char('\\'); break;
            case '"': out += QLatin1Char('"'); break;
            case 'n': out += QLatin1Char('\n'); break;
            case 'r': out += QLatin1Char('\r'); break;
            case 't': out += QLatin1Char('\t'); break;
            case 'u': {
                const QStringView digits = m_line.mid(m_pos, 4);
                const auto unit = parseHex(digits);
                if (!unit || digits.size() != 4)
                    return QStringLiteral("bad \\u escape");
                // Each escape is one UTF-16 unit, so a character above U+FFFF needs two of them in
                // a row.
                out += QChar(char16_t(*unit));
                m_pos += 4;
                break;
            }
            default:
                return QStringLiteral("unknown escape '\\%1'").arg(e);
            }
        }
        return QStringLiteral("missing closing '\"'");
    }

private:
    QStringView m_line;
    qsizetype m_pos = 0;
};

// Parses the data part of a value line into value; an error text on failure.
QString parseData(LineParser &p, RegValue &value)
{
    if (p.peek() == QLatin1Char('"')) {
        value.type = TRegDataType::rdString;
        return p.quoted(value.text);
    }
    if (p.takeWord(QLatin1StringView("expand:"))) {
        value.type = TRegDataType::rdExpandString;
        return p.quoted(value.text);
    }
    if (p.takeWord(QLatin1StringView("dword:"))) {
        value.type = TRegDataType::rdInteger;
        QStringView rest = p.rest();
        qsizetype n = 0;
        // Stops at the first blank, which leaves later text for parseValueLine to refuse.
        while (n < rest.size() && rest.at(n) != QLatin1Char(' ') && rest.at(n) != QLatin1Char('\t'))
            ++n;
        const auto number = parseHex(rest.first(n));
        // Exactly eight digits are required, so a number that lost some is not taken for a smaller
        // one. The cast below keeps the bits: ffffffff becomes -1.
        if (!number || n != 8)
            return QStringLiteral("dword needs 8 hex digits, found '%1'").arg(rest.first(n));
        value.number = qint32(*number);
        p.advance(n);
        return QString();
    }
    if (p.takeWord(QLatin1StringView("hex:"))) {
        value.type = TRegDataType::rdBinary;
        const QString rest = p.rest().trimmed().toString();
        // An empty block is valid, but split would turn it into one empty part, which the loop
        // refuses.
        if (rest.isEmpty())
            return QString();
        // Blanks around the commas are allowed, a trailing comma is not: "0a, ff" gives two bytes,
        // while "0a," fails on its empty last part.
        const QStringList parts = rest.split(QLatin1Char(','));
        value.bytes.reserve(parts.size());
        for (const QString &part : parts) {
            const QString digits = part.trimmed();
            const auto byte = parseHex(digits);
            if (!byte || digits.size() != 2)
                return QStringLiteral("binary data needs bytes of 2 hex digits, found '%1'").arg(digits);
            value.bytes.append(char(*byte));
        }
        p.advance(p.rest().size());
        return QString();
    }
    return QStringLiteral("unknown value type (expected \"text\", dword:, hex: or expand:)");
}

QString parseValueLine(QStringView line, RegValue &value)
{
    LineParser p(line);
    // A bare @ means the default value. A value really named @ is written in quotes, so the two
    // stay apart.
    if (p.take(QLatin1Char('@'))) {
        value.name.clear();
    } else {
        const QString error = p.quoted(value.name);
        if (!error.isEmpty())
            return QStringLiteral("value name: ") + error;
    }
    p.skipSpaces();
    if (!p.take(QLatin1Char('=')))
        return QStringLiteral("expected '=' after the value name");
    p.skipSpaces();
    const QString error = parseData(p, value);
    if (!error.isEmpty())
        return error;
    p.skipSpaces();
    if (!p.atEnd())
        return QStringLiteral("unexpected text after the value: '%1'").arg(p.rest());
    return QString();
}

QString hexBytes(const QByteArray &bytes)
{
    QString out;
    // Two digits and a comma for each byte: 0x0A and 0xFF come out as "0a,ff".
    out.reserve(bytes.size() * 3);
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        // Where char is signed, a byte such as 0xFF would be negative and the shift would give an
        // index below zero.
        const uchar b = uchar(bytes.at(i));
        out += QLatin1Char(digits[b >> 4]);
        out += QLatin1Char(digits[b & 15]);
    }
    return out;
}

QString valueLine(const RegValue &v)
{
    QString line = v.name.isEmpty() ? QStringLiteral("@") : quote(v.name);
    line += QLatin1Char('=');
    switch (v.type) {
    case TRegDataType::rdString:
        line += quote(v.text);
        break;
    case TRegDataType::rdExpandString:
        line += QStringLiteral("expand:") + quote(v.text);
        break;
    case TRegDataType::rdInteger:
        // The unsigned cast gives negative numbers the eight digits that parseData requires: -1
        // becomes ffffffff, 5 becomes 00000005.
        line += QStringLiteral("dword:%1").arg(quint32(v.number), 8, 16, QLatin1Char('0'));
        break;
    case TRegDataType::rdBinary:
    // This type has no notation of its own; its bytes are written as a block and read back as
    // rdBinary.
    case TRegDataType::rdUnknown:
        line += QStringLiteral("hex:") + hexBytes(v.bytes);
        break;
    }
    return line;
}

// A key comes before its subkeys and gets a header even without values, so empty keys are kept.
// The root has the empty path and is written as [], and its children start without a leading
// backslash.
void writeKey(const RegKey &key, const QString &path, QString &out)
{
    out += QLatin1Char('[') + path + QStringLiteral("]\n");
    for (const RegValue &v : key.values())
        out += valueLine(v) + QLatin1Char('\n');
    key.forEachChild([&](const RegKey &child) {
        const QString name = encodeKeyName(child.name());
        writeKey(child, path.isEmpty() ? name : path + QLatin1Char('\\') + name, out);
    });
}

} // namespace

// LineParser::quoted undoes each escape made here, so the two must change together. The text
// C:\new is written with its backslash doubled; otherwise its \n would be read back as a newline.
QString quote(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); continue;
        case '"': out += QStringLiteral("\\\""); continue;
        case '\n': out += QStringLiteral("\\n"); continue;
        case '\r': out += QStringLiteral("\\r"); continue;
        case '\t': out += QStringLiteral("\\t"); continue;
        default: break;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || isLoneSurrogate(text, i)
            || c.unicode() == 0x2028 || c.unicode() == 0x2029 || c.unicode() == 0xFEFF)
            out += QStringLiteral("\\u") + hex4(c.unicode());
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// Returns what could be read together with the errors. Empty data gives an empty tree and no
// error.
ParseResult parse(const QByteArray &data, const QString &fileName)
{
    ParseResult result;
    auto report = [&](int line, const QString &what) {
        result.errors.append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(what));
    };

    // The key that receives the value lines. It is null before the first header and after a bad
    // one, so values below a broken header do not land in the key above it.
    RegKey *section = nullptr;
    bool sawHeader = false;
    bool sawEnd = false;
    int lineNo = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArrayView raw(data.constData() + start, end - start);
        start = end + 1;
        ++lineNo;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (lineNo == 1 && raw.startsWith("\xEF\xBB\xBF"))
            raw = raw.sliced(3);

        // A new decoder for each line keeps an error from carrying over to the next. Being
        // stateless, it counts a character cut off at the line's end as an error instead of
        // waiting for more bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(raw);
        if (decoder.hasError()) {
            report(lineNo, QStringLiteral("not valid UTF-8; line skipped"));
            continue;
        }
        const QString line = text.trimmed();
        // Readable text below the marker cancels it, so the missing end is reported, yet that text
        // is still parsed like the rest.
        if (sawEnd && !line.isEmpty()) {
            // Text after the end marker: a hand edit appended below it.
            sawEnd = false;
        }
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) {
            if (line.startsWith(QLatin1StringView("; Veltrix registry")))
                sawHeader = true;
            else if (line == QLatin1StringView(kEndMarker))
                sawEnd = true;
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            // Only the last character has to be a closing bracket, so names may contain one: [a]b]
            // is the key a]b.
            if (!line.endsWith(QLatin1Char(']'))) {
                report(lineNo, QStringLiteral("key header without closing ']'; its values are skipped"));
                section = nullptr;
                continue;
            }
            QString path;
            const QString error = decodeKeyName(QStringView(line).sliced(1, line.size() - 2), path);
            if (!error.isEmpty()) {
                report(lineNo, error + QStringLiteral("; its values are skipped"));
                section = nullptr;
                continue;
            }
            section = &result.root.make(splitKeyPath(path));
            continue;
        }
        RegValue value;
        const QString error = parseValueLine(line, value);
        if (!error.isEmpty()) {
            report(lineNo, error + QStringLiteral("; line skipped"));
            continue;
        }
        // Tested after parsing, so a malformed line gets its own message first. Below a bad header
        // each well-formed value is reported here.
        if (!section) {
            report(lineNo, QStringLiteral("value outside a valid key header; line skipped"));
            continue;
        }
        section->setValue(std::move(value));
    }
    // A file without the header line is not held to the end marker. After the loop lineNo is the
    // number of the last line read.
    if (sawHeader && !sawEnd)
        report(lineNo, QStringLiteral("the file ends without its end line; it was cut short or edited, "
                                      "values after line %1 are missing").arg(lineNo));
    return result;
}

QByteArray write(const RegKey &root, const QString &title)
{
    // The first line must keep the beginning that parse looks for, or a file cut short would no
    // longer be noticed.
    QString out = QStringLiteral("; Veltrix registry %1\n"
                                 "; One section per key, one line per value. "
                                 "Edit only while no program of the suite runs.\n")
                      .arg(title);
    writeKey(root, QString(), out);
    out += QLatin1StringView(kEndMarker) + QLatin1Char('\n');
    return out.toUtf8();
}

} // namespace RegistryFormat
