/*
 * Registers general prompts and messages, such as the save question and the missing help file
 * notice, with the caller's list. A text gets there through its own Add line, so a new one needs
 * one.
 */
#include "symedit/ui/texts/LocalizeTexts.h"

namespace symedit {

void AddLocalizeTexts(TzentResourceStrings &strings)
{
    strings.Add(Localize_SAppMenuRecentFiles);
    strings.Add(Localize_SWrongParam);
    strings.Add(Localize_SParamNotSupported);
    strings.Add(Localize_SSaveChanging);
    strings.Add(Localize_SSaveNewConfig);
    strings.Add(Localize_SUntitle);
    strings.Add(Localize_SErrInterfaceSymNotInstalled);
    strings.Add(Localize_SHelpFileMissing);
    strings.Add(Localize_SCloseRefused);
    strings.Add(Localize_SWarning);
    strings.Add(Localize_SFileNotFound);
    strings.Add(Localize_SErrOpenFile);
    strings.Add(Localize_SInformation);
}

} // namespace symedit
