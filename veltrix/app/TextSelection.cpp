/*
 * Carries out editing commands on the selection of a text document. Each command asks editor() for
 * the memo of the open window; without one, some work on the document's whole text and the others
 * do nothing. Comment, indent and their opposites share one path: lineOperation reads the selected
 * lines, LineOperationEdits computes the replacements and the new selection without touching the
 * editor, and the memo applies them. LineOperation runs the same computation on a plain list of
 * lines. Lines and columns count from 1 in the public calls and from 0 in the memo.
 */
#include "veltrix/app/TextSelection.h"

#include "veltrix/app/AutoTextSelection.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>

namespace {

QString indentText(int levels, int t, bool withTabs)
{
    levels = qMax(0, levels);
    return withTabs ? QString(levels, u'\t') : QString(levels * t, u' ');
}

// The change `op` makes to the start of `line`: the first `removed`
// characters replaced by `inserted`. False when it changes nothing.
class THeadEdit
{
public:
    THeadEdit(TTextSelection::TLineOp op, const QString &prefix, int t, bool withTabs)
        : m_op(op), m_prefix(prefix), m_t(t), m_withTabs(withTabs)
    {
    }

    bool operator()(QStringView line, int *removed, QString *inserted)
    {
        // Empty lines stay as they are, so commenting a block puts no prefix on them.
        if (line.isEmpty())
            return false;
        switch (m_op) {
        case TTextSelection::opComment:
            *removed = 0;
            *inserted = m_prefix;
            return !m_prefix.isEmpty();
        case TTextSelection::opUncomment:
            *removed = int(m_prefix.size());
            inserted->clear();
            return !m_prefix.isEmpty() && line.startsWith(m_prefix);
        case TTextSelection::opIndent:
        case TTextSelection::opUnindent:
            return indentation(line, removed, inserted);
        }
        return false;
    }

private:
    bool indentation(QStringView line, int *removed, QString *inserted)
    {
        int w = 0;
        int k = 0;
        measureIndent(line, m_t, &w, &k);
        if (k == line.size()) {   // whitespace only: the line becomes empty
            *removed = k;
            inserted->clear();
            return true;
        }
        // Indenting goes to the next tab stop and unindenting to the previous one. With a tab size
        // of 4, a width of 6 becomes 2 levels (8) or 1 level (4), and a width of 8 unindents to 1
        // level. Width 0 gives -1 on unindent, which indentOf raises to 0.
        const int levels = m_op == TTextSelection::opIndent ? w / m_t + 1 : (w % m_t == 0 ? w / m_t - 1 : w / m_t);
        const QString &indent = indentOf(levels);
        // The new indentation and the old one may end alike (blanks added
        // before blanks): only what differs before that is replaced.
        qsizetype same = 0;
        // Two blanks growing to four share both old blanks, so nothing is removed and two are
        // inserted. Four blanks turning into two tabs share nothing, so all four are replaced.
        while (same < k && same < indent.size() && line[k - 1 - same] == indent[indent.size() - 1 - same])
            ++same;
        *removed = int(k - same);
        *inserted = same == 0 ? indent : indent.first(indent.size() - same);
        // False when the indentation already has the wanted form, for instance on unindenting a
        // line that has none.
        return *removed > 0 || !inserted->isEmpty();
    }

    // One string per level, shared by all the lines that get it.
    const QString &indentOf(int levels)
    {
        levels = qMax(0, levels);
        // The list grows in order, so the position of a string equals its level. The returned
        // reference holds until the next call, which may append and move the strings.
        while (m_indents.size() <= levels)
            m_indents.append(indentText(int(m_indents.size()), m_t, m_withTabs));
        return m_indents[levels];
    }

    static void measureIndent(QStringView line, int t, int *w, int *k)
    {
        *w = 0;
        *k = 0;
        // Measures the width w in columns and the length k in characters. A tab jumps to the next
        // stop: at width 2 with size 4 it leads to 4.
        for (QChar c : line) {
            if (c == u'\t')
                *w = (*w / t + 1) * t;
            else if (c == u' ')
                ++*w;
            else
                break;
            ++*k;
        }
    }

    TTextSelection::TLineOp m_op;
    // A reference, so the prefix must outlive this object.
    const QString &m_prefix;
    int m_t;
    bool m_withTabs;
    QList<QString> m_indents;
};

} // namespace

TTextSelection::TTextSelection(TTextDocument *doc) : m_document(doc) {}

TTextSelection::~TTextSelection()
{
    // Others may hold references to the automation object and keep it alive after the release, so
    // it is detached from this selection first.
    if (m_AutoObject) {
        m_AutoObject->Detach();
        m_AutoObject->ObjRelease();
    }
}

TAutoTextSelection *TTextSelection::AutoObject()
{
    // Created on first request and then reused; the selection keeps its own reference until it is
    // destroyed.
    if (!m_AutoObject)
        m_AutoObject = TAutoTextSelection::create(this);
    return m_AutoObject;
}

TPlusMemo *TTextSelection::editor() const { return m_document ? m_document->Editor() : nullptr; }

TLineOpResult TTextSelection::LineOperation(TLineOp op, const QStringList &text, TLineSelection sel,
                                            const QString &prefix, int tabSize, bool withTabs)
{
    TLineOpResult r;
    r.selection = sel;
    if (text.isEmpty())
        return r;
    const QString joined = text.join(u'\n');
    const TLineOpEdits e = LineOperationEdits(op, joined, u'\n', sel, prefix, tabSize, withTabs);
    r.selection = e.selection;
    if (e.last < e.first)
        return r;
    // Edit positions count from the start of the whole text, while only the changed lines are
    // joined below; this is the distance between the two.
    int offset = 0;
    for (int i = 0; i < e.first; ++i)
        offset += int(text[i].size()) + 1;
    QString changed = text.mid(e.first, e.last - e.first + 1).join(u'\n');
    // Runs from last to first, because a replacement shifts only what follows it and the earlier
    // positions stay valid.
    for (qsizetype i = e.edits.size() - 1; i >= 0; --i)
        changed.replace(e.edits[i].position - offset, e.edits[i].removed, e.edits[i].inserted);
    r.first = e.first;
    r.last = e.last;
    r.lines = changed.split(u'\n');
    return r;
}

TLineOpEdits TTextSelection::LineOperationEdits(TLineOp op, QStringView text, QChar lineEnd, TLineSelection sel,
                                                const QString &prefix, int tabSize, bool withTabs)
{
    // The line that starts at `offset`.
    auto lineAt = [&](int offset) {
        const qsizetype end = text.indexOf(lineEnd, offset);
        return text.sliced(offset, (end < 0 ? text.size() : end) - offset);
    };
    // Sizes below 1 would divide by zero in the indentation arithmetic.
    const int t = qMax(1, tabSize);
    TLineOpEdits r;
    r.selection = sel;
    const int startPos = qMin(sel.anchor, sel.caret);
    const int stopPos = qMax(sel.anchor, sel.caret);
    int startLine = -1, startCol = 0, stopLine = -1, stopCol = 0, firstOffset = 0;
    QList<int> ends;   // of the lines from the start line on, each looked up once
    // The bound includes the text's size so that an empty last line is visited: "a\n" has lines at
    // 0 and 2.
    for (int i = 0, offset = 0; offset <= text.size(); ++i) {
        const int end = offset + int(lineAt(offset).size());
        // A position at a line's end still belongs to that line, as the next one starts at end +
        // 1.
        if (startLine < 0 && startPos <= end) {
            startLine = i;
            startCol = startPos - offset;
            firstOffset = offset;
        }
        if (startLine >= 0)
            ends.append(end);
        if (stopPos <= end) {
            stopLine = i;
            stopCol = stopPos - offset;
            break;
        }
        offset = end + 1;
    }
    // A position beyond the text matches no line, and the selection comes back unchanged with no
    // edits.
    if (startLine < 0 || stopLine < 0)
        return r;
    const int length = sel.caret - sel.anchor;
    // Without a selection, indenting inserts one whole level at the caret, even in the middle of a
    // line, and does not align to a tab stop.
    if (op == opIndent && length == 0) {
        const QString insert = indentText(1, t, withTabs);
        r.first = r.last = startLine;
        r.edits = {{firstOffset + startCol, 0, insert}};
        r.selection = {sel.caret + int(insert.size()), sel.caret + int(insert.size())};
        return r;
    }
    int last = stopLine;
    // In "abc\ndef" a selection from 0 to 4 ends at column 0 of the second line, so only the first
    // line changes.
    if ((op == opComment || op == opIndent) && stopCol == 0)
        --last;   // a selection ending at a line's start leaves that line out
    else if (op == opUnindent && stopCol == 0 && stopLine > startLine)
        --last;
    // Reached by Comment with a bare caret at column 0. For unindenting, the extra test above
    // keeps that line in.
    if (last < startLine)
        return r;
    THeadEdit headEdit(op, prefix, t, withTabs);
    r.edits.reserve(last - startLine + 1);
    int offset = firstOffset;
    int anchorShift = 0, caretShift = 0;
    int removed = 0;
    QString inserted;
    // Offsets refer to the text before any change, so the edits must be applied from the last to
    // the first or with a running correction.
    for (int i = startLine; i <= last; ++i) {
        const QStringView line = text.sliced(offset, ends[i - startLine] - offset);
        if (headEdit(line, &removed, &inserted)) {
            const int d = int(inserted.size()) - removed;
            // A position after the line's start moves with the change; one at
            // the very start stays before an inserted prefix, and a removal
            // moves it back at most to the line's start.
            auto shift = [&](int p) { return p <= offset ? 0 : d >= 0 ? d : -qMin(-d, p - offset); };
            // Commenting "abc\ndef" with "//", anchor 1 and caret 5: the first line moves both by
            // 2, the second at offset 4 moves only the caret by 2 more, giving 3 and 9.
            anchorShift += shift(sel.anchor);
            caretShift += shift(sel.caret);
            if (r.edits.isEmpty())
                r.first = i;
            r.last = i;
            // The moved string is left unspecified; headEdit assigns it again before it next
            // returns true.
            r.edits.append({offset, removed, std::move(inserted)});
        }
        offset += int(line.size()) + 1;
    }
    r.selection = {sel.anchor + anchorShift, sel.caret + caretShift};
    return r;
}

void TTextSelection::lineOperation(TLineOp op, const QString &prefix, bool withTabs)
{
    TPlusMemo *memo = editor();
    if (!memo)
        return;
    const QTextCursor c = memo->textCursor();
    const TLineSelection sel{c.anchor(), c.position()};
    // Only the selected lines are read, with the offsets made relative to them.
    const int firstLine = memo->document()->findBlock(qMin(sel.anchor, sel.caret)).blockNumber();
    const int lastLine = memo->document()->findBlock(qMax(sel.anchor, sel.caret)).blockNumber();
    const int base = memo->document()->findBlockByNumber(firstLine).position();
    // The lines arrive joined by the paragraph separator, one character between blocks as in
    // document positions, so offsets plus base are valid cursor positions.
    const QString raw = memo->RawLines(firstLine, lastLine);
    const TLineOpEdits r = LineOperationEdits(op, raw, QChar::ParagraphSeparator, {sel.anchor - base, sel.caret - base},
                                              prefix, m_document->TabSize(), withTabs);
    if (r.edits.isEmpty())
        return;
    memo->ApplyEdits(r.edits, base);
    QTextCursor after = memo->textCursor();
    // The first call drops anchor and caret together and the second moves only the caret, which
    // preserves the direction of the selection.
    after.setPosition(base + r.selection.anchor);
    after.setPosition(base + r.selection.caret, QTextCursor::KeepAnchor);
    memo->setTextCursor(after);
}

void TTextSelection::Comment(const QString &prefix) { lineOperation(opComment, prefix, false); }
void TTextSelection::Uncomment(const QString &prefix) { lineOperation(opUncomment, prefix, false); }
void TTextSelection::Indent(bool withTabs) { lineOperation(opIndent, QString(), withTabs); }
void TTextSelection::Unindent(bool withTabs) { lineOperation(opUnindent, QString(), withTabs); }

void TTextSelection::Clear()
{
    if (TPlusMemo *memo = editor()) {
        // With nothing selected the whole text goes.
        if (memo->textCursor().hasSelection())
            memo->textCursor().removeSelectedText();
        else
            memo->clear();
    }
}

void TTextSelection::changeCase(bool upper)
{
    TPlusMemo *memo = editor();
    if (!memo || !memo->textCursor().hasSelection())
        return;
    // Noted beforehand because insertText replaces the selection and leaves a bare caret behind
    // it.
    const int start = memo->SelStart();
    const int length = memo->SelLength();
    QTextCursor c = memo->textCursor();
    const QString text = c.selectedText();
    // The edit block makes the replacement a single undo step.
    c.beginEditBlock();
    c.insertText(upper ? QLocale().toUpper(text) : QLocale().toLower(text));
    c.endEditBlock();
    memo->SetSelection(start, length);
}

void TTextSelection::MakeUppercase() { changeCase(true); }
void TTextSelection::MakeLowercase() { changeCase(false); }

void TTextSelection::Cancel()
{
    if (TPlusMemo *memo = editor())
        memo->SetSelection(memo->textCursor().position(), 0);
}

void TTextSelection::Cut()
{
    if (TPlusMemo *memo = editor()) {
        memo->cut();
        return;
    }
    // Without a window there is no selection, so the whole text counts as selected; the saved
    // state is set by hand, as no editor signals the change.
    QGuiApplication::clipboard()->setText(m_document->GetText());
    m_document->SetText(QString());
    m_document->SetIsSaved(false);
}

void TTextSelection::Copy()
{
    if (TPlusMemo *memo = editor())
        memo->copy();
    else
        QGuiApplication::clipboard()->setText(m_document->GetText());
}

void TTextSelection::Paste()
{
    if (TPlusMemo *memo = editor()) {
        memo->paste();
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    // Null means that the clipboard holds no text, and the document is then left alone. Otherwise
    // the pasted text replaces the whole document.
    if (!text.isNull())
        m_document->SetText(text);
}

void TTextSelection::Delete(int count)
{
    if (TPlusMemo *memo = editor()) {
        QTextCursor c = memo->textCursor();
        // If there is a selection, the first step deletes it and only the rest delete characters:
        // a count of 3 removes the selection and two characters.
        for (int i = 0; i < count; ++i)
            c.deleteChar();
        // textCursor() returns a copy, so the caret on screen moves only when the cursor is set
        // back.
        memo->setTextCursor(c);
    }
}

void TTextSelection::Backspace(int count)
{
    if (TPlusMemo *memo = editor()) {
        QTextCursor c = memo->textCursor();
        for (int i = 0; i < count; ++i)
            c.deletePreviousChar();
        memo->setTextCursor(c);
    }
}

void TTextSelection::SelectAll()
{
    if (TPlusMemo *memo = editor())
        memo->selectAll();
}

void TTextSelection::MoveTo(int line, int column, bool extend)
{
    TPlusMemo *memo = editor();
    if (!memo)
        return;
    int l = line == 0 ? memo->CaretLine() : line < 0 ? memo->LineCount() - 1 : qMin(line - 1, memo->LineCount() - 1);
    const int length = int(memo->Line(l).size());
    // Column 0 keeps the caret's column and a negative one means the line's end. A column past the
    // end goes to MoveCaret as it is.
    int c = column == 0 ? memo->CaretCol() : column < 0 ? length : column - 1;
    memo->MoveCaret(l, c, extend);
}

void TTextSelection::CharLeft(bool extend, int count)
{
    if (TPlusMemo *memo = editor()) {
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::Left, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor, count);
        memo->setTextCursor(c);
    }
}

void TTextSelection::CharRight(bool extend, int count)
{
    if (TPlusMemo *memo = editor()) {
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::Right, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor, count);
        memo->setTextCursor(c);
    }
}

void TTextSelection::moveLines(int delta, bool extend)
{
    if (TPlusMemo *memo = editor()) {
        QTextCursor c = memo->textCursor();
        // The sign of delta gives the direction and its size the number of steps; zero moves
        // nothing.
        c.movePosition(delta < 0 ? QTextCursor::Up : QTextCursor::Down,
                       extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor, qAbs(delta));
        memo->setTextCursor(c);
        memo->ensureCursorVisible();
    }
}

void TTextSelection::LineUp(bool extend, int count) { moveLines(-count, extend); }
void TTextSelection::LineDown(bool extend, int count) { moveLines(count, extend); }

void TTextSelection::PageUp(bool extend, int count)
{
    if (TPlusMemo *memo = editor()) {
        const int visible = qMax(1, memo->viewport()->height() / qMax(1, memo->fontMetrics().height()));
        // One row of the old page stays in view: a height of 400 with rows of 16 shows 25, so a
        // page moves 24. The lower limits keep a tiny window moving by at least one row.
        const int rows = count * qMax(1, visible - 1);
        // The view scrolls before the caret moves, so that ensureCursorVisible in moveLines has
        // little or nothing left to scroll.
        memo->verticalScrollBar()->setValue(qMax(0, memo->verticalScrollBar()->value() - rows));
        moveLines(-rows, extend);
    }
}

void TTextSelection::PageDown(bool extend, int count)
{
    if (TPlusMemo *memo = editor()) {
        const int visible = qMax(1, memo->viewport()->height() / qMax(1, memo->fontMetrics().height()));
        const int rows = count * qMax(1, visible - 1);
        // No upper limit is needed, as the scroll bar cuts the value at its maximum.
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->value() + rows);
        moveLines(rows, extend);
    }
}

void TTextSelection::GoToLine(int line, bool select)
{
    TPlusMemo *memo = editor();
    if (!memo)
        return;
    // Both 0 and 1 mean the first line; a negative number or one past the end means the last, so 9
    // in a text of 5 lines gives index 4.
    const int l = line < 0 || line > memo->LineCount() ? memo->LineCount() - 1 : qMax(0, line - 1);
    memo->MoveCaret(l, 0, false);
    // The move to column 0 has set the anchor, and extending to the line's end selects the line
    // without its break.
    if (select)
        memo->MoveCaret(l, int(memo->Line(l).size()), true);
}

bool TTextSelection::FindText(const QString &text, int flags)
{
    TPlusMemo *memo = editor();
    if (!memo || text.isEmpty())
        return false;
    const bool backward = flags & 1;
    // Bit 8 searches the whole text: the caret first goes to the end where the search starts, the
    // last position when bit 1 asks for backward.
    if (flags & 8) {
        QTextCursor c = memo->textCursor();
        c.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        memo->setTextCursor(c);
    }
    return memo->Find(text, backward, flags & 2, flags & 4);
}

void TTextSelection::EndOfLine(bool extend) { MoveTo(0, -1, extend); }

void TTextSelection::StartOfLine(int moveTo, bool extend)
{
    TPlusMemo *memo = editor();
    if (!memo)
        return;
    int column = 0;
    // With 1 the caret stops at the first character that is neither blank nor tab, or at the end
    // of a line of blanks; other values give column 0.
    if (moveTo == 1) {
        const QString line = memo->Line(memo->CaretLine());
        while (column < line.size() && (line[column] == u' ' || line[column] == u'\t'))
            ++column;
    }
    memo->MoveCaret(memo->CaretLine(), column, extend);
}

QString TTextSelection::SelectionText() const
{
    TPlusMemo *memo = editor();
    if (!memo)
        return m_document->GetText();
    // Without a selection the whole text of the editor is returned, including edits not yet saved.
    return memo->textCursor().hasSelection() ? memo->SelText() : memo->toPlainText();
}

void TTextSelection::SetSelectionText(const QString &text)
{
    // Without an editor the text replaces the whole document, matching what SelectionText returns
    // in that case.
    if (TPlusMemo *memo = editor())
        memo->SetSelText(text);
    else
        m_document->SetText(text);
}

// Zero tells the caller that no editor is open, since real columns start at 1.
int TTextSelection::CaretColumn() const { return editor() ? editor()->CaretCol() + 1 : 0; }
int TTextSelection::CaretLine() const { return editor() ? editor()->CaretLine() + 1 : 0; }
QString TTextSelection::WordAtCaret() const { return editor() ? editor()->WordAtCaret() : QString(); }
// True without an editor, even though SelectionText then returns the document's text.
bool TTextSelection::IsEmpty() const { return !editor() || !editor()->textCursor().hasSelection(); }

// Returns all lines of the text, whatever is selected.
QStringList TTextSelection::SelectionLines() const { return editor() ? editor()->Lines() : m_document->Lines(); }

void TTextSelection::SetSelectionLines(const QStringList &lines)
{
    // setPlainText replaces the whole text and clears the undo history, so the user cannot undo
    // this change.
    if (TPlusMemo *memo = editor())
        memo->setPlainText(lines.join(u'\n'));
    else
        m_document->SetText(lines.join(u'\n'));
}
