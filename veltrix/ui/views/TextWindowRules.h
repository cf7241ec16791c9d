// The text window's rules that do not need a window: the bookmarks' text
// form in the layout, the comment test of DoFind, the export file name, and
// where a parse error puts the caret.
#pragma once

#include <QMap>
#include <QString>

struct TParseErrorInfo;
class TPlusMemo;

namespace TextWindowRules {

// "0=120,3=4096": one entry per set bookmark in number order.
QString BookmarksText(const QMap<int, int> &marks);
// Entries whose number or position is negative, out of range or unreadable
// are skipped; the others are kept.
QMap<int, int> ParseBookmarks(const QString &text, int maxPosition);

// A position is inside a comment when a ';' or "//" stands before it on its line.
bool IsComment(const QString &text, int position);
// Searches the exact text from `from`; hits inside comments are skipped
// unless includeComments. -1: none.
int DoFind(const QString &text, int from, const QString &what, bool includeComments);

// The export file name: the chosen filter's extension (".rtf") appended
// unless the name already ends with it, without regard to case.
QString ExportFileName(const QString &typed, const QString &filterExtension);
// The extension of filter `index` (1-based) of a "text|*.ext|..." filter list.
QString FilterExtension(const QString &filters, int index);

// Type 300: the caret at line `index`, column `length`; any other type
// selects `length` characters ending at index + length, the caret at their
// start. Type 0 shows nothing (false).
bool ShowError(TPlusMemo *memo, const TParseErrorInfo &error);

// Where Home puts the caret: the line's first character above blank, or
// column 0 when the caret already stands there.
int HomeColumn(const QString &line, int caretColumn);

// Auto-indent: the blanks and tabs that lead the text before the caret,
// which a new line starts with.
QString LeadingBlanks(const QString &lineBeforeCaret);
// Back-unindent: how many characters Backspace takes when everything
// before the caret is blanks: a tab, or the spaces back to the previous
// tab stop. 0 when the key acts as usual.
int UnindentCount(const QString &lineBeforeCaret, int tabSize);

// A "text|*.ext|..." filter list as the file dialog's "text (*.ext);;...".
QString DialogFilters(const QString &filters);

// The comment marker of a document language.
QString CommentMarker(const QString &language);

} // namespace TextWindowRules
