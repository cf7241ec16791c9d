#pragma once
// One helper thread for the whole process that makes memory ready ahead of
// writers that may neither wait nor allocate (the plot channels' stores, fed
// on the main thread at the receive path's rate). A writer posts a job when it
// enters a chunk; the job makes the next chunks on the helper thread. Posting
// takes no lock and no memory (a fixed queue): when the queue is full the job
// is not taken and the writer makes its chunk itself when it gets there.
//
// The poster keeps its object alive until the job ran (the stores count their
// jobs and wait for them before they clear or go).

namespace ChunkPreparer {

using TJob = void (*)(void *context);

// Hands job(context) to the helper thread; false when it was not taken.
bool Post(TJob job, void *context);

} // namespace ChunkPreparer
