/*
 * Walks the actions in list order; a null or disabled action is passed over, so a later one can
 * still take the key.
 */
#include "veltrix/app/CommandShortCuts.h"

#include <QAction>
#include <QKeySequence>

bool CommandShortCuts::Trigger(const QList<QAction *> &actions, const QKeySequence &key)
{
    // Actions without a shortcut hold an empty sequence, which an empty key would equal.
    if (key.isEmpty())
        return false;
    for (QAction *a : actions)
        if (a && a->isEnabled() && a->shortcut() == key) {
            a->trigger();
            return true;
        }
    return false;
}
