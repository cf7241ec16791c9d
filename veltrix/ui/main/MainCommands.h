// TMainCommands: the main window's actions, made from the command table.
// Each action carries its command name (object name) and id (data); the
// window sets an execute and an update handler per name. All update
// handlers run in one pass (at idle); running a command by name runs its
// update handler first and does nothing when the action is then disabled.
// A command without an execute handler of its own runs the one another
// part of the program registered under its name (MainCommandHandlers);
// without either it is shown disabled. A command does not run again while
// it runs; a command it runs in turn does.
#pragma once

#include "veltrix/ui/main/MainCommandTable.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <vector>

class QAction;

class TMainCommands : public QObject
{
    Q_OBJECT

public:
    using TExecute = std::function<void()>;
    // Sets the action's enabled state, visibility and check mark.
    using TUpdate = std::function<void(QAction *)>;

    explicit TMainCommands(QObject *owner);

    QList<QAction *> Actions() const { return m_actions; }
    QAction *Action(const QString &name) const;
    QAction *ActionById(int id) const;
    void SetExecute(const QString &name, TExecute execute);
    void SetUpdate(const QString &name, TUpdate update);
    // The same handlers for several commands.
    void SetUpdate(const QStringList &names, const TUpdate &update);

    void UpdateAll();
    void Update(QAction *action);
    bool Execute(const QString &name);
    // Captions (Main_<name>), hints and categories in the current language.
    void ApplyTexts();
    // The table's shortcuts (Pause for the two commands that share it).
    void ResetAllActionShortcuts();

private:
    void run(int index);
    void update(int index);

    QList<QAction *> m_actions;
    std::vector<TExecute> m_execute;
    std::vector<TUpdate> m_update;
    QHash<QString, int> m_index;
    std::vector<bool> m_running; // per command: it runs now
};
