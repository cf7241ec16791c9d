// Fills the main window's macro box with the macro commands of the enabled
// VBS macro files and starts and stops their runs there.
#pragma once

#include <QString>

namespace VBSMacroListBinding {
// Sets the macro box's VBS source and runner over TVBSMacroFiles::Instance().
void Install();
// Clears them again (program end, tests).
void Uninstall();
} // namespace VBSMacroListBinding
