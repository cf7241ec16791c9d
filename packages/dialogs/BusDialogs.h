#pragma once

// The exports of the BusDialogs package: the connection, message filter and
// bus selection dialogs. Each shows its form modally on the main thread and
// gives the cancel value without an application object (or object to edit).
// A failing host call ends the dialog and is raised to the caller.

#include "packages/dialogs/DlgAddConnection.h"
#include "packages/dialogs/DlgChangeConnection.h"
#include "packages/dialogs/DlgMessageFilter.h"
#include "packages/dialogs/DlgSelectBus.h"

namespace BusDialogs {
// 7 German, any other number English.
void LanguageChanged(int language);
} // namespace BusDialogs
