// The values of the path variables in the running program: the active
// document, the open project, the document types' folders, the library
// folder setting and the program's own folders.
#pragma once

#include "veltrix/app/PathVariables.h"

class TApplication;

namespace AppPathVariables {

TPathVariables::TValueSource Source(TApplication *app);

} // namespace AppPathVariables
