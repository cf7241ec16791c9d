// The one table of the main window's commands: name (what ExecuteCommand,
// "-ex", DDE and macros call), id (what the keyboard map stores), default
// shortcut, category and image. The actions, their captions and the default
// shortcuts that a reset restores all come from here.
#pragma once

#include <QKeySequence>
#include <QString>

struct TResStringRec;

enum TMainCategory : int {
    mcFile, mcEdit, mcConnections, mcTools, mcMacro, mcProject, mcView, mcWindow, mcHelp, mcTransmit, mcTrace,
    mcCategoryCount
};

struct TMainCommand {
    const char *name;
    int id;                 // 0: none
    const char *shortcut;   // portable key text, empty: none
    TMainCategory category;
    const TResStringRec *caption;
    int image;              // index into the command images, -1 none
};

namespace MainCommandTable {

int Count();
const TMainCommand &At(int index);
// Null when no command has that name (exact, case-sensitive) or id (ids above 0).
const TMainCommand *FindByName(const QString &name);
const TMainCommand *FindById(int id);
// The category's name as the resource identifiers use it ("File").
QString CategoryName(TMainCategory category);
const TResStringRec &CategoryText(TMainCategory category);
// The default shortcut; Pause for the two commands that take it at start-up.
QKeySequence DefaultShortcut(const TMainCommand &command);

} // namespace MainCommandTable
