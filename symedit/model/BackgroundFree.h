#pragma once

// Freeing what a large file left behind (tens of thousands of objects) off the window's
// thread, while the next file loads.

#include <functional>

namespace symedit {

// Runs free on a worker thread of the application's pool, which the application waits for at
// its end; runs it here when there is no application or it is closing (no pool to wait for).
// free must touch nothing that another thread uses.
void FreeInBackground(std::function<void()> free);

} // namespace symedit
