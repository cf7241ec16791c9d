#pragma once

// The texts of the symbol file error dialog (German in the program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(DlgSymError_Caption, "Error in Symbol File...");
ZENT_RESOURCESTRING(DlgSymError_Button_Reopen, "&Reopen");
ZENT_RESOURCESTRING(DlgSymError_Button_Close, "&Close");
ZENT_RESOURCESTRING(DlgSymError_Label_ErrorDescription, "[Line %d] %s");
ZENT_RESOURCESTRING(Localize_SSymErrorDialogCaption, "Error in file '%s' ...");
ZENT_RESOURCESTRING(Localize_SSymErrorDialogCaptionRO, "Error in file '%s' (Read-only) ...");
// The instruction above a failed write of the corrected text (the file commands' wording).
ZENT_RESOURCESTRING(DlgSymError_SaveFailed, "Error while saving");
ZENT_RESOURCESTRING(DlgSymError_OpenFailed, "Error while opening");

// Adds the group's texts to the repository's name list.
void AddDlgSymErrorTexts(TzentResourceStrings &strings);

} // namespace symedit
