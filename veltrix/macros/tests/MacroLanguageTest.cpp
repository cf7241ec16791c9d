/*
 * Checks the word tables of the VBS macro language and the syntax check that reports where a text
 * goes wrong. The tables are read by index, and CheckText fills a TParseErrorInfo without running
 * the script.
 */
#include "veltrix/macros/VBSMacroLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(VBSMacroLanguage, TablesHaveTheirSizesAndEnds)
{
    TVBSMacro lang(nullptr);
    QString word;
    EXPECT_EQ(TVBSMacro::KeywordCount(), 146);
    // Indexes run from 0 to the count less one, so 145 is the last of 146. A failed lookup also
    // clears the word, so no earlier result is left in it.
    EXPECT_TRUE(lang.GetKeyword(145, &word));
    EXPECT_EQ(word, "variant");
    EXPECT_FALSE(lang.GetKeyword(146, &word));
    EXPECT_TRUE(word.isEmpty());
    EXPECT_FALSE(lang.GetKeyword(-1, &word));
    QStringList constants;
    lang.GetConstants(&constants);
    EXPECT_EQ(constants.size(), 83);
    EXPECT_EQ(constants.first(), "empty");
    EXPECT_EQ(constants.last(), "vbarray");
    EXPECT_TRUE(lang.GetOperator(8, &word));
    EXPECT_EQ(word, "\\");
    EXPECT_FALSE(lang.GetOperator(16, &word));
    TStartStopKey key;
    ASSERT_TRUE(lang.GetStartStopKey(1, &key));
    EXPECT_EQ(key.strStart, "rem");
    EXPECT_TRUE(key.fWholeWord);
    EXPECT_FALSE(lang.GetStartStopKey(3, &key));
    EXPECT_TRUE(key.strName.isEmpty());
    EXPECT_EQ(lang.Name(), "VBS Macro");
}

TEST(VBSMacroLanguage, SyntaxErrorGivesLineTextOffsetAndTokenLength)
{
    struct Case { QString text; int line; QString token; };
    // An empty token means that just the range is checked: the second text breaks off inside a
    // parenthesis and leaves no word to compare.
    const Case cases[] = {
        {"Sub A()\n  x = 1\n  If x Then Then\nEnd Sub\n", 3, "Then"},
        {"x = 1\r\ny = (2 +\r\n", 2, ""},
        {"Sub A()\nEnd Function\n", 2, "Function"},
    };
    for (const Case &c : cases) {
        TParseErrorInfo info;
        EXPECT_FALSE(TVBSMacro::CheckText(c.text, &info)) << c.text.toStdString();
        EXPECT_EQ(info.type, TVBSMacro::kSyntaxErrorType);
        EXPECT_EQ(info.line, c.line) << c.text.toStdString();
        EXPECT_TRUE(info.text.startsWith(QStringLiteral("Line %1: ").arg(c.line))) << info.text.toStdString();
        ASSERT_GE(info.index, 0);
        // The index is an offset into the whole text, not into its line, so the token can be cut
        // out with mid.
        ASSERT_LE(info.index + info.length, c.text.size());
        if (!c.token.isEmpty()) {
            EXPECT_EQ(c.text.mid(info.index, info.length), c.token) << c.text.toStdString();
        }
    }
}

TEST(VBSMacroLanguage, TheCheckRunsNothingAndPassesGoodText)
{
    TParseErrorInfo info;
    info.type = 7;
    // Running this text would never get past the endless loop. The preset type 7 shows that a good
    // text resets the old error.
    EXPECT_TRUE(TVBSMacro::CheckText("Do: Loop\nErr.Raise 5\n", &info));
    EXPECT_EQ(info.type, 0);
    EXPECT_TRUE(info.text.isEmpty());
}

} // namespace
