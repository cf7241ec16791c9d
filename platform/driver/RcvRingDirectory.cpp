#include "platform/driver/RcvRingDirectory.h"

#include "platform/driver/DriverDefs.h"

#include <sys/mman.h>

#include <array>
#include <map>
#include <mutex>

namespace Driver {

TRcvRingMapping::~TRcvRingMapping()
{
    if (m_base)
        munmap(m_base, m_size);
}

namespace {

using Slots = std::array<std::weak_ptr<TRcvRingMapping>, MaxClient + 1>;

// Entries of connections that closed expire with their mappings; a key whose
// slots have all expired is dropped when the next ring is published.
struct Directory {
    std::mutex lock;
    std::map<TRingOwnerKey, Slots> byOwner;
};

Directory &directory()
{
    static Directory *d = new Directory(); // outlives connections closed at exit
    return *d;
}

bool allExpired(const Slots &ringSlots)
{
    for (const auto &w : ringSlots)
        if (!w.expired())
            return false;
    return true;
}

} // namespace

void RcvRingDirectory::publish(const TRingOwnerKey &key, uint8_t hClient, const std::shared_ptr<TRcvRingMapping> &mapping)
{
    if (hClient < 1 || hClient > MaxClient || !mapping)
        return;
    Directory &d = directory();
    std::lock_guard lock(d.lock);
    for (auto it = d.byOwner.begin(); it != d.byOwner.end();)
        it = allExpired(it->second) ? d.byOwner.erase(it) : std::next(it);
    d.byOwner[key][hClient] = mapping;
}

std::shared_ptr<TRcvRingMapping> RcvRingDirectory::find(const TRingOwnerKey &key, uint8_t hClient)
{
    if (hClient < 1 || hClient > MaxClient)
        return nullptr;
    Directory &d = directory();
    std::shared_ptr<TRcvRingMapping> m;
    {
        std::lock_guard lock(d.lock);
        auto it = d.byOwner.find(key);
        if (it == d.byOwner.end())
            return nullptr;
        m = it->second[hClient].lock();
    }
    if (!m || !m->ring()->alive.load(std::memory_order_acquire))
        return nullptr;
    return m;
}

} // namespace Driver
