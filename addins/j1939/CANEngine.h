#pragma once

// The CAN side of one J1939 node: a client of the driver on one net, through
// the driver interface library. A receive thread empties the driver's queue
// into a queue of its own whenever the client's receive event fires (bus
// off comes as the driver's status record); single frames go out with an
// optional wait for their echo. The protocol core takes frames from the
// queue and never calls the library itself.

#include "addins/j1939/J1939Event.h"
#include "addins/j1939/clsCritical.h"
#include "addins/j1939/MivoApiBinding.h"

#include "platform/driver/DriverDefs.h"
#include "platform/win/Clock.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class NamedEvent;
}


struct TFilterRecord {
    uint8_t closed = 1;
    uint8_t extended = 1;
    uint32_t mask = 0;
    uint32_t code = 0xFFFFFFFFu;
};

class clsCANEngine {
public:
    // Makes the receive event the driver is given; an invalid or null event
    // is a failure. Tests give one that fails.
    using TEventMaker = std::function<std::shared_ptr<platform::NamedEvent>()>;
    // Shows an error box (text, caption). The engine links no widgets: the
    // add-in installs the one of its host when it connects.
    using TErrorReport = std::function<void(const QString &text, const QString &caption)>;
    static void SetErrorReport(TErrorReport report);

    // Binds the library from its default place. lock: the owner's (the
    // core's), else one of the engine's own.
    clsCANEngine(uint32_t device, const QString &netName, clsCriticalSection *lock = nullptr);
    // Tests: a table of their own behind the engine, and their clock.
    clsCANEngine(uint32_t device, const QString &netName, const TMivoApiTable &table, clsCriticalSection *lock,
                 platform::Clock &clock, TEventMaker makeEvent = {});
    ~clsCANEngine();
    clsCANEngine(const clsCANEngine &) = delete;
    clsCANEngine &operator=(const clsCANEngine &) = delete;

    bool Connect(uint32_t *error = nullptr);
    void Disconnect();
    bool IsConnected() const { return m_connected; }
    uint32_t GetLastCANError() const { return m_lastError; }
    bool IsBound() const { return m_api.IsBound(); }

    bool SetClientName(const QString &name);
    QString GetClientName() const;
    bool SetNetName(const QString &name);
    QString GetNetName() const;
    bool SetDevice(uint32_t device);
    uint32_t GetDevice() const { return m_device; }
    void SetWindowHandle(uint32_t h) { m_hWnd = h; }
    uint32_t GetWindowHandle() const { return m_hWnd; }
    void SetResetOnBusOff(bool on) { m_resetOnBusOff = on; }
    bool GetResetOnBusOff() const { return m_resetOnBusOff; }
    void SetIncludeEchoes(bool on);
    bool GetIncludeEchoes() const { return m_includeEchoes; }
    void SetIncludeRemote(bool on) { m_includeRemote = on; }
    void SetIncludeErrorFrames(bool on) { m_includeErrorFrames = on; }
    void SetIncludeStatus(bool on) { m_includeStatus = on; }
    void SetOwner(void *owner) { m_owner = owner; }
    void *GetOwner() const { return m_owner; }

    bool SetFilter(const TFilterRecord &filter);
    bool OpenFilter();
    bool CloseFilter();
    bool IsFilterOpen() const { return m_filterOpen; }
    bool SetReceiving(bool on);
    bool IsReceiving() const { return m_receiving; }
    // Caller holds the lock.
    void ClearQueue();

    uint8_t GetHardwareHandle();
    bool IsHardwareMissing() { return GetHardwareHandle() == 0; }
    uint32_t GetStatus();
    bool ResetHardware();
    int GetHardwareType();
    QString GetHardwareName();
    int GetControllerNumber();
    bool SetBitrate(uint16_t btr0btr1, bool restore);
    uint32_t GetBitrate() const { return m_bitrate; }
    bool GetRcvErrFrames();
    bool SetRcvErrFrames(bool on);
    bool IsXmtQueueEmpty();
    uint8_t GetNetHandle() const { return m_hNet; }

    // 1 taken, 0 none, -1 time-out, -2 bus off, -3 stopped.
    int ReadMessage(Driver::TMultiReadEntry &record, bool wait, int timeoutMs);
    bool Write(const Driver::TCANMsg &msg, const Driver::TCANTimestamp *sendTime, bool wait, int timeoutMs);
    bool WriteNow(const Driver::TCANMsg &msg, bool wait, int timeoutMs) { return Write(msg, nullptr, wait, timeoutMs); }
    // The send time is the driver time plus delayMs (64-bit microseconds).
    bool WriteDelayed(const Driver::TCANMsg &msg, uint16_t delayMs, bool wait, int timeoutMs);
    // Frames written at once, in order, without echo wait: the number that
    // went out (count when all did). One driver request carries them when
    // the library has MIVO_WriteEx, else each is its own MIVO_Write.
    int WriteBatch(const Driver::TCANMsg *msgs, int count);
    bool GetSystemTime(Driver::TCANTimestamp *time);
    int QueuedCount() const { return m_queued.load(std::memory_order_acquire); }

    clsJ1939Event &GetQueuedEvent() { return m_queuedEvent; }
    clsJ1939Event &GetBusOffWriteEvent() { return m_busOffWrite; }
    clsJ1939Event &GetBusOffReadEvent() { return m_busOffRead; }
    clsJ1939Event &GetStopEvent() { return m_stopEvent; }
    clsCriticalSection &GetLock() { return *m_lock; }
    platform::Clock &GetClock() { return m_clock; }
    uint32_t Call(uint32_t result) { return m_lastError = result; }

private:
    // A frame written with echo wait. Each writer waits on its own event:
    // one event shared by all writers lost wake-ups when one writer reset it
    // while another's echo had just set it.
    struct TTEcho {
        uint32_t id;
        uint32_t key;
        clsJ1939Event *echoed;
    };
    void init(uint32_t device, const QString &netName, const TEventMaker &makeEvent);
    bool CreateEvents(const TEventMaker &makeEvent);
    bool StartReadThread();
    void StopReadThread();
    bool SetSelfReceive(bool on);
    void ReadThreadProc();
    void ProcessRecords(const Driver::TMultiReadEntry *records, uint32_t count);
    bool CheckBusOff(bool reset);
    void RemoveClientHandle();
    bool WriteBitrate(uint32_t value);
    void Enqueue(const Driver::TMultiReadEntry &e);
    bool applyClosedFilter();

    const TMivoApiTable &fn() const { return m_api.Functions(); }
    bool bound() const { return m_api.IsBound(); }

    clsMivoApi m_api;
    platform::Clock &m_clock;
    std::unique_ptr<clsCriticalSection> m_ownLock;
    clsCriticalSection *m_lock;
    QString m_netName, m_clientName = QStringLiteral("MIVO_CLIENT");
    uint32_t m_device = 5;
    uint8_t m_hClient = 0, m_hNet = 0, m_hHw = 0;
    uint32_t m_driverNo = 0;
    std::atomic<uint32_t> m_lastError {0};
    uint32_t m_hwStatus = 0;
    uint32_t m_hWnd = 0;
    std::atomic<bool> m_connected {false};
    bool m_receiving = false, m_threadRunning = false, m_filterOpen = false;
    bool m_includeEchoes = false, m_includeRemote = true, m_includeErrorFrames = false, m_includeStatus = false;
    bool m_resetOnBusOff = true;
    TFilterRecord m_filter;
    uint32_t m_bitrate = 0, m_prevBitrate = 0;
    bool m_restore = false;

    // The receive queue: a ring that grows, never shrinks, so steady
    // reception allocates nothing.
    std::vector<Driver::TMultiReadEntry> m_ring;
    size_t m_head = 0, m_tail = 0;
    std::atomic<int> m_queued {0};
    std::vector<TTEcho> m_echoes;
    uint32_t m_echoCounter = 0;

    std::shared_ptr<platform::NamedEvent> m_rcvEvent;
    uint32_t m_rcvEventHandle = 0;
    clsJ1939Event m_stopEvent {true}, m_queuedEvent {false}, m_busOffWrite {false},
        m_busOffRead {false};
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
    std::vector<Driver::TMultiReadEntry> m_readBuffer;
    std::vector<uint8_t> m_batch; // WriteBatch's records, sized for a whole transport window
    bool m_batchRefused = false;  // the device has no record road: frame by frame
    void *m_owner = nullptr;
};
