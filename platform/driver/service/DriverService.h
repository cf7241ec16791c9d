#pragma once

// The driver service: holds one driver core per device and answers device
// connections on a local socket in the user's runtime folder. One thread per
// connection answers its requests; one transmit thread empties the
// connections' transmit rings into the cores. A connection that goes away
// (closed, killed, crashed) takes its clients with it. The service ends a
// while after its last connection. A connection that has not opened a device
// within its first ten seconds is dropped, and when every place is taken the
// one idle longest without an open device makes room: only connections that
// opened a device keep their places however long they idle.

#include "platform/driver/DriverCore.h"
#include "platform/driver/RcvRing.h"
#include "platform/driver/ServiceProtocol.h"
#include "platform/ipc/LocalSocket.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Driver {

class TDriverService {
public:
    explicit TDriverService(int lingerMs);
    ~TDriverService();

    // Binds the socket; false when another service already runs or the
    // folder is not safe.
    bool listen(std::string &error);
    // Serves until idle for the linger time or until stop().
    void run();
    void stop() { m_stop.store(true); }
    // Answers one connection on `socket` in the calling thread until it
    // ends, then lets go of its clients, as a connection of the listener is
    // served; no listener is needed (request streams of tests and the fuzz
    // target).
    void serveOne(platform::LocalSocket socket);

private:
    struct Conn {
        platform::LocalSocket socket;
        uint64_t id = 0;
        // Set once by the serving thread when the device opens; the
        // transmit thread reads it (and the fields set before it) from then on.
        std::atomic<TDriverCore *> core{nullptr};
        int txFd = -1;
        TxRingHeader *tx = nullptr;
        size_t txBytes = 0;
        uint64_t txTail = 0;
        uint32_t generation = ~0u;
        std::atomic<bool> done{false};    // the socket closed
        std::atomic<bool> drained{false}; // and its transmit ring was emptied
        std::atomic<bool> evicted{false}; // dropped to make room
        std::atomic<int64_t> lastActiveMs{0};
        std::thread thread;
        // The transmit thread may still hold a finished connection while it
        // is reaped, so the ring goes with the last holder.
        ~Conn();
    };

    void serve(Conn *c);
    bool makeDoorbell(std::string &error);
    void release(Conn *c);
    bool handleOpen(Conn *c, const uint8_t *payload, uint32_t len);
    bool answer(Conn *c, const AnswerHeader &ans, const void *body, const int *fds, int nfds);
    TDriverCore *coreFor(const std::string &device);
    void transmitLoop();
    size_t drain(Conn *c, std::vector<TSendFrame> &batch);
    void reapFinished();
    size_t connectionCount();
    bool makeRoom();
    // makeRoom, tried again for a moment before the answer is no.
    bool roomSoon();
    bool socketStillOurs() const;

    // Far more device connections than the suite's processes open at once.
    static constexpr size_t MaxConnections = 256;
    // A connection opens its device at once; one that has not within this
    // time only takes a place.
    static constexpr int OpenDeadlineMs = 10000;

    int m_lingerMs;
    platform::LocalSocket m_listener;
    int m_lockFd = -1;
    std::string m_socketPath;
    unsigned long m_socketInode = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_coreLock;
    std::map<std::string, std::unique_ptr<TDriverCore>> m_cores;
    std::mutex m_connLock;
    std::vector<std::shared_ptr<Conn>> m_conns;
    std::atomic<uint64_t> m_nextId{1};
    int m_bellFd = -1;
    Doorbell *m_bell = nullptr;
    std::thread m_transmit;
};

} // namespace Driver
