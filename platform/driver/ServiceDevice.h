#pragma once

// A device connection to the driver service. Device calls cross the socket
// in the record layout; the hot calls take a road through shared memory
// instead: frames written by the connection's own clients go into its
// transmit ring, and the process's clients read their receive rings in
// place, whichever connection of the process registered them. The records a caller
// sees are the same on both roads.

#include "platform/driver/DriverDevice.h"
#include "platform/driver/RcvEventWaiter.h"
#include "platform/driver/RcvRing.h"
#include "platform/driver/RcvRingDirectory.h"
#include "platform/ipc/LocalSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Driver {

class TServiceDevice : public IDriverDevice {
public:
    // Connects, starting the service when none runs; null when there is no
    // service or it has no such device.
    static std::unique_ptr<TServiceDevice> open(const std::string &name);
    ~TServiceDevice() override;

    bool ioControl(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                   uint32_t &bytesReturned) override;
    bool waitForReceive(uint8_t hClient, int timeoutMs) override;
    // Lost when this connection's socket closed or failed, or when any other
    // device of the process found the service gone since this one opened:
    // they all spoke to the same service.
    bool lost() const override;

    // Starts the service program and waits until it listens.
    static bool startService();

private:
    TServiceDevice() = default;
    static std::unique_ptr<TServiceDevice> greet(platform::LocalSocket socket, const std::string &name, bool &answered);
    bool call(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen, uint32_t &bytesReturned);
    RcvRingHeader *ownRing(uint8_t hClient);
    // Only a client registered through this connection writes through its
    // transmit ring: the service stamps ring frames when it drains them, so
    // another connection's writes keep the socket, answered (and stamped)
    // one by one, as before.
    RcvRingHeader *writerRing(uint8_t hClient);
    RcvRingHeader *adoptRing(uint8_t hClient, RcvRingHeader *stale);
    bool fastWrite(const uint8_t *in, uint32_t inLen, uint8_t *out, uint32_t &bytes);
    bool fastWriteEx(const uint8_t *in, uint32_t inLen, uint8_t *out, uint32_t outLen, uint32_t &bytes);
    bool pushTx(uint16_t kind, const uint8_t *bytes, uint16_t len);
    void ringBell();
    void markLost();
    // The hot reads never touch the socket: when they find nothing, the
    // socket is looked at now and then, since a service that died leaves
    // the rings silent rather than closed.
    void checkAliveWhileIdle();
    // A frame put into the transmit ring of a service that died is taken by
    // nobody: before a write the socket is looked at (at most once a
    // millisecond), so that a write after the loss fails instead of being
    // answered OK. False when the service is gone.
    bool aliveForWrite();

    struct Mapping {
        void *base = nullptr;
        size_t size = 0;
    };

    platform::LocalSocket m_socket;
    std::mutex m_callLock;
    std::vector<uint8_t> m_answer; // grows to the largest answer, then is reused
    std::mutex m_txLock;
    Mapping m_txMap, m_bellMap;
    TxRingHeader *m_tx = nullptr;
    Doorbell *m_bell = nullptr;
    TRingOwnerKey m_owner;
    std::atomic<RcvRingHeader *> m_rings[65] = {};
    std::atomic<uint64_t> m_registeredHere{0}; // bit h-1: client h was registered through this connection
    std::mutex m_ringLock;
    // Kept until the device closes: a reader on another thread may still be
    // in a ring whose client was removed.
    std::vector<std::shared_ptr<TRcvRingMapping>> m_mappings;
    TRcvEventWaiter m_events;
    std::atomic<bool> m_lost{false};
    uint32_t m_lossesAtOpen = 0;
    std::atomic<int64_t> m_nextIdleCheck{0}; // steady clock, ns
    std::atomic<int64_t> m_nextWriteCheck{0}; // steady clock, ns
};

} // namespace Driver
