// Fills the main window's macro box with the macro commands of the enabled
// VBS macro files, starts and stops their runs there, and opens, reloads
// and extends their files for the macro commands.
#pragma once

#include <QString>

namespace VBSMacroListBinding {
// Sets the macro box's VBS source and runner over TVBSMacroFiles::Instance().
void Install();
// Clears them again (program end, tests).
void Uninstall();
// Loads a listed file again, stopping its run from the macro box first,
// and refreshes the box; false when the list does not hold the file.
bool ReloadFile(const QString &fullName);
} // namespace VBSMacroListBinding
