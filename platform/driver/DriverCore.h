#pragma once

// The emulated CAN driver: hardware (virtual CAN channels, each its own bus),
// nets bound to hardware, clients with receive queues, acceptance filters and
// options, parameters, one monotonic microsecond clock. A frame written on a
// net reaches every other client connected to a net on the same hardware
// (the writer only with self-receive). One lock guards the whole driver; the
// receive queues are rings that a reader may empty without it.

#include "platform/driver/DriverConfig.h"
#include "platform/driver/RcvRing.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Driver {

// Memory of one receive ring: heap memory inside one process, or a shared
// memory object that the service hands to the client's process.
class TRingMemory {
public:
    virtual ~TRingMemory() = default;
    virtual void *base() = 0;
    virtual int fd() const { return -1; }
    virtual size_t size() const = 0;
    // Shared ownership of the memory for whoever must outlive the client
    // (a waiter in this process); null when the memory cannot be shared.
    virtual std::shared_ptr<void> share() { return nullptr; }
};
using TRingAllocator = std::function<std::unique_ptr<TRingMemory>(size_t bytes)>;
std::unique_ptr<TRingMemory> heapRingMemory(size_t bytes);

// A parameter value as the driver keeps it.
struct TParamValue {
    enum Kind { Number, Text, Bytes };
    Kind kind = Number;
    uint32_t number = 0;
    uint16_t dataLen = 0;
    uint8_t data[ParamDataLen] = {};
    void setText(const std::string &s);
    std::string text() const;
};

// A frame or record to send, whichever API it came from.
struct TSendFrame {
    uint8_t client = 0;
    uint8_t net = 0;
    uint64_t sendTime = 0; // 0: at once
    RcvEntry entry{};      // kind, id, flags, dlc, len, data, tag
};

class TDriverCore {
public:
    static constexpr uint32_t RingCapacity = 65536;
    static constexpr uint32_t DefaultRcvQueueSize = 32768;

    explicit TDriverCore(const TDriverConfig &config, TRingAllocator allocator = heapRingMemory);
    ~TDriverCore();
    TDriverCore(const TDriverCore &) = delete;
    TDriverCore &operator=(const TDriverCore &) = delete;

    const TDriverConfig &config() const { return m_config; }

    uint32_t registerHardware(uint8_t hHw, uint16_t driverNo, uint16_t busId, uint32_t portBase, uint16_t intNo);
    uint32_t registerNet(uint8_t hNet, const std::string &name, uint8_t hHw, uint16_t btr0btr1);
    uint32_t registerNet4(uint8_t hNet, const std::string &name, uint8_t hHw, const uint8_t *bitrate, uint32_t len);
    uint32_t removeNet(uint8_t hNet);
    uint32_t removeHardware(uint8_t hHw);
    uint32_t closeAll();
    uint32_t status(uint8_t hHw);
    uint32_t resetHardware(uint8_t hHw);
    uint32_t resetClient(uint8_t hClient);

    // owner: the connection the client belongs to (0 inside one process), so
    // that the clients of a connection that goes away can be removed.
    uint32_t registerClient(const std::string &name, uint32_t hWnd, uint64_t owner, uint8_t &hClient);
    uint32_t connectToNet(uint8_t hClient, const std::string &netName, uint8_t &hNet);
    uint32_t disconnectFromNet(uint8_t hClient, uint8_t hNet);
    uint32_t removeClient(uint8_t hClient);
    void removeClientsOf(uint64_t owner);
    bool clientOwnedBy(uint8_t hClient, uint64_t owner) const;

    uint32_t registerMsg(uint8_t hClient, uint8_t hNet, const TCANMsg *first, const TCANMsg *second);
    uint32_t removeAllMsgs(uint8_t hClient, uint8_t hNet);
    uint32_t setClientFilter(uint8_t hClient, uint8_t hNet, bool extended, uint32_t code, uint32_t mask);

    uint32_t write(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &sendTime);
    // One driver API 4 record; *used gets its size.
    uint32_t writeRecord(const uint8_t *rec, uint32_t len, uint32_t &used);
    uint32_t read(uint8_t hClient, TCANMsg &msg, uint8_t &hNet, TCANTimestamp &time);
    uint32_t readMulti(uint8_t hClient, uint32_t max, TMultiReadEntry *out, uint32_t &count);
    uint32_t readRecords(uint8_t hClient, uint8_t *out, uint32_t cap, uint32_t &bytes);

    // Frames that passed the checks of write()/writeRecord() in bulk, under
    // one lock (the service's transmit rings); each is checked again here.
    void sendBatch(const TSendFrame *frames, size_t count);
    // Checks a frame from outside; fills f on success.
    uint32_t checkWrite(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &t, TSendFrame &f) const;
    uint32_t checkRecord(const uint8_t *rec, uint32_t len, TSendFrame &f, uint32_t &used) const;
    // The checks of a frame that need no driver state (also made by the
    // writer's side of the service before a frame takes the fast road).
    static uint32_t frameFromWrite(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &t,
                                   TSendFrame &f);
    static uint32_t frameFromRecord(const uint8_t *rec, uint32_t len, TSendFrame &f, uint32_t &used);
    uint64_t fdNetMask() const;
    uint32_t generation() const { return m_generation.load(std::memory_order_relaxed); }

    uint32_t getParam(ObjClass cls, uint32_t handle, uint16_t param, TParamValue &out);
    uint32_t setParam(ObjClass cls, uint32_t handle, uint16_t param, const TParamValue &in);

    uint32_t getDriverName(uint16_t index, std::string &name) const;
    uint32_t msg2Text(const TCANMsg &msg, std::string &text) const;
    uint32_t getDiagnostic(std::string &text) const;
    uint64_t systemTime() const;
    std::string versionText() const { return m_config.versionText; }
    uint32_t internIoctl(uint32_t function, uint8_t handle, const uint8_t *in, uint32_t inLen, uint8_t *out,
                         uint32_t outCap, uint32_t &count);

    // Internal I/O control that stops (byte argument 0) or starts (1) the
    // device while the service runs, as a driver service is stopped and
    // started on a real machine; tests of the configuration program use it.
    // A stopped device answers every other request with NoDriver.
    static constexpr uint32_t IoctlSetStarted = 16;
    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    // Delayed sends and bus-load records that are due; returns the time of the
    // next one (0: none).
    uint64_t tick(uint64_t now);

    // The ring of a client (for the service to hand out), or null.
    TRingMemory *clientRing(uint8_t hClient) const;
    // The ring of a client and a share of its memory (null: none to share).
    std::shared_ptr<void> shareClientRing(uint8_t hClient, RcvRingHeader *&ring) const;

    // Called, under the driver's lock, after frames went into a client's ring
    // whose reader waits.
    using WakeHook = std::function<void(RcvRingHeader *)>;

    // A registry value written through the driver (internal I/O control 6).
    using RegistryHook = std::function<uint32_t(const std::u16string &key, const std::u16string &value,
                                                const std::u16string *data)>;
    void setRegistryHook(RegistryHook hook) { m_registryHook = std::move(hook); }

private:
    struct Filter {
        bool closed = false;
        uint32_t codeStd = 0, maskStd = 0, codeExt = 0, maskExt = 0;
        struct Range { uint32_t from, to; bool ext; };
        std::vector<Range> ranges;
    };
    struct Hardware {
        bool used = false;
        std::string name;
        uint16_t driverNo = 280, busId = 0, intNo = 0;
        uint32_t port = 0;
        uint32_t statusFlags = 0;
        bool fdCapable = true;
        std::string devicePath;
        uint16_t btr = 0x001C;
        can_param_bitrate_nom_t nom{};
        can_param_bitrate_fd_t fd{};
        int32_t isoMode = 1;
        uint32_t listenOnly = 0;
        uint32_t busloadSampling = 0;
        uint64_t lastSample = 0;
        uint64_t busyNs = 0;
        uint32_t rcvMsgs = 0, xmtMsgs = 0, rcvBits = 0, xmtBits = 0;
        uint8_t data110[12] = {};
        std::map<uint16_t, uint32_t> extra;
    };
    struct Net {
        bool used = false;
        std::string name;
        uint8_t hw = 0;
        uint16_t btr = 0x001C;
        bool fd = false;
        can_param_bitrate_nom_t nom{};
        can_param_bitrate_fd_t fdRec{};
        int32_t isoMode = 1;
        uint32_t listenOnly = 0;
        uint32_t deviceNo = 0xFFFFFFFFu;
        uint32_t channel = 0xFFFFFFFFu;
        std::map<uint16_t, uint32_t> extra;
    };
    struct Client {
        bool used = false;
        std::string name;
        uint32_t hWnd = 0;
        uint64_t owner = 0;
        uint64_t nets = 0; // bit n-1
        Filter filters[MaxNet + 1];
        uint32_t selfReceive = 0, errFrames = 0, eventHandle = 0, rcvQueueSize = DefaultRcvQueueSize;
        uint32_t xmtQueueSize = 1024, threshold = 1, mark = 0, opt133 = 1, busloadRecords = 0, events = 0;
        uint32_t rcvMsgs = 0, xmtMsgs = 0;
        std::map<uint16_t, uint32_t> extra;
        std::unique_ptr<TRingMemory> mem;
        RcvRingHeader *ring = nullptr;
        uint64_t head = 0; // the driver's own copy of the ring's head
    };
    struct Listener { uint8_t client; uint8_t net; };

    bool hwOk(uint32_t h) const { return h >= 1 && h <= MaxHw && m_hw[h].used; }
    bool netOk(uint32_t h) const { return h >= 1 && h <= MaxNet && m_nets[h].used; }
    bool clientOk(uint32_t h) const { return h >= 1 && h <= MaxClient && m_clients[h].used; }
    int findNet(const std::string &name) const;
    void initNet(Net &n, const std::string &name, uint8_t hw, bool fd);
    // IllClient, IllNet when the client is not connected to the net, else Ok.
    uint32_t checkClientNet(uint8_t hClient, uint8_t hNet) const;
    void rebuildListeners();
    void removeClientLocked(uint8_t h);
    void removeNetLocked(uint8_t h);
    bool accepts(const Client &c, uint8_t net, const RcvEntry &e) const;
    void deliver(const TSendFrame &f, uint64_t time);
    // A checked frame goes out now, or into the delayed queue when its send
    // time lies ahead. Caller holds m_lock.
    void sendOrDelay(const TSendFrame &f);
    void push(Client &c, const RcvEntry &e);
    void pushToHardware(uint8_t hw, const RcvEntry &e, bool (*wants)(const Client &));
    void flushWakes();
    uint32_t hwParam(bool set, Hardware &h, uint16_t p, TParamValue &v);
    uint32_t netParam(bool set, uint8_t handle, uint16_t p, TParamValue &v);
    uint32_t clientParam(bool set, uint8_t handle, uint16_t p, TParamValue &v);
    uint32_t driverParam(bool set, uint16_t p, TParamValue &v);
    void paramEvent(ObjClass cls, uint32_t handle, uint16_t param);

    mutable std::mutex m_lock;
    std::atomic<uint32_t> m_generation{0}; // counts changes of the nets
    std::atomic<bool> m_stopped{false};
    TDriverConfig m_config;
    TRingAllocator m_allocator;
    Hardware m_hw[MaxHw + 1];
    Net m_nets[MaxNet + 1];
    Client m_clients[MaxClient + 1];
    std::vector<Listener> m_listeners[MaxHw + 1];    // by hardware
    std::vector<Listener> m_netListeners[MaxNet + 1]; // nets without hardware
    std::vector<TSendFrame> m_delayed;                // sorted by send time
    std::vector<RcvRingHeader *> m_toWake;
    std::map<uint16_t, uint32_t> m_driverExtra;
    RegistryHook m_registryHook;
};

} // namespace Driver
