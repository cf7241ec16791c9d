// The standard macros' place in the main program. RegisterStandardMacroFiles
// (before start-up, after the VBS macros registered) joins the macro step:
// there the list is created with the program's IStandardMacroProgram, the
// open project's ".mcr" files follow it (project participant), the main
// window's macro box lists, starts, stops and edits standard macros, and
// symbol changes recompile every macro. Shutdown undoes it before the VBS
// macros go.
#pragma once

#include <QStringList>

class TProject;

void RegisterStandardMacroFiles();

namespace StandardMacrosStartup {
// The steps of the macro step, for tests that build the program in parts.
void Initialize();
void Cleanup();
// The ".mcr" files among the project's file items, children included, in
// item order.
QStringList ProjectMacroFiles(TProject *project);
// The project's "DefaultBus" attribute of its macros, 1 to 16; 0 when it has
// none or another value (the setting then stays).
int ProjectDefaultBus(TProject *project);
} // namespace StandardMacrosStartup
