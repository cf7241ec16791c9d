// What the units of the main form share among themselves (the form's
// definition is spread over MainForm*.cpp by concern: commands, docking,
// layouts, macros and the rest).
#pragma once

#include "veltrix/ui/main/DockZones.h"

#include <QIcon>
#include <Qt>

namespace MainFormParts {

// The dock panel of a Qt dock area; dpPanelCount for none.
TDockPanel panelOf(Qt::DockWidgetArea area);
// The macro tray icon's animation: a dot that walks round the square.
QIcon trayFrame(int frame);

} // namespace MainFormParts
