// Enters the VBS macro files with the application: their document type and
// editor language, the list loaded at the macro step of start-up (with its
// automation object VBSMacroFiles), the command source that ExecuteCommand
// and the key bindings reach, the project's macro files, and the macro box
// of the main window.
#pragma once

void RegisterMacros();
