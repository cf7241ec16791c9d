#include "veltrix/trace/Tracer.h"

bool TTracer::LogEntry(const TLogEntry &entry)
{
    if (entry.IsMessage())
        return StoreMessage(entry.Bus(), *entry.MsgBuff(), entry.IsReceived(), entry.Time(), entry.Index());
    return TCANLogBuffer::LogEntry(entry);
}
