#pragma once

// Registers the program's parts with the application core, in the order the
// program starts them: the managers, the main window, its views and tool
// windows, the macros and the options pages. main() and the test programs
// that drive the whole program call it once.
void RegisterProgramParts();
