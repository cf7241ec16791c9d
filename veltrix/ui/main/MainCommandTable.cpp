/*
 * Answers lookups on a fixed array of command rows and on two arrays of category labels. A row's
 * position serves three uses: the index that At takes, the image number stored in the row, and the
 * index under which TMainCommands keeps its action and handlers for the command. Rows are found by
 * position, by name or by id, and the pointers and references handed out lead into constant data
 * that is never freed. The shortcut text stays plain text in the row until DefaultShortcut parses
 * it, which is also where two commands get a key that their rows do not show.
 */
#include "veltrix/ui/main/MainCommandTable.h"

#include "veltrix/ui/main/MainTexts.h"

#include <iterator>

namespace {

// The image index is the command's row: the command images are drawn in
// this order.
const TMainCommand kCommands[] = {
    {"ApplicationExit", 300, "", mcFile, &Main_ApplicationExit, 0},
    {"FileNew", 301, "Ctrl+N", mcFile, &Main_FileNew, 1},
    {"FileOpen", 305, "Ctrl+O", mcFile, &Main_FileOpen, 2},
    {"FileOpen2", 0, "", mcFile, &Main_FileOpen2, 3},
    {"FileSave", 310, "Ctrl+S", mcFile, &Main_FileSave, 4},
    {"FileSaveAs", 311, "", mcFile, &Main_FileSaveAs, 5},
    {"FileApply", 312, "", mcFile, &Main_FileApply, 6},
    {"FileClose", 313, "", mcFile, &Main_FileClose, 7},
    {"FilePrint", 314, "Ctrl+P", mcFile, &Main_FilePrint, 8},
    {"FileExport", 315, "Ctrl+E", mcFile, &Main_FileExport, 9},
    {"FileImport", 316, "Ctrl+I", mcFile, &Main_FileImport, 10},
    {"FileSaveAll", 317, "Ctrl+Shift+S", mcFile, &Main_FileSaveAll, 11},
    {"FileCloseAllButThis", 318, "", mcFile, &Main_FileCloseAllButThis, 12},
    {"Cut", 200, "Ctrl+X", mcEdit, &Main_Cut, 13},
    {"Redo", 201, "Ctrl+Y", mcEdit, &Main_Redo, 14},
    {"Undo", 202, "Ctrl+Z", mcEdit, &Main_Undo, 15},
    {"Copy", 203, "Ctrl+C", mcEdit, &Main_Copy, 16},
    {"Paste", 204, "Ctrl+V", mcEdit, &Main_Paste, 17},
    {"ClearAll", 205, "Shift+Esc", mcEdit, &Main_ClearAll, 18},
    {"Find", 206, "Ctrl+F", mcEdit, &Main_Find, 19},
    {"FindNext", 207, "F3", mcEdit, &Main_FindNext, 20},
    {"Delete", 208, "Del", mcEdit, &Main_Delete, 21},
    {"SelectAll", 209, "Ctrl+A", mcEdit, &Main_SelectAll, 22},
    {"Home", 210, "", mcEdit, &Main_Home, 23},
    {"HomeExtend", 211, "", mcEdit, &Main_HomeExtend, 24},
    {"EditWithSymbolEditor", 212, "", mcEdit, &Main_EditWithSymbolEditor, 25},
    {"Comment", 213, "", mcEdit, &Main_Comment, 26},
    {"Uncomment", 214, "", mcEdit, &Main_Uncomment, 27},
    {"MakeUppercase", 215, "", mcEdit, &Main_MakeUppercase, 28},
    {"MakeLowercase", 216, "", mcEdit, &Main_MakeLowercase, 29},
    {"Indent", 217, "", mcEdit, &Main_Indent, 30},
    {"Unindent", 218, "", mcEdit, &Main_Unindent, 31},
    {"FindPrevious", 219, "Shift+F3", mcEdit, &Main_FindPrevious, 32},
    {"ResetHardware", 100, "\\", mcConnections, &Main_ResetHardware, 33},
    {"AddConnection", 101, "", mcConnections, &Main_AddConnection, 34},
    {"AddMessageFilter", 102, "", mcConnections, &Main_AddMessageFilter, 35},
    {"ToolsOptions", 500, "", mcTools, &Main_ToolsOptions, 36},
    {"ToolsCustomize", 501, "", mcTools, &Main_ToolsCustomize, 37},
    {"ExternalTools", 502, "", mcTools, &Main_ExternalTools, 38},
    {"AddInManager", 503, "", mcTools, &Main_AddInManager, 39},
    {"LogTimingErrors", 510, "Ctrl+L", mcTools, &Main_LogTimingErrors, 40},
    {"Macro", 550, "", mcMacro, &Main_Macro, 41},
    {"MacroReloadFile", 551, "", mcMacro, &Main_MacroReloadFile, 42},
    {"MacroAdd", 552, "", mcMacro, &Main_MacroAdd, 43},
    {"MacroEdit", 553, "", mcMacro, &Main_MacroEdit, 44},
    {"MacroRun", 554, "Ctrl+M", mcMacro, &Main_MacroRun, 45},
    {"MacroStop", 555, "Ctrl+Shift+M", mcMacro, &Main_MacroStop, 46},
    {"VBSMacroManager", 556, "", mcMacro, &Main_VBSMacroManager, 47},
    {"MacroStatusMacroRun", 557, "", mcMacro, &Main_MacroStatusMacroRun, 48},
    {"ProjectNew", 600, "Ctrl+Shift+N", mcProject, &Main_ProjectNew, 49},
    {"ProjectOpen", 601, "", mcProject, &Main_ProjectOpen, 50},
    {"ProjectClose", 602, "", mcProject, &Main_ProjectClose, 51},
    {"ProjectSave", 603, "", mcProject, &Main_ProjectSave, 52},
    {"ProjectSaveAs", 604, "", mcProject, &Main_ProjectSaveAs, 53},
    {"AddNewItem", 605, "Ctrl+Shift+A", mcProject, &Main_AddNewItem, 54},
    {"AddExistingItem", 606, "Shift+Alt+A", mcProject, &Main_AddExistingItem, 55},
    {"ProjectSettings", 607, "Alt+F7", mcProject, &Main_ProjectSettings, 56},
    {"CreatePackage", 608, "", mcProject, &Main_CreatePackage, 57},
    {"ProjectNewAssistant", 609, "", mcProject, &Main_ProjectNewAssistant, 58},
    {"ShowProperties", 700, "Alt+Return", mcView, &Main_ShowProperties, 59},
    {"ActivateProjectManager", 701, "Alt+1", mcView, &Main_ActivateProjectManager, 60},
    {"ActivateLibraryBrowser", 702, "Alt+2", mcView, &Main_ActivateLibraryBrowser, 61},
    {"ActivateOutputWindow", 703, "Alt+3", mcView, &Main_ActivateOutputWindow, 62},
    {"ActivateWatchWindow", 704, "Alt+4", mcView, &Main_ActivateWatchWindow, 63},
    {"ActivateConnectionsWindow", 705, "Alt+5", mcView, &Main_ActivateConnectionsWindow, 64},
    {"ActivateTimingWindow", 706, "Alt+6", mcView, &Main_ActivateTimingWindow, 65},
    {"ActivateMacroStatusWindow", 707, "Alt+7", mcView, &Main_ActivateMacroStatusWindow, 66},
    {"ActivateToolsWindow", 708, "Alt+8", mcView, &Main_ActivateToolsWindow, 67},
    {"ToggleProjectManager", 710, "", mcView, &Main_ToggleProjectManager, 68},
    {"ToggleLibraryBrowser", 711, "", mcView, &Main_ToggleLibraryBrowser, 69},
    {"ToggleOutputWindow", 712, "", mcView, &Main_ToggleOutputWindow, 70},
    {"ToggleWatchWindow", 713, "", mcView, &Main_ToggleWatchWindow, 71},
    {"ToggleConnectionsWindow", 714, "", mcView, &Main_ToggleConnectionsWindow, 72},
    {"ToggleTimingWindow", 715, "", mcView, &Main_ToggleTimingWindow, 73},
    {"ToggleMacroStatusWindow", 716, "", mcView, &Main_ToggleMacroStatusWindow, 74},
    {"ToggleToolsWindow", 717, "", mcView, &Main_ToggleToolsWindow, 75},
    {"TogglePropertiesWindow", 718, "", mcView, &Main_TogglePropertiesWindow, 76},
    {"ToggleFullScreen", 720, "F11", mcView, &Main_ToggleFullScreen, 77},
    {"CancelFullScreen", 721, "", mcView, &Main_CancelFullScreen, 78},
    {"ShowStartPage", 730, "", mcView, &Main_ShowStartPage, 79},
    {"ShowReceiveTransmit", 731, "Ctrl+R", mcView, &Main_ShowReceiveTransmit, 80},
    {"ShowHexData", 732, "", mcView, &Main_ShowHexData, 81},
    {"InspectVariables", 733, "", mcView, &Main_InspectVariables, 82},
    {"MaximizeReceiveList", 740, "", mcView, &Main_MaximizeReceiveList, 83},
    {"MaximizeTransmitList", 741, "", mcView, &Main_MaximizeTransmitList, 84},
    {"RestoreMessageLists", 742, "", mcView, &Main_RestoreMessageLists, 85},
    {"WebBackward", 750, "", mcView, &Main_WebBackward, 86},
    {"WebForward", 751, "", mcView, &Main_WebForward, 87},
    {"WebStop", 752, "", mcView, &Main_WebStop, 88},
    {"WebRefresh", 753, "", mcView, &Main_WebRefresh, 89},
    {"WindowCascade", 800, "", mcWindow, &Main_WindowCascade, 90},
    {"WindowTileHorizontal", 801, "", mcWindow, &Main_WindowTileHorizontal, 91},
    {"WindowTileVertical", 802, "", mcWindow, &Main_WindowTileVertical, 92},
    {"WindowClose", 803, "Ctrl+F4", mcWindow, &Main_WindowClose, 93},
    {"WindowCloseAllDocuments", 804, "", mcWindow, &Main_WindowCloseAllDocuments, 94},
    {"WindowNext", 805, "", mcWindow, &Main_WindowNext, 95},
    {"WindowPrevious", 806, "", mcWindow, &Main_WindowPrevious, 96},
    {"WindowHide", 807, "", mcWindow, &Main_WindowHide, 97},
    {"WindowFloating", 808, "", mcWindow, &Main_WindowFloating, 98},
    {"WindowDockable", 809, "", mcWindow, &Main_WindowDockable, 99},
    {"WindowTabbed", 810, "", mcWindow, &Main_WindowTabbed, 100},
    {"WindowMaximize", 811, "", mcWindow, &Main_WindowMaximize, 101},
    {"WindowRestore", 812, "", mcWindow, &Main_WindowRestore, 102},
    {"HelpAbout", 400, "", mcHelp, &Main_HelpAbout, 103},
    {"HelpContents", 401, "", mcHelp, &Main_HelpContents, 104},
    {"HelpKeyboard", 402, "", mcHelp, &Main_HelpKeyboard, 105},
    {"HelpIndex", 403, "", mcHelp, &Main_HelpIndex, 106},
    {"HelpSearch", 404, "", mcHelp, &Main_HelpSearch, 107},
    {"InternetUpdate", 405, "", mcHelp, &Main_InternetUpdate, 108},
    {"NewsWindow", 408, "", mcHelp, &Main_NewsWindow, 109},
    {"NewMessage", 1000, "Ins", mcTransmit, &Main_NewMessage, 110},
    {"EditMessage", 1001, "", mcTransmit, &Main_EditMessage, 111},
    {"EditVariables", 1002, "", mcTransmit, &Main_EditVariables, 112},
    {"XmtLoadSendSymbols", 1003, "Ctrl+Ins", mcTransmit, &Main_XmtLoadSendSymbols, 113},
    {"ToggleMessagePaused", 1004, "", mcTransmit, &Main_ToggleMessagePaused, 114},
    {"PauseAllMessages", 1005, "", mcTransmit, &Main_PauseAllMessages, 115},
    {"ResumeAllMessages", 1006, "", mcTransmit, &Main_ResumeAllMessages, 116},
    {"Send", 1007, "Space", mcTransmit, &Main_Send, 117},
    {"ResetCounter", 1008, "", mcTransmit, &Main_ResetCounter, 118},
    {"ResetAllCounters", 1009, "", mcTransmit, &Main_ResetAllCounters, 119},
    {"ImportTransmitList", 1010, "", mcTransmit, &Main_ImportTransmitList, 120},
    {"TraceStartNew", 1100, "Ctrl+T", mcTrace, &Main_TraceStartNew, 121},
    {"TraceStart", 1101, "F9", mcTrace, &Main_TraceStart, 122},
    {"TracePause", 1102, "", mcTrace, &Main_TracePause, 123},
    {"TraceStop", 1103, "F6", mcTrace, &Main_TraceStop, 124},
    {"TracePlay", 1104, "F5", mcTrace, &Main_TracePlay, 125},
    {"TraceStartAll", 1110, "Shift+F9", mcTrace, &Main_TraceStartAll, 126},
    {"TracePauseAll", 1111, "", mcTrace, &Main_TracePauseAll, 127},
    {"TraceStopAll", 1112, "Shift+F6", mcTrace, &Main_TraceStopAll, 128},
    {"TracePlayAll", 1113, "Shift+F5", mcTrace, &Main_TracePlayAll, 129},
    {"TraceAutoScrollDown", 1114, "", mcTrace, &Main_TraceAutoScrollDown, 130},
};

// Indexed directly by TMainCategory, so the entries must stand in the order of the enum: mcTools
// is 3 and picks the fourth entry, Main_CategoryTools. A category added to the enum needs its
// entry at the same position here and in kCategoryNames. The entries are pointers to text records,
// so the text is looked up in the current language each time a caller asks for it.
const TResStringRec *const kCategoryTexts[] = {
    &Main_CategoryFile,
    &Main_CategoryEdit,
    &Main_CategoryConnections,
    &Main_CategoryTools,
    &Main_CategoryMacro,
    &Main_CategoryProject,
    &Main_CategoryView,
    &Main_CategoryWindow,
    &Main_CategoryHelp,
    &Main_CategoryTransmit,
    &Main_CategoryTrace,
};

// The untranslated counterpart of kCategoryTexts, in the same enum order. These words are part of
// resource identifiers, so they stay the same whatever language the window shows.
const char *const kCategoryNames[] = {"File", "Edit", "Connections", "Tools", "Macro", "Project", "View", "Window", "Help", "Transmit", "Trace"};

} // namespace

// Taken from the array itself, so a new row is counted without further work. TMainCommands sizes
// its handler vectors by this number once, in its constructor.
int MainCommandTable::Count()
{
    return int(std::size(kCommands));
}

// The index is not checked: it must lie between 0 and Count() - 1. TMainCommands walks that range
// and uses the same index for its own lists, so the order of rows must not differ between two
// calls.
const TMainCommand &MainCommandTable::At(int index)
{
    // The row lives as long as the program, so a caller may keep the reference.
    return kCommands[index];
}

// Walks the rows from the top and answers the first match, so a name used twice would hide the
// later row. The result points into the table and must not be deleted.
const TMainCommand *MainCommandTable::FindByName(const QString &name)
{
    // QLatin1String wraps the row's name without building a QString for each comparison. The
    // comparison is exact: "FileOpen" does not find "FileOpen2", and "fileopen" finds nothing.
    for (const TMainCommand &c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    // An unknown name is an ordinary outcome, for instance when the name comes from outside the
    // program, so callers must test for null.
    return nullptr;
}

// Finds the row for an id as the keyboard map stores it. Ids follow no row order (ApplicationExit
// is 300, Cut is 200, ResetHardware is 100), so the search goes through the rows and cannot use
// the id as an index.
const TMainCommand *MainCommandTable::FindById(int id)
{
    // Zero means that a command has no id. FileOpen2 carries it, so without this test FindById(0)
    // would answer FileOpen2 as if that were its number.
    if (id <= 0)
        return nullptr;
    // Positive ids must be unique, as the first row with the id wins and a later one could not be
    // reached through it.
    for (const TMainCommand &c : kCommands)
        if (c.id == id)
            return &c;
    // Null also covers an id that was stored earlier and has no row now, so
    // TMainCommands::ActionById tests for it before it reads the name.
    return nullptr;
}

// Gives the fixed word for a category, such as "View" for mcView, which is 6.
QString MainCommandTable::CategoryName(TMainCategory category)
{
    // The category is used as an index without a check. mcCategoryCount is 11, one past the last
    // entry, and must not be passed.
    return QLatin1String(kCategoryNames[category]);
}

// Gives the record of the category's caption, not the caption itself. TMainCommands::ApplyTexts
// resolves it anew after a change of language.
const TResStringRec &MainCommandTable::CategoryText(TMainCategory category)
{
    // The same limits hold as for CategoryName: only the eleven real categories have an entry.
    return *kCategoryTexts[category];
}

// Used both when the actions are made and when the shortcuts are reset, so the two cannot drift
// apart. The rows of ToggleMessagePaused (1004) and TracePause (1102) have an empty shortcut text,
// and both get the Pause key here instead.
QKeySequence MainCommandTable::DefaultShortcut(const TMainCommand &command)
{
    // The pause key is given at start-up, not by the designed table, so that
    // both commands sharing it are reset to it together.
    if (command.id == 1004 || command.id == 1102)
        return QKeySequence(Qt::Key_Pause);
    // PortableText reads the English key names of the table in any interface language, so
    // "Alt+Return" means the same key everywhere. An empty text gives an empty QKeySequence, which
    // leaves the action without a shortcut.
    return QKeySequence::fromString(QLatin1String(command.shortcut), QKeySequence::PortableText);
}
