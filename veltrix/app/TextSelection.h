// TTextSelection: the selection of a text document's editor, through which
// the editor window's commands and automation clients change and move it:
// case, comments, indentation, clipboard, deleting, caret moves and find.
// Without an open editor the text operations fall back to the document's
// whole text and the caret operations do nothing.
#pragma once

#include "veltrix/ui/editor/TextEdit.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class TTextDocument;
class TPlusMemo;
class TAutoTextSelection;

// The line operations, with the selection they leave. Pure, so the rules
// are tested apart from the editor.
struct TLineSelection {
    int anchor = 0;      // offsets in the whole text
    int caret = 0;
};

struct TLineOpResult {
    int first = 0;           // the replaced lines first..last (last < first: nothing changed)
    int last = -1;
    QStringList lines;
    TLineSelection selection;
};

// The same operation as the edits that make it: the start of each changed
// line edited in place (positions counted from the start of the text given),
// so that the editor changes a few characters per line rather than lines.
struct TLineOpEdits {
    int first = 0;           // the first and last changed line (last < first: none)
    int last = -1;
    QList<TTextEdit> edits;
    TLineSelection selection;
};

class TTextSelection
{
public:
    enum TLineOp { opComment, opUncomment, opIndent, opUnindent };

    explicit TTextSelection(TTextDocument *doc);
    ~TTextSelection();

    TTextDocument *Document() const { return m_document; }
    TAutoTextSelection *AutoObject();

    // The operation on `text`'s lines for a selection (anchor, caret).
    static TLineOpResult LineOperation(TLineOp op, const QStringList &text, TLineSelection sel, const QString &prefix,
                                       int tabSize, bool withTabs);
    // The same for the lines of `text`, each ended by `lineEnd` but the last.
    static TLineOpEdits LineOperationEdits(TLineOp op, QStringView text, QChar lineEnd, TLineSelection sel,
                                           const QString &prefix, int tabSize, bool withTabs);

    void Clear();
    void MakeUppercase();
    void MakeLowercase();
    void Comment(const QString &prefix);
    void Uncomment(const QString &prefix);
    void Indent(bool withTabs);
    void Unindent(bool withTabs);
    void Cancel();
    void Cut();
    void Copy();
    void Paste();
    void Delete(int count);
    void Backspace(int count);
    void SelectAll();
    void MoveTo(int line, int column, bool extend);
    void CharLeft(bool extend, int count);
    void CharRight(bool extend, int count);
    void LineUp(bool extend, int count);
    void LineDown(bool extend, int count);
    void PageUp(bool extend, int count);
    void PageDown(bool extend, int count);
    void GoToLine(int line, bool select);
    // Flags: 1 backward, 2 whole word, 4 case-sensitive, 8 from the start.
    bool FindText(const QString &text, int flags);
    void EndOfLine(bool extend);
    void StartOfLine(int moveTo, bool extend);

    QString SelectionText() const;
    void SetSelectionText(const QString &text);
    int CaretColumn() const;
    int CaretLine() const;
    QString WordAtCaret() const;
    bool IsEmpty() const;
    QStringList SelectionLines() const;
    void SetSelectionLines(const QStringList &lines);

private:
    TPlusMemo *editor() const;
    void lineOperation(TLineOp op, const QString &prefix, bool withTabs);
    void changeCase(bool upper);
    void moveLines(int delta, bool extend);

    TTextDocument *m_document;
    TAutoTextSelection *m_AutoObject = nullptr;
};
