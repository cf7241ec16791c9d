#include "veltrix/app/TextSelection.h"

#include "veltrix/app/AutoTextSelection.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// Width w and count k of a line's leading whitespace at tab size t.
void measureIndent(const QString &line, int t, int *w, int *k)
{
    *w = 0;
    *k = 0;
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

QString indentText(int levels, int t, bool withTabs)
{
    levels = qMax(0, levels);
    return withTabs ? QString(levels, u'\t') : QString(levels * t, u' ');
}

QString applyOp(TTextSelection::TLineOp op, const QString &line, const QString &prefix, int t, bool withTabs)
{
    if (line.isEmpty())
        return line;
    switch (op) {
    case TTextSelection::opComment:
        return prefix + line;
    case TTextSelection::opUncomment:
        return !prefix.isEmpty() && line.startsWith(prefix) ? line.mid(prefix.size()) : line;
    case TTextSelection::opIndent:
    case TTextSelection::opUnindent: {
        int w = 0;
        int k = 0;
        measureIndent(line, t, &w, &k);
        if (k == line.size())
            return QString();   // whitespace only
        const int levels = op == TTextSelection::opIndent ? w / t + 1 : (w % t == 0 ? w / t - 1 : w / t);
        return indentText(levels, t, withTabs) + line.mid(k);
    }
    }
    return line;
}

} // namespace

TTextSelection::TTextSelection(TTextDocument *doc) : m_document(doc) {}

TTextSelection::~TTextSelection()
{
    if (m_AutoObject) {
        m_AutoObject->Detach();
        m_AutoObject->ObjRelease();
    }
}

TAutoTextSelection *TTextSelection::AutoObject()
{
    if (!m_AutoObject)
        m_AutoObject = TAutoTextSelection::create(this);
    return m_AutoObject;
}

TPlusMemo *TTextSelection::editor() const { return m_document ? m_document->Editor() : nullptr; }

TLineOpResult TTextSelection::LineOperation(TLineOp op, const QStringList &text, TLineSelection sel,
                                            const QString &prefix, int tabSize, bool withTabs)
{
    const int t = qMax(1, tabSize);
    TLineOpResult r;
    r.selection = sel;
    const int startPos = qMin(sel.anchor, sel.caret);
    const int stopPos = qMax(sel.anchor, sel.caret);
    int startLine = -1, startCol = 0, stopLine = -1, stopCol = 0, firstOffset = 0;
    for (int i = 0, offset = 0; i < text.size(); ++i) {
        const int end = offset + int(text[i].size());
        if (startLine < 0 && startPos <= end) {
            startLine = i;
            startCol = startPos - offset;
            firstOffset = offset;
        }
        if (stopPos <= end) {
            stopLine = i;
            stopCol = stopPos - offset;
            break;
        }
        offset = end + 1;
    }
    if (startLine < 0 || stopLine < 0)
        return r;
    const int length = sel.caret - sel.anchor;
    if (op == opIndent && length == 0) {
        const QString insert = indentText(1, t, withTabs);
        r.first = r.last = startLine;
        r.lines = {text[startLine].left(startCol) + insert + text[startLine].mid(startCol)};
        r.selection = {sel.caret + int(insert.size()), sel.caret + int(insert.size())};
        return r;
    }
    int last = stopLine;
    if ((op == opComment || op == opIndent) && stopCol == 0)
        --last;   // a selection ending at a line's start leaves that line out
    else if (op == opUnindent && stopCol == 0 && stopLine > startLine)
        --last;
    if (last < startLine)
        return r;
    bool changed = false;
    r.lines.reserve(last - startLine + 1);
    int offset = firstOffset;
    int anchorShift = 0, caretShift = 0;
    for (int i = startLine; i <= last; ++i) {
        const QString &old = text[i];
        QString now = applyOp(op, old, prefix, t, withTabs);
        const int d = int(now.size()) - int(old.size());
        if (now != old) {
            changed = true;
            // A position after the line's start moves with the change; one at
            // the very start stays before an inserted prefix, and a removal
            // moves it back at most to the line's start.
            auto shift = [&](int p) { return p <= offset ? 0 : d >= 0 ? d : -qMin(-d, p - offset); };
            anchorShift += shift(sel.anchor);
            caretShift += shift(sel.caret);
        }
        offset += int(old.size()) + 1;
        r.lines.append(std::move(now));
    }
    if (!changed) {
        r.lines.clear();
        return r;
    }
    r.first = startLine;
    r.last = last;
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
    // Only the selected lines are handed over, with the offsets made relative to them.
    const int firstLine = memo->document()->findBlock(qMin(sel.anchor, sel.caret)).blockNumber();
    const int lastLine = memo->document()->findBlock(qMax(sel.anchor, sel.caret)).blockNumber();
    const int base = memo->document()->findBlockByNumber(firstLine).position();
    const QStringList lines = memo->LinesOf(firstLine, lastLine);
    const TLineOpResult r = LineOperation(op, lines, {sel.anchor - base, sel.caret - base}, prefix,
                                          m_document->TabSize(), withTabs);
    if (r.last < r.first)
        return;
    const QStringList changed = lines.mid(r.first, r.last - r.first + 1);
    memo->ReplaceLines(firstLine + r.first, firstLine + r.last, r.lines, &changed);
    QTextCursor after = memo->textCursor();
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
    const int start = memo->SelStart();
    const int length = memo->SelLength();
    QTextCursor c = memo->textCursor();
    const QString text = c.selectedText();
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
    if (!text.isNull())
        m_document->SetText(text);
}

void TTextSelection::Delete(int count)
{
    if (TPlusMemo *memo = editor()) {
        QTextCursor c = memo->textCursor();
        for (int i = 0; i < count; ++i)
            c.deleteChar();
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
        const int rows = count * qMax(1, visible - 1);
        memo->verticalScrollBar()->setValue(qMax(0, memo->verticalScrollBar()->value() - rows));
        moveLines(-rows, extend);
    }
}

void TTextSelection::PageDown(bool extend, int count)
{
    if (TPlusMemo *memo = editor()) {
        const int visible = qMax(1, memo->viewport()->height() / qMax(1, memo->fontMetrics().height()));
        const int rows = count * qMax(1, visible - 1);
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->value() + rows);
        moveLines(rows, extend);
    }
}

void TTextSelection::GoToLine(int line, bool select)
{
    TPlusMemo *memo = editor();
    if (!memo)
        return;
    const int l = line < 0 || line > memo->LineCount() ? memo->LineCount() - 1 : qMax(0, line - 1);
    memo->MoveCaret(l, 0, false);
    if (select)
        memo->MoveCaret(l, int(memo->Line(l).size()), true);
}

bool TTextSelection::FindText(const QString &text, int flags)
{
    TPlusMemo *memo = editor();
    if (!memo || text.isEmpty())
        return false;
    const bool backward = flags & 1;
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
    return memo->textCursor().hasSelection() ? memo->SelText() : memo->toPlainText();
}

void TTextSelection::SetSelectionText(const QString &text)
{
    if (TPlusMemo *memo = editor())
        memo->SetSelText(text);
    else
        m_document->SetText(text);
}

int TTextSelection::CaretColumn() const { return editor() ? editor()->CaretCol() + 1 : 0; }
int TTextSelection::CaretLine() const { return editor() ? editor()->CaretLine() + 1 : 0; }
QString TTextSelection::WordAtCaret() const { return editor() ? editor()->WordAtCaret() : QString(); }
bool TTextSelection::IsEmpty() const { return !editor() || !editor()->textCursor().hasSelection(); }

QStringList TTextSelection::SelectionLines() const { return editor() ? editor()->Lines() : m_document->Lines(); }

void TTextSelection::SetSelectionLines(const QStringList &lines)
{
    if (TPlusMemo *memo = editor())
        memo->setPlainText(lines.join(u'\n'));
    else
        m_document->SetText(lines.join(u'\n'));
}
