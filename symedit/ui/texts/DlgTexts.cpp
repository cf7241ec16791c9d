/*
 * Puts the OK, Cancel and Help button captions on the passed list.
 */
#include "symedit/ui/texts/DlgTexts.h"

namespace symedit {

void AddDlgTexts(TzentResourceStrings &strings)
{
    strings.Add(Dlg_Button_Ok);
    strings.Add(Dlg_Button_Cancel);
    strings.Add(Dlg_Button_Help);
}

} // namespace symedit
