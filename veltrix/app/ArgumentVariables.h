// The names of the argument variables ("$(MyDocsDir)") of the external tools'
// command lines and of stored folders, in the order in which they are
// replaced and tried. Add-ins and packages ask for them by number
// (IApplication.GetArgumentVariableName); the expansion uses the same order.
#pragma once

#include <QString>

namespace ArgumentVariables {

// The name of variable index (0 "CurDir" ... 18 "MyDocsDir" ...); empty for
// a number that names no variable.
QString Name(int index);
int Count();

} // namespace ArgumentVariables
