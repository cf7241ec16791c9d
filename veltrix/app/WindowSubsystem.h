// Joins the window layer to the application: the window list and the
// application's window side are made and freed as the application's
// windows step, the application's Windows, ActiveWindow and ActiveDocument
// members answer from them, documents get their windows as TWindows, add-in
// window contents are made by CLSID, the program's own window kinds (text
// and about windows) are entered in the kind table, and the list follows
// the project.
#pragma once

namespace WindowSubsystem {

// Registers the windows step with the application (before its start-up).
void Install();

// The steps themselves (tests call them without the application's start-up).
void Initialize();
void Cleanup();

} // namespace WindowSubsystem
