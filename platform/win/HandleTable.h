#pragma once

#include "platform/win/NamedEvent.h"

#include <cstdint>
#include <memory>

namespace platform {

// The process's table of kernel handles, for the callers that pass events
// around as numbers (a driver is told the handle of the event it shall set).
// Handles are never 0 and, as on Windows, multiples of 4; a closed number is
// not handed out again soon, so a stale number finds nothing rather than
// another caller's event. Whoever looked an event up keeps it alive after the
// handle is closed, as a driver keeps its reference to the event object.
class HandleTable
{
public:
    using Handle = std::uint32_t;

    static Handle registerEvent(std::shared_ptr<NamedEvent> event);
    // The event of a handle, or null for 0, a closed or an unknown number.
    static std::shared_ptr<NamedEvent> event(Handle handle);
    // False when the handle was not open.
    static bool close(Handle handle);
};

} // namespace platform
