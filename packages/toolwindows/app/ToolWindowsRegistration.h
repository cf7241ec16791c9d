// Enters the project manager and the properties window as window kinds of
// the main program and ties them to the application: the active project,
// the application events, the property operations.
#pragma once

void RegisterToolWindows();
