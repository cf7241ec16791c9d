#include "addins/dbc/core/Parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dbc;

namespace {

struct TTok
{
    int code;
    std::string text;
    bool operator==(const TTok &o) const { return code == o.code && text == o.text; }
};

std::ostream &operator<<(std::ostream &os, const TTok &t) { return os << t.code << ":'" << t.text << "'"; }

std::vector<TTok> tokens(const QByteArray &text)
{
    TDBCParser p(65536, text);
    std::vector<TTok> out;
    while (p.Token() != TokEof) {
        out.push_back({p.Token(), p.TokenString().toStdString()});
        p.NextToken();
    }
    return out;
}

} // namespace

TEST(DbcParser, TokensOfTheFormsTheFormatUses)
{
    struct Case
    {
        const char *text;
        std::vector<TTok> expected;
    };
    const Case cases[] = {
        {"0|8@1+", {{TokInteger, "0"}, {'|', "|"}, {TokInteger, "8"}, {'@', "@"}, {TokFloat, "1+"}}},
        {"(0.1,-40)", {{'(', "("}, {TokFloat, "0.1"}, {TokComma, ","}, {TokInteger, "-40"}, {')', ")"}}},
        {"-0FFh", {{'-', "-"}, {TokInteger, "0FFh"}}},
        {"h Switch FFh", {{TokSymbol, "h"}, {TokSymbol, "Switch"}, {TokInteger, "FFh"}}},
        {"1E5 1.5E+3 12", {{TokInteger, "1E5"}, {TokFloat, "1.5E+3"}, {TokInteger, "12"}}},
        {"\"a\"\"b\" \"a\\\"b\"", {{TokString, "a\"b"}, {TokString, "a\\\"b"}}},
        {"BU_: A", {{TokSymbol, "BU_"}, {TokSeparator, ""}, {TokSymbol, "A"}}},
        {"x; y", {{TokSymbol, "x"}, {TokSemicolon, ""}, {TokSymbol, "y"}}},
        {"// note\nA", {{TokComment, "note"}, {TokSymbol, "A"}}},
        {"/* a\nb */ B", {{TokComment, "/* a\nb */"}, {TokSymbol, "B"}}},
        {"\xC3\x96l_Temp", {{TokSymbol, "\xC3\x96l_Temp"}}},
        {"\xEF\xBB\xBF" "BO_", {{TokSymbol, "BO_"}}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokens(c.text), c.expected) << c.text;
}

// A skip past a line read from its bytes takes a keyword word itself; every
// token after it, also the words it leaves to the full scan, must be the
// one the plain scan gives, at the same line and column.
TEST(DbcParser, ASkipReadsOnAsTheTokensDo)
{
    const char *const texts[] = {
        "X\n SG_ a", "X\r\n\tBO_ 1", "X  FFh", "X\nAh", "X\nh", "X\n\xC3\x96l", "X\nname\xC3\xA4 b",
        "X\nname\xE4", "X\nA1_b;c", "X", "X\n", "X\n/* c */ B", "X\n  \"s\" t", "X\n12 a", "X\n_x:y",
    };
    auto listing = [](TDBCParser &p) {
        std::vector<std::string> out;
        while (p.Token() != TokEof) {
            out.push_back(std::to_string(p.Token()) + " " + p.TokenString().toStdString() + " "
                          + std::to_string(p.TokenLine()) + ":" + std::to_string(p.TokenColumn()));
            p.NextToken();
        }
        return out;
    };
    for (const char *text : texts) {
        TDBCParser plain(65536, text), skipping(65536, text);
        ASSERT_EQ(plain.Token(), TokSymbol) << text;
        plain.NextToken();
        skipping.SkipTo(skipping.TokenEnd());
        EXPECT_EQ(listing(skipping), listing(plain)) << text;
    }
}

TEST(DbcParser, NumbersConvertAndOverflowIsAnError)
{
    for (const char *text : {"FFh", "0FFh", "$FF"}) {
        TDBCParser p(65536, text);
        EXPECT_EQ(p.TokenInt(), 255) << text;
    }
    TDBCParser big(65536, "99999999999999999999");
    EXPECT_THROW(big.TokenInt(), EDBCParserError);
    std::int64_t v = 0;
    EXPECT_FALSE(big.SafeTokenInt64(v));
    TDBCParser neg(65536, "-9223372036854775808");
    EXPECT_EQ(neg.TokenInt(), INT64_MIN);
}

TEST(DbcParser, LineBreaksInStringsStayAsWritten)
{
    TDBCParser crlf(65536, "\"a\r\nb\" X");
    EXPECT_EQ(crlf.TokenString(), QStringLiteral("a\r\nb"));
    crlf.NextToken();
    EXPECT_EQ(crlf.TokenLine(), 2);
    TDBCParser lf(65536, "\"a\nb\"");
    EXPECT_EQ(lf.TokenString(), QStringLiteral("a\nb"));
}

// A double quote inside a line comment once shifted every later string.
TEST(DbcParser, QuoteInALineCommentStartsNoString)
{
    TDBCParser p(65536, "A // say \"hi\nB \"multi\nline\" C\nD");
    std::vector<std::pair<std::string, int>> seen;
    while (p.Token() != TokEof) {
        seen.push_back({p.TokenString().toStdString(), p.TokenLine()});
        p.NextToken();
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"A", 1}, {"say \"hi", 1}, {"B", 2}, {"multi\nline", 2}, {"C", 3}, {"D", 4}};
    EXPECT_EQ(seen, expected);
}

TEST(DbcParser, BrokenInputFailsWhereItBegins)
{
    struct Case
    {
        const char *text;
        const char *message;
        int line;
        int column;
    };
    const Case cases[] = {
        {"A\nB \"open\nC\nD", "Invalid string constant on line 2", 2, 3},
        {"A\n  /* open\nB", "Unterminated comment on line 2", 2, 3},
        {"A 'x\ny'", "Invalid string constant on line 1", 1, 3},
        {"\xC3\xA4\xC3\xA4 \"x", "Invalid string constant on line 1", 1, 4},
        // Bytes that are no UTF-8 are characters of Windows-1252, one each.
        {"\xB0\xB0 \"x", "Invalid string constant on line 1", 1, 4},
        // A unit never closed pairs every later quote wrongly: the string
        // left open at the end begins on the good last line, the fault on line 2.
        {"BO_ 1 A: 8 X\n SG_ a : 0|8@1+ (1,0) [0|0] \"unit X\n SG_ b : 8|8@1+ (1,0) [0|0] \"\" X\n"
         "CM_ BO_ 1 \"line one\nline two\";\nCM_ SG_ 1 b \"fine\";\n",
         "Invalid string constant on line 2", 2, 29},
        // A comment over lines that start with no statement is no suspect.
        {"CM_ BO_ 1 \"first\n  second\";\nCM_ BO_ 2 \"open\n", "Invalid string constant on line 3", 3, 11},
    };
    for (const Case &c : cases) {
        try {
            TDBCParser p(65536, c.text);
            while (p.NextToken() != TokEof) {
            }
            ADD_FAILURE() << c.text;
        } catch (const EDBCParserError &e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(e.Line, c.line) << c.text;
            EXPECT_EQ(e.Column, c.column) << c.text;
        }
    }
}

TEST(DbcParser, TheBufferSizeIsTheLongestLine)
{
    const QByteArray fits = "A\n" + QByteArray(16000, 'x') + "\nB";
    EXPECT_EQ(tokens(fits).size(), 3u);
    // The smallest buffer (16384) takes lines of 16382 bytes and their LF.
    const QByteArray at = QByteArray(16382, 'x'), over = QByteArray(16383, 'x'), far = QByteArray(20000, 'y');
    const struct
    {
        QByteArray text;
        int errorLine;  // 0: read to the end
    } cases[] = {
        {"A\n" + far + "\nB", 2},
        {"A\n" + at + "\nB", 0},
        {"A\n" + over + "\nB", 2},
        {"A\n" + at, 0},
        {"A\n" + over, 2},
        {"\xEF\xBB\xBF" + over + "\nB", 1},
        {"A\n\n" + at + "\n" + at + "\n" + over + "\nB", 5},
        // Lines inside a comment or a text are not the tokens' lines: only
        // a later long line counts.
        {"/*\n" + far + "\n*/ A \"\n" + far + "\n\" B\n" + far + "\nC", 6},
        {"A \"x\n\"\n" + far + "\nB", 3},
    };
    for (const auto &c : cases) {
        int line = 0;
        try {
            TDBCParser p(1, c.text);  // clamped to 16384
            while (p.NextToken() != TokEof) {
            }
        } catch (const EDBCParserError &e) {
            line = e.Line;
            EXPECT_EQ(e.Message, QStringLiteral("Line too long on line %1").arg(e.Line));
        }
        EXPECT_EQ(line, c.errorLine) << c.text.left(40).toStdString() << " (" << c.text.size() << " bytes)";
    }
}

// Bytes that are no UTF-8 read as Windows-1252, in identifiers and in texts.
TEST(DbcParser, TextThatIsNoUtf8ReadsAsWindows1252)
{
    const auto t = tokens("\xD6l \"\x80 5\"");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], (TTok{TokSymbol, "\xC3\x96l"}));
    EXPECT_EQ(t[1], (TTok{TokString, "\xE2\x82\xAC 5"}));
    // A name whose first character is no letter in Windows-1252 ends before
    // the byte that is no UTF-8 (this once read no byte at all, forever).
    const auto mixed = tokens("\xD7\x90\xC8x");
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0], (TTok{TokSymbol, "\xD7\x90"}));
    EXPECT_EQ(mixed[1], (TTok{TokSymbol, "\xC3\x88x"}));
}
