// The main window's File, Edit, text and trace commands reach the active
// window's content through the command interfaces it offers
// (typelibs/VTCommands.h). The commands know no window kinds: each names
// its command by number, and these helpers turn the number into the
// interface's status query and operation. A content without the interface
// leaves its commands disabled.
#pragma once

#include "typelibs/VTCommands.h"

class QWidget;

namespace CommandTargets {

// The numbers of the commands that the main window names itself.
enum { fcApply = 1, fcSave = 2, fcImport = 3, fcExport = 4, fcPrint = 5 };
enum { ecHome = 13, ecHomeExtend = 14, ecProperties = 15 };

// The content's interface: its own class, or the add-in object it hosts.
template <class I>
I *Of(QWidget *content);

bool Enabled(IFileCommands *target, int command);
bool Enabled(IEditCommands *target, int command);
bool Enabled(IEditCommands2 *target, int command);
bool Enabled(ITraceCommands *target, int command);

// Runs the command; false when the content failed it or does not offer it.
bool Run(IFileCommands *target, int command);
bool Run(IEditCommands *target, int command);
bool Run(IEditCommands2 *target, int command);
bool Run(ITraceCommands *target, int command);

} // namespace CommandTargets
