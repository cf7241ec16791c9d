// Enters the project manager and the properties window as window kinds of
// the main program and ties them to the application: the active project,
// the application events, the property operations.
#pragma once

#include "packages/toolwindows/PropertiesWindow.h"

void RegisterToolWindows();

// What the properties window asks of the program: signals by name (stored by
// the full name, shown by the options' display mode), enumeration texts,
// the error box, the signal choice and the program's help.
TPropertiesWindowSources PropertiesWindowSources();
