#pragma once

// Freeing what a large file left behind (tens of thousands of objects) off the window's
// thread, while the next file loads.

#include <functional>

namespace symedit {

// Runs free on the editor's freeing thread, which the application drains at its end; runs it
// here when there is no application or it is closing. free must touch nothing that another
// thread uses. The thread is the editor's own, not Qt's pool: its queue is guarded by a lock
// the thread checker sees, so a race in what free touches is reported as ours.
void FreeInBackground(std::function<void()> free);

// Waits until everything handed over so far has been freed.
void WaitForBackgroundFrees();

} // namespace symedit
