/*
 * Publishes a J1939 protocol core to automation clients, both through virtual interface methods
 * and through Qt meta-object entries that carry dispatch ids. Calls go down to one of three
 * places: the engine for driver, hardware and client settings, the addressing part for claim
 * state, and the core itself for sessions, receiving and errors. The inline getters read the
 * current value there on every call; only the notification switches and the receive event handle
 * are kept in the node. Changes made by puts are reported to the core, and what the core notifies
 * goes out to connected sinks through the private fire helpers.
 */
#pragma once

// The automation object of one J1939 node (coclass MivoJ1939Node): one
// protocol core (device 5, the engine's default client name, transport on)
// with its name object and filter collection, a connection point for
// _IMivoJ1939NodeEvents, and the hidden interface with the 64-bit driver
// time. Events are fired synchronously on the thread where the core made
// the notification (its protocol, claim or timer thread, or the caller's
// for a change made by a call); sinks must return quickly.
//
// Failures of a put (connected, value out of range, claim running) are
// E_FAIL with the reason in LastError; methods report their outcome in
// their result and LastError.

#include "addins/j1939/J1939Core.h"
#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "platform/com/ConnectionPoint.h"
#include "typelibs/J1939AddIn6.h"

#include <atomic>
#include <memory>

// The node holds these two only through pointers, so forward declarations are enough here; code
// that calls into them or releases them needs their full headers.
class CMivoJ1939AddrName;
class CMivoJ1939Filters;

// Late-bound access depends on matching names: a DispId entry is tied to the Q_PROPERTY or
// Q_INVOKABLE method of the same name, so renaming one without the other breaks the link. Ids 1 to
// 50 are each used once and are part of the contract with existing clients, so a new member takes
// a new id. GetTimestamp64 has neither an id nor Q_INVOKABLE and can therefore be reached only
// through its own interface.
class CMivoJ1939Node final
    : public TAutoObjectEx<IMivoJ1939Node, _IMivoJ1939Node, IConnectionPointContainer>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IMivoJ1939Node")
    Q_CLASSINFO("DispId:Connect", "1")
    Q_CLASSINFO("DispId:Disconnect", "2")
    Q_CLASSINFO("DispId:AddressName", "3")
    Q_CLASSINFO("DispId:AddressClaimStatus", "4")
    Q_CLASSINFO("DispId:NetName", "5")
    Q_CLASSINFO("DispId:Device", "6")
    Q_CLASSINFO("DispId:ResetOnBusOff", "7")
    Q_CLASSINFO("DispId:PreferredAddress", "8")
    Q_CLASSINFO("DispId:ClaimedAddress", "9")
    Q_CLASSINFO("DispId:UseAddressingProtocol", "10")
    Q_CLASSINFO("DispId:IncludeEchoes", "11")
    Q_CLASSINFO("DispId:LastCANError", "12")
    Q_CLASSINFO("DispId:ClientName", "13")
    Q_CLASSINFO("DispId:HardwareStatus", "14")
    Q_CLASSINFO("DispId:Reset", "15")
    Q_CLASSINFO("DispId:ClaimAddress", "16")
    Q_CLASSINFO("DispId:Filters", "17")
    Q_CLASSINFO("DispId:Write", "18")
    Q_CLASSINFO("DispId:Connected", "19")
    Q_CLASSINFO("DispId:Read", "20")
    Q_CLASSINFO("DispId:LastError", "21")
    Q_CLASSINFO("DispId:WindowHandle", "22")
    Q_CLASSINFO("DispId:Monitoring", "23")
    Q_CLASSINFO("DispId:Receiving", "24")
    Q_CLASSINFO("DispId:ReleaseAddress", "25")
    Q_CLASSINFO("DispId:GetProgress", "26")
    Q_CLASSINFO("DispId:NotificationOnPropertyChange", "27")
    Q_CLASSINFO("DispId:NotificationOnAddressClaiming", "28")
    Q_CLASSINFO("DispId:NotificationOnAddressLost", "29")
    Q_CLASSINFO("DispId:NotificationOnSessionEvents", "30")
    Q_CLASSINFO("DispId:NotificationOnMessageReceived", "31")
    Q_CLASSINFO("DispId:PacksCountOnReadSessions", "32")
    Q_CLASSINFO("DispId:PacksCountOnWriteSessions", "33")
    Q_CLASSINFO("DispId:RetriesCountOnWriteSessions", "34")
    Q_CLASSINFO("DispId:ReCTSsCountOnReadSessions", "35")
    Q_CLASSINFO("DispId:GetSystemTime", "36")
    Q_CLASSINFO("DispId:RcvEventHandle", "37")
    Q_CLASSINFO("DispId:HardwareType", "38")
    Q_CLASSINFO("DispId:HardwareHandle", "39")
    Q_CLASSINFO("DispId:SoftReset", "40")
    Q_CLASSINFO("DispId:CancelAllSessions", "41")
    Q_CLASSINFO("DispId:ReassembleIncomingPackets", "42")
    Q_CLASSINFO("DispId:Bitrate", "43")
    Q_CLASSINFO("DispId:InterpacketTime", "44")
    Q_CLASSINFO("DispId:NetHandle", "45")
    Q_CLASSINFO("DispId:WriteEx", "46")
    Q_CLASSINFO("DispId:HardwareName", "47")
    Q_CLASSINFO("DispId:HardwareChannel", "48")
    Q_CLASSINFO("DispId:ErrorFrames", "49")
    Q_CLASSINFO("DispId:XmtQueueEmpty", "50")
    Q_PROPERTY(ComPtr<IMivoJ1939AddrName> AddressName READ AddressName WRITE setAddressNamePtr)
    Q_PROPERTY(int32_t AddressClaimStatus READ addressClaimStatusValue)
    Q_PROPERTY(QString NetName READ NetName WRITE setNetName)
    Q_PROPERTY(int32_t Device READ deviceValue WRITE setDeviceValue)
    Q_PROPERTY(bool ResetOnBusOff READ ResetOnBusOff WRITE setResetOnBusOff)
    Q_PROPERTY(uint8_t PreferredAddress READ PreferredAddress WRITE setPreferredAddress)
    Q_PROPERTY(uint8_t ClaimedAddress READ ClaimedAddress)
    Q_PROPERTY(bool UseAddressingProtocol READ UseAddressingProtocol WRITE setUseAddressingProtocol)
    Q_PROPERTY(bool IncludeEchoes READ IncludeEchoes WRITE setIncludeEchoes)
    Q_PROPERTY(int32_t LastCANError READ LastCANError)
    Q_PROPERTY(QString ClientName READ ClientName WRITE setClientName)
    Q_PROPERTY(int32_t HardwareStatus READ HardwareStatus)
    Q_PROPERTY(ComPtr<IMivoJ1939Filters> Filters READ Filters)
    Q_PROPERTY(bool Connected READ Connected)
    Q_PROPERTY(int32_t LastError READ lastErrorValue)
    Q_PROPERTY(int32_t WindowHandle READ WindowHandle WRITE setWindowHandle)
    Q_PROPERTY(bool Monitoring READ Monitoring WRITE setMonitoring)
    Q_PROPERTY(bool Receiving READ Receiving WRITE setReceiving)
    Q_PROPERTY(bool NotificationOnPropertyChange READ NotificationOnPropertyChange WRITE setNotificationOnPropertyChange)
    Q_PROPERTY(bool NotificationOnAddressClaiming READ NotificationOnAddressClaiming WRITE setNotificationOnAddressClaiming)
    Q_PROPERTY(bool NotificationOnAddressLost READ NotificationOnAddressLost WRITE setNotificationOnAddressLost)
    Q_PROPERTY(bool NotificationOnSessionEvents READ NotificationOnSessionEvents WRITE setNotificationOnSessionEvents)
    Q_PROPERTY(bool NotificationOnMessageReceived READ NotificationOnMessageReceived WRITE setNotificationOnMessageReceived)
    Q_PROPERTY(uint8_t PacksCountOnReadSessions READ PacksCountOnReadSessions WRITE setPacksCountOnReadSessions)
    Q_PROPERTY(uint8_t PacksCountOnWriteSessions READ PacksCountOnWriteSessions WRITE setPacksCountOnWriteSessions)
    Q_PROPERTY(uint8_t RetriesCountOnWriteSessions READ RetriesCountOnWriteSessions WRITE setRetriesCountOnWriteSessions)
    Q_PROPERTY(uint8_t ReCTSsCountOnReadSessions READ ReCTSsCountOnReadSessions WRITE setReCTSsCountOnReadSessions)
    Q_PROPERTY(int32_t RcvEventHandle READ RcvEventHandle WRITE setRcvEventHandle)
    Q_PROPERTY(int32_t HardwareType READ hardwareTypeValue)
    Q_PROPERTY(uint8_t HardwareHandle READ HardwareHandle)
    Q_PROPERTY(bool ReassembleIncomingPackets READ ReassembleIncomingPackets WRITE setReassembleIncomingPackets)
    Q_PROPERTY(int32_t Bitrate READ Bitrate)
    Q_PROPERTY(uint8_t InterpacketTime READ InterpacketTime WRITE setInterpacketTime)
    Q_PROPERTY(uint8_t NetHandle READ NetHandle)
    Q_PROPERTY(QString HardwareName READ HardwareName)
    Q_PROPERTY(int32_t HardwareChannel READ HardwareChannel)
    Q_PROPERTY(bool ErrorFrames READ ErrorFrames WRITE setErrorFrames)
    Q_PROPERTY(bool XmtQueueEmpty READ XmtQueueEmpty)

public:
    CMivoJ1939Node();
    ~CMivoJ1939Node() override;

    // Tests: what every node made from now on stands on (library table,
    // clock, ticker); the default is the library beside the program.
    static void SetEnvironment(const TJ1939Environment &env);

    // ---- IMivoJ1939Node ----
    Q_INVOKABLE bool Connect() override;
    Q_INVOKABLE void Disconnect() override;
    ComPtr<IMivoJ1939AddrName> AddressName() override;
    void setAddressName(IMivoJ1939AddrName *name) override;
    // Read from the core at the time of the call. The claim can move on in another thread, so two
    // reads in a row may differ and a caller should not assume that an earlier answer still holds.
    TClaimedStatus AddressClaimStatus() override { return m_core->Addressing().Status(); }
    QString NetName() override { return m_core->Engine().GetNetName(); }
    void setNetName(const QString &name) override;
    TCANDevices Device() override { return TCANDevices(m_core->Engine().GetDevice()); }
    void setDevice(TCANDevices device) override;
    bool ResetOnBusOff() override { return m_core->Engine().GetResetOnBusOff(); }
    void setResetOnBusOff(bool on) override;
    uint8_t PreferredAddress() override { return m_core->Addressing().PreferredAddress(); }
    void setPreferredAddress(uint8_t address) override;
    uint8_t ClaimedAddress() override { return m_core->Addressing().ClaimedAddress(); }
    // There is no separate flag: the protocol counts as in use whenever the claim status is
    // anything but tcsNotClaim. A claim that is still running or has failed with some other status
    // therefore still reads as true, and this answer changes together with AddressClaimStatus.
    bool UseAddressingProtocol() override { return AddressClaimStatus() != tcsNotClaim; }
    void setUseAddressingProtocol(bool on) override;
    bool IncludeEchoes() override { return m_core->Engine().GetIncludeEchoes(); }
    void setIncludeEchoes(bool on) override;
    // Automation clients get a signed 32-bit number, so a code with bit 31 set shows up negative:
    // 0x80000000 reads as -2147483648. Clients should test bits or compare with equally signed
    // constants. HardwareStatus converts in the same way.
    int32_t LastCANError() override { return int32_t(m_core->Engine().GetLastCANError()); }
    QString ClientName() override { return m_core->Engine().GetClientName(); }
    void setClientName(const QString &name) override;
    int32_t HardwareStatus() override { return int32_t(m_core->Engine().GetStatus()); }
    Q_INVOKABLE bool Reset() override;
    Q_INVOKABLE bool ClaimAddress() override;
    ComPtr<IMivoJ1939Filters> Filters() override;
    Q_INVOKABLE bool Write(IMivoJ1939Msg *msg) override;
    bool Connected() override { return m_core->IsConnected(); }
    // The caller supplies the message object and it is filled in place, so a client that wants to
    // keep an earlier message must pass a different object for the next read.
    Q_INVOKABLE bool Read(IMivoJ1939RcvMsg *msg) override;
    // The error is held by the core, not by the node, so calls made through the node and work done
    // by the core itself share this one value.
    TJ1939Error LastError() override { return TJ1939Error(m_core->LastError()); }
    // The interface fixes handles at 32 bits. Windows keeps window handles within 32 significant
    // bits even in 64-bit processes, so the narrowed value still identifies the window.
    int32_t WindowHandle() override { return int32_t(m_core->Engine().GetWindowHandle()); }
    void setWindowHandle(int32_t handle) override;
    bool Monitoring() override { return m_core->Monitoring(); }
    void setMonitoring(bool on) override;
    bool Receiving() override { return m_core->IsReceiving(); }
    void setReceiving(bool on) override;
    Q_INVOKABLE bool ReleaseAddress() override { return m_core->ReleaseAddress(); }
    Q_INVOKABLE uint8_t GetProgress(int32_t sessionId) override;
    // The five switches share one array, and the slot is the dispatch id minus 27:
    // NotificationOnAddressLost has id 29 and uses slot 2. A getter and its setter must agree on
    // the slot, since the compiler cannot notice a mix-up between plain bools.
    bool NotificationOnPropertyChange() override { return m_notify[0]; }
    void setNotificationOnPropertyChange(bool on) override;
    bool NotificationOnAddressClaiming() override { return m_notify[1]; }
    void setNotificationOnAddressClaiming(bool on) override;
    bool NotificationOnAddressLost() override { return m_notify[2]; }
    void setNotificationOnAddressLost(bool on) override;
    bool NotificationOnSessionEvents() override { return m_notify[3]; }
    void setNotificationOnSessionEvents(bool on) override;
    bool NotificationOnMessageReceived() override { return m_notify[4]; }
    void setNotificationOnMessageReceived(bool on) override;
    uint8_t PacksCountOnReadSessions() override { return m_core->PacksCountOnReadSessions(); }
    void setPacksCountOnReadSessions(uint8_t n) override;
    uint8_t PacksCountOnWriteSessions() override { return m_core->PacksCountOnWriteSessions(); }
    void setPacksCountOnWriteSessions(uint8_t n) override;
    uint8_t RetriesCountOnWriteSessions() override { return m_core->RetriesCountOnWriteSessions(); }
    void setRetriesCountOnWriteSessions(uint8_t n) override;
    uint8_t ReCTSsCountOnReadSessions() override { return m_core->ReCTSsCountOnReadSessions(); }
    void setReCTSsCountOnReadSessions(uint8_t n) override;
    Q_INVOKABLE int32_t GetSystemTime() override;
    // Answered from the node's own copy, unlike WindowHandle, which asks the engine. The setter
    // has to keep m_rcvEventHandle in step with what is really in use, or this getter reports a
    // stale handle.
    int32_t RcvEventHandle() override { return m_rcvEventHandle; }
    void setRcvEventHandle(int32_t handle) override;
    TCANHardware HardwareType() override { return TCANHardware(m_core->Engine().GetHardwareType()); }
    uint8_t HardwareHandle() override { return m_core->Engine().GetHardwareHandle(); }
    // The core's flag is fixed to false here, so a client cannot choose it through this method.
    Q_INVOKABLE bool SoftReset() override { return m_core->SoftResetNode(false); }
    Q_INVOKABLE bool CancelAllSessions() override { return m_core->CancelAllSessions(); }
    bool ReassembleIncomingPackets() override { return m_core->ReassembleIncomingPackets(); }
    void setReassembleIncomingPackets(bool on) override;
    int32_t Bitrate() override { return int32_t(m_core->Engine().GetBitrate()); }
    uint8_t InterpacketTime() override { return m_core->InterpacketTime(); }
    void setInterpacketTime(uint8_t ms) override;
    uint8_t NetHandle() override { return m_core->Engine().GetNetHandle(); }
    // The 64-bit time is passed separately because the message object is the same kind that Write
    // takes.
    Q_INVOKABLE bool WriteEx(IMivoJ1939Msg *msg, uint64_t timestamp) override;
    QString HardwareName() override { return m_core->Engine().GetHardwareName(); }
    // The channel is the engine's controller number under another name; nothing is added or
    // subtracted, so the numbering is the driver's own.
    int32_t HardwareChannel() override { return m_core->Engine().GetControllerNumber(); }
    bool ErrorFrames() override { return m_core->Engine().GetRcvErrFrames(); }
    void setErrorFrames(bool on) override;
    bool XmtQueueEmpty() override { return m_core->Engine().IsXmtQueueEmpty(); }

    // ---- _IMivoJ1939Node ----
    uint64_t GetTimestamp64() override;

    // ---- IConnectionPointContainer ----
    HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **point) override { return m_points.find(iid, point); }

    // Late-bound forms of the enumeration-typed members.
    void setAddressNamePtr(const ComPtr<IMivoJ1939AddrName> &name) { setAddressName(name.get()); }
    // The properties are declared with int32_t rather than the enumeration types, so the
    // meta-object system can carry them as plain integers. These wrappers only convert and hold no
    // state of their own.
    int32_t addressClaimStatusValue() { return AddressClaimStatus(); }
    int32_t deviceValue() { return Device(); }
    // The cast checks nothing. A late-bound client can pass any integer, so deciding whether it
    // names a device is left to setDevice.
    void setDeviceValue(int32_t device) { setDevice(TCANDevices(device)); }
    int32_t lastErrorValue() { return LastError(); }
    int32_t hardwareTypeValue() { return HardwareType(); }

    // The core belongs to the node, so the reference is good only while the node is alive; code
    // that keeps it longer must also hold a reference to the node.
    clsJ1939Core &Core() { return *m_core; }

protected:
    void destroySelf() override;

private:
    void bindNotifications();
    // Reports a change made by a put when the value differs.
    template <class T> void reportIf(const T &before, const T &after, TJ1939Property property)
    {
        // The caller must read the old value before it writes and the new one afterwards. A put
        // that leaves the value as it was stays silent: 8 to 8 reports nothing, 8 to 16 reports
        // once. Passing the value read back, not the one requested, also keeps a refused or
        // adjusted put from being reported wrongly.
        if (before != after)
            m_core->NotifyPropertyChanged(property);
    }
    void fireProperty(int32_t property);
    // Takes the event in two forms: a dispatch id with one value, and a callable that invokes the
    // typed method on a sink. Both must describe the same event, or sinks would see different
    // things depending on how they are connected.
    void fireValue(DISPID dispid, const Variant &value,
                   const std::function<void(_IMivoJ1939NodeEvents *, IMivoJ1939Node *)> &typed);
    // Session ids are 16 bits wide here, while GetProgress takes an int32_t; an id widens without
    // loss, so 65535 stays 65535.
    void fireSession(DISPID dispid, uint16_t id, uint64_t time);
    bool writeMessage(IMivoJ1939Msg *msg, const Driver::TCANTimestamp *time);
    // Being static, it cannot reach the core to record a reason, so LastError has to be set before
    // the call. It does not return, so statements after it are not reached.
    [[noreturn]] static void fail();

    // The getters dereference this without a null test, so it must be set before the first call.
    // As the first data member it is destroyed last, after m_points; its notifications must
    // therefore have stopped before the members are torn down, or an event could be fired through
    // a connection point that is already gone.
    std::unique_ptr<clsJ1939Core> m_core;
    // A raw pointer does not release itself, so the reference held here, like the one in
    // m_filters, must be given back exactly once.
    CMivoJ1939AddrName *m_name = nullptr;     // one reference
    CMivoJ1939Filters *m_filters = nullptr;   // one reference
    TConnectionPoints m_points;
    TConnectionPoint *m_events = nullptr;
    // Atomic so that threads delivering notifications can read it while another thread changes it,
    // without taking a lock.
    std::atomic<bool> m_alive {true};
    bool m_notify[5] = {}; // property change, claiming, lost, sessions, message received
    int32_t m_rcvEventHandle = 0;
};
