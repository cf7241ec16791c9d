#pragma once

// The Dlg texts of the symbol editor's window (German in the
// program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(Dlg_Button_Ok, "OK");
ZENT_RESOURCESTRING(Dlg_Button_Cancel, "Cancel");
ZENT_RESOURCESTRING(Dlg_Button_Help, "&Help");

// Adds the group's texts to the repository's name list.
void AddDlgTexts(TzentResourceStrings &strings);

} // namespace symedit
