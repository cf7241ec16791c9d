// Enters the VBS macro files with the application: their document type and
// editor language, the list loaded at the macro step of start-up (with its
// automation object VBSMacroFiles), the command source that ExecuteCommand
// and the key bindings reach, the project's macro files, and the macro box
// of the main window.
#pragma once

#include <memory>

class QWidget;
class TCommandLinkDialog;

void RegisterMacros();

// The question where an applied VBS macro file outside the project and the
// list goes: exec() answers 1 (all projects), 6 (copy into the project),
// 7 (add where it is) or 0.
std::unique_ptr<TCommandLinkDialog> MakeMacroActionDialog(QWidget *parent);
