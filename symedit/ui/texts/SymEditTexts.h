#pragma once

// The SymEdit texts of the symbol editor's window (German in the
// program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(SymEdit_HelpFile, "SymEdit_enu.html");

// Adds the group's texts to the repository's name list.
void AddSymEditTexts(TzentResourceStrings &strings);

} // namespace symedit
