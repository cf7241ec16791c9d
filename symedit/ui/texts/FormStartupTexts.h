#pragma once

// The texts of the start page (German in the program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(FormStartup_Cmd_File_Open, "Open file...");
ZENT_RESOURCESTRING(FormStartup_Cmd_File_ImportCANdb, "Import CANdb file...");
ZENT_RESOURCESTRING(FormStartup_Cmd_File_ImportARXML, "Import AUTOSAR file...");
ZENT_RESOURCESTRING(FormStartup_Label_FileNewFormat, "Create new file");
ZENT_RESOURCESTRING(FormStartup_Label_FileOpenLast, "Open recent file");
ZENT_RESOURCESTRING(FormStartup_Label_Extern, "External");
ZENT_RESOURCESTRING(FormStartup_Label_LearnMore, "Lean more...");
ZENT_RESOURCESTRING(FormStartup_Label_InternetResources, "Internet resources...");
ZENT_RESOURCESTRING(FormStartup_Label_UserInterface, "User Interface Basics");
ZENT_RESOURCESTRING(FormStartup_Label_HowTo, "How do I create a Symbols file");
ZENT_RESOURCESTRING(FormStartup_Label_Homepage, "Zent Web Page");
ZENT_RESOURCESTRING(FormStartup_Label_Tutorials, "Video Tutorials");
// The pages "homepage" and "tutorials" open: topics of the local help page, one per language.
ZENT_RESOURCESTRING(FormStartup_Link_Homepage, "homepage");
ZENT_RESOURCESTRING(FormStartup_Link_Tutorials, "tutorials");
ZENT_RESOURCESTRING(FormStartup_Caption, "Mivo Symbol Editor 6");
ZENT_RESOURCESTRING(FormStartup_FormatItem, "Symbols File Format %s");

void AddFormStartupTexts(TzentResourceStrings &strings);

} // namespace symedit
