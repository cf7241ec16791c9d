#pragma once

// The texts of the file selection dialog and its format descriptions (German in the
// program's localization resource).

#include "common/ZentResourceStrings.h"

namespace symedit {

ZENT_RESOURCESTRING(DlgFileSelect_CaptionStartup, "Please select");
ZENT_RESOURCESTRING(DlgFileSelect_CaptionNew, "New Symbols file");
ZENT_RESOURCESTRING(DlgFileSelect_Radio_New, "Creates a &new Symbols file");
ZENT_RESOURCESTRING(DlgFileSelect_Radio_Open, "Opens an &existing file");
ZENT_RESOURCESTRING(DlgFileSelect_Button_OK, "OK");
ZENT_RESOURCESTRING(DlgFileSelect_Button_Cancel, "Cancel");
ZENT_RESOURCESTRING(DlgFileSelect_Button_Help, "Help");
ZENT_RESOURCESTRING(DlgFileSelect_Html_Title, "<h2>Format Version %s</h2>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_Usable, "<p>Usable in: <span style=\"color: #000080;\">%s</span></p>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_Features, "<p>Features:</p>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_Restrictions, "<p>Restrictions:</p>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_Keys31, "<li><span style=\"color: #000080;\">Message</span> and <span style=\"color: #000080;\">Macro Keys</span> are supported</li>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_NoOverlap31, "<li>Overlapping of <span style=\"color: #000080;\">Variables</span> does not supported</li>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_NoSignals, "<li>No <span style=\"color: #000080;\">Signals</span> are supported</li>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_NoVirtual, "<li>No <span style=\"color: #000080;\">Virtual Variables</span> are supported</li>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_Virtual50, "<li><span style=\"color: #000080;\">Virtual Variables</span> are supported</li>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_NoKeys, "<li>No <span style=\"color: #000080;\">Message</span> and <span style=\"color: #000080;\">Macro Keys</span> are supported</li>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_Signals60, "<li>Global definition of <span style=\"color: #000080;\">Signals</span>, that can be used multiple times in Symbols and Multiplexer</li>");
ZENT_RESOURCESTRING(DlgFileSelect_Html_FdTypes60, "<li>New Symbol types <span style=\"color: #000080;\">FD Standard</span> and <span style=\"color: #000080;\">FD Extended</span></li>");

// Adds the group's texts to the repository's name list.
void AddDlgFileSelectTexts(TzentResourceStrings &strings);

} // namespace symedit
