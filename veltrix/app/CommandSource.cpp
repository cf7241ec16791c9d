/*
 * Linear searches over an action list, and a default shortcut kept as a dynamic property on the
 * action itself, so no separate table has to follow the actions' lifetime.
 */
#include "veltrix/app/CommandSource.h"

#include <QAction>
#include <QKeySequence>
#include <QVariant>

namespace {
const char *const kDefaultShortcut = "veltrixDefaultShortcut";
}

QAction *ICommandSource::FindByName(const QList<QAction *> &actions, const QString &name)
{
    // Unnamed actions have an empty object name and would otherwise match.
    if (name.isEmpty())
        return nullptr;
    for (QAction *a : actions)
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QAction *ICommandSource::FindById(const QList<QAction *> &actions, int commandId)
{
    // An action without data converts to 0, so 0 cannot serve as an identifier.
    if (commandId == 0)
        return nullptr;
    for (QAction *a : actions)
        if (a->data().toInt() == commandId)
            return a;
    return nullptr;
}

void ICommandSource::RememberDefaultShortcut(QAction *action)
{
    // Only the first call stores; a later one would record the user's binding as the default.
    if (!action->property(kDefaultShortcut).isValid())
        action->setProperty(kDefaultShortcut, QVariant::fromValue(action->shortcut()));
}

void ICommandSource::ResetShortcuts(const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        const QVariant def = a->property(kDefaultShortcut);
        // An action that never had its default remembered has had no binding changed.
        if (def.isValid())
            a->setShortcut(def.value<QKeySequence>());
    }
}
