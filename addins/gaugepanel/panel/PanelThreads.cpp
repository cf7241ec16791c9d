/*
 * Runs work on the main thread for callers on other threads, through a helper pointer kept in an
 * atomic so that one thread can set it while another reads it.
 */
#include "addins/gaugepanel/panel/PanelThreads.h"

#include "addins/gaugepanel/panel/PanelTexts.h"
#include "platform/com/OleException.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Application.h"

#include <atomic>

namespace PanelThreads {
namespace {
std::atomic<IThreadSyncHelper *> g_helper {nullptr};
} // namespace

void SetSyncHelper(IThreadSyncHelper *helper) { g_helper.store(helper); }
IThreadSyncHelper *SyncHelper() { return g_helper.load(); }

void ThreadSafeCall(const std::function<void()> &work)
{
    if (platform::MainThread::isMainThread()) {
        work();
        return;
    }
    // Read once, so the check and the call use the same pointer even if SetSyncHelper changes it
    // in between.
    IThreadSyncHelper *helper = g_helper.load();
    if (!helper)
        throw EOleSysError(E_UNEXPECTED, ZentGetResourceString(PanelTexts_ThreadSyncMissing));
    helper->Synchronize(work);
}

} // namespace PanelThreads
