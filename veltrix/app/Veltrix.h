// The entry routine of the main program.
#pragma once

// Exit codes: 0 the program ran and ended normally; 1 it could not start
// (damaged installation, a second application object, the application
// object could not be made); 2 the command of "-ex" failed.
enum TVeltrixExitCode : int { veOk = 0, veCannotStart = 1, veCommandFailed = 2 };

int VeltrixMain(int argc, char **argv);
