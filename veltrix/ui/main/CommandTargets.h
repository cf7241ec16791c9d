// The command interfaces a window's content offers the main window's File,
// Edit and Trace commands: a status query per command id and one operation
// per command. The commands know no window kinds; a content without the
// interface leaves its commands disabled.
#pragma once

class ICommandTarget
{
public:
    virtual ~ICommandTarget() = default;
    virtual bool QueryStatus(int commandId) = 0;
    virtual void Execute(int commandId) = 0;
};

// 1 Apply, 2 Save, 3 Import, 4 Export, 5 Print.
class IFileCommands : public ICommandTarget
{
public:
    enum { fcApply = 1, fcSave, fcImport, fcExport, fcPrint };
};

// 1 ClearAll, 2 Cut, 3 Copy, 4 Paste, 5 Delete, 6 Undo, 7 Redo, 8 Find,
// 9 FindNext, 10 FindPrevious, 12 SelectAll, 15 Properties; Home (13) and
// HomeExtend (14) run without a status.
class IEditCommands : public ICommandTarget
{
public:
    enum {
        ecClearAll = 1, ecCut, ecCopy, ecPaste, ecDelete, ecUndo, ecRedo, ecFind, ecFindNext, ecFindPrevious,
        ecSelectAll = 12, ecHome = 13, ecHomeExtend = 14, ecProperties = 15
    };
};

// 1 Comment, 2 Uncomment, 3 Indent, 4 Unindent, 5 MakeUppercase, 6 MakeLowercase.
class IEditCommands2 : public ICommandTarget
{
public:
    enum { ec2Comment = 1, ec2Uncomment, ec2Indent, ec2Unindent, ec2MakeUppercase, ec2MakeLowercase };
};

// 0 Start, 1 Pause, 2 Stop, 3 Play.
class ITraceCommands : public ICommandTarget
{
public:
    enum { tcStart = 0, tcPause, tcStop, tcPlay };
};
