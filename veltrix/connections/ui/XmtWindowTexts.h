// The localized texts of the transmit window's context menu.
#pragma once

#include "common/ZentResourceStrings.h"

ZENT_RESOURCESTRING(XmtWindow_MenuNewMessage, "&New Message...");
ZENT_RESOURCESTRING(XmtWindow_MenuAddVariableToWatchFmt, "Add \"%s\" to the Watch Window");
ZENT_RESOURCESTRING(XmtWindow_MenuEditMessage, "&Edit Message...");
ZENT_RESOURCESTRING(XmtWindow_MenuEditVariables, "Edit &Variables...");
ZENT_RESOURCESTRING(XmtWindow_MenuSend, "&Send");
ZENT_RESOURCESTRING(XmtWindow_MenuTogglePause, "&Pause/Resume");
ZENT_RESOURCESTRING(XmtWindow_MenuPauseAll, "P&ause All");
ZENT_RESOURCESTRING(XmtWindow_MenuResumeAll, "&Resume All");
ZENT_RESOURCESTRING(XmtWindow_MenuClearCounters, "C&lear Counters");
ZENT_RESOURCESTRING(XmtWindow_MenuCopy, "&Copy");
ZENT_RESOURCESTRING(XmtWindow_MenuPaste, "Pas&te");
ZENT_RESOURCESTRING(XmtWindow_MenuDelete, "&Delete");
ZENT_RESOURCESTRING(XmtWindow_MenuLoadSendSymbols, "&Load Send Symbols");
ZENT_RESOURCESTRING(XmtWindow_MenuExport, "E&xport...");

namespace XmtWindowTexts {
// German (7) or the built-in English texts.
void ApplyLanguage(int language);
}
