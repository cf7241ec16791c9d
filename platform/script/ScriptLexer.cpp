/*
 * Scans script text once from left to right and returns a token vector that ends with an Eof
 * token. The main loop skips blanks, comments and continued line ends, then picks a lex method by
 * the next character; that method moves the cursor past its text and pushes the token. All of them
 * share the cursor, the line number and the offset where the line starts, from which columns are
 * computed. The previous token matters in two places: for a leading dot and for Rem. The first
 * error throws with its position, so no partial list is returned.
 */
#include "platform/script/ScriptLexer.h"

#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptError.h"

#include <QHash>

#include <cmath>

namespace vbs {

namespace {

// Keys are in lower case, and lexIdentifier() lowers a word before looking it up, which makes
// keywords case-insensitive. "rem" is missing on purpose of the lookup: it is handled as a comment
// before the table is asked.
const QHash<QString, Kw> &keywords()
{
    static const QHash<QString, Kw> table = {
        {QStringLiteral("and"), Kw::And}, {QStringLiteral("byref"), Kw::ByRef}, {QStringLiteral("byval"), Kw::ByVal},
        {QStringLiteral("call"), Kw::Call}, {QStringLiteral("case"), Kw::Case}, {QStringLiteral("class"), Kw::Class},
        {QStringLiteral("const"), Kw::Const}, {QStringLiteral("dim"), Kw::Dim}, {QStringLiteral("do"), Kw::Do},
        {QStringLiteral("each"), Kw::Each}, {QStringLiteral("else"), Kw::Else}, {QStringLiteral("elseif"), Kw::ElseIf},
        {QStringLiteral("empty"), Kw::Empty}, {QStringLiteral("end"), Kw::End}, {QStringLiteral("eqv"), Kw::Eqv},
        {QStringLiteral("erase"), Kw::Erase}, {QStringLiteral("exit"), Kw::Exit}, {QStringLiteral("false"), Kw::False},
        {QStringLiteral("for"), Kw::For}, {QStringLiteral("function"), Kw::Function}, {QStringLiteral("if"), Kw::If},
        {QStringLiteral("imp"), Kw::Imp}, {QStringLiteral("in"), Kw::In}, {QStringLiteral("is"), Kw::Is},
        {QStringLiteral("loop"), Kw::Loop}, {QStringLiteral("me"), Kw::Me}, {QStringLiteral("mod"), Kw::Mod},
        {QStringLiteral("new"), Kw::New}, {QStringLiteral("next"), Kw::Next}, {QStringLiteral("not"), Kw::Not},
        {QStringLiteral("nothing"), Kw::Nothing}, {QStringLiteral("null"), Kw::Null}, {QStringLiteral("on"), Kw::On},
        {QStringLiteral("option"), Kw::Option}, {QStringLiteral("or"), Kw::Or}, {QStringLiteral("private"), Kw::Private},
        {QStringLiteral("property"), Kw::Property}, {QStringLiteral("public"), Kw::Public},
        {QStringLiteral("redim"), Kw::ReDim}, {QStringLiteral("resume"), Kw::Resume},
        {QStringLiteral("select"), Kw::Select}, {QStringLiteral("set"), Kw::Set}, {QStringLiteral("stop"), Kw::Stop},
        {QStringLiteral("sub"), Kw::Sub}, {QStringLiteral("then"), Kw::Then}, {QStringLiteral("to"), Kw::To},
        {QStringLiteral("true"), Kw::True}, {QStringLiteral("until"), Kw::Until}, {QStringLiteral("wend"), Kw::Wend},
        {QStringLiteral("while"), Kw::While}, {QStringLiteral("with"), Kw::With}, {QStringLiteral("xor"), Kw::Xor},
        {QStringLiteral("goto"), Kw::GoTo},
    };
    return table;
}

// One object serves one scan: run() starts from the cursor as it stands and nothing resets it.
class Lexer
{
public:
    explicit Lexer(const QString &s) : m_s(s), m_n(int(s.size())) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        bool space = false;
        while (true) {
            const QChar c = peek();
            // The end is tested by position and not by the character, because peek() returns a
            // null character there and the text may contain one too.
            if (m_i >= m_n) {
                push(out, Tok::Eof, m_i, 0);
                break;
            }
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0)) {
                ++m_i;
                space = true;
                continue;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // The token is pushed before newline() so that it carries the number of the line
                // it ends. Its length is 1 even for CR LF, which newline() skips as a whole.
                push(out, Tok::Eol, m_i, 1);
                newline();
                space = false;
                continue;
            }
            if (c == QLatin1Char('\'')) {
                // The cursor stops in front of the line end, so the next turn still emits the Eol
                // that closes the statement.
                skipComment();
                continue;
            }
            // No Eol is emitted here, so the parser sees one statement, while the line count still
            // advances and later positions stay right. The break counts as a blank before the next
            // token. An underscore with anything else behind it cannot start a name and ends in
            // lexPunct() as an invalid character.
            if (c == QLatin1Char('_') && continuationFollows()) {
                ++m_i;
                while (peek() == QLatin1Char(' ') || peek() == QLatin1Char('\t'))
                    ++m_i;
                newline();
                space = true;
                continue;
            }
            // The blank seen before this token is handed to push() through m_space, and the local
            // flag starts afresh for the next token.
            m_space = space;
            space = false;
            const int start = m_i;
            if (c.isLetter() || (c == QLatin1Char('_') && false)) {
                lexIdentifier(out);
            } else if (c == QLatin1Char('[')) {
                const int end = int(m_s.indexOf(QLatin1Char(']'), m_i));
                if (end < 0 || m_s.mid(m_i, end - m_i).contains(QLatin1Char('\n')))
                    fail(ErrInvalidChar, m_i, 1);
                // The token covers the brackets but its text does not: [end] has length 5 and text
                // "end". Its kw stays None, so a reserved word in brackets is an ordinary name.
                Token &t = push(out, Tok::Ident, start, end + 1 - start);
                t.text = m_s.mid(m_i + 1, end - m_i - 1);
                m_i = end + 1;
            } else if (c.isDigit() || (c == QLatin1Char('.') && peek(1).isDigit() && !afterValue(out))) {
                lexNumber(out);
            } else if (c == QLatin1Char('&') && (peek(1).toLower() == QLatin1Char('h') || peek(1).toLower() == QLatin1Char('o') || peek(1).isDigit())) {
                lexRadix(out);
            } else if (c == QLatin1Char('"')) {
                lexString(out);
            } else if (c == QLatin1Char('#')) {
                lexDate(out);
            } else {
                lexPunct(out);
            }
        }
        return out;
    }

private:
    // Past the end this returns a null character, which is neither digit, letter nor blank, so
    // look-ahead loops stop there without a bounds check of their own.
    QChar peek(int k = 0) const { return m_i + k < m_n ? m_s[m_i + k] : QChar(); }

    static bool afterValue(const std::vector<Token> &out)
    {
        if (out.empty())
            return false;
        const Tok t = out.back().type;
        return t == Tok::Ident || t == Tok::RParen || t == Tok::Number || t == Tok::String;
    }

    // The cursor must be on the line end when this is called. CR LF counts as one line, a lone CR
    // or LF as one each. m_lineStart is taken after the move, so the next character gets column 1.
    void newline()
    {
        if (peek() == QLatin1Char('\r') && peek(1) == QLatin1Char('\n'))
            m_i += 2;
        else
            ++m_i;
        ++m_line;
        m_lineStart = m_i;
    }

    // Looks ahead from the underscore without moving the cursor. A real line end has to follow; an
    // underscore that is the last thing in the text gives false.
    bool continuationFollows() const
    {
        int j = m_i + 1;
        while (j < m_n && (m_s[j] == QLatin1Char(' ') || m_s[j] == QLatin1Char('\t')))
            ++j;
        return j < m_n && (m_s[j] == QLatin1Char('\r') || m_s[j] == QLatin1Char('\n'));
    }

    void skipComment()
    {
        while (m_i < m_n && m_s[m_i] != QLatin1Char('\r') && m_s[m_i] != QLatin1Char('\n'))
            ++m_i;
    }

    // Line and column come from the current state, so a token has to be pushed before newline()
    // moves on. With a line starting at offset 10, a token at offset 14 gets column 5. The
    // returned reference is valid until the next push, since the vector may reallocate; callers
    // fill in text or value at once.
    Token &push(std::vector<Token> &out, Tok type, int start, int length)
    {
        Token t;
        t.type = type;
        t.spaceBefore = m_space;
        t.line = m_line;
        t.column = start - m_lineStart + 1;
        t.offset = start;
        t.length = length;
        out.push_back(std::move(t));
        return out.back();
    }

    // The offset must lie on the current line, because the column is measured from m_lineStart.
    // The code block and the line's text are unknown here and keep their defaults.
    [[noreturn]] void fail(int32_t number, int at, int length)
    {
        ScriptError e(number);
        e.compile = true;
        e.positioned = true;
        e.line = m_line;
        e.column = at - m_lineStart + 1;
        e.offset = at;
        e.length = length;
        throw e;
    }

    void lexIdentifier(std::vector<Token> &out)
    {
        const int start = m_i;
        while (m_i < m_n && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_')))
            ++m_i;
        const QString word = m_s.mid(start, m_i - start);
        // 255 characters are accepted, 256 are not.
        if (word.size() > 255)
            fail(1030, start, m_i - start);
        const QString lower = word.toLower();
        // Rem is a comment at the start of a statement: as the first token, after a line end or
        // after a colon. No token is pushed for it. Elsewhere the word goes on as an identifier
        // without a keyword.
        if (lower == QLatin1String("rem")) {
            const bool statementStart = out.empty() || out.back().type == Tok::Eol || out.back().type == Tok::Colon;
            if (statementStart) {
                skipComment();
                return;
            }
        }
        Token &t = push(out, Tok::Ident, start, m_i - start);
        t.text = word;
        t.kw = keywords().value(lower, Kw::None);
        // A trailing type character of a variable name is not part of the language.
    }

    void lexNumber(std::vector<Token> &out)
    {
        const int start = m_i;
        while (peek().isDigit())
            ++m_i;
        bool real = false;
        if (peek() == QLatin1Char('.') && (peek(1).isDigit() || true)) {
            // "1.5" and "1." are read as reals, but a dot before a letter is left alone: "1.x"
            // gives the number 1, a Dot and the name x.
            if (peek(1).isDigit() || !(peek(1).isLetter())) {
                real = true;
                ++m_i;
                while (peek().isDigit())
                    ++m_i;
            }
        }
        // The exponent is taken if a digit really follows. The step of 2 passes the "e" and either
        // the sign or the first digit, so "2e+3" and "2e3" both work. In "1e" the letter stays and
        // is refused below.
        if ((peek() == QLatin1Char('e') || peek() == QLatin1Char('E')) &&
            (peek(1).isDigit() || ((peek(1) == QLatin1Char('+') || peek(1) == QLatin1Char('-')) && peek(2).isDigit()))) {
            real = true;
            m_i += 2;
            while (peek().isDigit())
                ++m_i;
        }
        if (peek().isLetter() || peek() == QLatin1Char('_'))
            fail(ErrExpectedEndOfStatement, m_i, 1);
        const QString text = m_s.mid(start, m_i - start);
        Token &t = push(out, Tok::Number, start, m_i - start);
        const double d = text.toDouble();
        if (std::isinf(d))
            fail(ErrInvalidNumber, start, m_i - start);
        // Whole numbers take the smallest type that holds them: 32767 is a 16-bit Integer, 32768 a
        // Long, 2147483648 a Double. A point or exponent forces Double, so 1.0 is one. A minus
        // sign is a token of its own and plays no part here.
        if (!real && d <= 32767)
            t.value = Value::integer(int16_t(d));
        else if (!real && d <= 2147483647.0)
            t.value = Value::lng(int32_t(d));
        else
            t.value = Value::dbl(d);
    }

    void lexRadix(std::vector<Token> &out)
    {
        const int start = m_i;
        ++m_i;
        // Octal is the default, so "&17" and "&o17" mean the same.
        int base = 8;
        if (peek().toLower() == QLatin1Char('h')) {
            base = 16;
            ++m_i;
        } else if (peek().toLower() == QLatin1Char('o')) {
            ++m_i;
        }
        const int digitsStart = m_i;
        while (m_i < m_n && (base == 16 ? isxdigit(m_s[m_i].unicode()) && m_s[m_i].unicode() < 128
                                        : m_s[m_i] >= QLatin1Char('0') && m_s[m_i] <= QLatin1Char('7')))
            ++m_i;
        if (m_i == digitsStart)
            fail(ErrSyntax, start, m_i - start);
        const QString digits = m_s.mid(digitsStart, m_i - digitsStart);
        bool ok = false;
        const qulonglong v = digits.toULongLong(&ok, base);
        if (!ok || v > 0xFFFFFFFFull)
            fail(ErrInvalidNumber, start, m_i - start);
        bool forceLong = false;
        // A closing "&" belongs to the literal and asks for a Long whatever the size.
        if (peek() == QLatin1Char('&')) {
            ++m_i;
            forceLong = true;
        }
        Token &t = push(out, Tok::Number, start, m_i - start);
        // The digits are taken as a bit pattern, not as a magnitude: &hFFFF becomes the Integer
        // -1, while &hFFFF& becomes the Long 65535. In the same way &hFFFFFFFF is the Long -1.
        if (!forceLong && v <= 0xFFFF)
            t.value = Value::integer(int16_t(uint16_t(v)));
        else
            t.value = Value::lng(int32_t(uint32_t(v)));
    }

    void lexString(std::vector<Token> &out)
    {
        const int start = m_i;
        ++m_i;
        QString text;
        while (true) {
            // Strings cannot span lines. The error points at the opening quote and covers the text
            // up to the line end.
            if (m_i >= m_n || m_s[m_i] == QLatin1Char('\r') || m_s[m_i] == QLatin1Char('\n'))
                fail(ErrUnterminatedString, start, m_i - start);
            if (m_s[m_i] == QLatin1Char('"')) {
                // A doubled quote stands for one quote character. The literal "a""b" is 6
                // characters long in the source but yields a text of 3.
                if (peek(1) == QLatin1Char('"')) {
                    text += QLatin1Char('"');
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            text += m_s[m_i++];
        }
        Token &t = push(out, Tok::String, start, m_i - start);
        t.text = text;
    }

    void lexDate(std::vector<Token> &out)
    {
        const int start = m_i;
        const int end = int(m_s.indexOf(QLatin1Char('#'), m_i + 1));
        int eol = m_i;
        while (eol < m_n && m_s[eol] != QLatin1Char('\r') && m_s[eol] != QLatin1Char('\n'))
            ++eol;
        // The closing "#" has to be on the same line; one found further down belongs to something
        // else.
        if (end < 0 || end > eol)
            fail(ErrSyntax, start, 1);
        double d = 0;
        // parseDate() judges the text between the signs. If it refuses, the error covers the whole
        // literal: 10 characters for #1/2/2020#.
        if (!parseDate(m_s.mid(m_i + 1, end - m_i - 1), d))
            fail(ErrSyntax, start, end + 1 - start);
        m_i = end + 1;
        Token &t = push(out, Tok::Date, start, m_i - start);
        t.value = Value::date(d);
    }

    void lexPunct(std::vector<Token> &out)
    {
        const int start = m_i;
        // The cursor is already past the first character from here on, so peek() looks at a
        // possible second one. Only "<>", "<=" and ">=" are joined; "=<" comes out as Eq and then
        // Lt.
        const QChar c = m_s[m_i++];
        Tok t;
        switch (c.unicode()) {
        case ':': t = Tok::Colon; break;
        case '(': t = Tok::LParen; break;
        case ')': t = Tok::RParen; break;
        case ',': t = Tok::Comma; break;
        case '.': t = Tok::Dot; break;
        case '+': t = Tok::Plus; break;
        case '-': t = Tok::Minus; break;
        case '*': t = Tok::Star; break;
        case '/': t = Tok::Slash; break;
        case '\\': t = Tok::Backslash; break;
        case '^': t = Tok::Caret; break;
        case '&': t = Tok::Amp; break;
        case '=':
            t = Tok::Eq;
            break;
        case '<':
            if (peek() == QLatin1Char('>')) {
                ++m_i;
                t = Tok::Ne;
            } else if (peek() == QLatin1Char('=')) {
                ++m_i;
                t = Tok::Le;
            } else {
                t = Tok::Lt;
            }
            break;
        case '>':
            if (peek() == QLatin1Char('=')) {
                ++m_i;
                t = Tok::Ge;
            } else {
                t = Tok::Gt;
            }
            break;
        default: fail(ErrInvalidChar, start, 1);
        }
        push(out, t, start, m_i - start);
    }

    // A reference, not a copy: the source text has to outlive the scan.
    const QString &m_s;
    int m_n;
    int m_i = 0;
    int m_line = 1;
    int m_lineStart = 0;
    bool m_space = false;
};

} // namespace

std::vector<Token> ScriptLexer::tokenize(const QString &source)
{
    return Lexer(source).run();
}

} // namespace vbs
