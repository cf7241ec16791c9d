// The standard macros in the program: RegisterStandardMacros() (start-up,
// once the application exists) creates the list, the editor language
// "Macro", the status window's kind and its opener, the message boxes and
// questions of runs and the receive dispatch's hook; UnregisterStandardMacros
// undoes it at shutdown. StartStandardMacro/StopStandardMacro are what the
// main window's macro bar calls for a standard macro entry.
#pragma once

#include <QString>

#include <functional>

namespace StdMacro {
class IStandardMacroProgram;
}

void RegisterStandardMacros(StdMacro::IStandardMacroProgram *program = nullptr);
void UnregisterStandardMacros();

// Starts the standard macro of that display name; finished runs on the main
// thread when the run ends (not for a stopped run, nor when it did not start).
bool StartStandardMacro(const QString &displayName, std::function<void()> finished = {});
void StopStandardMacro();
