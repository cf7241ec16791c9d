/*
 * Reads component text into a tree by recursive descent over the raw bytes, decoding names and
 * strings piece by piece. ReadAll checks the line lengths, then picks the encoding and calls
 * ReadObject for each top-level object. ReadObject recurses for nested objects and ReadValue for
 * lists and collections, with Enter limiting the depth of both. An error goes through Fail, which
 * fills the caller's TTextError and throws; ReadAll catches that and returns false, leaving in
 * place what was read so far.
 */
#include "addins/gaugepanel/controls/ComponentTextParser.h"

#include "addins/gaugepanel/controls/ComponentTextTexts.h"
#include "common/CodePage.h"

#include <QStringDecoder>

#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// Strict, because the choice of encoding rests on it: cut-off sequences, overlong forms,
// surrogates and values above 10FFFF all make the text count as not UTF-8. Pure ASCII passes.
bool IsValidUtf8(const char *p, const char *end)
{
    const auto *s = reinterpret_cast<const unsigned char *>(p);
    const auto *e = reinterpret_cast<const unsigned char *>(end);
    while (s < e) {
        const unsigned c = *s;
        if (c < 0x80) {
            ++s;
            continue;
        }
        int n;
        unsigned min;
        // n is the number of bytes that follow, min the least code point that needs them. C3 A9
        // gives n = 1 and (3 << 6) | 0x29 = 0xE9; C0 80 gives 0, which is below 0x80 and rejected.
        if ((c & 0xE0) == 0xC0)
            n = 1, min = 0x80;
        else if ((c & 0xF0) == 0xE0)
            n = 2, min = 0x800;
        else if ((c & 0xF8) == 0xF0)
            n = 3, min = 0x10000;
        else
            return false;
        // The whole sequence must lie before the end, as the loop below reads up to s[n].
        if (e - s <= n)
            return false;
        unsigned cp = c & (0x3F >> n);
        for (int i = 1; i <= n; ++i) {
            if ((s[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        s += n + 1;
    }
    return true;
}

// Any byte from 0x80 up counts as a letter, so a name is taken whole in either encoding and
// decoded afterwards.
bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (unsigned char)c >= 0x80;
}

bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Carries nothing: the details are in m_error by the time it is thrown. ReadAll catches it, so it
// does not reach the callers of the parser.
struct TFail
{
};

// One pass over one text. It keeps pointers into the byte array and a reference to the error, so
// both must outlive it; Parse and ParseOne use it as a temporary.
class TReader
{
public:
    TReader(const QByteArray &text, TTextError &error)
        : m_begin(text.constData()), m_p(m_begin), m_end(m_begin + text.size()),
          m_error(error), m_allUtf8(IsValidUtf8(m_begin, m_end))
    {
        RegisterComponentTextTexts();
    }

    // A text that is empty or blank gives true with no objects. After a failure the last object
    // may be incomplete. With onlyOne, what follows the first object is not parsed, though
    // CheckLines has gone over it.
    bool ReadAll(std::vector<TTextObject> &objects, bool onlyOne)
    {
        try {
            CheckLines();
            for (;;) {
                SkipBlanks();
                if (m_p >= m_end)
                    return true;
                StartObjectEncoding();
                objects.emplace_back();
                ReadObject(objects.back(), 0);
                if (onlyOne)
                    return true;
            }
        } catch (const TFail &) {
            return false;
        }
    }

private:
    // Does not return, so callers need no code after it. `at` is the byte to blame, by default the
    // current position. Line and column start at 1, and the column counts bytes, not characters.
    [[noreturn]] void Fail(const TResStringRec &message, const char *at = nullptr)
    {
        if (!at)
            at = m_p;
        // Line and column of `at`, counted afresh: errors are rare.
        int line = 1;
        const char *lineStart = m_begin;
        for (const char *q = m_begin; q < at && q < m_end; ++q)
            if (*q == '\n')
                ++line, lineStart = q + 1;
        m_error.Line = line;
        m_error.Column = int(at - lineStart) + 1;
        m_error.Message = ZentGetResourceString(message);
        const char *tokEnd = at;
        // The first byte is taken whatever it is, unless it ends the line; after it only
        // identifier characters are, up to 32 bytes in all. At "= 5" the token is "=".
        while (tokEnd < m_end && tokEnd - at < 32 && *tokEnd != '\r' && *tokEnd != '\n' &&
               (tokEnd == at || IsIdentChar(*tokEnd) || (*tokEnd >= '0' && *tokEnd <= '9')))
            ++tokEnd;
        m_error.Token = Decode(at < m_end ? at : m_end, tokEnd < m_end ? tokEnd : m_end);
        throw TFail();
    }

    // Goes over the whole text before parsing starts. A line of exactly MaxLine bytes passes, and
    // a carriage return before the line feed counts towards the length.
    void CheckLines()
    {
        const char *p = m_begin;
        while (p < m_end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', size_t(m_end - p)));
            const char *lineEnd = nl ? nl : m_end;
            if (lineEnd - p > TComponentTextParser::MaxLine)
                Fail(ComponentText_LineTooLong, p + TComponentTextParser::MaxLine);
            p = lineEnd + 1;
        }
    }

    int LineNumber() const { return m_line; }

    // Runs for every top-level object, since each may start with a mark of its own. A UTF-8 mark
    // decides for that object; without one, UTF-8 is used if the whole text is valid UTF-8, and
    // code page 1252 if not. UTF-16 marks are refused.
    void StartObjectEncoding()
    {
        const auto *u = reinterpret_cast<const unsigned char *>(m_p);
        const qsizetype left = m_end - m_p;
        if (left >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
            m_p += 3;
            m_utf8 = true;
            return;
        }
        if (left >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF)))
            Fail(ComponentText_EncodingExpected);
        m_utf8 = m_allUtf8;
    }

    QString Decode(const char *b, const char *e) const
    {
        bool ascii = true;
        // ASCII reads the same in both encodings, so it needs no decoder.
        for (const char *q = b; q < e; ++q)
            if ((unsigned char)*q >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii)
            return QString::fromLatin1(b, e - b);
        if (m_utf8) {
            // Every character as written: fromUtf8 would drop a byte-order
            // mark that starts the piece, and a name "\uFEFFobject" would
            // come back as the keyword "object". Stateless, because a piece
            // is whole: a sequence cut off at its end is a replacement
            // character, not bytes held back for a next call that never comes
            // (a name of such bytes alone came back empty).
            QStringDecoder utf8(QStringConverter::Utf8,
                                QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
            return utf8(QByteArrayView(b, e - b));
        }
        return CodePage::Decode(QByteArray(b, e - b), 1252);
    }

    void SkipBlanks()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n'))
            m_line += *m_p++ == '\n';
    }

    // `word` must be in lower case, as the first letter is compared after setting bit 0x20. The
    // byte after the word must not continue an identifier, so "ending" is not taken for "end".
    bool AtWord(const char *word) const
    {
        if (m_p >= m_end || (*m_p | 0x20) != word[0])
            return false;
        const size_t n = std::strlen(word);
        if (size_t(m_end - m_p) < n || qstrnicmp(m_p, word, uint(n)) != 0)
            return false;
        return m_p + n == m_end || !IsIdentChar(m_p[n]);
    }

    bool AtObjectKeyword() const
    {
        const char c = char(*m_p | 0x20);
        return (c == 'o' && AtWord("object")) || (c == 'i' && (AtWord("inherited") || AtWord("inline")));
    }

    // An identifier, dotted when `dotted` ("Font.Name", "Form1.Button1").
    QString ReadIdent(bool dotted)
    {
        SkipBlanks();
        if (m_p >= m_end)
            Fail(ComponentText_UnexpectedEnd);
        if (!IsIdentStart(*m_p))
            Fail(ComponentText_IdentifierExpected);
        const char *b = m_p;
        for (;;) {
            while (m_p < m_end && IsIdentChar(*m_p))
                ++m_p;
            // A dot belongs to the name only when another identifier can start right after it;
            // otherwise reading stops before the dot.
            if (dotted && m_p + 1 < m_end && *m_p == '.' && IsIdentStart(m_p[1])) {
                ++m_p;
                continue;
            }
            break;
        }
        return Name(b, m_p);
    }

    // Names repeat all over a panel file (every instrument has its
    // "SignalSettings.ValueFrom"): ASCII ones are shared, not allocated anew.
    QString Name(const char *b, const char *e)
    {
        // Names with other characters bypass the cache, because their decoding depends on the
        // encoding of the current object.
        for (const char *q = b; q < e; ++q)
            if ((unsigned char)*q >= 0x80)
                return Decode(b, e);
        // The key is a view into the source bytes, not a copy, so the cache is good only while
        // those bytes stay in place.
        const std::string_view key(b, size_t(e - b));
        const auto it = m_names.find(key);
        if (it != m_names.end())
            return it->second;
        QString name = QString::fromLatin1(b, e - b);
        // Once the cache is full, new names are still returned but no longer kept, which bounds
        // its memory.
        if (m_names.size() < 4096)
            m_names.emplace(key, name);
        return name;
    }

    void Expect(char c, const TResStringRec &message)
    {
        SkipBlanks();
        if (m_p >= m_end)
            Fail(ComponentText_UnexpectedEnd);
        if (*m_p != c)
            Fail(message);
        ++m_p;
    }

    // Bounds the recursion, and so the stack, on deeply nested input. Objects, values, list
    // entries and collection items share one count, which starts at 0 for a top-level object.
    void Enter(int depth)
    {
        if (depth >= TComponentTextParser::MaxNesting)
            Fail(ComponentText_TooDeep);
    }

    // Reads the header, "object Name: Class" or "object Class", then properties and nested objects
    // in any order up to "end". On an error the object keeps the parts that were completed.
    void ReadObject(TTextObject &object, int depth)
    {
        Enter(depth);
        SkipBlanks();
        object.Line = LineNumber();
        if (AtWord("object"))
            m_p += 6; // the default keyword
        else if (AtObjectKeyword())
            object.Keyword = ReadIdent(false).toLower();
        else
            Fail(ComponentText_ObjectExpected);
        object.Properties.reserve(16);
        // Whether this is the name or the class shows only after it: with a colon it was the name.
        QString first = ReadIdent(false);
        SkipBlanks();
        if (m_p < m_end && *m_p == ':') {
            ++m_p;
            object.Name = first;
            object.ClassName = ReadIdent(false);
        } else {
            object.ClassName = first;
        }
        SkipBlanks();
        if (m_p < m_end && *m_p == '[') { // index of an inherited child: read, not kept
            ++m_p;
            ReadNumber();
            Expect(']', ComponentText_ValueExpected);
        }
        for (;;) {
            SkipBlanks();
            if (m_p >= m_end)
                Fail(ComponentText_EndExpected);
            // "end" and the object keywords are tested before a property is read, so they cannot
            // be property names. EndValue still can, since AtWord wants the whole word.
            if (AtWord("end")) {
                m_p += 3;
                return;
            }
            if (AtObjectKeyword()) {
                object.Children.emplace_back();
                ReadObject(object.Children.back(), depth + 1);
                continue;
            }
            // A property joins the tree only when complete, so what was read
            // before an error never shows half a value.
            TTextProperty prop;
            ReadProperty(prop, depth);
            object.Properties.push_back(std::move(prop));
        }
    }

    void ReadProperty(TTextProperty &prop, int depth)
    {
        SkipBlanks();
        prop.Line = LineNumber();
        prop.Name = ReadIdent(true);
        Expect('=', ComponentText_EqualsExpected);
        // A value counts one level deeper than the object or item that owns it.
        ReadValue(prop.Value, depth + 1);
    }

    // The first character decides the kind. `v` must be fresh, because members, items and bytes
    // are added to it without clearing.
    void ReadValue(TTextValue &v, int depth)
    {
        Enter(depth);
        SkipBlanks();
        if (m_p >= m_end)
            Fail(ComponentText_UnexpectedEnd);
        const char c = *m_p;
        if (c == '\'' || c == '#') {
            v.Kind = TTextValue::vkString;
            v.Text = ReadString();
        } else if (c == '-' || c == '+' || c == '$' || (c >= '0' && c <= '9')) {
            v = ReadNumber();
        } else if (c == '[') {
            v.Kind = TTextValue::vkSet;
            ReadSet(v.Members);
        } else if (c == '{') {
            v.Kind = TTextValue::vkBinary;
            ReadBinary(v.Bytes);
        } else if (c == '(') {
            v.Kind = TTextValue::vkList;
            ++m_p;
            // Entries have only blanks between them, as in (1 2 3). When the bracket is missing,
            // ReadValue fails at the end of the text.
            for (;;) {
                SkipBlanks();
                if (m_p < m_end && *m_p == ')') {
                    ++m_p;
                    break;
                }
                v.Items.emplace_back();
                ReadValue(v.Items.back(), depth + 1);
            }
        } else if (c == '<') {
            v.Kind = TTextValue::vkCollection;
            ReadCollection(v.CollectionItems, depth);
        } else if (IsIdentStart(c)) {
            v.Kind = TTextValue::vkIdentifier;
            v.Text = ReadIdent(true);
        } else {
            Fail(ComponentText_ValueExpected);
        }
    }

    // Joins quoted parts, #codes and pieces linked by "+" into one text: 'a'#13'b' + 'c' gives a,
    // a carriage return, b and c.
    QString ReadString()
    {
        QString out;
        for (;;) {
            // One run of quoted parts and #codes, then maybe "+" and another.
            bool any = false;
            for (;;) {
                if (m_p < m_end && *m_p == '\'') {
                    ++m_p;
                    for (;;) {
                        const char *b = m_p;
                        // A quoted part must close on its own line; a longer text goes on in a new
                        // part after "+".
                        while (m_p < m_end && *m_p != '\'' && *m_p != '\n' && *m_p != '\r')
                            ++m_p;
                        if (m_p >= m_end || *m_p != '\'')
                            Fail(ComponentText_StringUnterminated);
                        if (out.isEmpty())
                            out = Decode(b, m_p); // the usual single run: no second copy
                        else
                            out += Decode(b, m_p);
                        ++m_p;
                        // 'it''s' reads as it, then an apostrophe, then s as the next piece of the
                        // same part.
                        if (m_p < m_end && *m_p == '\'') { // doubled apostrophe
                            out += QLatin1Char('\'');
                            ++m_p;
                            continue;
                        }
                        break;
                    }
                    any = true;
                } else if (m_p < m_end && *m_p == '#') {
                    ++m_p;
                    std::uint32_t code = 0;
                    const char *b = m_p;
                    if (m_p < m_end && *m_p == '$') {
                        ++m_p;
                        // Stopping once the code is past 10FFFF keeps it from overflowing 32 bits,
                        // however many digits follow.
                        while (m_p < m_end && HexDigit(*m_p) >= 0 && code <= 0x10FFFF)
                            code = code * 16 + std::uint32_t(HexDigit(*m_p++));
                    } else {
                        while (m_p < m_end && *m_p >= '0' && *m_p <= '9' && code <= 0x10FFFF)
                            code = code * 10 + std::uint32_t(*m_p++ - '0');
                    }
                    if (m_p == b || code > 0x10FFFF)
                        Fail(ComponentText_StringExpected, b);
                    // Codes up to FFFF go in as single UTF-16 units, so a surrogate pair written
                    // as two codes, #55357#56832, forms one character. A larger code such as
                    // #128512 is turned into its pair here.
                    if (code > 0xFFFF) {
                        const char32_t c32 = code;
                        out += QString::fromUcs4(&c32, 1);
                    } else {
                        out += QChar(char16_t(code));
                    }
                    any = true;
                } else {
                    break;
                }
            }
            // At least one part is required, at the start and again after each "+".
            if (!any)
                Fail(ComponentText_StringExpected);
            const char *save = m_p;
            SkipBlanks();
            if (m_p < m_end && *m_p == '+') {
                ++m_p;
                SkipBlanks();
                continue;
            }
            m_p = save;
            return out;
        }
    }

    // Takes a sign, then either "$" with hex digits or a decimal number. A fraction, an exponent
    // or a suffix makes it a float: 5 is an integer, while 5.0, 5E0 and 5s are floats.
    TTextValue ReadNumber()
    {
        SkipBlanks();
        const char *b = m_p;
        if (m_p < m_end && (*m_p == '-' || *m_p == '+'))
            ++m_p;
        if (m_p < m_end && *m_p == '$') {
            const bool negative = *b == '-';
            ++m_p;
            std::uint64_t v = 0;
            int digits = 0;
            while (m_p < m_end && HexDigit(*m_p) >= 0) {
                // Sixteen digits fill the 64 bits. They are kept as a bit pattern, so
                // $FFFFFFFFFFFFFFFF is -1, and a minus sign negates it: -$10 is -16.
                if (++digits > 16)
                    Fail(ComponentText_NumberRange, b);
                v = v * 16 + std::uint64_t(HexDigit(*m_p++));
            }
            if (digits == 0)
                Fail(ComponentText_ValueExpected, b);
            const std::int64_t s = std::int64_t(v);
            return TTextValue::MakeInt(negative ? std::int64_t(0 - v) : s);
        }
        const char *digitsBegin = m_p;
        bool isFloat = false;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        if (m_p < m_end && *m_p == '.' && m_p + 1 < m_end && m_p[1] >= '0' && m_p[1] <= '9') {
            isFloat = true;
            ++m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        }
        if (m_p == digitsBegin)
            Fail(ComponentText_ValueExpected, b);
        // An "e" starts an exponent only when a digit follows it or its sign. Otherwise the
        // position stays before it and the identifier check below rejects the number, as for 5e.
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            const char *e = m_p + 1;
            if (e < m_end && (*e == '+' || *e == '-'))
                ++e;
            if (e < m_end && *e >= '0' && *e <= '9') {
                isFloat = true;
                m_p = e;
                while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                    ++m_p;
            }
        }
        const char *numEnd = m_p;
        char suffix = 0;
        // strchr also finds the closing zero of its list, so the second test rules out a zero byte
        // in the text. The suffix must end the word: 5s is a float, 5st an error.
        if (m_p < m_end && std::strchr("sScCdD", *m_p) && *m_p && (m_p + 1 == m_end || !IsIdentChar(m_p[1]))) {
            suffix = *m_p++;
            isFloat = true;
        }
        if (m_p < m_end && IsIdentChar(*m_p))
            Fail(ComponentText_ValueExpected, b);
        // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
        const char *from = *b == '+' ? b + 1 : b;
        if (!isFloat) {
            std::int64_t v = 0;
            const auto r = std::from_chars(from, numEnd, v);
            if (r.ec != std::errc() || r.ptr != numEnd)
                Fail(ComponentText_NumberRange, b);
            return TTextValue::MakeInt(v);
        }
        double d = 0;
        // numEnd lies before the suffix, so the letter is not part of what is converted.
        // from_chars ignores the locale, and the decimal point is a dot everywhere.
        const auto r = std::from_chars(from, numEnd, d);
        if (r.ec == std::errc::result_out_of_range) {
            // Too small to hold is zero; too large is an error.
            const char *e = from;
            while (e < numEnd && *e != 'e' && *e != 'E')
                ++e;
            // 1E-400 becomes 0 this way, while 1E400 fails.
            if (e + 1 < numEnd && e[1] == '-')
                d = 0;
            else
                Fail(ComponentText_NumberRange, b);
        } else if (r.ec != std::errc() || r.ptr != numEnd) {
            Fail(ComponentText_ValueExpected, b);
        }
        return TTextValue::MakeFloat(d, suffix);
    }

    void ReadSet(std::vector<QString> &members)
    {
        ++m_p; // [
        SkipBlanks();
        // An empty set is accepted only here. After a comma another member must follow, so [a,]
        // fails in ReadIdent.
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            return;
        }
        for (;;) {
            members.push_back(ReadIdent(false));
            SkipBlanks();
            if (m_p < m_end && *m_p == ',') {
                ++m_p;
                continue;
            }
            Expect(']', ComponentText_ValueExpected);
            return;
        }
    }

    void ReadBinary(QByteArray &bytes)
    {
        const char *start = m_p++;
        // The hex digits bound the size before anything is allocated.
        const char *close = static_cast<const char *>(std::memchr(m_p, '}', size_t(m_end - m_p)));
        if (!close)
            Fail(ComponentText_BadBinary, start);
        if ((close - m_p) / 2 > TComponentTextParser::MaxBinary)
            Fail(ComponentText_BinaryTooLarge, start);
        bytes.reserve((close - m_p) / 2);
        // Holds the first digit of a pair, or -1 between pairs. Blanks and line ends may fall
        // anywhere, even inside a pair: "4 F" gives the byte 4F. An odd number of digits leaves it
        // set, which fails after the loop.
        int high = -1;
        for (; m_p < close; ++m_p) {
            const char c = *m_p;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                m_line += c == '\n';
                continue;
            }
            const int h = HexDigit(c);
            if (h < 0)
                Fail(ComponentText_BadBinary);
            if (high < 0) {
                high = h;
            } else {
                bytes.append(char(high * 16 + h));
                high = -1;
            }
        }
        if (high >= 0)
            Fail(ComponentText_BadBinary);
        if (bytes.size() > TComponentTextParser::MaxBinary)
            Fail(ComponentText_BinaryTooLarge, start);
        m_p = close + 1;
    }

    // Each entry is written as "item", its properties and "end"; nested objects are not part of an
    // item. An empty collection, <>, returns at once.
    void ReadCollection(std::vector<std::vector<TTextProperty>> &items, int depth)
    {
        ++m_p; // <
        for (;;) {
            SkipBlanks();
            if (m_p >= m_end)
                Fail(ComponentText_UnexpectedEnd);
            if (*m_p == '>') {
                ++m_p;
                return;
            }
            if (!AtWord("item"))
                Fail(ComponentText_IdentifierExpected);
            m_p += 4;
            // An item lies one level below its collection and the item's values two, so nested
            // collections reach the limit sooner than nested lists.
            Enter(depth + 1);
            items.emplace_back();
            for (;;) {
                SkipBlanks();
                if (m_p >= m_end)
                    Fail(ComponentText_EndExpected);
                if (AtWord("end")) {
                    m_p += 3;
                    break;
                }
                // Added before it is complete, unlike an object's property. An error still shows
                // no half item, because ReadObject drops the whole property that holds the
                // collection.
                items.back().emplace_back();
                ReadProperty(items.back().back(), depth + 1);
            }
        }
    }

    // The order of these members matters: the constructor sets them as declared, m_p and m_end
    // from m_begin, and m_allUtf8 from both ends.
    const char *m_begin;
    const char *m_p;
    const char *m_end;
    TTextError &m_error;
    const bool m_allUtf8;
    bool m_utf8 = false;
    int m_line = 1;
    std::unordered_map<std::string_view, QString> m_names;
};

} // namespace

// Clears the error but adds to `objects`, so a caller who wants just this text passes an empty
// list.
bool TComponentTextParser::Parse(const QByteArray &text, std::vector<TTextObject> &objects, TTextError &error)
{
    error = {};
    return TReader(text, error).ReadAll(objects, false);
}

// On failure `object` may receive an incomplete tree; it is left as it was when no object had been
// started, for instance after a line that is too long.
bool TComponentTextParser::ParseOne(const QByteArray &text, TTextObject &object, TTextError &error)
{
    error = {};
    std::vector<TTextObject> objects;
    const bool ok = TReader(text, error).ReadAll(objects, true);
    if (!objects.empty())
        object = std::move(objects.front());
    else if (ok) {
        RegisterComponentTextTexts();
        error.Line = error.Column = 1;
        error.Message = ZentGetResourceString(ComponentText_ObjectExpected);
        return false;
    }
    return ok;
}
