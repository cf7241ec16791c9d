#pragma once

// The exports of the ExtDialogs package: the dialogs around external tools,
// the keyboard map, add-ins, VBS macros and the proxy login of the news
// download. Each export shows its form modally on the main thread and gives
// its cancel value without an application object; a failing host call ends
// the dialog and is raised to the caller.

#include "packages/dialogs/DlgAddIns.h"
#include "packages/dialogs/DlgArgs.h"
#include "packages/dialogs/DlgKeyboardMap.h"
#include "packages/dialogs/DlgMacro.h"
#include "packages/dialogs/DlgNewMacro.h"
#include "packages/dialogs/DlgProxyAuth.h"
#include "packages/dialogs/DlgTools.h"
#include "packages/dialogs/DlgVBSMacros.h"

namespace ExtDialogs {
// 7 German, any other number English.
void LanguageChanged(int language);
} // namespace ExtDialogs
