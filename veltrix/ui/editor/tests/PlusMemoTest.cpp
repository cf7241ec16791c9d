#include "veltrix/ui/editor/PlusMemo.h"

#include <gtest/gtest.h>

TEST(PlusMemo, SignedSelectionLinesAndColumns)
{
    TPlusMemo memo;
    memo.setPlainText("alpha\nbeta gamma\nz");
    memo.SetSelection(14, -7);   // extended backwards from line 2 col 8 to line 1 col 1
    EXPECT_EQ(memo.SelStart(), 14);
    EXPECT_EQ(memo.SelLength(), -7);
    EXPECT_EQ(memo.SelStartLine(), 1);
    EXPECT_EQ(memo.SelStartCol(), 1);
    EXPECT_EQ(memo.SelStopLine(), 1);
    EXPECT_EQ(memo.SelStopCol(), 8);
    EXPECT_EQ(memo.SelText(), QStringLiteral("eta gam"));
    EXPECT_EQ(memo.CaretCol(), 1);
    memo.SetSelection(100, 5);   // clamped to the text
    EXPECT_EQ(memo.SelStart(), 18);
    EXPECT_FALSE(memo.BlockSelection());
}

TEST(PlusMemo, WordAtCaretFindAndLineReplaceAsOneUndoStep)
{
    TPlusMemo memo;
    memo.setPlainText("one two_x three\nTwo");
    memo.SetSelection(6, 0);
    EXPECT_EQ(memo.WordAtCaret(), QStringLiteral("two_x"));
    memo.SetSelection(7, 0);   // just after the word
    EXPECT_EQ(memo.WordAtCaret(), QStringLiteral("two_x"));

    memo.SetSelection(0, 0);
    EXPECT_TRUE(memo.Find("two", false, true, false));   // whole word: "Two" on line 2, not "two_x"
    EXPECT_EQ(memo.CaretLine(), 1);
    EXPECT_FALSE(memo.Find("two", false, true, true));
    memo.SetSelection(0, 0);
    EXPECT_TRUE(memo.Find("TWO", false, false, false));
    EXPECT_EQ(memo.SelText(), QStringLiteral("two"));

    memo.document()->clearUndoRedoStacks();
    memo.ReplaceLines(0, 1, {"// one two_x three", "// Two"});
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("// one two_x three\n// Two"));
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("one two_x three\nTwo"));
    EXPECT_FALSE(memo.document()->isUndoAvailable());
}

// Edits give their positions in the text before the batch: a removal, a
// replacement and an insertion on three lines, one of them at the very end,
// land where they were meant to, as one undo and one redo step, and a
// caret behind them moves with the text.
TEST(PlusMemo, EditsCountedInTheOldTextAreOneUndoStep)
{
    TPlusMemo memo;
    const QString before = QStringLiteral("//one\n  two\nthree");
    memo.setPlainText(before);
    memo.document()->clearUndoRedoStacks();
    memo.document()->setModified(false);
    memo.SetSelection(9, 0);   // "t|wo"
    memo.ApplyEdits({{0, 2, QString()}, {6, 2, QStringLiteral("\t")}, {17, 0, QStringLiteral(";")}});
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("one\n\ttwo\nthree;"));
    EXPECT_EQ(memo.SelStart(), 6);
    EXPECT_TRUE(memo.document()->isModified());
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), before);
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    EXPECT_FALSE(memo.document()->isModified());
    memo.redo();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("one\n\ttwo\nthree;"));
    // With a base, the positions count from there.
    memo.ApplyEdits({{0, 0, QStringLiteral("#")}}, 9);
    EXPECT_EQ(memo.Line(2), QStringLiteral("#three;"));
    memo.ApplyEdits({});   // nothing: no step
    memo.undo();
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), before);
    EXPECT_FALSE(memo.document()->isUndoAvailable());
}

TEST(PlusMemo, LineNumbersTakeAMarginAndTabStopsFollowTheSize)
{
    TPlusMemo memo;
    memo.resize(300, 200);
    EXPECT_EQ(memo.LineNumberAreaWidth(), 0);
    memo.SetLineNumbers(true);
    EXPECT_GT(memo.LineNumberAreaWidth(), 0);
    memo.SetTabStops(8);
    EXPECT_DOUBLE_EQ(memo.tabStopDistance(), 8 * memo.fontMetrics().horizontalAdvance(u' '));
}
