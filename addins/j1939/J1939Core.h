#pragma once

// The J1939 engine of one node: its CAN engine, address claiming, transport
// sessions and receive queue; the protocol thread that dispatches received
// frames, and the 1 ms supervision of the sessions on the shared ticker
// (woken while a session is open). The
// outcome of every operation is in LastError; changes are reported through
// notifications, always made with no lock held.

#include "addins/j1939/CANEngine.h"
#include "addins/j1939/J1939Addressing.h"
#include "addins/j1939/J1939FilterTable.h"
#include "addins/j1939/J1939Msg.h"
#include "addins/j1939/J1939ReadSession.h"
#include "addins/j1939/J1939Ticker.h"
#include "addins/j1939/J1939Types.h"
#include "addins/j1939/J1939WriteSession.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace platform {
class NamedEvent;
}

struct TJ1939Notifications {
    std::function<void(int count)> messageReceived;
    std::function<void(TJ1939Property)> propertyChanged;
    std::function<void(TClaimedStatus)> addressClaiming;
    std::function<void(uint8_t)> addressLost;
    std::function<void(uint16_t, uint64_t)> readSessionBegin;
    std::function<void(uint16_t, uint64_t)> writeSessionEnd;
    std::function<void(uint16_t, uint64_t)> sessionAbort;
};

// What a core stands on besides the driver: the library table (tests), the
// clock, the ticker and the random source of the claim delay.
struct TJ1939Environment {
    const TMivoApiTable *table = nullptr; // null: the library from its default place
    platform::Clock *clock = nullptr;     // null: the system clock
    clsJ1939Ticker *ticker = nullptr;     // null: the shared ticker
    std::function<int()> random;          // null: rand() seeded by the time
};

class clsJ1939Core : private IJ1939TickTarget {
public:
    clsJ1939Core(uint32_t device, const QString &clientName, const TJ1939Environment &env = {});
    ~clsJ1939Core() override;
    clsJ1939Core(const clsJ1939Core &) = delete;
    clsJ1939Core &operator=(const clsJ1939Core &) = delete;

    bool Connect(int32_t *error = nullptr);
    void Disconnect();
    bool Write(const clsJ1939Msg *msg, const Driver::TCANTimestamp *time, bool wait, int timeoutMs);
    int Read(clsJ1939RcvMsg &msg, bool wait, int timeoutMs);
    bool ClaimAddress(bool wait, int timeoutMs);
    bool ReleaseAddress();
    bool CancelAllSessions();
    int GetProgress(uint16_t sessionId);
    bool ResetNode(bool clearFilters);
    bool SoftResetNode(bool clearFilters);
    void ClearReceiveQueue();

    int32_t LastError() const { return m_lastError; }
    bool IsConnected() const { return m_connected; }
    bool IsReceiving() const { return m_receiving; }
    bool SetReceiving(bool on);
    bool SetDevice(uint32_t device);
    bool SetNetName(const QString &name);
    bool SetClientName(const QString &name);
    void SetIncludeEchoes(bool on);
    bool SetPacksCountOnReadSessions(uint8_t n);
    bool SetPacksCountOnWriteSessions(uint8_t n);
    void SetRetriesCountOnWriteSessions(uint8_t n) { m_retries = n; }
    void SetReCTSsCountOnReadSessions(uint8_t n) { m_reCts = n; }
    void SetInterpacketTime(uint8_t ms) { m_interpacketMs = ms; }
    void SetMonitoring(bool on) { m_monitoring = on; }
    void SetReassembleIncomingPackets(bool on) { m_reassemble = on; }
    void SetRcvEventHandle(uint32_t handle);
    bool SetPreferredAddress(uint8_t address);
    void SetUseAddressing(bool on) { m_addressing->SetUseAddressing(on); }
    void SetName(uint64_t name);
    uint8_t PacksCountOnReadSessions() const { return m_packsRead; }
    uint8_t PacksCountOnWriteSessions() const { return m_packsWrite; }
    uint8_t RetriesCountOnWriteSessions() const { return m_retries; }
    uint8_t ReCTSsCountOnReadSessions() const { return m_reCts; }
    uint8_t InterpacketTime() const { return m_interpacketMs; }
    bool Monitoring() const { return m_monitoring; }
    bool ReassembleIncomingPackets() const { return m_reassemble; }
    int QueueCount() const { return m_count.load(); }

    // The notifications and their switches.
    TJ1939Notifications &Notifications() { return m_notify; }
    void SetNotifyPropertyChange(bool on) { m_notifyProperty = on; }
    void SetNotifyAddressLost(bool on) { m_notifyLost = on; }
    void SetNotifyAddressClaiming(bool on) { m_notifyClaiming = on; }
    void SetNotifySessionEvents(bool on) { m_notifySessions = on; }
    void SetNotifyMessageReceived(bool on) { m_notifyReceived = on; }

    // The node's filter table; a test may put another in its place.
    clsJ1939FilterTable &FilterTable() { return m_filterTable; }
    void SetFilterTable(IJ1939FilterTable *table) { m_filters = table ? table : &m_filterTable; }
    bool OpenThroughout() { return m_filterTable.OpenThroughout(); }
    void SetLastError(int32_t error) { m_lastError = error; }
    clsCriticalSection &Lock() const { return m_lock; }

    clsCANEngine &Engine() { return *m_engine; }
    clsJ1939Addressing &Addressing() { return *m_addressing; }

    // Called by the address-claiming object.
    void NotifyClaiming(TClaimedStatus status);
    void NotifyAddressLost(uint8_t address);
    void NotifyPropertyChanged(TJ1939Property property);
    // Every session closed, with abort frames (reason 2) unless silent.
    bool CloseAllSessions(bool silent);

private:
    void Start();
    void Stop();
    void ProtocolThread();
    void Dispatch(const Driver::TMultiReadEntry &record);
    void OnConnectionRequest(const clsJ1939RcvMsg &f);
    void OnWriteSessionFrame(const clsJ1939RcvMsg &f);
    void OnAbort(const clsJ1939RcvMsg &f);
    void OnDataTransfer(const clsJ1939RcvMsg &f);
    std::shared_ptr<clsJ1939WriteSession> CreateWriteSession(const clsJ1939Msg &m);
    bool OnTick() override;
    void CheckReadSessions();
    void CheckWriteSessions();
    // Takes ownership of msg (back to the pool when it does not pass).
    void Enqueue(clsJ1939RcvMsg *msg);
    // Enqueue in two steps: Append puts msg into the queue (the new count, 0
    // when it did not pass) and may run under the caller's hold of the lock;
    // Announce signals it with no lock held.
    int Append(clsJ1939RcvMsg *msg);
    void Announce(int count);
    // A received frame into the queue (Append) while receiving.
    int Deliver(const clsJ1939RcvMsg &frame);
    clsJ1939RcvMsg *NewMessage();
    void FreeMessage(clsJ1939RcvMsg *msg);
    void GrowPool(size_t count);
    void DestroySessions();
    bool Accepts(const clsJ1939RcvMsg &f, bool dataTransfer) const;
    void SessionEvent(const std::function<void(uint16_t, uint64_t)> &cb, uint16_t id, const Driver::TCANTimestamp &t);

    mutable clsCriticalSection m_lock;
    std::unique_ptr<clsCANEngine> m_engine;
    std::unique_ptr<clsJ1939Addressing> m_addressing;
    clsJ1939Ticker &m_ticker;
    platform::Clock &m_clock;
    clsJ1939FilterTable m_filterTable {*this};
    IJ1939FilterTable *m_filters = &m_filterTable;
    std::atomic<int32_t> m_lastError {0};
    std::atomic<bool> m_connected {false}, m_receiving {false};
    bool m_monitoring = false, m_reassemble = true;
    uint8_t m_packsRead = 255, m_packsWrite = 255, m_retries = 3, m_reCts = 3, m_interpacketMs = 50;
    std::vector<std::unique_ptr<clsJ1939ReadSession>> m_readSessions;
    std::vector<std::shared_ptr<clsJ1939WriteSession>> m_writeSessions; // a waiting writer keeps its own
    // Ended sessions, kept for the next ones: steady transfers allocate nothing.
    std::vector<std::unique_ptr<clsJ1939ReadSession>> m_readPool;
    std::vector<std::shared_ptr<clsJ1939WriteSession>> m_writePool;
    // The receive queue: a ring of messages from the pool.
    std::vector<clsJ1939RcvMsg *> m_queue;
    size_t m_qHead = 0, m_qTail = 0;
    std::atomic<int> m_count {0};
    std::vector<std::unique_ptr<clsJ1939RcvMsg[]>> m_poolStore;
    size_t m_poolSize = 0;
    std::vector<clsJ1939RcvMsg *> m_pool;
    clsJ1939Event m_stopEvent {true}, m_rcvEvent {false};
    std::shared_ptr<platform::NamedEvent> m_userEvent;
    uint32_t m_userEventHandle = 0;
    std::thread m_thread;
    bool m_subscribed = false;
    bool m_notifyProperty = false, m_notifyLost = false, m_notifyClaiming = false, m_notifySessions = false,
         m_notifyReceived = false;
    TJ1939Notifications m_notify;
    clsJ1939RcvMsg m_scratch; // the protocol thread's frame being dispatched
};
