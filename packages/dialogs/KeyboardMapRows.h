#pragma once

// The rows of the keyboard map: the commands a filter chooses, sorted by one
// column, with the texts the grid shows, and the clipboard text of rows.

#include <QString>
#include <QVector>

struct ICommands;

enum TMySortType { stCommand = 0, stAlias = 1, stKey = 2, stDescription = 3 };

// Which commands: those with a shortcut, all, or those of one category
// (compared without regard to case).
struct TKeyboardMapFilter
{
    enum TKind { fkBound, fkAll, fkCategory } Kind = fkBound;
    QString Category;
};

struct TKeyboardMapRow
{
    QString Command;      // the caption without "&" and "..."
    QString Alias;        // the command name
    QString Key;          // the shortcut's display text
    QString Description;
    QString Cell(int column) const;
};

namespace KeyboardMapRows {

// The caption as the command column shows it: every "&" and "..." removed.
QString DisplayCaption(const QString &caption);
// The chosen commands sorted by the column's key without regard to case
// (the command column sorts by the caption without "&" but with its dots);
// descending gives the same order from the end.
QVector<TKeyboardMapRow> Collect(ICommands *commands, const TKeyboardMapFilter &filter, TMySortType sort,
                                 bool descending);
// Each row's four cells separated by tabs and followed by "\r\n".
QString ClipboardText(const QVector<TKeyboardMapRow> &rows);

} // namespace KeyboardMapRows
