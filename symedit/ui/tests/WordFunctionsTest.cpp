#include "symedit/ui/OpHHMisc.h"

#include <gtest/gtest.h>

using namespace symedit;

namespace {
const TCharSet8 kComma{u','};
}

TEST(WordFunctions, CountsPositionsAndExtracts)
{
    struct Case { const char *text; int count; int n; int position; const char *word; };
    const Case cases[] = {
        {"a,b", 2, 2, 3, "b"},
        {",a,", 1, 1, 2, "a"},
        {"a,,b", 3, 2, 0, ""},       // the empty word has no position of its own
        {"a,,b", 3, 3, 4, "b"},
        {",,a", 2, 1, 0, ""},
        {",,a", 2, 2, 3, "a"},
        {"a,,", 2, 2, 4, ""},        // an empty word at the end lies just past it
        {"a,b", 2, 4, 0, ""},
        {"", 0, 1, 0, ""},
        {"abc", 1, 1, 1, "abc"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(WordCount(text, kComma), c.count) << c.text;
        EXPECT_EQ(WordPosition(c.n, text, kComma), c.position) << c.text << " word " << c.n;
        EXPECT_EQ(ExtractWord(c.n, text, kComma), QString::fromUtf8(c.word)) << c.text << " word " << c.n;
    }
    // Characters above 255 are never in a delimiter set; fields compare the full code.
    const QString wide = QStringLiteral("a\u012Cb");
    EXPECT_EQ(WordCount(wide, TCharSet8{u'\u012C'}), 1);
    EXPECT_EQ(FieldCount(wide, QChar(0x012C)), 2);
    EXPECT_EQ(WordCount(QStringLiteral("a b;c"), TCharSet8{u' ', u';'}), 3);
}

TEST(WordFunctions, HintFields)
{
    const QString hint = QStringLiteral("Print Setup|Changes the setting for printing documents|U|Change the settings for the printer");
    EXPECT_EQ(FieldCount(hint, u'|'), 4);
    EXPECT_EQ(ExtractField(3, hint, u'|'), QStringLiteral("U"));
    EXPECT_EQ(ExtractField(4, hint, u'|'), QStringLiteral("Change the settings for the printer"));
    EXPECT_EQ(FieldCount(QStringLiteral("Title||K"), u'|'), 3);
    EXPECT_EQ(ExtractField(2, QStringLiteral("Title||K"), u'|'), QString());
    EXPECT_EQ(ExtractField(3, QStringLiteral("Title||K"), u'|'), QStringLiteral("K"));
    EXPECT_EQ(ExtractField(1, QStringLiteral("|Title|D"), u'|'), QStringLiteral("Title")) << "a leading | is skipped";
    EXPECT_EQ(FieldCount(QStringLiteral("a\r\nb\r\nc"), u'\r'), 3);
}

TEST(WordFunctions, ReplaceWord)
{
    struct Case { const char *text; int n; const char *word; const char *result; };
    const Case cases[] = {
        {"ab,c,d", 2, "xyz", "ab,xyz,d"},
        {"abcd,e", 1, "x", "x,e"},
        {"5,1hA", 2, "$1", "5,$1"},
        {"a,b", 5, "x", "a,b"},      // no such word
        {"a,,b", 2, "x", "a,,b"},    // an empty word inside stays
        {"a,,", 2, "x", "a,,x"},     // but one at the end takes the new word
        {"a,bc", 2, "xyz", "a,xyz"}, // the last word grows at the end
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceWord(c.n, QString::fromUtf8(c.text), QString::fromUtf8(c.word), kComma), QString::fromUtf8(c.result))
            << c.text;
}

TEST(WordFunctions, ConvertNumberWords)
{
    struct Case { const char *text; int mode; const char *result; };
    const Case cases[] = {
        {"1Ah", 0, "$1A"}, {"7FFh", 0, "$7FF"}, {"12", 0, "12"}, {"xyh", 0, "xyh"}, {"h", 0, "h"},
        {"1Ah,12,7FFh", 0, "$1A,12,$7FF"}, {"123456789h", 0, "123456789h"},   // does not fit in 32 bits
        {"0x1Ah", 0, "0x1Ah"},
        {"26h", 1, "26h"}, {"$1Fh", 1, "$1Fh"}, {"5h", 2, "5h"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertNumberWords(QString::fromUtf8(c.text), QStringLiteral("h"), QStringLiteral("$"), kComma, c.mode),
                  QString::fromUtf8(c.result)) << c.text << " mode " << c.mode;
    // Prefix to suffix: the whole word reads as a number (decimal or "$" hexadecimal).
    EXPECT_EQ(ConvertNumberWords(QStringLiteral("$1F,7,x$"), QStringLiteral("$"), QStringLiteral("h"),
                                 TCharSet8{u','}, 1), QStringLiteral("1Fh,7,x$"));
    EXPECT_EQ(ConvertNumberWords(QStringLiteral("10$"), QStringLiteral("$"), QStringLiteral("h"), kComma, 1),
              QStringLiteral("10$")) << "not a number as a whole";
}

TEST(WordFunctions, QuotesTrimAndSort)
{
    EXPECT_EQ(QuoteSingle(QStringLiteral("abc")), QStringLiteral("'abc'"));
    EXPECT_EQ(QuoteSingle(QStringLiteral("'abc")), QStringLiteral("'abc"));
    EXPECT_EQ(QuoteSingle(QStringLiteral("abc'")), QStringLiteral("abc'"));
    EXPECT_EQ(QuoteDouble(QString()), QString());
    EXPECT_EQ(QuoteDouble(QStringLiteral("a b")), QStringLiteral("\"a b\""));
    EXPECT_EQ(TrimText(QStringLiteral(" \t \t ")), QString());
    EXPECT_EQ(TrimText(QStringLiteral("\x01 name.sym\r\n")), QStringLiteral("name.sym"));
    EXPECT_EQ(TrimText(QString(300, QLatin1Char('x')) + QLatin1Char(' ')).size(), 300) << "no 255-character limit";
    QStringList items{"b", "B", "a", "b", "A"};
    SortStrings(items);
    EXPECT_EQ(items, (QStringList{"A", "B", "a", "b", "b"}));
}
