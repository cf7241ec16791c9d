#pragma once
// Localized texts of the import dialog (English here; German in
// localization/ArxmlImport, loaded by the data module's localizer).

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(DlgImport_Caption, "AUTOSAR Import");
ZENT_RESOURCESTRING(DlgImport_Label_Database, "Database:");
ZENT_RESOURCESTRING(DlgImport_Label_Bus, "Bus:");
ZENT_RESOURCESTRING(DlgImport_Label_Symbols, "Message in Database:");
ZENT_RESOURCESTRING(DlgImport_Button_SelectAll, "Select all");
ZENT_RESOURCESTRING(DlgImport_Button_SelectNone, "Deselect all");
ZENT_RESOURCESTRING(DlgImport_Button_Apply, "Apply");
ZENT_RESOURCESTRING(DlgImport_Button_Cancel, "Cancel");
ZENT_RESOURCESTRING(DlgImport_Column_Symbol, "Message");
ZENT_RESOURCESTRING(DlgImport_Column_CanID, "CAN ID");
ZENT_RESOURCESTRING(DlgImport_Column_Type, "Type");
ZENT_RESOURCESTRING(DlgImport_Column_Comment, "Comment");
ZENT_RESOURCESTRING(Localize_ErrorOpenFrmt, "The following warnings/errors occured while reading file: \r\n %s");
ZENT_RESOURCESTRING(Localize_OpenFilter, "AUTOSAR XML files (*.arxml)|*.arxml");

namespace arxml {
// Registers the texts with the repository (once), so that the localizer translates them.
void RegisterImportTexts();
}
