// The watch window's place in the main program: the manager slot (the watch
// list, its layout hooks, the window kind, the follower of the signal-name
// display mode), the refill after symbol files (de)activate, and the language
// of the signal windows and dialogs.
#pragma once

void RegisterWatchWindow();
