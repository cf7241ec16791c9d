#include "symedit/ui/texts/DlgHintTexts.h"

namespace symedit {

void AddDlgHintTexts(TzentResourceStrings &strings)
{
    strings.Add(DlgHint_Caption);
    strings.Add(DlgHint_Label_Again);
}

} // namespace symedit
