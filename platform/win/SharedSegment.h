#pragma once

#include <QString>

#include <cstddef>
#include <functional>

namespace platform {

// A small block of memory shared by every process of the user that opens the
// same object name: a file in the user's runtime folder (XDG_RUNTIME_DIR, else
// "veltrix-runtime-UID" in the temporary folder, both kept at 0700), mapped into the process.
// The named mutexes and events keep their state in such a block.
//
// A block stays mapped until the process ends: process-shared robust mutexes
// are linked into the owning thread's robust list by address, so unmapping a
// block whose mutex a thread still holds would leave that list pointing into
// nothing. Opening the same name again in a process gives the same block.
class SharedSegment
{
public:
    using Initializer = std::function<void(void *)>;

    // Opens (creating when missing) the block of `kind` ("mutex", "event")
    // and `name`. `init` runs once for a new block, while every other opener
    // waits. Returns the block, or nullptr with *error set.
    static void *open(const QString &kind, const QString &name, std::size_t size,
                      const Initializer &init, QString *error);

    // The folder that holds the blocks.
    static QString runtimeFolder();

    // File name of a block: the object name without a "Local\" prefix, with
    // every character outside [A-Za-z0-9._-] written as %XX, so
    // "Global\BusApiMutex" is a plain file name.
    static QString fileName(const QString &kind, const QString &name);
};

} // namespace platform
