#pragma once
// Running the automation members of plotter, channels, axes and data view
// on the main thread, where the chart is drawn. The host's thread helper is
// taken when the add-in connects; a call from another thread without it is
// refused with an error rather than dropped.

#include <functional>

struct IThreadSyncHelper;

namespace PlotThreads {

// The host's helper (no reference is kept: it lives as long as the host).
void SetSyncHelper(IThreadSyncHelper *helper);
IThreadSyncHelper *SyncHelper();

// Runs work on the main thread and returns when it has run (directly on the
// main thread). From another thread without a helper it raises EOleSysError.
void ThreadSafeCall(const std::function<void()> &work);

// The same for members with a result.
template <class T>
T ThreadSafeGet(const std::function<T()> &work)
{
    T result {};
    ThreadSafeCall([&] { result = work(); });
    return result;
}

} // namespace PlotThreads
