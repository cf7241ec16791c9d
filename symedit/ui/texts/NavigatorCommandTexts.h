#pragma once

// The questions of the navigator's delete commands and the enum value commands' message (German in ":/ZENTLOCALIZATION/SymEditDocuments").

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(Nav_DeleteItem, "Delete item '%s' ?");
ZENT_RESOURCESTRING(Nav_DeleteAllSubItems, "Delete all sub-items of '%s' ?");
ZENT_RESOURCESTRING(Nav_CannotEditEnumValue, "Cannot edit enum value. \r\nPlease select a value before editing.");

void AddNavigatorCommandTexts(TzentResourceStrings &strings);

} // namespace symedit
