// Commands of the main window whose work lies in a part of the program the
// window does not link (the connections' windows, the tracers). That part
// registers a handler under the command's name while it exists; the window
// runs it and asks it for the command's state. A command whose part is not
// there finds no handler and shows disabled.
#pragma once

#include <QString>

#include <functional>

class QAction;

struct TMainCommandHandler {
    std::function<void()> execute;
    // Sets the enabled state, visibility and check mark; without it the
    // command is enabled.
    std::function<void(QAction *action)> update;
};

namespace MainCommandHandlers {

void Register(const QString &name, TMainCommandHandler handler);
void Unregister(const QString &name);
// Null when no part registered the name.
const TMainCommandHandler *Find(const QString &name);

} // namespace MainCommandHandlers
