/*
 * Keeps the handlers in one table keyed by command name, case-sensitive; registering a name again
 * replaces its handler.
 */
#include "veltrix/app/MainCommandHandlers.h"

#include <QHash>

namespace {

QHash<QString, TMainCommandHandler> &handlers()
{
    static QHash<QString, TMainCommandHandler> h;
    return h;
}

} // namespace

namespace MainCommandHandlers {

void Register(const QString &name, TMainCommandHandler handler) { handlers().insert(name, std::move(handler)); }

void Unregister(const QString &name) { handlers().remove(name); }

const TMainCommandHandler *Find(const QString &name)
{
    const auto it = handlers().constFind(name);
    // Points into the table, so do not keep it across Register or Unregister.
    return it == handlers().cend() ? nullptr : &it.value();
}

} // namespace MainCommandHandlers
