// The project manager's reach into the program: what its trees list from
// the application (connections, filters, active symbol files, signals, VBS
// macro commands, document icons) and what its commands do there (watch
// window, applying files, connection and filter commands, documents).
#pragma once

#include "packages/toolwindows/ProjectManagerCommands.h"
#include "packages/toolwindows/ProjectManagerSources.h"

#include <optional>

class QWidget;

namespace ProjectManagerAppHost {

TProjectManagerSources Sources();
TProjectManagerCommandHost Commands(QWidget *window);

// A VBS macro file's own Sub, or a standard macro file (empty Sub), started
// directly; false when it cannot run.
bool RunMacro(const QString &macroFile, const QString &sub);
// The macro commands of a VBS macro file as the program loaded it; none
// when the program does not know the file.
std::optional<QList<TPrjMngrCommand>> MacroCommands(const QString &macroFile);
// Opens a macro file in the editor, at the Sub when one is named.
void EditMacro(const QString &macroFile, const QString &sub);

// The connection commands by name (see TProjectManagerCommandHost).
void ItemCommand(const QString &command, const QString &name);
TPrjMngrItemState ItemState(bool messageFilter, const QString &name);
// Applies a file: a text document through its language, any other through
// the symbols manager; an unsaved open document is saved first when the
// options ask for it, a closed one is opened.
bool ApplyFile(const QString &fullName);
// Adds a signal to the watch window's current page and shows the window.
bool WatchSignal(const QString &name);
// The connections that use the symbols of a file, and their release.
QStringList SymbolsUsers(const QString &fullName);
void ReleaseSymbols(const QString &fullName);

} // namespace ProjectManagerAppHost
