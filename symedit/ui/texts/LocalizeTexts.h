#pragma once

// The Localize texts of the symbol editor's window (German in the
// program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(Localize_SAppMenuRecentFiles, "&Recent Files");
ZENT_RESOURCESTRING(Localize_SWrongParam, "Wrong parameter");
ZENT_RESOURCESTRING(Localize_SParamNotSupported, "%s \r\n \r\nThe specified parameter is not supported.");
ZENT_RESOURCESTRING(Localize_SSaveChanging, "Save changed file as '%s'?");
ZENT_RESOURCESTRING(Localize_SSaveNewConfig, "Save the new file?");
ZENT_RESOURCESTRING(Localize_SUntitle, "Untitled");
ZENT_RESOURCESTRING(Localize_SErrInterfaceSymNotInstalled, "Mivo Symbols Library is not installed\n\rIt is not possible to use the whole functionality");
ZENT_RESOURCESTRING(Localize_SHelpFileMissing, "The help file '%s' was not found.");
ZENT_RESOURCESTRING(Localize_SCloseRefused, "The file has unsaved changes and there is no desktop to ask whether to save them; the window stays open.");
ZENT_RESOURCESTRING(Localize_SWarning, "Warning");
ZENT_RESOURCESTRING(Localize_SFileNotFound, "File not found");
ZENT_RESOURCESTRING(Localize_SErrOpenFile, "Error while opening");
ZENT_RESOURCESTRING(Localize_SInformation, "Information");

// Adds the group's texts to the repository's name list.
void AddLocalizeTexts(TzentResourceStrings &strings);

} // namespace symedit
