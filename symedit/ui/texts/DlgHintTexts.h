#pragma once

// The DlgHint texts of the symbol editor's window (German in the
// program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(DlgHint_Caption, "Information");
ZENT_RESOURCESTRING(DlgHint_Label_Again, "Don't show this message again");

// Adds the group's texts to the repository's name list.
void AddDlgHintTexts(TzentResourceStrings &strings);

} // namespace symedit
