#include "veltrix/app/ThreadSyncHelper.h"

#include "platform/com/OleException.h"
#include "platform/threads/MainThread.h"

void TThreadSyncHelper::Synchronize(const std::function<void()> &procedure)
{
    if (!procedure)
        return;
    if (!platform::MainThread::run(procedure))
        throw EOleSysError(E_ABORT, QStringLiteral("The main thread no longer takes work"));
}
