#pragma once

// The questions of the navigator's delete commands.

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(Nav_DeleteItem, "Delete item '%s' ?");
ZENT_RESOURCESTRING(Nav_DeleteAllSubItems, "Delete all sub-items of '%s' ?");

} // namespace symedit
