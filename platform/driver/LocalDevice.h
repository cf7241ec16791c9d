#pragma once

// A driver device served by a driver core in the calling process. It answers
// the record layout and, since the caller's addresses are valid here, the
// pointer-list layout with its memory blocks.

#include "platform/driver/DriverCore.h"
#include "platform/driver/DriverDevice.h"
#include "platform/driver/RcvEventWaiter.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Driver {

class TLocalDevice : public IDriverDevice {
public:
    TLocalDevice(std::shared_ptr<TDriverCore> core, bool pointerListOnly);
    ~TLocalDevice() override;
    bool ioControl(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                   uint32_t &bytesReturned) override;

private:
    uint32_t pointerCall(uint32_t op, void *const *slots);
    // Starts or stops the receive event of a client whose parameter 26 was set.
    void afterCall(uint32_t code, const void *in, uint32_t inLen, uint32_t result);
    std::shared_ptr<TDriverCore> m_core;
    bool m_pointerListOnly;
    std::mutex m_memLock;
    std::map<uint8_t, std::vector<uint64_t>> m_blocks; // 8-byte aligned memory blocks
    TRcvEventWaiter m_events; // last: stops before the rest goes
};

} // namespace Driver
