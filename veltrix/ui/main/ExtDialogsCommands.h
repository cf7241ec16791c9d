// The main window's commands that open the extended dialogs (external
// tools, keyboard map, add-in manager, macro dialog, VBS macro manager)
// over the application object, and the
// arguments prompt of the external tools.
#pragma once

class TApplication;
class TMainCommands;
class TUserTools;
struct IVTApplication;

#include <functional>

namespace ExtDialogsCommands {

// Also installs the tool prompt of the application's user tools.
void Install(TMainCommands *commands, TApplication *app);
// A tool that prompts for its arguments asks through the tool arguments
// dialog; Cancel there keeps the tool from starting.
void InstallToolPrompt(TUserTools *tools, std::function<IVTApplication *()> automation);

} // namespace ExtDialogsCommands
