/*
 * Registers the converter's progress texts with the string repository by walking a list kept by
 * hand, so a text newly declared in the header has to be added to the list here as well.
 */
#include "symedit/convert/ConvertTexts.h"

namespace symedit {

void AddConvertTexts(TzentResourceStrings &strings)
{
    for (const TResStringRec *r :
         {&DlgConvert_Progress_Starting, &DlgConvert_Progress_CurrentFormat, &DlgConvert_Progress_TargetFormat,
          &DlgConvert_Progress_DeleteKeys, &DlgConvert_Progress_DeleteVirtualVars, &DlgConvert_Progress_ConvertSymTypes,
          &DlgConvert_Progress_ConvertVirtualVars, &DlgConvert_Progress_ConvertVars, &DlgConvert_Progress_ConvertSigs,
          &DlgConvert_Progress_ModifyDataLen, &DlgConvert_Progress_AlignVars, &DlgConvert_Progress_Canceling,
          &DlgConvert_Progress_VirtualVarDropped})
        strings.Add(*r);
}

} // namespace symedit
