/*
 * Both lock types share one function-local std::shared_mutex, so a thread must not nest them.
 */
#include "veltrix/symbols/SymbolsReadLock.h"

namespace {

std::shared_mutex &symbolsMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

} // namespace

TSymbolsReadLock::TSymbolsReadLock() : m_lock(symbolsMutex()) {}

TSymbolsWriteLock::TSymbolsWriteLock() : m_lock(symbolsMutex()) {}
