// ITransmitSource: what the transmit scheduler asks of everything that sends
// messages when they are due (the transmit lists, the tracer's playback). The
// scheduler knows no messages: a source hands out an opaque token and sends
// it again on request. The connection is named by its bus, since every bus
// has at most one connection.
#pragma once

#include <cstdint>

class ITransmitSource
{
public:
    virtual ~ITransmitSource() = default;
    // The source's earliest message due on the bus at `now`, with the time
    // that orders it against the other sources' candidates; none when nothing
    // is due (`due` is then not looked at).
    virtual const void *GetNextDueMessage(int bus, uint64_t &due, uint64_t now) = 0;
    // Sends the message the token stands for and advances its schedule, also
    // when the send fails (false), or the pass would ask for it again.
    virtual bool SendDueMessage(const void *message, uint64_t now) = 0;
};
