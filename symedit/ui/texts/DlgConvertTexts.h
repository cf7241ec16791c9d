#pragma once

// The texts of the format conversion wizard (German in the program's localization resource;
// the converter's progress texts are in symedit/convert/ConvertTexts.h).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(DlgConvert_Caption, "Symbols File Format Converter");
ZENT_RESOURCESTRING(DlgConvert_StepStart_Caption, "Start");
ZENT_RESOURCESTRING(DlgConvert_StepStart_Title, "Start Conversion");
ZENT_RESOURCESTRING(DlgConvert_StepStart_Subtitle, "Please choose the target Symbols File format.");
ZENT_RESOURCESTRING(DlgConvert_StepSettings_Caption, "Settings");
ZENT_RESOURCESTRING(DlgConvert_StepSettings_Title, "Conversion Settings");
ZENT_RESOURCESTRING(DlgConvert_StepSettings_Subtitle, "Adjust these settings to control the conversion process.");
ZENT_RESOURCESTRING(DlgConvert_StepProgress_Caption, "Progress");
ZENT_RESOURCESTRING(DlgConvert_StepProgress_Title, "Conversion Progress");
ZENT_RESOURCESTRING(DlgConvert_StepProgress_Subtitle, "Shows the progress of the conversion process.");
ZENT_RESOURCESTRING(DlgConvert_StepConflicts_Caption, "Conflicts");
ZENT_RESOURCESTRING(DlgConvert_StepConflicts_Title, "Conversion Conflicts");
ZENT_RESOURCESTRING(DlgConvert_StepConflicts_Subtitle, "Please solve the following conflicts that occurred during the conversion process.");
ZENT_RESOURCESTRING(DlgConvert_StepFinish_Caption, "Finish");
ZENT_RESOURCESTRING(DlgConvert_StepFinish_Title, "Conversion Finished");
ZENT_RESOURCESTRING(DlgConvert_StepFinish_Subtitle, "Please choose some final options to complete the conversion process.");
ZENT_RESOURCESTRING(DlgConvert_Button_Start, "&Start");
ZENT_RESOURCESTRING(DlgConvert_Button_Back, "&Back");
ZENT_RESOURCESTRING(DlgConvert_Button_Next, "&Next");
ZENT_RESOURCESTRING(DlgConvert_Button_Cancel, "&Cancel");
ZENT_RESOURCESTRING(DlgConvert_Button_Finish_Override, "&Apply");
ZENT_RESOURCESTRING(DlgConvert_Button_Finish_Save, "&Save");
ZENT_RESOURCESTRING(DlgConvert_Button_Help, "&Help");
ZENT_RESOURCESTRING(DlgConvert_Label_CurrentFormat, "Current Format:");
ZENT_RESOURCESTRING(DlgConvert_Label_TargetFormat, "Target Format:");
ZENT_RESOURCESTRING(DlgConvert_Label_FormatVersion, "Symbols File Format %s");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertingDirection, "From %s to %s:");
ZENT_RESOURCESTRING(DlgConvert_Label_AdditionalInfo, "Additional Information");
ZENT_RESOURCESTRING(DlgConvert_Label_AdditionalInfoHint, "Move the mouse cursor over a setting above to show additional information.");
ZENT_RESOURCESTRING(DlgConvert_Label_DeleteKeys, "Delete all Message and Macro Keys");
ZENT_RESOURCESTRING(DlgConvert_Label_DeleteKeysHint, "If checked, all Message and Macro Keys will be deleted permanently.");
ZENT_RESOURCESTRING(DlgConvert_Label_DeleteVirtualVars, "Delete all Virtual Variables");
ZENT_RESOURCESTRING(DlgConvert_Label_DeleteVirtualVarsHint, "If checked, all Virtual Variables will be deleted permanently.");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertSymTypes, "Convert all symbol types");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertSymTypesHint, "If checked, all symbol types will be converted to types that are allowed in the target Symbols file format.");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertVirtualVars, "Convert virtual Variables to global Signals");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertVirtualVarsHint, "If checked, all virtual Variables will be converted to global Signals.");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertVars, "Convert Variables to global Signals");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertVarsHint, "If checked, all Variables will be converted to global Signals");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertSigs, "Convert all Signals to Variables");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertSigsHint, "If checked, all Signals and their mapped signals in Symbols and Multiplexers will be converted to Variables.");
ZENT_RESOURCESTRING(DlgConvert_Label_AssignSigs, "Assign global Signals to Symbols or Multiplexers");
ZENT_RESOURCESTRING(DlgConvert_Label_AssignSigsHint, "If checked, global Signals will be assigned to Symbols or Multiplexers.");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertUnusedSigs, "Convert all unused Signals to virtual Variables");
ZENT_RESOURCESTRING(DlgConvert_Label_ConvertUnusedSigsHint, "If checked, all unused Signals will be converted to virtual Variables.");
ZENT_RESOURCESTRING(DlgConvert_Label_ModifyDataLen, "Adjust data length of Symbols and Multiplexers");
ZENT_RESOURCESTRING(DlgConvert_Label_ModifyDataLenHint, "If checked, the data length of Symbols and Multiplexers will be adjusted if necessary.");
ZENT_RESOURCESTRING(DlgConvert_Label_AlignVars, "Move Variables and Signals into available data bytes of Symbols and Multiplexers");
ZENT_RESOURCESTRING(DlgConvert_Label_AlignVarsHint, "If checked, Variables and Signals that are located outside the data bytes of Symbols and Multiplexers will be moved into the available data bytes.");
ZENT_RESOURCESTRING(DlgConvert_Label_IgnoreConflicts, "Ignore existing conflicts");
ZENT_RESOURCESTRING(DlgConvert_Label_IgnoreConflictsHint, "If checked, existing conflicts will be ignored when the Next button is pressed.");
ZENT_RESOURCESTRING(DlgConvert_Label_Column_ItemName, "Item Name");
ZENT_RESOURCESTRING(DlgConvert_Label_Column_Conflict, "Conflict");
ZENT_RESOURCESTRING(DlgConvert_Label_Column_Value, "Value");
ZENT_RESOURCESTRING(DlgConvert_Label_Column_Description, "Description");
ZENT_RESOURCESTRING(DlgConvert_Label_Description, "Description:");
ZENT_RESOURCESTRING(DlgConvert_Label_OverrideSymFile, "Apply changes to currently opened Symbols file");
ZENT_RESOURCESTRING(DlgConvert_Label_SaveNewSymFile, "Save as new Symbols file");
ZENT_RESOURCESTRING(DlgConvert_Label_OpenNewSymFile, "Open the new Symbols file automatically when this dialog window has been closed");
ZENT_RESOURCESTRING(DlgConvert_Label_WarningNewSymFile, "Before the file can be saved, all warnings must be corrected, otherwise data loss is possible.");
ZENT_RESOURCESTRING(DlgConvert_SaveFilter, "Symbols files (*.sym)|*.sym");

// Adds the group's texts (and the converter's) to the repository's name list.
void AddDlgConvertTexts(TzentResourceStrings &strings);

} // namespace symedit
