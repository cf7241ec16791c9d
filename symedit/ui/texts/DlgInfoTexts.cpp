/*
 * Registers the about box's four texts with the string list the caller passes in.
 */
#include "symedit/ui/texts/DlgInfoTexts.h"

namespace symedit {

void AddDlgInfoTexts(TzentResourceStrings &strings)
{
    strings.Add(DlgInfo_Caption);
    strings.Add(DlgInfo_Label_Version);
    strings.Add(DlgInfo_Label_Copyright);
    strings.Add(DlgInfo_Label_Rights);
}

} // namespace symedit
