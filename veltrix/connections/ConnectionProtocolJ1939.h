// TConnectionProtocolJ1939: the protocol of J1939 connections (protocol 1).
// It drives one node object of the J1939 add-in: the node claims the
// address, runs the transport sessions and hands over whole J1939 messages,
// which the receive dispatch reads one at a time. The node fires its events
// on its own threads; the protocol's sink only queues each one to the main
// thread, where the output window, the macros and the connection are
// touched.
#pragma once

#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/J1939NameWrapper.h"
#include "veltrix/connections/J1939Protocol.h"

#include "typelibs/J1939AddIn6.h"

#include <memory>

class TCOMObjectLoader;

class TJ1939ConnectionProperties;

class TConnectionProtocolJ1939 : public TConnectionProtocol, public IJ1939Protocol
{
public:
    explicit TConnectionProtocolJ1939(TConnection *owner);
    ~TConnectionProtocolJ1939() override;

    // Where the J1939 add-in's objects come from (the main program gives the
    // loader of the registered add-in; none: no J1939).
    using TLoaderSource = std::function<TCOMObjectLoader *()>;
    static void SetLoaderSource(TLoaderSource source);

    // The device numbers of the node by the driver's device names (0: none).
    static int DeviceNumber(const QString &device);
    static QString DeviceName(int number);

    QString GetControllerOptions() override;
    ComPtr<IDispatch> GetCommunicationObject() override;
    QString GetDevice() override;
    uint8_t GetNetHandle() override;
    QString GetNetName() override;
    bool GetPeliCAN() override { return true; }
    bool GetIsXmtQueueEmpty() override { return false; }
    bool OnStart(const QString &device, const QString &net) override;
    void OnStop() override;
    void LoadFromProjectItem(TProjectItem *item) override;
    void SaveAttributes(TVTAttributes &a) override;
    bool GetSystemTime(uint64_t &micros) override;
    bool GetMicroDateTime(QDateTime &time, uint64_t &micros) override;
    void Reset(bool hardwareReset) override;
    void OnIdle(int onIdleCount) override;
    void CheckHasHardwareChanged() override;
    void UpdateHardwareImageIndex() override;
    void UpdateHardwareName() override;
    void RegisterErrorWarnings(uint32_t err, bool immediateDisplay) override;
    bool Write(const TMsgBuff &msg, uint64_t sendTime) override;
    void ReadNextMessageFromQueue() override;
    void EnumProperties(TProperties *properties) override;

    // ---- IJ1939Protocol ----
    uint8_t GetPreferredAddress() override;
    void SetPreferredAddress(uint8_t address) override;

    bool AddressingProtocolEnabled();
    void SetAddressingProtocolEnabled(bool v);
    bool Monitoring();
    void SetMonitoring(bool v);
    bool ReassembleIncomingPackets();
    void SetReassembleIncomingPackets(bool v);
    bool ErrorFrames() const { return m_fErrorFrames; }
    void SetErrorFrames(bool v);
    bool ClaimAddressOnStartup() const { return m_fClaimAddressOnStartup; }
    void SetClaimAddressOnStartup(bool v);
    uint8_t ClaimedAddress();
    TClaimedStatus AddressClaimStatus();
    QString ClaimedAddressString();
    uint64_t J1939Name() const { return m_J1939NameWrapper.AsNumber(); }
    void SetJ1939Name(uint64_t name);
    TJ1939NameWrapper &J1939NameWrapper() { return m_J1939NameWrapper; }
    IMivoJ1939Node *J1939Node() const { return m_pJ1939Node.get(); }
    // Transport settings, passed to a running node (an error raises).
    void SetCTSPacksCount(uint8_t n);
    void SetReCTSCount(uint8_t n);
    void SetRTSPacksCount(uint8_t n);
    void SetRetriesCount(uint8_t n);
    void SetInterpacketTime(uint8_t ms);

    // Claims on a worker thread while the main thread keeps serving queued
    // work; false without a node or when the address is already claimed.
    bool ClaimAddress();
    bool ReleaseAddress();

    // The node's events, on the main thread.
    void OnNodeEvent(int dispid, int32_t value);

private:
    class TEventSink;
    void releaseNode();
    void debug(const QString &tag, const QString &text);
    void onAddressClaiming();
    void onPropertyChanged(int32_t property);

    ComPtr<IMivoJ1939Node> m_pJ1939Node;
    ComPtr<_IMivoJ1939Node> m_pJ1939NodeIntern;
    ComPtr<IMivoJ1939RcvMsg> m_pJ1939RcvMsg;
    ComPtr<IMivoJ1939Msg> m_pJ1939XmtMsg;
    TJ1939NameWrapper m_J1939NameWrapper;
    std::unique_ptr<TJ1939ConnectionProperties> m_properties; // made when first shown
    uint8_t m_bPreferredAddress = 248;
    bool m_fAddressingProtocolEnabled = true;
    bool m_fClaimAddressOnStartup = false;
    uint8_t m_bClaimedAddress = 254;
    bool m_fMonitoring = true;
    bool m_fReassembleIncomingPackets = true;
    bool m_fErrorFrames = false;
    ComPtr<IUnknown> m_sink;
    TEventSink *m_sinkObj = nullptr;
    uint32_t m_sinkCookie = 0;
    std::shared_ptr<bool> m_alive; // posted event work checks it still stands
};
