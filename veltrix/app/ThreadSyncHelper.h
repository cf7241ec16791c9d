// IThreadSyncHelper of the host: add-ins and packages run a procedure on the
// main thread through it and return when it has run. Owned by the
// application object; interface references do not keep it alive.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"

class TThreadSyncHelper : public TNotCountedInterfacedObject<IThreadSyncHelper>
{
public:
    TThreadSyncHelper() = default;
    // On the main thread the procedure runs at once; from another thread the
    // caller waits until the main thread has run it. An exception of the
    // procedure reaches the caller; a queue that is shut down (program end)
    // raises EOleSysError E_ABORT.
    void Synchronize(const std::function<void()> &procedure) override;
};
