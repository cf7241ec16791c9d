#pragma once

// The rules of the main window's actions that do not need the window: which
// actions mark the file modified, which are enabled after a file change, and
// the question whether to save changes.

#include "symedit/model/SymTypes.h"

#include <QHash>
#include <QString>

#include <functional>

namespace symedit {

// Every action modifies the file except the file, print, search, help, view,
// preview and layout-order commands.
bool IsModifyingAction(const QString &actionName);

struct TFileActionContext
{
    bool Open = false;
    TFileType Type = ftNone;
    TFileState State = fsNone;
    int Format = kFormat60;
    bool ArxmlLoaded = false;   // the ARXML import library is there
    bool Searched = false;      // a search has run before
};

// The enabled state of every action the file's state decides, by action name.
QHash<QString, bool> FileActionStates(const TFileActionContext &context);

// Clone, rename and delete for the navigator node the popup opens on: none
// without a node; all three below the top level for a node without data;
// otherwise by the node's kind.
struct TItemCommandStates
{
    bool Clone = false;
    bool Rename = false;
    bool Delete = false;
};
TItemCommandStates NavigatorItemStates(bool hasNode, bool hasData, bool topLevel, TNodeKind kind);

// The save question before the file is dropped. Returns true when the caller
// may go on (saved, or changes dropped), false when the user cancelled or
// the save did not take.
struct TSaveQuestion
{
    bool FileModified = false;            // the editor's modified flag
    TFileState State = fsNone;
    QString FileName;
    bool NormalFileOpen = false;          // Save, else Save As
    std::function<bool()> ModelDiffers;   // the model differs from the file as last read or written
    std::function<int(const QString &text)> Ask;   // mrYes, mrNo or mrCancel
    std::function<void()> Save;
    std::function<void()> SaveAs;
    std::function<bool()> StillModified;  // after a save: flag set or model differs
    std::function<void()> ClearModified;
};
bool QuerySaveChanges(const TSaveQuestion &question);

} // namespace symedit
