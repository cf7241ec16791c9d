#pragma once

// The receive events of a device's clients (client parameter 26). The driver
// may sit in another process, which cannot set our events, so the client side
// does it: one small thread per client with an event sleeps on the ring's own
// wake-up and sets the event whenever new entries arrived since it last
// looked. The reader's hot path does nothing extra.

#include "platform/driver/RcvRing.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
class NamedEvent;
}

namespace Driver {

// When the call is a set of client parameter 26 (record, driver API 4 record
// or pointer-list layout), gives its client and event handle.
bool rcvEventParamOf(uint32_t code, const void *in, uint32_t inLen, uint8_t &hClient, uint32_t &handle);

class TRcvEventWaiter {
public:
    TRcvEventWaiter();
    TRcvEventWaiter(const TRcvEventWaiter &) = delete;
    TRcvEventWaiter &operator=(const TRcvEventWaiter &) = delete;
    ~TRcvEventWaiter();

    // Sets handle's event for new entries of ring (kept alive by keep, when
    // given); handle 0, an unknown handle or no ring only stops the client's
    // waiter.
    void watch(uint8_t hClient, RcvRingHeader *ring, uint32_t handle, std::shared_ptr<void> keep = {});
    void stop(uint8_t hClient);
    void stopAll();
    bool watching(uint8_t hClient) const;

private:
    struct Waiter;
    mutable std::mutex m_lock;
    std::map<uint8_t, std::unique_ptr<Waiter>> m_waiters;
};

} // namespace Driver
