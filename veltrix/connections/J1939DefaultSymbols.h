// The symbol file a J1939 connection gets when it has none of its own: a
// bare name in the project, which stands for the file of that name in the
// "Data" folder of the program (shipped with it).
#pragma once

#include <QString>

namespace J1939DefaultSymbols {

// "J1939Default.sym", as connections store it.
QString Name();
bool IsName(const QString &name);
// The file in the Data folder below programDir (with or without a trailing '/').
QString PathIn(const QString &programDir);
// The file below the program folder of the connections' host.
QString Path();

} // namespace J1939DefaultSymbols
