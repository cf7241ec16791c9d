// The layout conventions of a VBS macro file's text, which the macro list
// reads without running anything: how the bytes become lines, the file's
// description comment, where a Sub begins and the description under it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace VBSMacroLayout {

// UTF-8 (with or without its mark) when the bytes are valid UTF-8, else the
// 8-bit code page; LF, CR LF and CR all end a line, and a last line end
// adds no empty line.
QStringList DecodeLines(QByteArray bytes);
// The text after "'FILE DESCRIPTION:" in the first comment line holding it
// (not the last line); empty when none.
QString FileDescription(const QStringList &lines);
// The index of the line that begins "Sub <name>(" (blanks and letter case
// ignored; not the last line); -1 when none.
int GetProcLine(const QStringList &lines, const QString &name);
// The text after "'DESCRIPTION:" on the line under the Sub's; empty when none.
QString SubDescription(const QStringList &lines, int subLine);

// Where an editor opened at a Sub puts the caret: the first text of the line
// under the first line that holds the name as a whole word (letter case
// kept) and whose first word is "Sub" (any case), with or without
// parentheses; on that line itself when it is the last. A line holding the
// name in a call or behind a scope word is passed over. {-1, -1} when none.
struct TTextPosition {
    int line = -1;
    int column = -1;
};
TTextPosition SubBodyPosition(const QStringList &lines, const QString &name);

} // namespace VBSMacroLayout
