/*
 * Keeps a plain-text editor, its margin strip and its bookmarks on one document, and does line
 * edits there through a separate cursor. The strip is a child widget that hands its paint events
 * back to the editor, which walks the blocks on screen. The two margin switches, a new block count
 * and a resize lead to updateMargins, where the text's margin and the strip take the same width.
 * Line replacement compares old and new lines, reduces them to small edits and runs these in one
 * edit block, so that they undo together.
 */
#include "veltrix/ui/editor/PlusMemo.h"

#include "veltrix/ui/editor/MemoHighlighter.h"

#include <QPainter>
#include <QTextBlock>

namespace {

class TLineNumberArea : public QWidget
{
public:
    explicit TLineNumberArea(TPlusMemo *memo) : QWidget(memo), m_memo(memo) {}
    QSize sizeHint() const override { return QSize(m_memo->LineNumberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *event) override { m_memo->PaintLineNumbers(event); }

private:
    TPlusMemo *m_memo;
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

TPlusMemo::TPlusMemo(QWidget *parent)
    : QPlainTextEdit(parent), m_lineArea(new TLineNumberArea(this)), m_highlighter(new TMemoHighlighter(document()))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    setFont(font);
    m_lineArea->setVisible(false);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargins(); });
    // dy is the distance the text was scrolled by: the strip then moves its pixels along and
    // paints just the uncovered part. With dy 0 the text was redrawn in place, and the same rows
    // of the strip follow.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (!m_lineNumbers && !m_gutter)
            return;
        if (dy)
            m_lineArea->scroll(0, dy);
        else
            m_lineArea->update(0, rect.y(), m_lineArea->width(), rect.height());
    });
    // Stands after setFont, since the distance is measured in the font's space width.
    SetTabStops(4);
}

void TPlusMemo::SetLineNumbers(bool on)
{
    m_lineNumbers = on;
    // The strip serves both switches, so turning one off hides it just when the other is off too.
    m_lineArea->setVisible(on || m_gutter);
    updateMargins();
}

void TPlusMemo::SetGutter(bool on)
{
    m_gutter = on;
    m_lineArea->setVisible(on || m_lineNumbers);
    updateMargins();
}

int TPlusMemo::GutterDigits(int lineCount)
{
    return lineCount < 100 ? 2 : lineCount < 1000 ? 3 : 4;
}

void TPlusMemo::SetBookmark(int number, int position)
{
    if (number < 0 || number > 9)
        return;
    QTextCursor cursor(document());
    // characterCount includes the last block's end, so the last place a cursor can stand is one
    // less; in an empty document that is 0.
    cursor.setPosition(qBound(0, position, document()->characterCount() - 1));
    // A cursor rather than a number is kept because the document moves its cursors with each edit.
    // Setting a number again replaces its old place.
    m_bookmarks[number] = cursor;
    m_lineArea->update();
}

void TPlusMemo::ClearBookmark(int number)
{
    m_bookmarks.remove(number);
    m_lineArea->update();
}

void TPlusMemo::ClearBookmarks()
{
    m_bookmarks.clear();
    m_lineArea->update();
}

QMap<int, int> TPlusMemo::Bookmarks() const
{
    QMap<int, int> marks;
    for (auto it = m_bookmarks.begin(); it != m_bookmarks.end(); ++it)
        marks.insert(it.key(), it.value().position());
    return marks;
}

void TPlusMemo::SetTabStops(int columns)
{
    m_tabStops = qMax(1, columns);
    setTabStopDistance(m_tabStops * fontMetrics().horizontalAdvance(u' '));
}

int TPlusMemo::LineNumberAreaWidth() const
{
    // With digits 8 pixels wide and 250 lines, the gutter with numbers takes 20 + 3 * 8 = 44
    // pixels, and without them 20.
    if (m_gutter)
        return 20 + (m_lineNumbers ? GutterDigits(blockCount()) * fontMetrics().horizontalAdvance(u'9') : 0);
    if (!m_lineNumbers)
        return 0;
    int digits = 1;
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(u'9') * qMax(3, digits);
}

void TPlusMemo::updateMargins()
{
    setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
    const QRect cr = contentsRect();
    m_lineArea->setGeometry(QRect(cr.left(), cr.top(), LineNumberAreaWidth(), cr.height()));
}

void TPlusMemo::resizeEvent(QResizeEvent *event)
{
    // The base class goes first; the strip is then fitted to the new contents rectangle.
    QPlainTextEdit::resizeEvent(event);
    updateMargins();
}

void TPlusMemo::PaintLineNumbers(QPaintEvent *event)
{
    QPainter painter(m_lineArea);
    const QPalette pal = palette();
    painter.fillRect(event->rect(), pal.color(QPalette::AlternateBase));
    painter.setPen(pal.color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // Block geometry is in content coordinates; contentOffset brings it to the viewport's, whose
    // rows are also the strip's as both start at the same top.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        // Rows above the damaged area are not drawn, but their height still counts towards top.
        if (block.isVisible() && top + height >= event->rect().top()) {
            if (m_lineNumbers)
                painter.drawText(0, top, m_lineArea->width() - 4, fontMetrics().height(), Qt::AlignRight,
                                 QString::number(block.blockNumber() + 1));
            // Without the gutter the bookmarks are kept but not drawn. The mark spans pixels 2 to
            // 16, inside the 20-pixel column.
            for (auto it = m_bookmarks.begin(); m_gutter && it != m_bookmarks.end(); ++it)
                if (it.value().block() == block) {
                    const QRect mark(2, top + 1, 15, qMin(15, height - 2));
                    painter.fillRect(mark, pal.color(QPalette::Highlight));
                    painter.setPen(pal.color(QPalette::HighlightedText));
                    painter.drawText(mark, Qt::AlignCenter, QString::number(it.key()));
                    // The next line number is drawn with this pen, so the mark's colour must not
                    // stay set.
                    painter.setPen(pal.color(QPalette::PlaceholderText));
                }
        }
        block = block.next();
        top += height;
    }
}

int TPlusMemo::SelStart() const { return textCursor().anchor(); }

// Anchor 9 with the caret at 5 gives start 9 and length -4, and SetSelection(9, -4) restores just
// that.
int TPlusMemo::SelLength() const { return textCursor().position() - textCursor().anchor(); }

void TPlusMemo::SetSelection(int start, int length)
{
    const int size = document()->characterCount() - 1;
    QTextCursor c = textCursor();
    // The first move sets anchor and caret together, the second takes the caret alone. Each end is
    // clamped by itself: start -3 with length 5 selects 0 to 2.
    c.setPosition(qBound(0, start, size));
    c.setPosition(qBound(0, start + length, size), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// selectionStart is the lower end whichever way the selection was made, unlike SelStart, which is
// the anchor.
int TPlusMemo::SelStartLine() const { return document()->findBlock(textCursor().selectionStart()).blockNumber(); }

int TPlusMemo::SelStartCol() const
{
    const int pos = textCursor().selectionStart();
    return pos - document()->findBlock(pos).position();
}

int TPlusMemo::SelStopLine() const { return document()->findBlock(textCursor().selectionEnd()).blockNumber(); }

int TPlusMemo::SelStopCol() const
{
    const int pos = textCursor().selectionEnd();
    return pos - document()->findBlock(pos).position();
}

int TPlusMemo::CaretLine() const { return textCursor().blockNumber(); }

int TPlusMemo::CaretCol() const { return textCursor().positionInBlock(); }

QString TPlusMemo::SelText() const
{
    // Qt gives block ends in a selection as U+2029.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void TPlusMemo::SetSelText(const QString &text) { textCursor().insertText(text); }

QString TPlusMemo::WordAtCaret() const
{
    const QTextBlock block = textCursor().block();
    const QString line = block.text();
    int at = textCursor().positionInBlock();
    // A caret just behind a word still belongs to it: in "foo bar" at column 3 the space is no
    // word character, so the index steps back to the last "o".
    if (at > 0 && (at >= line.size() || !isWordChar(line[at])) && isWordChar(line[at - 1]))
        --at;
    if (at >= line.size() || !isWordChar(line[at]))
        return QString();
    int from = at;
    int to = at;
    while (from > 0 && isWordChar(line[from - 1]))
        --from;
    while (to < line.size() && isWordChar(line[to]))
        ++to;
    return line.mid(from, to - from);
}

QString TPlusMemo::Line(int index) const { return document()->findBlockByNumber(index).text(); }

QStringList TPlusMemo::Lines() const { return toPlainText().split(u'\n'); }

QStringList TPlusMemo::LinesOf(int first, int last) const
{
    const QString raw = RawLines(first, last);
    // Null means no such range; an empty but non-null text is one empty line and splits into a
    // list of one.
    if (raw.isNull())
        return {};
    return raw.split(QChar::ParagraphSeparator);
}

QString TPlusMemo::RawLines(int first, int last) const
{
    const QTextBlock from = document()->findBlockByNumber(qMax(0, first));
    const QTextBlock to = document()->findBlockByNumber(qMin(last, blockCount() - 1));
    if (!from.isValid() || !to.isValid() || to.blockNumber() < from.blockNumber())
        return {};
    const int start = from.position();
    // A block's length includes its end, which the -1 drops. For "ab" and "cd" from 0 this is 3 +
    // 3 - 1 = 5: both lines and the separator between them.
    const int length = to.position() + to.length() - 1 - start;
    // The raw text keeps every character as typed (no-break spaces too),
    // with the blocks' ends as paragraph separators; for a large range it
    // is faster to cut than asking each block for its own text.
    if (length > document()->characterCount() / 4)
        return document()->toRawText().sliced(start, length);
    QString text(0, Qt::Uninitialized);   // not null: an empty line is a line
    text.reserve(length);
    for (QTextBlock b = from;; b = b.next()) {
        text += b.text();
        if (b == to)
            break;
        text += QChar::ParagraphSeparator;
    }
    return text;
}

void TPlusMemo::ReplaceLines(int first, int last, const QStringList &newLines, const QStringList *oldLines)
{
    const QTextBlock from = document()->findBlockByNumber(first);
    const QTextBlock to = document()->findBlockByNumber(last);
    if (!from.isValid() || !to.isValid())
        return;
    // Lines handed over are used if their count fits the range. Their lengths give the edit
    // positions below, so they must match the document's text.
    const QStringList old = oldLines && oldLines->size() == last - first + 1 ? *oldLines : LinesOf(first, last);
    // With another number of lines there is no pairing, so the range is replaced whole, up to but
    // not including the last line's end.
    if (newLines.size() != old.size()) {
        QTextCursor c(document());
        c.beginEditBlock();
        c.setPosition(from.position());
        c.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
        c.insertText(newLines.join(u'\n'));
        c.endEditBlock();
        return;
    }
    QList<TTextEdit> edits;
    int position = 0;
    for (qsizetype i = 0; i < newLines.size(); ++i) {
        const QString &was = old[i];
        const QString &now = newLines[i];
        // The lines keep their ends; the part before the common end is replaced.
        qsizetype same = 0;
        const qsizetype most = qMin(was.size(), now.size());
        // From "  x = 1" to "x = 1" the common end is 5 long, so the edit removes 2 characters and
        // inserts none. Equal lines give no edit.
        while (same < most && was[was.size() - 1 - same] == now[now.size() - 1 - same])
            ++same;
        if (was.size() > same || now.size() > same)
            edits.append({position, int(was.size() - same), same == 0 ? now : now.first(now.size() - same)});
        // Steps by the old length plus the line's end, as positions count in the text before the
        // batch.
        position += int(was.size()) + 1;
    }
    ApplyEdits(edits, from.position());
}

void TPlusMemo::ApplyEdits(const QList<TTextEdit> &edits, int base)
{
    if (edits.isEmpty())
        return;
    QTextCursor c(document());
    // The text is plain, every character in the same format (the colours
    // are the highlighter's layout formats), so that format is looked up
    // once rather than by each insertion. Plain text's format is the empty
    // one: handed over as a new, empty format it is neither copied nor
    // hashed again by each insertion.
    c.setPosition(base + edits.first().position);
    QTextCharFormat format = c.charFormat();
    if (format == QTextCharFormat())
        format = QTextCharFormat();
    c.beginEditBlock();
    int shift = base;
    for (const TTextEdit &e : edits) {
        const int at = e.position + shift;
        c.setPosition(at);
        if (e.removed > 0)
            c.setPosition(at + e.removed, QTextCursor::KeepAnchor);
        if (!e.inserted.isEmpty())
            c.insertText(e.inserted, format);
        else if (e.removed > 0)
            c.removeSelectedText();
        // Carries the growth so far to the later edits. With base 10, inserting "//" at 0 and at 4
        // goes to 10 and then to 4 + 12 = 16.
        shift += int(e.inserted.size()) - e.removed;
    }
    c.endEditBlock();
}

void TPlusMemo::MoveCaret(int line, int column, bool extend)
{
    const QTextBlock block = document()->findBlockByNumber(qBound(0, line, blockCount() - 1));
    QTextCursor c = textCursor();
    // The block's length less its end is the last column: column 99 in "abc" becomes 3.
    c.setPosition(block.position() + qBound(0, column, block.length() - 1),
                  extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

bool TPlusMemo::Find(const QString &text, bool backward, bool wholeWord, bool caseSensitive)
{
    QTextDocument::FindFlags flags;
    if (backward)
        flags |= QTextDocument::FindBackward;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    // Whole words by the editor's own word characters (letters, digits and
    // "_", as the highlighter has them), which Qt's word search does not share.
    QTextCursor hit = document()->find(text, textCursor(), flags);
    // Hits inside longer words are passed over: "var" in "varx var" is first found at 0, refused
    // for the "x" after it, and found again at 5.
    while (wholeWord && !hit.isNull()) {
        const QString line = hit.block().text();
        const int from = hit.selectionStart() - hit.block().position();
        const int to = hit.selectionEnd() - hit.block().position();
        if ((from == 0 || !isWordChar(line[from - 1])) && (to >= line.size() || !isWordChar(line[to])))
            break;
        const int previous = hit.selectionStart();
        const int next = backward ? previous - 1 : hit.selectionEnd();
        hit = next < 0 ? QTextCursor() : document()->find(text, next, flags);
        // Finding the same place again would never end the loop, so it counts as no hit.
        if (!hit.isNull() && hit.selectionStart() == previous)
            hit = QTextCursor();
    }
    // On failure the selection and the scroll position stay as they were.
    if (hit.isNull())
        return false;
    setTextCursor(hit);
    ensureCursorVisible();
    return true;
}
