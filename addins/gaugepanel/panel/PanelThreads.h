#pragma once
// The panel's thread-safe call: at once on the main thread, else through
// the host's thread-sync helper, taken when the add-in connects. Without a
// helper a call from another thread fails naming the missing host; it is
// never dropped and reported as done.

#include <functional>

struct IThreadSyncHelper;

namespace PanelThreads {

void SetSyncHelper(IThreadSyncHelper *helper);
IThreadSyncHelper *SyncHelper();
// Returns when work has run; raises EOleSysError off the main thread
// without a helper.
void ThreadSafeCall(const std::function<void()> &work);

} // namespace PanelThreads
