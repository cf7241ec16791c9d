/*
 * Puts the help page's file name on the passed list.
 */
#include "symedit/ui/texts/SymEditTexts.h"

namespace symedit {

void AddSymEditTexts(TzentResourceStrings &strings)
{
    strings.Add(SymEdit_HelpFile);
}

} // namespace symedit
