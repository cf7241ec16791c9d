/*
 * Registers the texts of the symbol file error dialog, its button captions, title patterns and
 * failure messages among them, with the caller's string list.
 */
#include "symedit/ui/texts/DlgSymErrorTexts.h"

namespace symedit {

void AddDlgSymErrorTexts(TzentResourceStrings &strings)
{
    for (const TResStringRec *r : {&DlgSymError_Caption, &DlgSymError_Button_Reopen, &DlgSymError_Button_Close,
                                   &DlgSymError_Label_ErrorDescription, &Localize_SSymErrorDialogCaption,
                                   &Localize_SSymErrorDialogCaptionRO, &DlgSymError_SaveFailed, &DlgSymError_OpenFailed})
        strings.Add(*r);
}

} // namespace symedit
