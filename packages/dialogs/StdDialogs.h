#pragma once

// The exports of the StdDialogs package: the new-file, new-item, signal
// selection, find, save-changes, print and new-project dialogs, and the
// customize form of the main window's toolbar customizer. Each export shows
// its form modally on the main thread and gives its cancel value without an
// application object; a failing host call ends the dialog and is raised to
// the caller.

#include "packages/dialogs/DlgCustomize.h"
#include "packages/dialogs/DlgFind.h"
#include "packages/dialogs/DlgNewFile.h"
#include "packages/dialogs/DlgNewItem.h"
#include "packages/dialogs/DlgNewProject.h"
#include "packages/dialogs/DlgPrint.h"
#include "packages/dialogs/DlgSaveModified.h"
#include "packages/dialogs/DlgSignalSel.h"
#include "packages/dialogs/ToolbarCustomizer.h"

namespace StdDialogs {
// 7 German, any other number English (also the common button texts).
void LanguageChanged(int language);
} // namespace StdDialogs
