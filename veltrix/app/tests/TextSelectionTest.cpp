// The selection's line operations (pure rules and in the editor), find, and
// the fallbacks without an editor.
#include "veltrix/app/AutoTextSelection.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextSelection.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

// "|" marks the caret, "^" the anchor (none: the same place as the caret).
struct TMarked {
    QStringList lines;
    TLineSelection sel;
};

TMarked parse(const QString &marked)
{
    QString text = marked;
    int caret = int(text.indexOf(u'|'));
    text.remove(caret, 1);
    int anchor = int(text.indexOf(u'^'));
    if (anchor >= 0) {
        text.remove(anchor, 1);
        if (anchor < caret)
            --caret;
    } else {
        anchor = caret;
    }
    return {text.split(u'\n'), {anchor, caret}};
}

QString show(const QStringList &lines, TLineSelection sel)
{
    QString text = lines.join(u'\n');
    if (sel.anchor == sel.caret)
        return text.insert(sel.caret, u'|');
    if (sel.anchor > sel.caret)
        return text.insert(sel.anchor, u'^').insert(sel.caret, u'|');
    return text.insert(sel.caret, u'|').insert(sel.anchor, u'^');
}

QString run(TTextSelection::TLineOp op, const QString &marked, const QString &prefix = "//", bool tabs = false)
{
    const TMarked m = parse(marked);
    const TLineOpResult r = TTextSelection::LineOperation(op, m.lines, m.sel, prefix, 4, tabs);
    QStringList lines = m.lines;
    if (r.last >= r.first) {
        for (int i = r.last; i >= r.first; --i)
            lines.removeAt(i);
        for (int i = 0; i < r.lines.size(); ++i)
            lines.insert(r.first + i, r.lines[i]);
    }
    return show(lines, r.selection);
}

using S = TTextSelection;
struct TLineCase {
    S::TLineOp op;
    const char *in;
    const char *out;
    const char *prefix;
    bool tabs;
} const kLineCases[] = {
    // Lines 1-3 from the start of line 1 to the start of line 4: line 4 is left out.
    {S::opComment, "^a\nb\nc\n|d", "^//a\n//b\n//c\n|d", "//", false},
    // Uncomment always takes the stop line; the caret stays at that line's start.
    {S::opUncomment, "^//a\n//b\n//c\n|//d", "^a\nb\nc\n|d", "//", false},
    // A start inside the first line moves with the prefix; empty lines stay.
    {S::opComment, "x^y\n\nz|w", "//x^y\n\n//z|w", "//", false},
    // Backwards (anchor at the end): the caret at column 0 stays before the prefix.
    {S::opComment, "|ab\ncd^", "|'ab\n'cd^", "'", false},
    {S::opUncomment, "a^b\n;c|", "a^b\nc|", ";", false},
    // Uncomment only strips the exact prefix, case-sensitive, and moves a
    // start inside the removed text at most to the line's start.
    {S::opUncomment, "R^EM x\n/|/y", "R^EM x\n|y", "//", false},
    {S::opUncomment, "/^/y|", "^y|", "//", false},
    // An empty selection at column 0: Comment and Indent change no line.
    {S::opComment, "a\n|b", "a\n|b", "//", false},
    // Indent without a selection types one level at the caret.
    {S::opIndent, "ab|c", "ab    |c", "", false},
    {S::opIndent, "ab|c", "ab\t|c", "", true},
    // Indent at T = 4: a tab and two blanks (w = 6) become 8 blanks; a
    // whitespace-only line becomes empty.
    {S::opIndent, "^\t  x\n   \ny|", "^        x\n\n    y|", "", false},
    {S::opIndent, "^\t  x|", "^\t\tx|", "", true},
    // Unindent: w = 8 gives 4 blanks, w = 5 gives 4, w = 4 none.
    {S::opUnindent, "^        a\n     b\n    c|", "^    a\n    b\nc|", "", false},
    // Unindent without a selection works on the caret's line.
    {S::opUnindent, "    ab|c", "ab|c", "", false},
    {S::opUnindent, "  |  abc", "|abc", "", false},
    // Unindent leaves out a stop line at column 0 only across lines.
    {S::opUnindent, "^    a\n|    b", "^a\n|    b", "", false},
};

} // namespace

TEST(TextSelection, LineOperationTable)
{
    for (const TLineCase &c : kLineCases)
        EXPECT_EQ(run(c.op, c.in, c.prefix, c.tabs), QString::fromUtf8(c.out)) << c.in;
}

class TextSelectionEditor : public ::testing::Test
{
protected:
    TDocuments docs;
    TTextDocument *doc = nullptr;
    TPlusMemo *memo = nullptr;
    void SetUp() override
    {
        docs.AddBuiltInTypes();
        doc = qobject_cast<TTextDocument *>(docs.Add(kKindText, QString()));
        doc->SetText("alpha beta\n  Beta gamma\nalphabet\nend");
        doc->CreateNewWindow();
        memo = doc->Editor();
        ASSERT_TRUE(memo);
    }
};

TEST_F(TextSelectionEditor, CommentIsOneUndoStepAndKeepsTheSelection)
{
    memo->document()->clearUndoRedoStacks();
    memo->SetSelection(2, 20);   // line 1 col 2 to line 2 col 11
    doc->Selection()->Comment("//");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("//alpha beta\n//  Beta gamma\nalphabet\nend"));
    EXPECT_EQ(memo->SelStart(), 4);
    EXPECT_EQ(memo->SelLength(), 22);
    EXPECT_EQ(memo->SelText(), QStringLiteral("pha beta\n//  Beta gamm"));
    EXPECT_FALSE(doc->IsSaved());
    memo->undo();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("alpha beta\n  Beta gamma\nalphabet\nend"));
    EXPECT_FALSE(memo->document()->isUndoAvailable());
}

// The editor makes each line's change in place: the same text and
// selection as the rules give, as one undo step that gives the text back
// exactly and one redo step; an operation that changes nothing leaves no
// step and the text unmodified.
TEST_F(TextSelectionEditor, LineOperationsInTheEditorFollowTheRules)
{
    ASSERT_EQ(doc->TabSize(), 4);
    for (const TLineCase &c : kLineCases) {
        SCOPED_TRACE(c.in);
        const TMarked m = parse(QString::fromUtf8(c.in));
        const QString before = m.lines.join(u'\n');
        memo->setPlainText(before);
        memo->document()->clearUndoRedoStacks();
        memo->document()->setModified(false);
        memo->SetSelection(m.sel.anchor, m.sel.caret - m.sel.anchor);
        TTextSelection *s = doc->Selection();
        switch (c.op) {
        case S::opComment: s->Comment(QString::fromUtf8(c.prefix)); break;
        case S::opUncomment: s->Uncomment(QString::fromUtf8(c.prefix)); break;
        case S::opIndent: s->Indent(c.tabs); break;
        case S::opUnindent: s->Unindent(c.tabs); break;
        }
        const TLineSelection after{memo->SelStart(), memo->SelStart() + memo->SelLength()};
        EXPECT_EQ(show(memo->Lines(), after), QString::fromUtf8(c.out));
        const QString result = memo->toPlainText();
        if (result == before) {
            EXPECT_FALSE(memo->document()->isUndoAvailable());
            EXPECT_FALSE(memo->document()->isModified());
            continue;
        }
        EXPECT_TRUE(memo->document()->isModified());
        memo->undo();
        EXPECT_EQ(memo->toPlainText(), before);
        EXPECT_FALSE(memo->document()->isUndoAvailable());
        EXPECT_FALSE(memo->document()->isModified());
        memo->redo();
        EXPECT_EQ(memo->toPlainText(), result);
        EXPECT_FALSE(memo->document()->isRedoAvailable());
    }
}

TEST_F(TextSelectionEditor, FindTextFlags)
{
    TTextSelection *s = doc->Selection();
    memo->SetSelection(0, 0);
    EXPECT_TRUE(s->FindText("beta", 0));
    EXPECT_EQ(memo->SelStart(), 6);
    EXPECT_TRUE(s->FindText("beta", 0));   // on from the hit: "Beta" on line 2
    EXPECT_EQ(s->CaretLine(), 2);
    EXPECT_FALSE(s->FindText("beta", 4));  // case-sensitive, no further hit
    EXPECT_TRUE(s->FindText("alpha", 9));  // from the end backwards: "alphabet"
    EXPECT_EQ(s->CaretLine(), 3);
    EXPECT_TRUE(s->FindText("alpha", 8 | 2));   // from the start, whole word
    EXPECT_EQ(s->CaretLine(), 1);
    EXPECT_FALSE(s->FindText("", 0));
    EXPECT_EQ(s->WordAtCaret(), QStringLiteral("alpha"));
}

TEST_F(TextSelectionEditor, MovesClampAndCountFromOne)
{
    TTextSelection *s = doc->Selection();
    s->MoveTo(99, 3, false);   // beyond the text: the last line
    EXPECT_EQ(s->CaretLine(), 4);
    EXPECT_EQ(s->CaretColumn(), 3);
    s->MoveTo(2, -1, true);
    EXPECT_EQ(s->CaretColumn(), 13);
    s->GoToLine(0, true);
    EXPECT_EQ(s->SelectionText(), QStringLiteral("alpha beta"));
    s->GoToLine(2, false);
    s->StartOfLine(1, false);
    EXPECT_EQ(s->CaretColumn(), 3);
    ComPtr<IVTTextSelection> a(static_cast<IVTTextSelection *>(s->AutoObject()));
    a->MoveTo(1, 1, Variant());
    a->Delete(Variant(QStringLiteral("3")));   // a count given as text deletes one
    EXPECT_EQ(memo->Line(0), QStringLiteral("lpha beta"));
    a->CharRight(Variant(int32_t(1)), Variant(int16_t(4)));
    EXPECT_EQ(a->Text(), QStringLiteral("lpha"));
}

TEST(TextSelectionWithoutEditor, FallsBackToTheWholeText)
{
    TDocuments docs;
    docs.AddBuiltInTypes();
    auto *doc = qobject_cast<TTextDocument *>(docs.Add(kKindText, QString()));
    doc->SetText("all of it");
    TTextSelection *s = doc->Selection();
    EXPECT_EQ(s->SelectionText(), QStringLiteral("all of it"));
    EXPECT_EQ(s->CaretLine(), 0);
    EXPECT_TRUE(s->IsEmpty());
    s->CharLeft(false, 1);   // caret moves do nothing
    s->Comment("//");
    EXPECT_EQ(doc->GetText(), QStringLiteral("all of it"));
    EXPECT_TRUE(doc->IsSaved());
    s->Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("all of it"));
    EXPECT_TRUE(doc->GetIsEmpty());
    EXPECT_FALSE(doc->IsSaved());
    s->Paste();
    EXPECT_EQ(doc->GetText(), QStringLiteral("all of it"));
    ComPtr<IVTTextSelection> a(static_cast<IVTTextSelection *>(s->AutoObject()));
    doc->Close(scNo);
    EXPECT_EQ(a->Text(), QString());   // the selection is gone: empty, no error
    EXPECT_EQ(a->CurrentLine(), 0);
    EXPECT_FALSE(a->FindText("x", Variant()));
}
