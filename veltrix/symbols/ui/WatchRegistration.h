// The watch window's place in the main program: the manager slot (the watch
// list, its layout hooks, the window kind, the follower of the signal-name
// display mode) and the refill after symbol files (de)activate.
#pragma once

void RegisterWatchWindow();
