// The values of the path variables in the running program: the active
// document, the open project, the document types' folders, the library
// folder setting and the program's own folders.
#pragma once

#include "veltrix/app/PathVariables.h"

#include <functional>

class TApplication;

namespace AppPathVariables {

TPathVariables::TValueSource Source(TApplication *app);

// The device of the first valid connection, for "CurDevice": the
// connections set it while they exist (empty without them).
void SetCurrentDeviceSource(std::function<QString()> source);

} // namespace AppPathVariables
