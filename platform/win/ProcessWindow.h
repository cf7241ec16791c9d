// Brings up the main window of another running program, as a user tool that
// may run only once asks for when it is started again, or the window below
// the program's own. Best effort: it works
// on an X11 display whose window manager lists its client windows with their
// process ids; elsewhere (no display, Wayland) no window is found.
#pragma once

#include <cstdint>

namespace platform {

// Looks for a top-level window of the process that has no owner and a title
// of at least one character; restores it when minimized and activates it.
// False when none is found.
bool ActivateProcessWindow(std::int64_t pid);

// Hands the desktop on: the second of the ownerless, titled normal windows
// from the top of the stack (the first is the caller's own), other programs'
// included, is activated and restored when minimized. False when there is
// none.
bool ActivateNextTopLevelWindow();

} // namespace platform
