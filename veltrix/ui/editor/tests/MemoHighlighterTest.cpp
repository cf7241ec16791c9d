#include "veltrix/ui/editor/MemoHighlighter.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "tests/support/WaitFor.h"

#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

QTextCharFormat colour(QRgb rgb)
{
    QTextCharFormat f;
    f.setForeground(QColor(rgb));
    return f;
}

// The highlighter of a symbol-like language: keywords, a constant, operators
// and two start/stop keys (a line comment and a block comment).
void configure(TMemoHighlighter &h)
{
    h.AddKeyword("Symbol", colour(0x0000FF));      // format 0
    h.AddKeyword("Var", colour(0x0000FF));
    h.AddKeyword("unsigned", colour(0x800080));    // format 1
    h.AddKeyword("=", colour(0x804000), false);    // format 2
    h.AddKeyword("<>", colour(0x804000), false);
    h.AddStartStopKey("//", "", colour(0x008000), false);   // format 3
    h.AddStartStopKey("/*", "*/", colour(0x008001), false); // format 4
}

} // namespace

TEST(MemoHighlighter, SpansOfKeywordsOperatorsAndKeys)
{
    TMemoHighlighter h(nullptr);
    configure(h);
    struct Case {
        const char *line;
        int inState;
        std::vector<std::array<int, 3>> spans;
        int outState;
    } cases[] = {
        {"Var=x unsigned", -1, {{0, 3, 0}, {3, 1, 2}, {6, 8, 1}}, -1},
        {"VAR Variable symbol", -1, {{0, 3, 0}, {13, 6, 0}}, -1},     // whole words, any case
        {"x<>y // Var stays comment", -1, {{1, 2, 2}, {5, 20, 3}}, -1},
        // The state is the open start/stop key (1: the block comment).
        {"a /* open", -1, {{2, 7, 4}}, 1},
        {"still */ Var", 1, {{0, 8, 4}, {9, 3, 0}}, -1},              // a block comment across lines
        {"inside", 1, {{0, 6, 4}}, 1},
    };
    for (const Case &c : cases) {
        int out = -2;
        const auto spans = h.Spans(QString::fromUtf8(c.line), c.inState, &out);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.line;
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(spans[i].start, c.spans[i][0]) << c.line;
            EXPECT_EQ(spans[i].length, c.spans[i][1]) << c.line;
            EXPECT_EQ(spans[i].format, c.spans[i][2]) << c.line;
        }
        EXPECT_EQ(out, c.outState) << c.line;
    }
}

TEST(MemoHighlighter, ColoursTheEditorsBlocksOffscreen)
{
    TPlusMemo memo;
    configure(*memo.Highlighter());
    memo.setPlainText("Symbol=a\n/* x\ny */ Var");
    memo.Highlighter()->rehighlight();
    auto formatAt = [&](int block, int pos) {
        for (const QTextLayout::FormatRange &r : memo.document()->findBlockByNumber(block).layout()->formats())
            if (pos >= r.start && pos < r.start + r.length)
                return r.format.foreground().color().rgb() & 0xFFFFFF;
        return QRgb(0xFFFFFFFF);
    };
    EXPECT_EQ(formatAt(0, 0), 0x0000FFu);
    EXPECT_EQ(formatAt(0, 6), 0x804000u);
    EXPECT_EQ(formatAt(2, 0), 0x008001u);   // the block comment goes on in line 3
    EXPECT_EQ(formatAt(2, 6), 0x0000FFu);
}

// A large text is coloured at once only as far as the first paint needs;
// the rest follows at idle with the states worked out in the first pass,
// so a block comment opened far down still colours the lines after it.
TEST(MemoHighlighter, ALargeTextGetsItsFirstBlocksAtOnceAndTheRestAtIdle)
{
    TPlusMemo memo;
    configure(*memo.Highlighter());
    const int eager = TMemoHighlighter::kEagerBlocks;
    const int lines = eager * 4;
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << (i == eager * 2 ? QStringLiteral("a /* open") : QStringLiteral("Var=%1").arg(i));
    auto coloured = [&](int block) {
        const auto formats = memo.document()->findBlockByNumber(block).layout()->formats();
        return formats.isEmpty() ? QRgb(0) : formats.first().format.foreground().color().rgb() & 0xFFFFFF;
    };
    for (bool flushed : {false, true}) {
        SCOPED_TRACE(flushed ? "flushed" : "at idle");
        memo.setPlainText(text.join(u'\n'));
        EXPECT_EQ(coloured(0), 0x0000FFu);
        EXPECT_EQ(coloured(eager - 1), 0x0000FFu);
        EXPECT_EQ(coloured(eager + 1), 0u) << "not yet";
        ASSERT_TRUE(memo.Highlighter()->HasPending());
        if (flushed)
            memo.Highlighter()->HighlightPending();
        else
            ASSERT_TRUE(TestWait::until([&] { return !memo.Highlighter()->HasPending(); }));
        EXPECT_FALSE(memo.Highlighter()->HasPending());
        EXPECT_EQ(coloured(eager + 1), 0x0000FFu);
        EXPECT_EQ(coloured(eager * 3), 0x008001u) << "inside the comment opened above";
        EXPECT_EQ(coloured(lines - 1), 0x008001u);
        // A typed change is coloured at once, pending or not.
        QTextCursor c(memo.document()->findBlockByNumber(3));
        c.insertText(QStringLiteral("Var "));
        EXPECT_EQ(coloured(3), 0x0000FFu);
    }
}

// A line operation over many lines is highlighted after the edit in one
// walk: a state it changes carries on past the edited lines, and lines past
// the first paint get their formats at idle, as after opening.
TEST(MemoHighlighter, LinesReplacedAtOnceAreColouredAsIfTyped)
{
    TPlusMemo memo;
    configure(*memo.Highlighter());
    auto coloured = [&](int block) {
        const auto formats = memo.document()->findBlockByNumber(block).layout()->formats();
        return formats.isEmpty() ? QRgb(0) : formats.first().format.foreground().color().rgb() & 0xFFFFFF;
    };
    memo.setPlainText("a /* open\nVar\nVar */ x\nVar");
    memo.Highlighter()->rehighlight();
    ASSERT_EQ(coloured(1), 0x008001u);
    // Commenting out the opening line ends the block comment: the line after
    // the edit is a keyword again, and so is the one after the old stop.
    memo.ReplaceLines(0, 0, {"// a /* open"});
    EXPECT_EQ(coloured(0), 0x008000u);
    EXPECT_EQ(coloured(1), 0x0000FFu);
    EXPECT_EQ(coloured(2), 0x0000FFu);
    EXPECT_EQ(coloured(3), 0x0000FFu);
    memo.undo();   // the base class's own path puts the comment back
    EXPECT_EQ(coloured(1), 0x008001u);

    // The same over more lines than the first paint needs: the lines past
    // the edited ones leave the block comment too, once idle comes.
    const int eager = TMemoHighlighter::kEagerBlocks;
    QStringList lines;
    for (int i = 0; i < eager * 3; ++i)
        lines << (i == 0 ? QStringLiteral("a /* open") : QStringLiteral("Var=%1").arg(i));
    memo.setPlainText(lines.join(u'\n'));
    memo.Highlighter()->HighlightPending();
    ASSERT_EQ(coloured(eager * 3 - 1), 0x008001u);
    QStringList commented;
    for (int i = 0; i < eager * 2; ++i)
        commented << "//" + lines[i];
    memo.ReplaceLines(0, eager * 2 - 1, commented);
    EXPECT_EQ(coloured(0), 0x008000u);
    EXPECT_EQ(coloured(eager - 1), 0x008000u);
    EXPECT_EQ(coloured(eager + 1), 0x008001u) << "not yet";
    ASSERT_TRUE(TestWait::until([&] { return !memo.Highlighter()->HasPending(); }));
    EXPECT_EQ(coloured(eager + 1), 0x008000u);
    EXPECT_EQ(coloured(eager * 2), 0x0000FFu);
    EXPECT_EQ(coloured(eager * 3 - 1), 0x0000FFu);
    memo.undo();
    memo.Highlighter()->HighlightPending();
    EXPECT_EQ(coloured(eager * 3 - 1), 0x008001u);
}
