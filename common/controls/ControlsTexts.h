#pragma once

#include "common/ZentResourceStrings.h"

class TzentLocalizer;

// The localized texts of the controls library (English built in; German in
// the module's localization resource "CommonControls").
namespace ControlsTexts {

ZENT_RESOURCESTRING(DlgEditData_Caption, "Edit Data");
ZENT_RESOURCESTRING(DlgEditData_LoadButtonHint, "Load from File|Loads the data from a file");
ZENT_RESOURCESTRING(DlgEditData_SaveButtonHint, "Save to File|Saves the data to a file");
ZENT_RESOURCESTRING(DlgEditData_ClearButtonHint, "Clear|Sets all data bytes to 0");
ZENT_RESOURCESTRING(DlgEditData_MenuLoadFromFile, "&Load from File...");
ZENT_RESOURCESTRING(DlgEditData_MenuSaveToFile, "&Save to File...");
ZENT_RESOURCESTRING(DlgEditData_MenuClearAllData, "Cl&ear");
ZENT_RESOURCESTRING(DlgEditData_MenuBytesPerRow, "Data Bytes per &Row");
ZENT_RESOURCESTRING(DlgEditData_MenuBytesPerColumn, "Data Bytes per &Column");
ZENT_RESOURCESTRING(DlgEditData_ByteCountFmt, "%d Bytes");
ZENT_RESOURCESTRING(DlgEditData_FileFilter, "All files (*.*)|*.*");
ZENT_RESOURCESTRING(DlgEditData_ReadError, "The file \"%s\" cannot be read: %s");
ZENT_RESOURCESTRING(DlgEditData_WriteError, "The file \"%s\" cannot be written: %s");
ZENT_RESOURCESTRING(OpenSaveFileDialog_OpenReadOnly, "Open as &read-only");
ZENT_RESOURCESTRING(OpenSaveFileDialog_ReadOnlyReturn, "%s\nThe file or its folder is write-protected.\nChoose another file name.");
ZENT_RESOURCESTRING(Dlg_Button_Ok, "OK");
ZENT_RESOURCESTRING(Dlg_Button_Cancel, "Cancel");
ZENT_RESOURCESTRING(Dlg_Button_Help, "&Help");

// The name of the module's localization resource.
inline constexpr const char *ModuleName = "CommonControls";

// Registers the texts above (once per process; later calls do nothing). The
// library also registers them at start-up, so that a language chosen before
// the first dialog opens reaches them.
void Register();

// The localizer of this library's texts; a host switches the language with
//   ZentApplyLanguage(ControlsTexts::Localizer(), language)  // 7: German
TzentLocalizer &Localizer();

// The short part of a "short|long" hint (the tool tip) and the long part
// (the status text; the short part when there is none).
QString ShortHint(const QString &hint);
QString LongHint(const QString &hint);

} // namespace ControlsTexts
