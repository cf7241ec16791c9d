#include "veltrix/ui/main/MainCommands.h"

#include "common/ZentResourceStrings.h"
#include "veltrix/app/CommandSource.h"
#include "veltrix/app/MainCommandHandlers.h"

#include <QAction>

TMainCommands::TMainCommands(QObject *owner) : QObject(owner)
{
    const int count = MainCommandTable::Count();
    m_execute.resize(size_t(count));
    m_update.resize(size_t(count));
    m_running.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const TMainCommand &c = MainCommandTable::At(i);
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(c.name));
        action->setData(c.id);
        action->setShortcut(MainCommandTable::DefaultShortcut(c));
        action->setShortcutContext(Qt::ApplicationShortcut);
        ICommandSource::RememberDefaultShortcut(action);
        connect(action, &QAction::triggered, this, [this, i] { run(i); });
        m_index.insert(action->objectName(), i);
        m_actions << action;
    }
}

QAction *TMainCommands::Action(const QString &name) const
{
    const int i = m_index.value(name, -1);
    return i >= 0 ? m_actions[i] : nullptr;
}

QAction *TMainCommands::ActionById(int id) const
{
    const TMainCommand *c = MainCommandTable::FindById(id);
    return c ? Action(QLatin1String(c->name)) : nullptr;
}

void TMainCommands::SetExecute(const QString &name, TExecute execute)
{
    const int i = m_index.value(name, -1);
    if (i >= 0)
        m_execute[size_t(i)] = std::move(execute);
}

void TMainCommands::SetUpdate(const QString &name, TUpdate update)
{
    const int i = m_index.value(name, -1);
    if (i >= 0)
        m_update[size_t(i)] = std::move(update);
}

void TMainCommands::SetUpdate(const QStringList &names, const TUpdate &update)
{
    for (const QString &n : names)
        SetUpdate(n, update);
}

void TMainCommands::UpdateAll()
{
    for (int i = 0; i < m_actions.size(); ++i)
        update(i);
}

void TMainCommands::Update(QAction *action)
{
    const int i = m_index.value(action->objectName(), -1);
    if (i >= 0)
        update(i);
}

void TMainCommands::update(int index)
{
    QAction *action = m_actions[index];
    if (m_update[size_t(index)])
        m_update[size_t(index)](action);
    if (m_execute[size_t(index)])
        return;
    // The work of the command may lie in a part the window does not link.
    // A command whose part is not there stays in its menu, but greyed, so
    // the menus look as they will.
    const TMainCommandHandler *handler = MainCommandHandlers::Find(action->objectName());
    if (handler && handler->execute) {
        action->setEnabled(true);
        if (handler->update)
            handler->update(action);
    } else {
        action->setEnabled(false);
    }
}

void TMainCommands::run(int index)
{
    // The state may have changed since the last idle pass: ask again.
    QAction *action = m_actions[index];
    update(index);
    // A command does not run again while it runs (a second press while its
    // dialog is open); another command that it runs, runs (New Project
    // shows the project manager through ToggleProjectManager).
    if (!action->isEnabled() || m_running[size_t(index)])
        return;
    TExecute execute = m_execute[size_t(index)];
    if (!execute)
        if (const TMainCommandHandler *handler = MainCommandHandlers::Find(action->objectName()))
            execute = handler->execute;
    if (!execute)
        return;
    m_running[size_t(index)] = true;
    struct TReset {
        std::vector<bool> &running;
        size_t index;
        ~TReset() { running[index] = false; }
    } reset{m_running, size_t(index)};
    execute();
}

bool TMainCommands::Execute(const QString &name)
{
    const int i = m_index.value(name, -1);
    if (i < 0)
        return false;
    QAction *action = m_actions[i];
    // A command disabled at the last pass may be enabled now.
    update(i);
    if (action->isEnabled())
        action->trigger();
    return true;
}

void TMainCommands::ApplyTexts()
{
    for (int i = 0; i < m_actions.size(); ++i) {
        const TMainCommand &c = MainCommandTable::At(i);
        QAction *a = m_actions[i];
        a->setText(ZentGetResourceString(*c.caption));
        QString hint = a->text();
        hint.remove(u'&');
        if (hint.endsWith(QLatin1String("...")))
            hint.chop(3);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setProperty("category", ZentGetResourceString(MainCommandTable::CategoryText(c.category)));
    }
}

void TMainCommands::ResetAllActionShortcuts()
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (MainCommandTable::At(i).id != 0)
            m_actions[i]->setShortcut(MainCommandTable::DefaultShortcut(MainCommandTable::At(i)));
}
