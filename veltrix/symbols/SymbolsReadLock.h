// Symbol look-ups off the main thread. The exports of large traces decode on
// the tracer's worker while the main thread goes on, and the main thread may
// unload a symbol file meanwhile (a connection's file changed, the project
// closed, a macro). Such a reader holds a TSymbolsReadLock while it looks a
// frame up and uses what it found. The main thread holds a TSymbolsWriteLock
// while it changes the bus table and when a collection starts to go, so a
// collection is never freed under a reader; a reader waits at most for one
// such short step, and the main thread for one frame of a reader.
//
// The receive path and everything else on the main thread read without it:
// every writer is on the main thread too.
#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>

class TSymbolsReadLock
{
public:
    TSymbolsReadLock();
    TSymbolsReadLock(const TSymbolsReadLock &) = delete;
    TSymbolsReadLock &operator=(const TSymbolsReadLock &) = delete;

private:
    std::shared_lock<std::shared_mutex> m_lock;
};

class TSymbolsWriteLock
{
public:
    TSymbolsWriteLock();
    TSymbolsWriteLock(const TSymbolsWriteLock &) = delete;
    TSymbolsWriteLock &operator=(const TSymbolsWriteLock &) = delete;

private:
    std::unique_lock<std::shared_mutex> m_lock;
};

// Whether a collection is still loaded, for a reader that keeps its
// multiplexers from one look-up to the next: true until the collection starts
// to go. Read it under a TSymbolsReadLock.
using TSymbolsLifetime = std::shared_ptr<const bool>;
