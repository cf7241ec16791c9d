// The localized texts of the variables dialog.
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(DlgVariables_TabVariables, "Variables");
ZENT_RESOURCESTRING(DlgVariables_TabRawData, "Raw Data");
ZENT_RESOURCESTRING(DlgVariables_ColumnName, "Name");
ZENT_RESOURCESTRING(DlgVariables_SPNColumn, "SPN");
ZENT_RESOURCESTRING(DlgVariables_ColumnValue, "Value");
ZENT_RESOURCESTRING(DlgVariables_ColumnUnit, "Unit");
ZENT_RESOURCESTRING(DlgVariables_ColumnType, "Type");
ZENT_RESOURCESTRING(DlgVariables_ColumnRange, "Range");
ZENT_RESOURCESTRING(DlgVariables_SeeRawDataTab, "(see the Raw Data tab)");
ZENT_RESOURCESTRING(DlgVariables_HintLabel, "Double-click or press F2 to edit a value.");
ZENT_RESOURCESTRING(DlgVariables_VariableLabel, "&Variable:");
ZENT_RESOURCESTRING(DlgVariables_ByteCountFmt, "%d bytes");
ZENT_RESOURCESTRING(DlgVariables_EditSymbolAndMuxFmt, "Edit %s (%s)");
ZENT_RESOURCESTRING(DlgVariables_EditSymbolFmt, "Edit %s");
ZENT_RESOURCESTRING(DlgVariables_InspectSymbolAndMuxFmt, "Inspect %s (%s)");
ZENT_RESOURCESTRING(DlgVariables_InspectSymbolFmt, "Inspect %s");
ZENT_RESOURCESTRING(DlgVariables_MenuLoad, "&Load...");
ZENT_RESOURCESTRING(DlgVariables_MenuSave, "&Save...");
ZENT_RESOURCESTRING(DlgVariables_MenuClear, "&Clear");
ZENT_RESOURCESTRING(DlgVariables_AddToWatchWindow, "Add to &Watch Window");
ZENT_RESOURCESTRING(DlgVariables_CopyNameToClipboard, "&Copy Name");
ZENT_RESOURCESTRING(DlgVariables_MenuDropDownOptions, "&Drop-Down Lists");
ZENT_RESOURCESTRING(DlgVariables_MenuDropDownShowNumbers, "Show &Numbers");
ZENT_RESOURCESTRING(DlgVariables_MenuDropDownSortDefined, "Sort as &Defined");
ZENT_RESOURCESTRING(DlgVariables_MenuDropDownSortNumber, "Sort by N&umber");
ZENT_RESOURCESTRING(DlgVariables_MenuDropDownSortString, "Sort by &Text");
ZENT_RESOURCESTRING(DlgVariables_MenuTabKeyNavigatesValues, "&Tab Key Moves Between Values");
ZENT_RESOURCESTRING(DlgVariables_MenuDataBytesPerRow, "Bytes per &Row");
ZENT_RESOURCESTRING(DlgVariables_MenuDataBytesPerColumn, "Bytes per &Column");
ZENT_RESOURCESTRING(DlgVariables_LoadButtonHint, "Load the bytes from a file");
ZENT_RESOURCESTRING(DlgVariables_SaveButtonHint, "Save the bytes to a file");
ZENT_RESOURCESTRING(DlgVariables_ClearButtonHint, "Set all bytes to zero");
ZENT_RESOURCESTRING(DlgVariables_LongNameMemoHint, "Long name of the selected variable");
ZENT_RESOURCESTRING(DlgVariables_OptionsButtonHint, "Options");
ZENT_RESOURCESTRING(DlgVariables_AllFilesFilter, "All files (*)");
ZENT_RESOURCESTRING(Veltrix_OKButton, "OK");
ZENT_RESOURCESTRING(Veltrix_CancelButton, "Cancel");
ZENT_RESOURCESTRING(Veltrix_CloseButton, "Close");
ZENT_RESOURCESTRING(Veltrix_HelpButton, "&Help");

namespace VariablesTexts {
// Registers the texts and switches them to the language (7 German, else English).
void ApplyLanguage(int language);
} // namespace VariablesTexts
