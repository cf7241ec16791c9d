#include "symedit/ui/texts/DlgConvertTexts.h"

#include "symedit/convert/ConvertTexts.h"

namespace symedit {

void AddDlgConvertTexts(TzentResourceStrings &strings)
{
    for (const TResStringRec *r : {
          &DlgConvert_Caption,
          &DlgConvert_StepStart_Caption,
          &DlgConvert_StepStart_Title,
          &DlgConvert_StepStart_Subtitle,
          &DlgConvert_StepSettings_Caption,
          &DlgConvert_StepSettings_Title,
          &DlgConvert_StepSettings_Subtitle,
          &DlgConvert_StepProgress_Caption,
          &DlgConvert_StepProgress_Title,
          &DlgConvert_StepProgress_Subtitle,
          &DlgConvert_StepConflicts_Caption,
          &DlgConvert_StepConflicts_Title,
          &DlgConvert_StepConflicts_Subtitle,
          &DlgConvert_StepFinish_Caption,
          &DlgConvert_StepFinish_Title,
          &DlgConvert_StepFinish_Subtitle,
          &DlgConvert_Button_Start,
          &DlgConvert_Button_Back,
          &DlgConvert_Button_Next,
          &DlgConvert_Button_Cancel,
          &DlgConvert_Button_Finish_Override,
          &DlgConvert_Button_Finish_Save,
          &DlgConvert_Button_Help,
          &DlgConvert_Label_CurrentFormat,
          &DlgConvert_Label_TargetFormat,
          &DlgConvert_Label_FormatVersion,
          &DlgConvert_Label_ConvertingDirection,
          &DlgConvert_Label_AdditionalInfo,
          &DlgConvert_Label_AdditionalInfoHint,
          &DlgConvert_Label_DeleteKeys,
          &DlgConvert_Label_DeleteKeysHint,
          &DlgConvert_Label_DeleteVirtualVars,
          &DlgConvert_Label_DeleteVirtualVarsHint,
          &DlgConvert_Label_ConvertSymTypes,
          &DlgConvert_Label_ConvertSymTypesHint,
          &DlgConvert_Label_ConvertVirtualVars,
          &DlgConvert_Label_ConvertVirtualVarsHint,
          &DlgConvert_Label_ConvertVars,
          &DlgConvert_Label_ConvertVarsHint,
          &DlgConvert_Label_ConvertSigs,
          &DlgConvert_Label_ConvertSigsHint,
          &DlgConvert_Label_AssignSigs,
          &DlgConvert_Label_AssignSigsHint,
          &DlgConvert_Label_ConvertUnusedSigs,
          &DlgConvert_Label_ConvertUnusedSigsHint,
          &DlgConvert_Label_ModifyDataLen,
          &DlgConvert_Label_ModifyDataLenHint,
          &DlgConvert_Label_AlignVars,
          &DlgConvert_Label_AlignVarsHint,
          &DlgConvert_Label_IgnoreConflicts,
          &DlgConvert_Label_IgnoreConflictsHint,
          &DlgConvert_Label_Column_ItemName,
          &DlgConvert_Label_Column_Conflict,
          &DlgConvert_Label_Column_Value,
          &DlgConvert_Label_Column_Description,
          &DlgConvert_Label_Description,
          &DlgConvert_Label_OverrideSymFile,
          &DlgConvert_Label_SaveNewSymFile,
          &DlgConvert_Label_OpenNewSymFile,
          &DlgConvert_Label_WarningNewSymFile,
          &DlgConvert_SaveFilter,
         })
        strings.Add(*r);
    AddConvertTexts(strings);
}

} // namespace symedit
