#pragma once

// The receive rings this process has mapped, by service, device and client.
// A process usually holds several connections to the same device (each
// driver library opens its own), and a client registered on one of them is
// often read through another; the ring comes only with the registering
// call's answer, so without this the others would ask the service over the
// socket for every read. A mapping lives as long as some connection holds
// it: the registering one until it closes, the others from the moment they
// first find it.

#include "platform/driver/RcvRing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Driver {

class TRcvRingMapping {
public:
    TRcvRingMapping(void *base, size_t size) : m_base(base), m_size(size) {}
    ~TRcvRingMapping();
    TRcvRingMapping(const TRcvRingMapping &) = delete;
    TRcvRingMapping &operator=(const TRcvRingMapping &) = delete;
    RcvRingHeader *ring() const { return static_cast<RcvRingHeader *>(m_base); }

private:
    void *m_base;
    size_t m_size;
};

// Which running service a connection talks to: a service started later (after
// one that ended) hands out the same client handles for other rings.
struct TRingOwnerKey {
    uint64_t service = 0; // identity of the service's doorbell object
    std::string device;   // device object name, lower case
    bool operator<(const TRingOwnerKey &o) const
    {
        return service != o.service ? service < o.service : device < o.device;
    }
};

namespace RcvRingDirectory {
// Makes the ring of client hClient known to the other connections of this
// process to the same service and device.
void publish(const TRingOwnerKey &key, uint8_t hClient, const std::shared_ptr<TRcvRingMapping> &mapping);
// The ring of a live client registered through any connection of this
// process; null when none is known or its client was removed.
std::shared_ptr<TRcvRingMapping> find(const TRingOwnerKey &key, uint8_t hClient);
} // namespace RcvRingDirectory

} // namespace Driver
