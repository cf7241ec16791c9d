// TConnectionProtocolCAN: plain CAN and CAN FD over one client of the CAN
// access server Mivo4 and one client connection of it. It registers the
// client under the connection's client name, connects to the net, hands the
// client the collection's receive event and reads ahead a block of messages
// at a time; the receive merge still takes them one by one.
#pragma once

#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/ConnectionsHost.h"

#include "busaccess/Mivo4Private.h"

#include <vector>

class TConnectionProtocolCAN : public TConnectionProtocol
{
public:
    // Messages taken from the driver in one read: small enough that the
    // blocks of many buses, read in turn by the merge, stay in the cache.
    static constexpr int BlockSize = 64;

    explicit TConnectionProtocolCAN(TConnection *owner);
    ~TConnectionProtocolCAN() override;

    QString GetControllerOptions() override;
    ComPtr<IDispatch> GetCommunicationObject() override;
    QString GetDevice() override;
    uint8_t GetNetHandle() override;
    QString GetNetName() override;
    bool GetSelfReceive() override;
    void SetSelfReceive(bool on) override;
    bool GetPeliCAN() override;
    bool GetIsXmtQueueEmpty() override;
    bool GetUseBusApi4() override;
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
    void OnPlugIn(uint64_t time) override;
    void OnPlugOut(uint64_t time) override;
    void RegisterErrorWarnings(uint32_t err, bool immediateDisplay) override;
    bool Write(const TMsgBuff &msg, uint64_t sendTime) override;
    void ReadNextMessageFromQueue() override;
    void ProcessEventMessage(const TMsgBuff &msg) override;

    bool ErrorFrames() const { return m_fErrorFrames; }
    bool ListenOnly() const { return m_fListenOnly; }
    void SetErrorFrames(bool v);
    void SetListenOnly(bool v);

    // The client's events by dispatch identifier (1 register ... 6 filter changed).
    void OnClientEvent(int dispid);

    // Tests run the protocol over clients of their own (any may be null).
    void AttachForTest(ComPtr<IMivoClient> client, ComPtr<_IMivoClient> hidden, ComPtr<IMivoClientConnection> conn,
                       ComPtr<_IMivoClientConnection> hiddenConn);

private:
    class TEventSink;
    void release();
    void enableBusApi4Events();
    void openStandardFilter();
    void followDriverLink(uint32_t err);
    void fireMacroEvent(TClientMacroEvent event, bool ofConnection);
    void processEventPnP(const TMsgBuff &msg);
    void processEventParam(const TMsgBuff &msg);
    void refill();

    ComPtr<IMivoClient> m_client;
    ComPtr<_IMivoClient> m_hiddenClient;
    ComPtr<IMivoClientConnection> m_conn;
    ComPtr<_IMivoClientConnection> m_hiddenConn;
    ComPtr<IUnknown> m_sink;
    uint32_t m_sinkCookie = 0;
    TEventSink *m_sinkObj = nullptr;
    bool m_fErrorFrames = false;
    bool m_fListenOnly = false;
    std::vector<TMsgBuff> m_block;
    std::vector<TRcvInfo> m_infos;
    int m_blockPos = 0;
    int m_blockLen = 0;
    bool m_fShortBlock = false;
    uint32_t m_nDriverLosses = 0; // the client's loss count last shown
};
