#pragma once
// The DBC tokenizer. It reads the whole text in memory in one pass that
// knows strings and comments at once, so a double quote inside a comment
// cannot shift what counts as a string. Tokens are byte ranges of the text;
// a text is made only when the caller asks for one.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

namespace dbc {

enum TTokenCode : int {
    TokEof = 0,
    TokSymbol = 1,
    TokString = 2,
    TokInteger = 3,
    TokFloat = 4,
    TokWideString = 5,
    TokComment = 6,
    TokSemicolon = 7,
    TokOpenBrace = 8,
    TokCloseBrace = 9,
    TokSeparator = 10,
    TokComma = 11,
};

// A failure of the tokenizer or of a number conversion: Message is the
// text with " on line %d" appended; Line and Column (1-based, characters)
// point at the token.
class EDBCParserError : public std::exception
{
public:
    EDBCParserError(const QString &text, int line, int column);
    const char *what() const noexcept override { return m_what.constData(); }
    QString Text;
    QString Message;
    int Line = 0;
    int Column = 0;

private:
    QByteArray m_what;
};

class TDBCParser
{
public:
    // bufferSize (clamped to 16384..1024000) is the longest line accepted.
    // The parser keeps a shallow copy of text; a UTF-8 byte-order mark is skipped.
    TDBCParser(int bufferSize, const QByteArray &text);

    int NextToken();
    int Token() const { return m_token; }
    int LastToken() const { return m_lastToken; }
    char FloatType() const { return m_floatType; }
    int SourceLine() const { return m_line; }
    int TokenLine() const { return m_tokLine; }
    int TokenColumn() const;
    std::int64_t SourcePos() const { return m_tokStart; }
    std::int64_t Position() const { return m_pos; }
    std::int64_t Size() const { return m_size; }

    // The token's bytes: for strings the whole token with its quotes.
    std::string_view TokenBytes() const { return {m_data + m_tokStart, std::size_t(m_tokEnd - m_tokStart)}; }
    // The bytes of a plain double-quoted string without quotes, when the
    // string needs no decoding; false otherwise.
    bool PlainStringBytes(std::string_view &bytes) const;
    QString TokenString() const;
    QString TokenComment() const { return TokenString(); }
    QString TokenWideString() const { return TokenString(); }
    // Decimal, $hex or hex with a trailing h; raises a conversion error for
    // a text that is no number or does not fit.
    std::int64_t TokenInt() const;
    bool SafeTokenInt(std::int32_t &value) const;
    bool SafeTokenInt64(std::int64_t &value) const;
    double TokenFloat() const;
    bool SafeTokenFloat(double &value) const;
    bool TokenSymbolIs(const char *symbol) const;
    void CheckToken(int token) const;
    void CheckTokenSymbol(const char *symbol) const;
    char TokenPtrChar() const { return m_data[m_tokStart]; }
    // The whole text (Data()[Size()] is 0) and the end of the current token,
    // for a caller that reads a common line shape itself.
    const char *Data() const { return m_data; }
    std::int64_t TokenEnd() const { return m_tokEnd; }
    // Goes on with the token at pos; pos lies on the current line, past the
    // current token, so lines and columns stay right.
    int SkipTo(std::int64_t pos);
    // SkipTo for the common case of a line end at pos, blanks and then
    // `word` (ASCII letters and '_', ending in no 'h') with a blank after
    // it: the token becomes that word without a scan of its bytes. False,
    // with nothing moved, when the text at pos is otherwise.
    // In line: it follows nearly every line of a file, and its words are
    // the keywords of a few bytes.
    template <std::size_t N>
    bool SkipToLineWord(std::int64_t pos, const char (&word)[N])
    {
        constexpr std::int64_t length = N - 1;
        if (pos >= m_size || m_data[pos] != '\n')
            return false;
        std::int64_t start = pos + 1;
        while (m_data[start] == ' ' || m_data[start] == '\t')
            ++start;  // the text's closing 0 ends the blanks at the latest
        const std::int64_t end = start + length;
        if (end >= m_size || std::memcmp(m_data + start, word, length) != 0)
            return false;
        if (m_data[end] != ' ' && m_data[end] != '\t')
            return false;
        takeLineWord(pos, start, end);
        return true;
    }

    [[noreturn]] void Error(const QString &text) const;
    [[noreturn]] void ErrorAt(const QString &text, int line, std::int64_t lineStart, std::int64_t at) const;

    // Text of a byte range: UTF-8, else Windows-1252 byte by byte.
    static QString DecodeBytes(std::string_view bytes);
    // Text of bytes known to be ASCII (or Latin-1), with `prefix` before
    // them.
    static QString AsciiText(std::string_view bytes, std::string_view prefix = {});

private:
    QByteArray m_text;
    const char *m_data = nullptr;  // m_data[m_size] is 0
    std::int64_t m_size = 0;
    std::int64_t m_pos = 0;
    std::int64_t m_tokStart = 0;
    std::int64_t m_tokEnd = 0;
    std::int64_t m_lineStart = 0;
    std::int64_t m_tokLineStart = 0;
    int m_maxLine = 0;
    int m_line = 1;
    // The first string that runs over the start of a statement line: a
    // quote never closed there shifts every later pair, so a string left
    // open at the end of the text began here, not at the last one.
    struct TStrayQuote
    {
        int line = 0;  // 0: none seen
        std::int64_t lineStart = 0;
        std::int64_t at = 0;
    } m_strayQuote;
    int m_tokLine = 1;
    int m_token = TokEof;
    int m_lastToken = TokEof;
    char m_floatType = 0;
    bool m_plainString = false;

    void skipBlanks();
    // SkipToLineWord's move past the LF at lfPos to the word from start to end.
    void takeLineWord(std::int64_t lfPos, std::int64_t start, std::int64_t end);
    // The word from start to end becomes the current token, a symbol.
    void takeSymbol(std::int64_t start, std::int64_t end);
    void newLine(std::int64_t lfPos)
    {
        ++m_line;
        m_lineStart = lfPos + 1;
    }
    std::vector<std::int64_t> m_longLines;  // ascending starts of the lines longer than m_maxLine

    // Notes the current string token as the stray quote when the line
    // after the LF at lfPos starts with a statement keyword.
    void noteStrayQuote(std::int64_t lfPos);
    [[noreturn]] void unclosedString() const;
    void findLongLines();
    void checkLineLength() const;
    int columnOf(std::int64_t lineStart, std::int64_t at) const;
    int charClass(std::int64_t pos, int &length, bool *fallback, bool cp1252) const;
    int scanIdentifier();
    int scanString();
    int scanNumber();
    int scanComment();
    QString decodeString() const;
    [[noreturn]] void conversionError() const;
};

} // namespace dbc
