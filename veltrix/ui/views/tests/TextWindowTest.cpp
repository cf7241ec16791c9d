/*
 * Checks the rules behind the text window without opening one: on strings, on a bare TPlusMemo, on
 * a highlighted QTextDocument and on the settings in the registry. Many expected values sit right
 * at a limit, such as 99 and 100 lines. The settings test reaches beyond its own objects: it
 * stores values, lets Initialize read them, and has Cleanup write them back for a second reader.
 */
#include "veltrix/ui/views/RtfWriter.h"
#include "veltrix/ui/views/TextEditorSettings.h"
#include "veltrix/ui/views/TextWindowRules.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/Language.h"
#include "veltrix/ui/editor/MemoHighlighter.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace TextWindowRules;

TEST(TextWindowRules, GutterIsTwoThreeOrFourDigitsWide)
{
    EXPECT_EQ(TPlusMemo::GutterDigits(99), 2);
    EXPECT_EQ(TPlusMemo::GutterDigits(100), 3);
    EXPECT_EQ(TPlusMemo::GutterDigits(999), 3);
    EXPECT_EQ(TPlusMemo::GutterDigits(1000), 4);
    EXPECT_EQ(TPlusMemo::GutterDigits(200000), 4);

    TPlusMemo memo;
    memo.SetGutter(true);
    EXPECT_EQ(memo.LineNumberAreaWidth(), 20); // bookmarks only
    memo.SetLineNumbers(true);
    // 98 line breaks make 99 lines, the last count with two digits; one break more makes 100 lines
    // and widens the gutter by a digit.
    memo.setPlainText(QString(98, u'\n'));
    const int digit = memo.fontMetrics().horizontalAdvance(u'9');
    EXPECT_EQ(memo.LineNumberAreaWidth(), 20 + 2 * digit);
    memo.setPlainText(QString(99, u'\n'));
    EXPECT_EQ(memo.LineNumberAreaWidth(), 20 + 3 * digit);
}

TEST(TextWindowRules, BookmarksRoundTripAndBadEntriesAreSkipped)
{
    TPlusMemo memo;
    memo.setPlainText(QString(5000, u'a'));
    EXPECT_TRUE(BookmarksText(memo.Bookmarks()).isEmpty()); // nothing to write
    // Set in the order 3, 0 but written as 0, 3, since the map is sorted by its key.
    memo.SetBookmark(3, 4096);
    memo.SetBookmark(0, 120);
    const QString text = BookmarksText(memo.Bookmarks());
    EXPECT_EQ(text, QStringLiteral("0=120,3=4096"));
    memo.ClearBookmarks();
    const QMap<int, int> parsed = ParseBookmarks(text, 5000);
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        memo.SetBookmark(it.key(), it.value());
    EXPECT_EQ(BookmarksText(memo.Bookmarks()), text);
    // Marks move with the text in front of them.
    QTextCursor cursor(memo.document());
    // A new cursor stands at position 0, so the two characters move both marks by 2: 120 to 122
    // and 4096 to 4098.
    cursor.insertText(QStringLiteral("xy"));
    EXPECT_EQ(BookmarksText(memo.Bookmarks()), QStringLiteral("0=122,3=4098"));

    // The entries around 2=7 fail for lack of numbers, a negative position, a position past 5000
    // or a missing equals sign. A bad entry does not stop those after it from being read.
    const QMap<int, int> bad = ParseBookmarks(QStringLiteral("x=y,3=-5,12=99999999,2=7,junk,4=9999"), 5000);
    EXPECT_EQ(bad, (QMap<int, int>{{2, 7}}));
}

TEST(TextWindowRules, ShowErrorPlacesTheCaretByTheErrorType)
{
    TPlusMemo memo;
    memo.setPlainText(QStringLiteral("line0\nline1\nline2\nline3\nline4\nline5 abc\nline6"));
    TParseErrorInfo error;
    EXPECT_FALSE(ShowError(&memo, error)); // type 0 shows nothing
    error.type = 300;
    // For type 300 index is the line and length the column, both counted from 0, and nothing is
    // selected.
    error.index = 5;
    error.length = 2;
    EXPECT_TRUE(ShowError(&memo, error));
    EXPECT_EQ(memo.CaretLine(), 5);
    EXPECT_EQ(memo.CaretCol(), 2);
    EXPECT_FALSE(memo.textCursor().hasSelection());

    error.type = 100;
    // For type 100 index is a character position and length a count: line0 and its break take 0 to
    // 5, so 6 starts line1 and four characters are selected.
    error.index = 6;
    error.length = 4;
    EXPECT_TRUE(ShowError(&memo, error));
    EXPECT_EQ(memo.SelText(), QStringLiteral("line"));
    EXPECT_EQ(memo.textCursor().position(), 6); // the caret at the error's start
}

TEST(TextWindowRules, DoFindSkipsCommentsUnlessAsked)
{
    const QString text = QStringLiteral("x ; abc\nabc // abc");
    EXPECT_EQ(DoFind(QStringLiteral("a; abc"), 0, QStringLiteral("abc"), false), -1);
    EXPECT_EQ(DoFind(QStringLiteral("a; abc"), 0, QStringLiteral("abc"), true), 3);
    // The hit at 4 lies behind a semicolon and is passed over; from 9 on only the one at 15 is
    // left, and that lies behind the double slash.
    EXPECT_EQ(DoFind(text, 0, QStringLiteral("abc"), false), 8); // the second line's first
    EXPECT_EQ(DoFind(text, 9, QStringLiteral("abc"), false), -1);
    EXPECT_EQ(DoFind(text, 0, QStringLiteral("ABC"), true), -1); // case-sensitive
    EXPECT_TRUE(IsComment(text, 15));
    EXPECT_FALSE(IsComment(text, 8));
    EXPECT_EQ(CommentMarker(QStringLiteral("VBS Macro")), QStringLiteral("'"));
    EXPECT_EQ(CommentMarker(QStringLiteral("CAN Symbols")), QStringLiteral("//"));
    EXPECT_EQ(CommentMarker(QStringLiteral("Text")), QStringLiteral(";"));
}

TEST(TextWindowRules, ExportAppendsTheFiltersExtensionOnlyWhenMissing)
{
    // Label and pattern alternate, and filters count from 1, so 2 is the second pair; 4 is past
    // the three pairs and gives an empty extension.
    const QString filters = QStringLiteral("Rich Text (*.rtf)|*.rtf|HTML (*.html)|*.html|All (*.*)|*.*");
    EXPECT_EQ(FilterExtension(filters, 1), QStringLiteral(".rtf"));
    EXPECT_EQ(FilterExtension(filters, 2), QStringLiteral(".html"));
    EXPECT_EQ(FilterExtension(filters, 4), QString());
    // An extension in another case counts as present, a different one is kept and added to (a.rtf
    // becomes a.rtf.html), and the all-files filter adds nothing.
    struct {
        const char *typed;
        int filter;
        const char *written;
    } cases[] = {{"/t/a.rtf", 1, "/t/a.rtf"},
                 {"/t/a.RTF", 1, "/t/a.RTF"},
                 {"/t/a", 1, "/t/a.rtf"},
                 {"/t/a.rtf", 2, "/t/a.rtf.html"},
                 {"/t/a", 3, "/t/a"}};
    for (const auto &c : cases)
        EXPECT_EQ(ExportFileName(QString::fromUtf8(c.typed), FilterExtension(filters, c.filter)),
                  QString::fromUtf8(c.written))
            << c.typed;
}

TEST(RtfWriter, WritesTheHighlightedTextAsRichText)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Set {x}\n\tÄ end"));
    TMemoHighlighter highlighter(&doc);
    QTextCharFormat keyword;
    keyword.setForeground(QColor(0, 0, 255));
    keyword.setFontWeight(QFont::Bold);
    // Matches Set in the text as well: keywords ignore case, and the output keeps the text's
    // spelling.
    highlighter.AddKeyword(QStringLiteral("set"), keyword);
    highlighter.rehighlight();
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    // 10 points become fs20, since RTF counts half points. cf1 is the blue after the empty first
    // colour entry, braces are escaped, and Ä goes out as its code 196 with a question mark for
    // readers without Unicode.
    const QString golden = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}{\\colortbl;\\red0\\green0\\blue255;}\n"
        "\\f0\\fs20 {\\cf1\\b Set} \\{x\\}\\par\n"
        "\\tab \\u196? end\\par\n"
        "}\n");
    EXPECT_EQ(TRtfWriter::Write(doc, font), golden);
}

TEST(TextEditorSettings, OnlyStoredValuesOverrideTheDefaultsAndAllFiveAreWritten)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TTextEditor::KeyPath(), true));
        reg.WriteBool(QStringLiteral("AutoIndent"), false);
        reg.WriteInteger(QStringLiteral("TabStops"), 0); // unusable: ignored
        reg.WriteString(QStringLiteral("IndentWithTabs"), QStringLiteral("no")); // wrong type: ignored
    }
    TTextEditor *editor = TTextEditor::Initialize();
    EXPECT_FALSE(editor->AutoIndent);
    EXPECT_FALSE(editor->BackUnindent);
    EXPECT_TRUE(editor->IndentWithTabs);
    EXPECT_TRUE(editor->FindTextAtCursor);
    EXPECT_EQ(editor->TabSize, 4);
    int changes = 0;
    editor->SetChangedHandler([&] { ++changes; });
    editor->SetOvertype(true);
    EXPECT_EQ(changes, 1);
    editor->TabSize = 8;
    editor->BackUnindent = true;
    TTextEditor::Cleanup();
    // A separate object that reads the registry itself, so it shows what was stored and not what
    // the shared instance held in memory.
    TTextEditor reread;
    reread.Read();
    EXPECT_EQ(reread.TabSize, 8);
    EXPECT_TRUE(reread.BackUnindent);
    EXPECT_FALSE(reread.AutoIndent);
    EXPECT_FALSE(reread.Overtype()); // not stored
}

TEST(TextWindowRules, IndentRulesOfEnterAndBackspace)
{
    using namespace TextWindowRules;
    EXPECT_EQ(LeadingBlanks(QStringLiteral("\t  abc  ")), QStringLiteral("\t  "));
    EXPECT_EQ(LeadingBlanks(QStringLiteral("abc")), QString());
    // The text left of the caret and the number of characters to delete at tab size 4. Six blanks
    // lose 2 to get back to column 4, a tab is deleted as one character, and a text with anything
    // but blanks and tabs gives 0.
    const struct {
        const char *before;
        int count;
    } rows[] = {{"", 0}, {"  x", 0}, {"\t", 1}, {"  \t", 1}, {"    ", 4}, {"      ", 2}, {" ", 1}, {"\t  ", 2}, {"\t    ", 4}};
    for (const auto &r : rows)
        EXPECT_EQ(UnindentCount(QString::fromLatin1(r.before), 4), r.count) << '"' << r.before << '"';
}
