// The places besides the main window whose actions can be run by name or
// identifier (ExecuteCommand, keyboard bindings): the external tools, the
// add-ins and the VBS macro files. Each subsystem hands its list to the
// application (TApplication::SetCommandSource); a kind without a list simply
// has no commands, so a name of it is reported as unknown.
#pragma once

#include <QList>
#include <QString>

class QAction;

enum TCommandSourceKind : int { csExternalTools, csAddIns, csVBSMacros, csCommandSourceCount };

class ICommandSource
{
public:
    virtual ~ICommandSource() = default;
    // The actions; an action's object name is its command name, its data the command identifier.
    virtual QList<QAction *> CommandActions() const = 0;
    // Gives every action its default shortcut back.
    virtual void ResetAllActionShortcuts() { ResetShortcuts(CommandActions()); }

    // The first action of that name (without regard to case) or identifier (not 0).
    static QAction *FindByName(const QList<QAction *> &actions, const QString &name);
    static QAction *FindById(const QList<QAction *> &actions, int commandId);
    // An action's default shortcut is the one it had when first remembered;
    // a user's key binding changes only the current one.
    static void RememberDefaultShortcut(QAction *action);
    static void ResetShortcuts(const QList<QAction *> &actions);
};

// The VBS macro files: their actions, and their procedures, which
// ExecuteCommand runs when it is given a parameter.
class IVBSMacroList : public ICommandSource
{
public:
    // Runs the procedure of that name with the parameter text; false when no
    // macro file has such a procedure.
    virtual bool RunProcedure(const QString &procedureName, const QString &parameter) = 0;
};
