// Offering a key to a list of commands: the one check the main window's key
// routing and the command sources (VBS macros, add-ins, tools) share.
#pragma once

#include <QList>

class QAction;
class QKeySequence;

namespace CommandShortCuts {

// The first enabled action whose shortcut the key is runs; the answer is
// whether one ran. An empty key runs nothing.
bool Trigger(const QList<QAction *> &actions, const QKeySequence &key);

} // namespace CommandShortCuts
