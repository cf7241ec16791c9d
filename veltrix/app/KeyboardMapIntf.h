// The private interface of the keyboard map (the user's shortcut of every
// command), which the application object answers by handing the call to the
// keyboard map of the main window's command set. The main window's subsystem
// gives it its members; until then the application answers it only when a
// keyboard map is registered (TAppObjects, kind KeyboardMap).
#pragma once

#include "platform/com/Unknown.h"

struct IKeyboardMap : IUnknown
{
};
VELTRIX_DECLARE_INTERFACE(IKeyboardMap, IUnknown, "{B3FCC98B-6E0C-4DC7-987F-30CDC9C6247E}")
