// The VBS macro files as the application sees them: the command source of
// their macro commands (by name or identifier, with key bindings), the
// procedures that ExecuteCommand runs, and the project's .vtm files.
#pragma once

#include "veltrix/app/CommandSource.h"
#include "veltrix/app/ProjectParticipant.h"

#include <QHash>
#include <QKeySequence>

#include <functional>

#include <memory>

class TVBSMacroCommandSource : public IVBSMacroList, public IProjectParticipant
{
public:
    TVBSMacroCommandSource();
    ~TVBSMacroCommandSource() override;

    // One action per macro command of the enabled files, in list order; an
    // action lives as long as its command name does, so key bindings stay.
    QList<QAction *> CommandActions() const override;
    // Without a parameter a parameterless Sub starts on a worker; with one,
    // a Sub taking one argument runs at once with it (a script error then
    // raises EScriptError). False when no enabled file has such a Sub.
    bool RunProcedure(const QString &procedureName, const QString &parameter) override;
    // Offers a key to the macro commands of the files in list order: true
    // when the first command bound to it ran.
    bool IsShortCut(const QKeySequence &key) const;

    // Told of each new macro command's action before it is handed out: the
    // main program gives it the keyboard map's lasting id and key for its name.
    static void SetActionCreated(std::function<void(QAction *action)> created);

    // The project's .vtm file items, depth first: each existing file is
    // listed as a project macro, each missing one named in the output.
    void TakeProject(TProject *project) override;
    void FileAdded(const QString &fullName) override;
    void FileRemoved(const QString &fullName) override;
    void FileRenamed(const QString &oldName, const QString &newName) override;
    void ReleaseProject() override;

private:
    mutable QHash<QString, QAction *> m_actions;
};
