// The main window's Transmit commands and Inspect Variables: they act on the
// transmit or receive list of the active window, which the window list
// keeps current; without such a list they are disabled.
#pragma once

class TMainCommands;

namespace ListCommands {

void Install(TMainCommands *commands);

} // namespace ListCommands
