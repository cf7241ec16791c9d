#pragma once
// The printed rows of the symbol file's text: a line that does not fit between the gutter and
// the right margin goes on in further rows, indented, so that nothing printed is lost. Pages
// are counted in rows; a row knows its line and the part of it that it prints.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace symedit {

struct TPrintRow
{
    int Line = 0;     // index into the job's lines
    int Start = 0;    // first character printed; above 0 for a continuation row
    int Length = 0;
    bool Continued() const { return Start > 0; }
};

using TPrintRows = QVector<TPrintRow>;

// Breaks each line into rows at most width wide (measure gives a text's width), after the
// last space that fits (or the one right after), else after the last character that fits; continuation rows get
// indent less room. Every row holds at least one character, however narrow the width.
TPrintRows WrapPrintLines(const QStringList &lines, int width, int indent,
                          const std::function<int(const QString &)> &measure);

} // namespace symedit
