// The entry routine of the main program.
#pragma once

#include <QString>

enum class TMsgKind;
struct TMessageBoxRequest;

// Exit codes: 0 the program ran and ended normally; 1 it could not start
// (damaged installation, a second application object, the application
// object could not be made); 2 the command of "-ex" failed.
enum TVeltrixExitCode : int { veOk = 0, veCannotStart = 1, veCommandFailed = 2 };

int VeltrixMain(int argc, char **argv);

// The box of a message the program shows before or around its windows
// (start-up failures, a failed "-ex" command): the program's own message box,
// one text under the caption (or the program's name), with its OK button.
TMessageBoxRequest StartupMessageRequest(TMsgKind kind, const QString &caption, const QString &text);
