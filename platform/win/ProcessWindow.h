// Brings up the main window of another running program, as a user tool that
// may run only once asks for when it is started again. Best effort: it works
// on an X11 display whose window manager lists its client windows with their
// process ids; elsewhere (no display, Wayland) no window is found.
#pragma once

#include <cstdint>

namespace platform {

// Looks for a top-level window of the process that has no owner and a title
// of at least one character; restores it when minimized and activates it.
// False when none is found.
bool ActivateProcessWindow(std::int64_t pid);

} // namespace platform
