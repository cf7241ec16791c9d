// The argument list of an external tool's start. The argument text is split
// into arguments first (blanks separate, double quotes group and are
// dropped, "" is an empty argument), and then the variables are put into each
// argument on its own. The program gets that list as its argv, with no shell
// and no length limit, so a file name with blanks, quotes, ";" or "$(" stays
// one argument and cannot add others.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ToolCommandLine {

QStringList Split(const QString &argumentText);
// Split, then expand each argument with expandOne.
QStringList Arguments(const QString &argumentText, const std::function<QString(const QString &)> &expandOne);

} // namespace ToolCommandLine
