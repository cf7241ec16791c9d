#pragma once

// The questions of the navigator's delete commands (German in ":/ZENTLOCALIZATION/SymEditDocuments").

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(Nav_DeleteItem, "Delete item '%s' ?");
ZENT_RESOURCESTRING(Nav_DeleteAllSubItems, "Delete all sub-items of '%s' ?");

void AddNavigatorCommandTexts(TzentResourceStrings &strings);

} // namespace symedit
