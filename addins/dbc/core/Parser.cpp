#include "addins/dbc/core/Parser.h"

#include "addins/dbc/core/DbcTexts.h"
#include "addins/dbc/core/GlobalDekl.h"
#include "common/CodePage.h"
#include "common/VTUtils.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace dbc {
namespace {

// Classes of the ASCII bytes; 255 marks a byte of 0x80 and above, whose
// class comes from the decoded character.
struct TClassTable
{
    unsigned char c[256];
    constexpr TClassTable() : c{}
    {
        for (int i = 'A'; i <= 'Z'; ++i)
            c[i] = 1;
        for (int i = 'a'; i <= 'z'; ++i)
            c[i] = 1;
        c[int('_')] = 1;
        for (int i = '0'; i <= '9'; ++i)
            c[i] = 3;
        c[int('#')] = 4;
        c[int('\'')] = 5;
        c[int('"')] = 6;
        c[int('$')] = 7;
        c[int('-')] = 8;
        c[int('/')] = 9;
        c[int(';')] = 10;
        c[int(',')] = 11;
        c[int('=')] = 12;
        c[int(':')] = 13;
        c[int('{')] = 14;
        c[int('}')] = 15;
        for (int i = 0x80; i < 256; ++i)
            c[i] = 255;
    }
};
constexpr TClassTable kClass;

// Windows-1252 characters of the bytes 0x80..0x9F (the rest is Latin-1).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One UTF-8 character at p (lead byte >= 0x80); -1 when it is not valid.
// Valid as the text decoding judges it (TVTUtils::IsUTF8String): no
// overlong forms and nothing above U+10FFFF, so that a name is classed
// by the same characters its text will have.
char32_t decodeAt(const unsigned char *p, const unsigned char *end, int &length)
{
    const unsigned char c = *p;
    int extra;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        length = 1;
        return char32_t(-1);
    }
    if (end - p <= extra || p[1] < lo || p[1] > hi) {
        length = 1;
        return char32_t(-1);
    }
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            length = 1;
            return char32_t(-1);
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    length = extra + 1;
    return cp;
}

bool parseInt64(std::string_view text, std::int64_t &value)
{
    if (text.empty())
        return false;
    bool hex = false;
    bool negative = false;
    std::string_view digits = text;
    if (digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    if (!digits.empty() && digits.front() == '$') {
        hex = true;
        digits.remove_prefix(1);
    } else if (digits.size() >= 2 && digits.back() == 'h') {
        hex = true;
        digits.remove_suffix(1);
    }
    if (digits.empty())
        return false;
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size())
        return false;
    if (negative) {
        if (magnitude > std::uint64_t(INT64_MAX) + 1)
            return false;
        value = std::int64_t(0 - magnitude);
        return true;
    }
    // A hexadecimal text of 64 bits is a bit pattern, as the class library reads it.
    if (!hex && magnitude > std::uint64_t(INT64_MAX))
        return false;
    value = std::int64_t(magnitude);
    return true;
}

} // namespace

EDBCParserError::EDBCParserError(const QString &text, int line, int column)
    : Text(text), Line(line), Column(column)
{
    Message = ZentFormat(Parser_OnLine, {text, line});
    m_what = Message.toUtf8();
}

TDBCParser::TDBCParser(int bufferSize, const QByteArray &text) : m_text(text)
{
    m_data = m_text.constData();
    m_size = m_text.size();
    m_maxLine = std::clamp(bufferSize, 16384, 1024000) - 2;  // the LF and the buffer's end mark
    if (m_size >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0)
        m_pos = m_lineStart = 3;
    findLongLines();
    checkLineLength();
    NextToken();
}

void TDBCParser::findLongLines()
{
    // A line is too long when no LF lies among its first m_maxLine + 1
    // bytes. The last LF of that window ends every line that starts inside
    // it, so the search jumps from window to window: a file of common lines
    // costs a few looks, where a search per line cost one on every line.
    std::int64_t start = m_lineStart;
    const std::size_t window = std::size_t(m_maxLine) + 1;
    while (m_size - start > m_maxLine) {
        if (const void *last = memrchr(m_data + start, '\n', window)) {
            start = static_cast<const char *>(last) - m_data + 1;
            continue;
        }
        m_longLines.push_back(start);
        const void *end = std::memchr(m_data + start + window, '\n', std::size_t(m_size - start) - window);
        if (!end)
            break;
        start = static_cast<const char *>(end) - m_data + 1;
    }
}

void TDBCParser::checkLineLength() const
{
    // Lines inside strings and comments are not checked: only the line
    // starts the tokens reach count.
    if (!m_longLines.empty() && std::binary_search(m_longLines.begin(), m_longLines.end(), m_lineStart))
        ErrorAt(ZentGetResourceString(Parser_LineTooLong), m_line, m_lineStart, m_lineStart);
}

void TDBCParser::skipBlanks()
{
    while (m_pos < m_size) {
        const unsigned char c = static_cast<unsigned char>(m_data[m_pos]);
        if (c > 0x20)
            return;
        if (c == '\n') {
            newLine(m_pos);
            ++m_pos;
            checkLineLength();
            continue;
        }
        ++m_pos;  // blanks, control bytes and stray 0 bytes alike
    }
}

int TDBCParser::charClass(std::int64_t pos, int &length, bool *fallback, bool cp1252) const
{
    const unsigned char c = static_cast<unsigned char>(m_data[pos]);
    length = 1;
    const int cls = kClass.c[c];
    if (cls != 255)
        return cls;
    const auto *p = reinterpret_cast<const unsigned char *>(m_data + pos);
    char32_t cp = cp1252 ? char32_t(-1) : decodeAt(p, reinterpret_cast<const unsigned char *>(m_data + m_size), length);
    if (cp == char32_t(-1)) {
        if (fallback)
            *fallback = true;
        // No UTF-8: the byte is read as Windows-1252, as its text will be.
        length = 1;
        cp = c >= 0xA0 ? char32_t(c) : char32_t(kCp1252High[c - 0x80]);
    }
    switch (QChar::category(cp)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_Letter: return 1;
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector:
    case QChar::Other_Format: return 2;
    default: length = 1; return 0;
    }
}

int TDBCParser::scanIdentifier()
{
    const std::int64_t start = m_pos;
    // A name with a byte that is no UTF-8 reads as Windows-1252 as a whole,
    // so all its characters are classed that way (the text and the class of
    // each character must agree, or a written name would read back cut).
    bool cp1252 = false;
    if (kClass.c[static_cast<unsigned char>(m_data[m_pos])] == 255) {
        int len = 1;
        charClass(m_pos, len, &cp1252, false);
    }
rescan:
    m_pos = start;
    while (m_pos < m_size) {
        const unsigned char c = static_cast<unsigned char>(m_data[m_pos]);
        const int cls = kClass.c[c];
        if (cls == 1 || cls == 3) {
            ++m_pos;
            continue;
        }
        if (cls != 255)
            break;
        int len = 1;
        bool fallback = false;
        const int wide = charClass(m_pos, len, &fallback, cp1252);
        if (wide != 1 && wide != 2)
            break;
        if (fallback && !cp1252) {
            int first = 1;
            if (charClass(start, first, nullptr, true) != 1)
                break;  // read as Windows-1252 it would be no name: end before the byte
            cp1252 = true;
            goto rescan;
        }
        m_pos += len;
    }
    if (m_pos == start) {
        // Never a token of no bytes: the byte stands for itself.
        ++m_pos;
        m_tokEnd = m_pos;
        return static_cast<unsigned char>(m_data[start]);
    }
    m_tokEnd = m_pos;
    // "FFh": hexadecimal digits with a trailing h are an integer.
    const std::int64_t n = m_pos - start;
    if (n >= 2 && m_data[m_pos - 1] == 'h') {
        bool hex = true;
        for (std::int64_t i = start; i < m_pos - 1 && hex; ++i)
            hex = isHex(m_data[i]);
        if (hex)
            return TokInteger;
    }
    return TokSymbol;
}

int TDBCParser::scanString()
{
    bool wide = false;
    bool plain = true;
    int parts = 0;
    for (;;) {
        const char c = m_data[m_pos];
        if (m_pos >= m_size)
            break;
        if (c == '"') {
            ++parts;
            std::int64_t i = m_pos + 1;
            for (;;) {
                if (i >= m_size)
                    unclosedString();
                const char d = m_data[i];
                if (d == '"') {
                    if (m_data[i + 1] == '"' && i + 1 < m_size) {
                        plain = false;
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (d == '\\' && m_data[i + 1] == '"' && i + 1 < m_size) {
                    i += 2;
                    continue;
                }
                if (d == '\n') {
                    newLine(i);
                    if (m_strayQuote.line == 0)
                        noteStrayQuote(i);
                } else if (d == 0)
                    ErrorAt(ZentGetResourceString(Parser_InvalidString), m_tokLine, m_tokLineStart, m_tokStart);
                ++i;
            }
            m_pos = i + 1;
        } else if (c == '\'') {
            ++parts;
            plain = false;
            std::int64_t i = m_pos + 1;
            for (;;) {
                const char d = m_data[i];
                if (i >= m_size || d == 0 || d == '\r' || d == '\n')
                    ErrorAt(ZentGetResourceString(Parser_InvalidString), m_tokLine, m_tokLineStart, m_tokStart);
                if (d == '\'') {
                    if (m_data[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            m_pos = i + 1;
        } else if (c == '#') {
            ++parts;
            plain = false;
            std::int64_t i = m_pos + 1;
            std::uint32_t code = 0;
            while (isDigit(m_data[i]) && i < m_size) {
                code = std::min<std::uint32_t>(code * 10 + std::uint32_t(m_data[i] - '0'), 0x10000);
                ++i;
            }
            if (code > 127)
                wide = true;
            m_pos = i;
        } else {
            break;
        }
    }
    m_tokEnd = m_pos;
    m_plainString = plain && parts == 1 && !wide;
    return wide ? TokWideString : TokString;
}

void TDBCParser::noteStrayQuote(std::int64_t lfPos)
{
    std::int64_t start = lfPos + 1;
    while (m_data[start] == ' ' || m_data[start] == '\t')
        ++start;
    std::int64_t end = start;
    while (isAsciiLetter(m_data[end]) || m_data[end] == '_')
        ++end;
    const char after = m_data[end];
    if (end - start < 3 || m_data[end - 1] != '_' || (after != ' ' && after != '\t' && after != ':'))
        return;
    // Only the statement words: a comment's line may well start with
    // STRING or a name, hardly with BO_ or CM_ and a blank.
    const int kw = LineKeywordId(m_data + start, int(end - start));
    if (kw != kwNone && kw != kwGenMsgCycleTime && kw != kwGenSigStartValue && kw != kwSTRING && kw != kwENUM
        && kw != kwINT)
        m_strayQuote = {m_tokLine, m_tokLineStart, m_tokStart};
}

void TDBCParser::unclosedString() const
{
    // Quotes pair up wrongly from a stray one on: the string left open at
    // the end began on a good line, the fault lies where the first string
    // swallowed a statement.
    if (m_strayQuote.line > 0)
        ErrorAt(ZentGetResourceString(Parser_InvalidString), m_strayQuote.line, m_strayQuote.lineStart,
                m_strayQuote.at);
    ErrorAt(ZentGetResourceString(Parser_InvalidString), m_tokLine, m_tokLineStart, m_tokStart);
}

int TDBCParser::scanNumber()
{
    const std::int64_t start = m_pos;
    if (m_data[m_pos] == '-' && !isDigit(m_data[m_pos + 1])) {
        ++m_pos;
        m_tokEnd = m_pos;
        return '-';
    }
    ++m_pos;
    while (isHex(m_data[m_pos]))
        ++m_pos;
    if (m_data[m_pos] == 'h') {
        if (m_data[start] == '-') {
            // "-0FFh": the sign stands alone, the rest is read again as a number.
            m_pos = start + 1;
            m_tokEnd = m_pos;
            return '-';
        }
        ++m_pos;
        m_tokEnd = m_pos;
        return TokInteger;
    }
    int token = TokInteger;
    for (;;) {
        const char c = m_data[m_pos];
        if (c == '+' || c == '-' || isDigit(c) || c == 'E' || c == 'e' || c == '.') {
            ++m_pos;
            token = TokFloat;
            continue;
        }
        break;
    }
    m_tokEnd = m_pos;
    const char s = m_data[m_pos];
    if (s == 'C' || s == 'D' || s == 'F' || s == 'S' || s == 'c' || s == 'd' || s == 'f' || s == 's') {
        m_floatType = s;
        ++m_pos;
        token = TokFloat;
    }
    return token;
}

int TDBCParser::scanComment()
{
    const char next = m_data[m_pos + 1];
    if (next == '/') {
        m_pos += 2;
        while (m_data[m_pos] == ' ' || m_data[m_pos] == '\t')
            ++m_pos;
        m_tokStart = m_pos;
        while (m_pos < m_size && (m_data[m_pos] == '\t' || static_cast<unsigned char>(m_data[m_pos]) >= 0x20))
            ++m_pos;
        m_tokEnd = m_pos;
        return TokComment;
    }
    if (next == '*') {
        std::int64_t i = m_pos + 2;
        for (;;) {
            if (i + 1 >= m_size)
                ErrorAt(ZentGetResourceString(Parser_UnterminatedComment), m_tokLine, m_tokLineStart, m_tokStart);
            if (m_data[i] == '*' && m_data[i + 1] == '/')
                break;
            if (m_data[i] == '\n')
                newLine(i);
            ++i;
        }
        m_pos = i + 2;
        m_tokEnd = m_pos;
        return TokComment;
    }
    ++m_pos;
    m_tokEnd = m_pos;
    return '/';
}

int TDBCParser::NextToken()
{
    skipBlanks();
    m_tokStart = m_pos;
    m_tokLine = m_line;
    m_tokLineStart = m_lineStart;
    m_floatType = 0;
    m_plainString = false;
    int token;
    if (m_pos >= m_size) {
        m_tokEnd = m_pos;
        token = TokEof;
    } else {
        int len = 1;
        // ASCII is classed by the table alone, without the call.
        const int ascii = kClass.c[static_cast<unsigned char>(m_data[m_pos])];
        const int cls = ascii != 255 ? ascii : charClass(m_pos, len, nullptr, false);
        switch (cls) {
        case 1: token = scanIdentifier(); break;
        case 4:
        case 5:
        case 6: token = scanString(); break;
        case 7:
            ++m_pos;
            while (isHex(m_data[m_pos]))
                ++m_pos;
            m_tokEnd = m_pos;
            token = TokInteger;
            break;
        case 3:
        case 8: token = scanNumber(); break;
        case 9: token = scanComment(); break;
        case 10:
            ++m_pos;
            while (m_data[m_pos] == ' ' || m_data[m_pos] == '\t')
                ++m_pos;
            m_tokStart = m_tokEnd = m_pos;
            token = TokSemicolon;
            break;
        case 11:
            while (m_data[m_pos] == ',')
                ++m_pos;
            m_tokEnd = m_pos;
            token = TokComma;
            break;
        case 12:
        case 13:
            while (m_data[m_pos] == ' ' || m_data[m_pos] == ':' || m_data[m_pos] == '=')
                ++m_pos;
            m_tokStart = m_tokEnd = m_pos;
            token = TokSeparator;
            break;
        case 14:
        case 15: {
            const bool open = m_data[m_pos] == '{';
            while (m_data[m_pos] == '{' || m_data[m_pos] == '}')
                ++m_pos;
            skipBlanks();
            m_tokStart = m_tokEnd = m_pos;
            token = open ? TokOpenBrace : TokCloseBrace;
            break;
        }
        default:
            token = static_cast<unsigned char>(m_data[m_pos]);
            ++m_pos;
            m_tokEnd = m_pos;
            break;
        }
    }
    if (m_token != TokComment)
        m_lastToken = m_token;
    m_token = token;
    return token;
}

int TDBCParser::SkipTo(std::int64_t pos)
{
    // The callers read whole lines: what follows is mostly the line end,
    // blanks and the next line's keyword, a word of ASCII letters, digits
    // and '_'. Such a word is taken here as scanIdentifier takes it; any
    // other token (also a word that goes on beyond ASCII, or "FFh") is left
    // to NextToken, whose blanks are skipped by then.
    m_pos = pos;
    skipBlanks();
    const std::int64_t start = m_pos;
    if (start < m_size && kClass.c[static_cast<unsigned char>(m_data[start])] == 1) {
        std::int64_t end = start + 1;
        for (;;) {
            const unsigned char cls = kClass.c[static_cast<unsigned char>(m_data[end])];
            if (cls != 1 && cls != 3)
                break;
            ++end;  // the text's closing 0 ends the word at the latest
        }
        const bool ascii = kClass.c[static_cast<unsigned char>(m_data[end])] != 255;
        if (ascii && m_data[end - 1] != 'h') {
            takeSymbol(start, end);
            return TokSymbol;
        }
    }
    return NextToken();
}

void TDBCParser::takeLineWord(std::int64_t lfPos, std::int64_t start, std::int64_t end)
{
    // As skipBlanks passes the line end, then as SkipTo takes the word.
    newLine(lfPos);
    if (!m_longLines.empty())
        checkLineLength();
    takeSymbol(start, end);
}

void TDBCParser::takeSymbol(std::int64_t start, std::int64_t end)
{
    m_tokStart = start;
    m_tokLine = m_line;
    m_tokLineStart = m_lineStart;
    m_floatType = 0;
    m_plainString = false;
    m_pos = m_tokEnd = end;
    if (m_token != TokComment)
        m_lastToken = m_token;
    m_token = TokSymbol;
}

int TDBCParser::TokenColumn() const { return columnOf(m_tokLineStart, m_tokStart); }

// Characters from the line's start: a valid UTF-8 sequence is one, and so is
// every byte that is none (it reads as Windows-1252).
int TDBCParser::columnOf(std::int64_t lineStart, std::int64_t at) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(m_data);
    const auto *end = p + m_size;
    int column = 1;
    for (std::int64_t i = lineStart; i < at && i < m_size; ++column) {
        int length = 1;
        if (p[i] >= 0x80)
            decodeAt(p + i, end, length);
        i += length;
    }
    return column;
}

bool TDBCParser::PlainStringBytes(std::string_view &bytes) const
{
    if (m_token != TokString || !m_plainString)
        return false;
    bytes = std::string_view(m_data + m_tokStart + 1, std::size_t(m_tokEnd - m_tokStart - 2));
    return true;
}

QString TDBCParser::AsciiText(std::string_view bytes, std::string_view prefix)
{
    if (prefix.empty())
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    // A short prefix before a name: one block, where text + text made
    // the name's text first.
    QString text(qsizetype(prefix.size() + bytes.size()), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (char c : prefix)
        *out++ = static_cast<unsigned char>(c);
    for (char c : bytes)
        *out++ = static_cast<unsigned char>(c);
    return text;
}

QString TDBCParser::DecodeBytes(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    if (TVTUtils::IsUTF8String(bytes.data(), bytes.size()))
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return CodePage::Decode(QByteArray(bytes.data(), qsizetype(bytes.size())), 1252);
}

QString TDBCParser::decodeString() const
{
    std::string_view plain;
    if (PlainStringBytes(plain))
        return DecodeBytes(plain);
    QByteArray bytes;
    QString wide;
    const bool isWide = m_token == TokWideString;
    std::int64_t i = m_tokStart;
    auto put = [&](std::uint32_t code) {
        if (isWide)
            wide.append(QChar(char16_t(code)));
        else
            bytes.append(char(code));
    };
    while (i < m_tokEnd) {
        const char c = m_data[i];
        if (c == '"' || c == '\'') {
            ++i;
            while (i < m_tokEnd) {
                if (m_data[i] == c) {
                    if (i + 1 < m_tokEnd && m_data[i + 1] == c) {
                        put(static_cast<unsigned char>(c));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == '"' && m_data[i] == '\\' && m_data[i + 1] == '"' && i + 1 < m_tokEnd) {
                    put('\\');
                    put('"');
                    i += 2;
                    continue;
                }
                put(static_cast<unsigned char>(m_data[i]));
                ++i;
            }
        } else if (c == '#') {
            ++i;
            std::uint32_t code = 0;
            while (i < m_tokEnd && isDigit(m_data[i])) {
                code = std::min<std::uint32_t>(code * 10 + std::uint32_t(m_data[i] - '0'), 0xFFFF);
                ++i;
            }
            put(code);
        } else {
            ++i;
        }
    }
    return isWide ? wide : DecodeBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString TDBCParser::TokenString() const
{
    if (m_token == TokString || m_token == TokWideString)
        return decodeString();
    return DecodeBytes(TokenBytes());
}

void TDBCParser::conversionError() const
{
    ErrorAt(ZentFormat(Parser_InvalidInteger, {TokenString()}), m_tokLine, m_tokLineStart, m_tokStart);
}

std::int64_t TDBCParser::TokenInt() const
{
    std::int64_t value = 0;
    if (!parseInt64(TokenBytes(), value))
        conversionError();
    return value;
}

bool TDBCParser::SafeTokenInt64(std::int64_t &value) const
{
    const std::string_view text = TokenBytes();
    if (text.empty())
        return false;
    const char c = text.front();
    if (!(c == '$' || c == '-' || isHex(c)))
        return false;
    return parseInt64(text, value);
}

bool TDBCParser::SafeTokenInt(std::int32_t &value) const
{
    std::int64_t v = 0;
    if (!SafeTokenInt64(v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = std::int32_t(v);
    return true;
}

bool TDBCParser::SafeTokenFloat(double &value) const
{
    std::string_view text = TokenBytes();  // the suffix is behind the token's end
    if (text.empty())
        return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

double TDBCParser::TokenFloat() const
{
    double value = 0;
    if (!SafeTokenFloat(value))
        ErrorAt(ZentFormat(Parser_InvalidFloat, {TokenString()}), m_tokLine, m_tokLineStart, m_tokStart);
    return value;
}

bool TDBCParser::TokenSymbolIs(const char *symbol) const
{
    if (m_token != TokSymbol)
        return false;
    const std::string_view text = TokenBytes();
    const std::size_t n = std::strlen(symbol);
    if (n != text.size())
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char a = text[i], b = symbol[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a + 32);
        if (b >= 'A' && b <= 'Z')
            b = char(b + 32);
        if (a != b)
            return false;
    }
    return true;
}

void TDBCParser::CheckToken(int token) const
{
    if (m_token == token)
        return;
    switch (token) {
    case TokSymbol: Error(ZentGetResourceString(Parser_IdentExpected));
    case TokString:
    case TokWideString: Error(ZentGetResourceString(Parser_StringExpected));
    case TokInteger:
    case TokFloat: Error(ZentGetResourceString(Parser_NumberExpected));
    default: Error(ZentFormat(Parser_CharExpected, {QChar(char16_t(token))}));
    }
}

void TDBCParser::CheckTokenSymbol(const char *symbol) const
{
    if (!TokenSymbolIs(symbol))
        Error(ZentFormat(Parser_SymbolExpected, {symbol}));
}

void TDBCParser::Error(const QString &text) const { ErrorAt(text, m_tokLine, m_tokLineStart, m_tokStart); }

void TDBCParser::ErrorAt(const QString &text, int line, std::int64_t lineStart, std::int64_t at) const
{
    throw EDBCParserError(text, line, columnOf(lineStart, at));
}

} // namespace dbc
