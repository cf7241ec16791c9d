/*
 * Checks a single TVBSMacroFile from its text on disk to its running code. The layout tests call
 * static helpers on plain lines or bytes, with no host and no registry. The fixture tests write a
 * real file and enable it, which loads the code and fills the commands and event bindings; a run
 * then uses that loaded code after a look at whether the file has changed since. Questions,
 * answers and editor positions pass through the host that MacroFixture sets up, so a test sets its
 * answer first and counts the questions afterwards.
 */
#include "MacroFixture.h"

#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppTypeLib.h"
#include "veltrix/macros/VBSCodeModule.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroLayout.h"

namespace {

// A line counts when its first non-blank character is the comment quote; the marker may then stand
// anywhere in it, in either case, and the text behind it is trimmed. The one-line list yields
// nothing because its first line is also its last.
TEST(MacroFileLayout, FileDescriptionIsTheMarkedCommentButNotOnTheLastLine)
{
    struct Case { QStringList lines; QString description; };
    const Case cases[] = {
        {{"'----", "  'File Description:  Gauges of bus 1  ", "'----"}, "Gauges of bus 1"},
        {{"'FILE DESCRIPTION: only line"}, ""},
        {{"Sub A()", "'FILE DESCRIPTION: last"}, ""},
        {{"x = 1 'FILE DESCRIPTION: not a comment line", "End"}, ""},
        {{"\t'file description:tabbed", "x"}, "tabbed"},
        {{"' note, then 'FILE DESCRIPTION: after it", "x"}, "after it"},   // the text after the marker
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVBSMacroFile::FileDescription(c.lines), c.description) << c.lines.join('|').toStdString();
}

// Valid UTF-8 reads as such; anything else, a sequence cut off at the file's
// end too, reads as Latin-1, so every byte is still there for the next save.
TEST(MacroFileLayout, DecodeLinesKeepsEveryByte)
{
    struct Case { QByteArray bytes; QStringList lines; };
    const Case cases[] = {
        {"\xEF\xBB\xBFx = \"\xC3\xA4\"\r\n", {"x = \"\u00e4\""}},
        {"x = \"\xE4\"\ny", {"x = \"\u00e4\"", "y"}},
        {"x\n' \xC3", {"x", "' \u00c3"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VBSMacroLayout::DecodeLines(c.bytes), c.lines) << c.bytes.toStdString();
}

// The result is the zero-based index of the Sub line, or -1. Blanks may surround the name and the
// parentheses, but a word before Sub, a longer name or a Sub on the last line gives no match.
TEST(MacroFileLayout, SubLineIgnoresBlanksAndCaseButNeedsTheParenthesis)
{
    struct Case { QStringList lines; int line; };
    const Case cases[] = {
        {{"x", "  sub  MyMacro ( )", "End Sub"}, 1},
        {{"SUB\tMYMACRO()", "End Sub"}, 0},
        {{"Private Sub MyMacro()", "End Sub"}, -1},
        {{"Sub MyMacro", "End Sub"}, -1},
        {{"x", "Sub MyMacro()"}, -1},
        {{"Sub MyMacroTwo()", "End Sub"}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVBSMacroFile::GetProcLine(c.lines, "MyMacro"), c.line) << c.lines.join('|').toStdString();
    // The second argument is the index of the Sub line. The description comes from the comment on
    // the line below it, trimmed; code in that place gives an empty text.
    EXPECT_EQ(TVBSMacroFile::SubDescription({"Sub A()", "  'Description: Starts it ", "End Sub"}, 0), "Starts it");
    EXPECT_EQ(TVBSMacroFile::SubDescription({"Sub A()", "x = 1", "End Sub"}, 0), "");
    EXPECT_EQ(TVBSMacroFile::SubDescription({"Sub A()", "'' 'DESCRIPTION: after a note", "End Sub"}, 0), "after a note");
}

TEST(MacroFileLayout, EditAtASubFindsItWithOrWithoutParenthesesAndStopsOnItsFirstText)
{
    struct Case { QStringList lines; int line; int column; };
    const Case cases[] = {
        {{"Sub MyMacro", "\tx = 1", "End Sub"}, 1, 1},
        {{"  sub MyMacro()", "  'Description: d", "End Sub"}, 1, 2},
        {{"MyMacro", "Call MyMacro()", "Private Sub MyMacro()", "Sub MyMacro ' here", "x"}, 4, 0},
        {{"Sub MyMacroTwo", "x", "Sub mymacro", "x"}, -1, -1},
        {{"x", "Sub MyMacro"}, 1, 0},
        {{"Sub_MyMacro = 1", "SUB MyMacro", "", "End Sub"}, 2, 0},
    };
    for (const Case &c : cases) {
        const VBSMacroLayout::TTextPosition at = VBSMacroLayout::SubBodyPosition(c.lines, "MyMacro");
        EXPECT_EQ(at.line, c.line) << c.lines.join('|').toStdString();
        EXPECT_EQ(at.column, c.column) << c.lines.join('|').toStdString();
    }
}

class MacroFileTest : public MacroFixture
{
};

TEST_F(MacroFileTest, SubsBecomeCommandsOrEventBindingsByTheirNames)
{
    // Enabling the file marks its event kinds in TAppEvents, so this comes before SetEnabled, and
    // the cleanup waits until the file is disabled again.
    TAppEvents::Initialize();
    // The text mixes CRLF, lone CR and LF. Each must end a line, or Subs behind them would be
    // missed.
    const QString path = Write("Kinds.vtm",
                               "Sub Application_OnProjectOpened()\r\nEnd Sub\r\n"
                               "Sub Application_OnProjectOpened_X()\rEnd Sub\r"
                               "Sub Foo_OnProjectOpened()\nEnd Sub\n"
                               "Sub Plain()\n'DESCRIPTION: does it\nEnd Sub\n"
                               "Function Twice(x)\nTwice = 2 * x\nEnd Function\n"
                               "Function NoArgs()\nEnd Function\n"
                               "Sub WithArg(p)\nEnd Sub\n");
    TVBSMacroFile file(path);
    EXPECT_FALSE(file.IsEnabled());
    file.SetEnabled(true);
    ASSERT_TRUE(file.IsEnabled());
    QStringList names;
    for (const TVBSMacroCommand &c : file.Commands())
        names << c.name;
    // Both Application_ Subs are left out, with and without a suffix, and so are the Functions and
    // the Sub with a parameter. Foo_OnProjectOpened stays a plain command because Foo does not
    // name the event's source.
    EXPECT_EQ(names, QStringList({"Foo_OnProjectOpened", "Plain"}));
    EXPECT_EQ(file.Commands()[1].hint, "|does it");
    EXPECT_TRUE(TAppEvents::MacroKindSet(evOnProjectOpened));
    // ContainsProc ignores case in the name but needs the exact number of parameters. A Function
    // is not found even when its number fits, as NoArgs shows.
    EXPECT_TRUE(file.ContainsProc("withARG", 1));
    EXPECT_FALSE(file.ContainsProc("WithArg", 0));
    EXPECT_FALSE(file.ContainsProc("NoArgs", 0));
    // Disabling takes back both results of the load, the commands and the event kind.
    file.SetEnabled(false);
    EXPECT_TRUE(file.Commands().isEmpty());
    EXPECT_FALSE(TAppEvents::MacroKindSet(evOnProjectOpened));
    TAppEvents::Cleanup();
}

TEST_F(MacroFileTest, SyncRunPassesTheParameterAndRaisesScriptErrorsWithTheirLine)
{
    const QString path = Write("Sync.vtm", "Dim got\nSub Take(p)\n  got = p\n  Err.Raise 5\nEnd Sub\n");
    TVBSMacroFile file(path);
    file.SetEnabled(true);
    try {
        // With false as the last argument the Sub runs before Run returns, so a script error can
        // reach the caller as an exception. A run in a thread reports through the host instead.
        file.Run("Take", "hello", false);
        FAIL() << "no error";
    } catch (const EScriptError &e) {
        EXPECT_EQ(e.Line(), 4);
        EXPECT_FALSE(e.Description().isEmpty());
    }
    // The assignment came before the raise, and the script's globals can still be read after the
    // failed run.
    EXPECT_EQ(file.CodeModule()->Control().engine().eval("got").rawString(), "hello");
}

// Writes text with a file date that differs from the previous one.
void Rewrite(const QString &path, const QByteArray &text, int secondsLater)
{
    QFile f(path);
    // A failed assertion returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    // Written out first: bytes flushed at close would stamp the file with now.
    f.flush();
    f.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater), QFileDevice::FileModificationTime);
}

// A file with an error stays listed whatever the answer: mended on disk, it
// is read again and its Subs come back (disabled, it dropped out of every
// list until it was removed and added again).
TEST_F(MacroFileTest, LoadErrorNamesFileAndLineAndKeepsTheFileListedOnNoUntilItIsMended)
{
    const QString path = Write("Broken.vtm", "Sub A()\n  x = (1 +\nEnd Sub\n");
    TVBSMacroFile file(path);
    answer = false;
    file.SetEnabled(true);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(path + "\r\n\r\n"));
    EXPECT_TRUE(questions[0].contains("Line 2: ")) << questions[0].toStdString();
    EXPECT_EQ(lastButtons, TVBSMacroHost::btYesNo);
    EXPECT_TRUE(file.IsEnabled());
    EXPECT_TRUE(file.Commands().isEmpty());
    EXPECT_FALSE(file.Run("A", "", false)) << "its code did not load";
    EXPECT_EQ(questions.size(), 1) << "and the error is not shown twice";

    // Run again once mended: the changed file is read (the question whether
    // to load it again answered Yes) and runs.
    Rewrite(path, "Sub A()\n  x = (1 + 2)\nEnd Sub\n", 100);
    answer = true;
    EXPECT_TRUE(file.Run("A", "", false));
    EXPECT_EQ(questions.size(), 2);
    ASSERT_EQ(file.Commands().size(), 1);
    EXPECT_EQ(file.Commands()[0].name, "A");
}

TEST_F(MacroFileTest, LoadErrorYesOpensTheEditorAndKeepsTheFileEnabledWithoutCommands)
{
    const QString path = Write("Broken.vtm", "Sub A()\nEnd Sub\nSub B(\n");
    TVBSMacroFile file(path);
    answer = true;
    file.SetEnabled(true);
    EXPECT_TRUE(file.IsEnabled());
    EXPECT_TRUE(file.Commands().isEmpty());
    ASSERT_EQ(edited.size(), 3);
    EXPECT_EQ(edited[1], "3");
}

TEST_F(MacroFileTest, LoadErrorWhileTheWindowStartsIsOkOnlyAndKeepsTheFileListed)
{
    // Without a ready main window the error comes with OK alone, and the true that OK returns must
    // not open the editor.
    windowReady = false;
    answer = true;   // OK is no "edit"
    TVBSMacroFile file(Write("Junk.vtm", "\x01\x02 garbage ((\n"));
    file.SetEnabled(true);
    EXPECT_EQ(lastButtons, TVBSMacroHost::btOk);
    EXPECT_TRUE(file.IsEnabled());
    EXPECT_TRUE(edited.isEmpty());
}

TEST_F(MacroFileTest, MissingFileKeepsTheStateAndDisplayNameDropsFolderAndExtension)
{
    TVBSMacroFile file(dir.filePath("none.vtm"));
    EXPECT_FALSE(file.Update());
    // A file that is not there stays disabled, unlike one with a load error, which ends up enabled
    // without commands.
    file.SetEnabled(true);
    EXPECT_FALSE(file.IsEnabled());
    EXPECT_EQ(file.DisplayName(), "none");
    EXPECT_FALSE(file.Run("A", "", true));
}

TEST_F(MacroFileTest, StringConstantsWithQuotesDoNotBreakTheMacros)
{
    // The host is changed as a copy and set again, which keeps the fixture's ask callback. This
    // happens before the file is enabled, since that loads the code.
    TVBSMacroHost host = TVBSMacroHost::Instance();
    host.constantsText = [] { return StringConstantLine("vtQuoted", "say \"hi\"") + "\nconst vtNumber=7"; };
    TVBSMacroHost::Set(host);
    TVBSMacroFile file(Write("Q.vtm", "Dim got\nSub Take(p)\n  got = vtQuoted & vtNumber\nEnd Sub\n"));
    file.SetEnabled(true);
    ASSERT_TRUE(file.IsEnabled());
    EXPECT_TRUE(questions.isEmpty());
    file.Run("Take", "x", false);
    EXPECT_EQ(file.CodeModule()->Control().engine().eval("got").rawString(), "say \"hi\"7");
}

TEST_F(MacroFileTest, ChangedFileIsReloadedByTheListsReloadMode)
{
    TVBSMacroFiles::Initialize();
    const QByteArray v1 = "Dim got\nSub Take(p)\n  got = 1\nEnd Sub\n";
    const QByteArray v2 = "Dim got\nSub Take(p)\n  got = 2\nEnd Sub\n";
    const QString path = Write("R.vtm", v1);
    // The file is not added to the list; it still follows the reload mode of the list's Instance.
    TVBSMacroFile file(path);
    file.SetEnabled(true);
    auto got = [&] { return file.CodeModule()->Control().engine().eval("got").rawInt(); };
    struct Step { TMacrosReloadMode mode; bool answer; int expected; int questions; };
    // The questions are counted over the whole table. rmNever leaves the change pending, so the
    // first rmAsk still asks about it; the No settles that file date, and the second rmAsk stays
    // silent.
    const Step steps[] = {
        {rmNever, false, 1, 0},   // keeps the old code
        {rmAsk, false, 1, 1},     // No records the new date: asked once per change
        {rmAsk, false, 1, 1},
        {rmAlways, false, 2, 1},  // after a further change
    };
    Rewrite(path, v2, 100);
    int change = 1;
    for (const Step &s : steps) {
        // The date of the first change is settled by now, so rmAlways needs a new one: change
        // becomes 2 and the date lies 100 + 100 * 2 = 300 seconds ahead.
        if (s.mode == rmAlways)
            Rewrite(path, v2, 100 + 100 * ++change);
        TVBSMacroFiles::Instance()->SetReloadMode(s.mode);
        answer = s.answer;
        ASSERT_TRUE(file.Run("Take", "x", false));
        EXPECT_EQ(got(), s.expected) << int(s.mode);
        EXPECT_EQ(questions.size(), s.questions) << int(s.mode);
    }
    TVBSMacroFiles::Cleanup();
}

} // namespace
