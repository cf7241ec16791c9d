#pragma once

// The DlgInfo texts of the symbol editor's window (German in the
// program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(DlgInfo_Caption, "About");
ZENT_RESOURCESTRING(DlgInfo_Label_Version, "Version");
ZENT_RESOURCESTRING(DlgInfo_Label_Copyright, "Copyright © Zent");
ZENT_RESOURCESTRING(DlgInfo_Label_Rights, "All rights reserved.");

// Adds the group's texts to the repository's name list.
void AddDlgInfoTexts(TzentResourceStrings &strings);

} // namespace symedit
