#pragma once

// The editor's command line: a bare argument (a path, absolute or not) or
// "/f:" names the file,
// "/s:" the element to select (names joined by "."). Arguments arrive split
// by the platform; each is unquoted (one pair of surrounding double quotes, a
// doubled quote inside standing for one) and trimmed of blanks and control
// characters. A bare argument ends the reading; any other switch is an error
// and opens nothing.

#include <QString>
#include <QStringList>

namespace symedit {

struct TCommandLine
{
    QString FileName;           // empty: none
    QStringList ElementPath;    // empty: none
    QString WrongArgument;      // the whole unsupported argument; empty when none
    bool Failed() const { return !WrongArgument.isNull(); }
};

// Whether an argument is a switch rather than a file: it begins with "/" and
// has ":" as its third character or no further "/" (absolute paths begin
// with "/" too).
bool IsSwitch(const QString &arg);

// args: the process arguments without the program itself.
TCommandLine ParseCommandLine(const QStringList &args);

// The value of an argument: one pair of surrounding quotes removed, a
// doubled quote inside read as one, then trimmed.
QString UnquoteArgument(const QString &text);
// "/s:" splits at every ".": three names give three elements, two dots in a
// row an empty one between them, an empty value one empty element.
QStringList SplitElementPath(const QString &value);

} // namespace symedit
