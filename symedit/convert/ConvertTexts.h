#pragma once
// The converter's progress texts (German in the symbol editor's localization resource, which
// registers them with the dialog's texts).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(DlgConvert_Progress_Starting, "Conversion is started");
ZENT_RESOURCESTRING(DlgConvert_Progress_CurrentFormat, "Current Symbols File Format %s");
ZENT_RESOURCESTRING(DlgConvert_Progress_TargetFormat, "Target Symbols File Format %s");
ZENT_RESOURCESTRING(DlgConvert_Progress_DeleteKeys, "Deleting Message and Macro Keys...");
ZENT_RESOURCESTRING(DlgConvert_Progress_DeleteVirtualVars, "Deleting Virtual Variables...");
ZENT_RESOURCESTRING(DlgConvert_Progress_ConvertSymTypes, "Converting Symbol Types...");
ZENT_RESOURCESTRING(DlgConvert_Progress_ConvertVirtualVars, "Converting all Virtual Variables...");
ZENT_RESOURCESTRING(DlgConvert_Progress_ConvertVars, "Converting Variables...");
ZENT_RESOURCESTRING(DlgConvert_Progress_ConvertSigs, "Converting Signals...");
ZENT_RESOURCESTRING(DlgConvert_Progress_ModifyDataLen, "Correcting Data Lengths...");
ZENT_RESOURCESTRING(DlgConvert_Progress_AlignVars, "Aligning Variables...");
ZENT_RESOURCESTRING(DlgConvert_Progress_Canceling, "Cancelling conversion...");
// A virtual variable that the conversion to signals drops because a signal has its name.
ZENT_RESOURCESTRING(DlgConvert_Progress_VirtualVarDropped,
                    "Virtual Variable '%s' was not converted: a Signal with this name exists.");

// Adds the converter's texts to the repository's name list.
void AddConvertTexts(TzentResourceStrings &strings);

} // namespace symedit
