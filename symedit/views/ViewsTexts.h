#pragma once
// The localized texts of the symbol editor's views (German in ":/ZENTLOCALIZATION/SymEditViews").

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(GlobalMisc_AskAutoDataLength,
                    "The setting for automatic correction of the Data Length is activated. \r\nIf you keep this setting, the Data Length will be automatically corrected now (and in the future without any prompt). \r\n \r\nNOTE: You can change the setting at any time in the Options dialog box (see Application Menu, Options command, Layout Settings). \r\n \r\nDo you want to keep the setting and correct the Data Length?");
ZENT_RESOURCESTRING(DragDrop_HintCopy, "Copy Signal '%s' into '%s'");
ZENT_RESOURCESTRING(DragDrop_HintMove, "Move Signal '%s' into '%s'");
ZENT_RESOURCESTRING(DragDrop_HintAssign, "Assign Signal '%s' to '%s'");
ZENT_RESOURCESTRING(DragDrop_HintRefused, "Signal '%s' can not be placed into '%s'");

namespace symedit::ViewsTexts {
// Registers the texts above with the localizer (once).
void Register();
}
