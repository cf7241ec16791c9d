// TPlusMemo: the text editor control of text documents, a QPlainTextEdit
// with what the document layer asks of its editor: line numbers in a margin,
// tab stops in characters, the selection as an anchor offset and a signed
// length (negative when extended backwards) with its start and stop line and
// column, the word at the caret, find, and line operations that replace a
// range of lines as one undo step. Column (block) selection is not offered:
// BlockSelection() is always false.
#pragma once

#include "veltrix/ui/editor/TextEdit.h"

#include <QList>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextCursor>

class TMemoHighlighter;

class TPlusMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TPlusMemo(QWidget *parent = nullptr);

    void SetLineNumbers(bool on);
    // The text window's gutter: a 20-pixel bookmark column, with line
    // numbers as wide as 2, 3 or 4 digits (below 100 lines, below 1000, more).
    void SetGutter(bool on);
    bool Gutter() const { return m_gutter; }
    static int GutterDigits(int lineCount);
    // Bookmarks 0 to 9 at character positions; they move with edits.
    void SetBookmark(int number, int position);
    void ClearBookmark(int number);
    void ClearBookmarks();
    // number -> current character position, in number order.
    QMap<int, int> Bookmarks() const;
    bool LineNumbers() const { return m_lineNumbers; }
    void SetTabStops(int columns);
    int TabStops() const { return m_tabStops; }
    TMemoHighlighter *Highlighter() const { return m_highlighter; }

    // The selection: the anchor offset and the signed distance to the caret.
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);
    // 0-based line and column of the selection's start and stop.
    int SelStartLine() const;
    int SelStartCol() const;
    int SelStopLine() const;
    int SelStopCol() const;
    bool BlockSelection() const { return false; }
    int CaretLine() const;
    int CaretCol() const;
    QString SelText() const;
    void SetSelText(const QString &text);
    QString WordAtCaret() const;

    int LineCount() const { return blockCount(); }
    QString Line(int index) const;
    QStringList Lines() const;
    // Lines first..last (inclusive, clamped); a large range is cut from the
    // whole raw text, which is faster than asking each block for its own.
    QStringList LinesOf(int first, int last) const;
    // The same lines as one text, each line's end a paragraph separator
    // (U+2029) as in QTextDocument::toRawText, the last one without.
    QString RawLines(int first, int last) const;
    // Replaces lines first..last (inclusive) by newLines as one undo step.
    // Only the differing start of each line is edited, so a change of every
    // line's indentation or comment mark does not rebuild the whole text.
    // oldLines: the lines first..last as they stand, when the caller has
    // read them already (LinesOf).
    void ReplaceLines(int first, int last, const QStringList &newLines, const QStringList *oldLines = nullptr);
    // Makes the edits (in increasing order, not overlapping, positions
    // counted from `base` in the text before any of them) as one undo step.
    void ApplyEdits(const QList<TTextEdit> &edits, int base = 0);
    // Caret to line/column (0-based, clamped), keeping the anchor when extend.
    void MoveCaret(int line, int column, bool extend);

    // From the caret; a hit is selected and scrolled into view.
    bool Find(const QString &text, bool backward, bool wholeWord, bool caseSensitive);

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(QPaintEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMargins();

    QWidget *m_lineArea;
    TMemoHighlighter *m_highlighter;
    bool m_lineNumbers = false;
    bool m_gutter = false;
    QMap<int, QTextCursor> m_bookmarks;
    int m_tabStops = 4;
};
