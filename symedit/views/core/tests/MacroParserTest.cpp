/*
 * Checks that the macro parser lists the procedure names following the word "Sub" in script text,
 * in order of appearance, and that the file variant returns an empty list when the path is empty,
 * missing or a folder.
 */
#include "symedit/views/core/MacroParser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(MacroParser, ProcedureNames)
{
    struct { const char *text; const char *names; } cases[] = {
        {"Sub Start()\r\nEnd Sub\r\nSub Application_Connect(x)\r\nSub Stop\r\n", "Start|Stop"},
        {"Sub Start()\nEnd Sub\nSub Application_Connect(x)\nSub Stop\n", "Start|Stop"},
        {"Sub A\nSub A\n", "A|A"},                            // duplicates stay
        {"Sub SubTotal()\n", ""},                              // names with "Sub" are never listed
        {"sub lower()\n", ""},                                 // case-sensitive
        {"Sub  Two()\n", ""},                                  // an empty token clears the flag
        {"Sub ActiveMivoClient_Event x\nSub Real\n", "Real"},
        {"Sub Last", ""},                                      // the token at the end is not looked at
        {"Dim x\nSub Go(a, b)\n", "Go"},
    };
    // Joining with a bar compares order and duplicates in one go; an empty string means that
    // nothing was listed.
    for (const auto &c : cases)
        EXPECT_EQ(ParseMacroText(c.text).join(u'|'), QString::fromLatin1(c.names)) << c.text;
}

TEST(MacroParser, FilesThatCannotBeReadListNothing)
{
    EXPECT_TRUE(ParseMacroFile(QString()).isEmpty());
    EXPECT_TRUE(ParseMacroFile("/nonexistent/macro.vbs").isEmpty());
    QTemporaryDir dir;
    EXPECT_TRUE(ParseMacroFile(dir.path()).isEmpty());     // a folder
    QFile f(dir.filePath("m.vbs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Sub Main()\r\n  x = 1\r\nEnd Sub\r\n");
    // Closing flushes the buffered text to disk; ParseMacroFile opens the file by name and could
    // otherwise find it empty.
    f.close();
    EXPECT_EQ(ParseMacroFile(f.fileName()), QStringList{"Main"});
}

} // namespace
} // namespace symedit
