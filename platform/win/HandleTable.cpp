/*
 * Maps numbers to shared events in one process-wide table, whose mutex each of the three functions
 * holds while it reads or changes the map.
 */
#include "platform/win/HandleTable.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct Table {
    std::mutex lock;
    std::map<HandleTable::Handle, std::shared_ptr<NamedEvent>> events;
    HandleTable::Handle next = 0x100;
};

Table &table()
{
    static Table t;
    return t;
}

} // namespace

HandleTable::Handle HandleTable::registerEvent(std::shared_ptr<NamedEvent> event)
{
    if (!event)
        return 0;
    Table &t = table();
    std::lock_guard guard(t.lock);
    // Numbers run upwards and skip 0 and the ones still open on wrap-around.
    do {
        // The first handle is 0x104; steps of 4 from 0x100 stay multiples of 4 even when the
        // 32-bit number wraps.
        t.next += 4;
    } while (t.next == 0 || t.events.count(t.next));
    t.events.emplace(t.next, std::move(event));
    return t.next;
}

std::shared_ptr<NamedEvent> HandleTable::event(Handle handle)
{
    Table &t = table();
    std::lock_guard guard(t.lock);
    const auto it = t.events.find(handle);
    // The pointer is copied under the lock, so a close() right after cannot destroy the event.
    return it == t.events.end() ? nullptr : it->second;
}

bool HandleTable::close(Handle handle)
{
    Table &t = table();
    std::lock_guard guard(t.lock);
    return t.events.erase(handle) != 0;
}

} // namespace platform
