#pragma once

// TMivoClient: one client of the CAN driver, with its connections to nets,
// its message objects and its bus-load meter. Every member that touches the
// driver or the collections holds the client's lock, which the connections,
// the messages and the main program's read and write paths share, so calls
// from several threads of a host never interleave inside one client.
//
// Driver results are kept in LastError and reported as Boolean results;
// nothing here raises on a driver error.

#include "busaccess/Bitrate.h"
#include "busaccess/BusApi2.h"
#include "busaccess/FrameEncoder.h"
#include "busaccess/MsgBuff.h"
#include "busaccess/RcvInfo.h"

#include <QString>
#include <QVariant>

#include <atomic>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TMivoClient;
class TMivoClientConnection;
class TMivoClientConnections;
class TMivoMessages;
class TzentResourceStrings;

// Events of IMivoClientEvents, by dispatch identifier.
enum TMivoClientEvent {
    evClientRegister = 1,
    evClientRemove = 2,
    evClientConnect = 3,
    evClientDisconnect = 4,
    evHardwareReset = 5,
    evFilterChanged = 6,
    evMessageReceived = 7,
};

// Hardware models of the driver numbers (one byte).
enum THwType : uint8_t {
    htNone, htParport, htLegacyCard, htAdapterU1, htAdapterU1FD, htAdapterU2, htAdapterU2FD, htAdapterHub,
    htCardP1, htCardP1Logic, htCardP2, htCardP2FD, htStackQuad, htStackExpress, htMiniCard, htMiniCardFD,
    htCardOem, htChipCardFD, htSlotCard, htStackExpressFD, htNotebookCard, htExpCard, htExpCardNarrow,
    htGateway, htChipAdapter, htAdapterSix, htOrbiCan1, htOrbiCan2, htOrbiCanLin1
};


// The bus-load meter of a client with exactly one connection: it empties the
// client's queue at each sample and adds up the on-bus time of every frame.
class TBusLoad
{
public:
    explicit TBusLoad(TMivoClient &client);

    bool GetEnabled() const { return m_bEnabled; }
    void SetEnabled(bool v);
    void Sample();
    double GetValue();
    uint32_t GetValueTime() const { return m_dwValueTime; }
    double GetPeakValue() const { return m_dPeak; }
    uint64_t GetPeakTime() const { return m_llPeakTime; }
    void Reset();
    void ResetPeakValue();
    void Init(const TMivoBitrate &bitrate);
    double Current() const { return m_dCurrent; }

    // The millisecond tick of the samples; tests replace it.
    std::function<uint32_t()> tick;

private:
    void sampleBusApi2();
    void sampleBusApi4();
    void sampleHardware();
    // One driver API 4 read of the client's whole queue into the read buffer;
    // the bytes read, 0 when the queue was empty or the read failed.
    uint32_t readRecords();
    void evaluate(uint32_t now, double sumMicros, uint64_t frameTime, bool needFrameTime);

    TMivoClient &m_client;
    bool m_bEnabled = false;
    std::vector<uint8_t> m_ReadBuffer;
    TFrameEncoder m_frameEncoder;
    can_any_bitrate_t m_bitrate{};
    double m_dCurrent = 0;
    double m_dOldValue = 0;
    double m_dMean = 0;
    int m_nMeanCount = 0;
    double m_dPeak = 0;
    uint64_t m_llPeakTime = 0;
    uint32_t m_dwLastSampleTime = 0;
    uint32_t m_dwValueTime = 0;
    bool m_bUseHwBusload = false;
    bool m_bFDISOMode = false;
};

class TMivoClient
{
public:
    static constexpr uint32_t ErrIllClient = 0x1C00;
    static constexpr uint32_t ErrIllDevice = 0x1000000;
    static constexpr uint32_t ErrIllParamVal = 0x8000;
    static constexpr uint32_t ErrUnknown = 0x10000;
    static constexpr int MaxNameLen = 20;

    TMivoClient();
    virtual ~TMivoClient();
    TMivoClient(const TMivoClient &) = delete;
    TMivoClient &operator=(const TMivoClient &) = delete;

    std::recursive_mutex &Lock() { return m_cs; }
    TBusApi2 &BusApi() { return *m_BusApi2; }
    TBusLoad &BusLoad() { return *m_busload; }
    TMivoClientConnections &Connections() { return *m_connections; }
    TMivoMessages &Messages() { return *m_messages; }

    // ---- IMivoClient ----
    QString Name() const { return m_strName; }
    void SetName(const QString &name);
    QString Device() const;
    void SetDevice(const QString &name);
    bool AutoConnect() const { return m_fAutoConnect; }
    void SetAutoConnect(bool v);
    bool AutoRegister() const { return m_fAutoRegister; }
    void SetAutoRegister(bool v);
    uint8_t Handle() const { return m_hClient; }
    bool Register();
    bool Remove();
    bool IsRegistered() const { return m_hClient != 0; }
    void SetIsRegistered(bool v);
    bool IsConnected();
    uint32_t FilterCode();
    uint32_t FilterMask();
    uint32_t LastError() const { return m_LastError; }
    void SetLastError(uint32_t e) { m_LastError = e; }
    QString LastErrorText();
    bool SelfReceive();
    void SetSelfReceive(bool v);
    void ResetFilters();
    bool SetParam(uint16_t param, uint32_t value);
    bool GetParam(uint16_t param, QVariant &value);
    bool SetNetParam(uint8_t net, uint16_t param, const QVariant &value);
    bool GetNetParam(uint8_t net, uint16_t param, QVariant &value);
    bool SetHardwareParam(uint8_t hw, uint16_t param, const QVariant &value);
    bool GetHardwareParam(uint8_t hw, uint16_t param, QVariant &value);
    bool SetDriverParam(uint16_t param, const QVariant &value);
    bool GetDriverParam(uint16_t param, QVariant &value);
    QString GetErrorText(uint32_t error);
    uint32_t GetSystemTime();
    bool XmtQueueEmpty();
    void Reset();
    bool ErrorFrames();
    void SetErrorFrames(bool v);
    uint32_t WindowHandle() const { return m_hWnd; }
    void SetWindowHandle(uint32_t h) { m_hWnd = h; }
    uint32_t RcvEventHandle() const { return m_hClient ? m_hRcvEvent : 0; }
    void SetRcvEventHandle(uint32_t h);
    QString Version() const;
    QString DriverVersion();
    int Language() const { return m_bLanguage; }
    void SetLanguage(int language);
    QString GetLongErrorText(uint32_t error) const { return LongErrorText(error, m_bUseBusApi4); }
    // The localized texts of the conditions set in a driver result.
    static QString LongErrorText(uint32_t error, bool busApi4);
    // "Unknown error", for a result none of whose conditions has a text.
    static QString UnknownErrorText();

    // ---- _IMivoClient ----
    // One message of the receive queue; result 0 when a message was taken.
    void ReadMessage(TMsgBuff &message, uint8_t &client, uint8_t &net, uint64_t &time, uint32_t &result);
    // Up to max messages in one driver call; count of them taken.
    void ReadMessages(TMsgBuff *messages, TRcvInfo *infos, int max, int &count, uint32_t &result);
    bool SetConnectionString(const QString &text);
    bool NetExists(const QString &name);
    uint64_t GetSystemTime64();
    TMivoBitrate &GetNetBitrate(uint8_t net);
    int GetClientCount();
    bool GetUseBusApi4() const { return m_bUseBusApi4; }
    // Driver API 4 records fetched ahead and not yet handed out; they are
    // older than anything still in the driver, whichever road reads next.
    bool HasFetchedRecords() const { return recordsPending(); }
    // Client parameter 133 through driver API 4, when the client is
    // registered and reads through driver API 4.
    void SetApi4ClientOption(uint32_t value);
    // Device number of driver API 4 for the selected device (0 for none).
    uint8_t BusApi4Device() const { return m_BusApi4Device; }
    bool DeviceSupportsBusApi4() { return m_BusApi4Device != 0 && m_BusApi2->CurrentDeviceSupportsBusApi4(); }
    // A driver API 4 parameter of one object; for a read, p holds the answer.
    uint32_t GetParam4(Driver::ObjClass cls, uint32_t handle, uint16_t param, Driver::can_any_param_t &p);
    uint32_t SetParam4(Driver::ObjClass cls, uint32_t handle, uint16_t param, uint32_t value);
    // A 32-bit driver API 4 parameter; false when it does not read.
    bool ReadParam4(Driver::ObjClass cls, uint32_t handle, uint16_t param, uint32_t &value);
    // What the bus-load meter needs of the driver when it is switched on or
    // off: hardware bus-load records, or every frame and error frame.
    void PrepareBusLoad(bool on, bool hardware);
    void OnPlugIn();
    void OnPlugOut() { OnPlugIn(); }
    // 0 while the driver holds this client's registration; 1 from the moment
    // the driver (its service) went away, taking the client, its nets,
    // filters and parameters with it, until a fresh device connection
    // carries all of them again. While lost, a call tries that at most
    // every DriverRetryMs; the call is cheap while nothing was lost.
    int CheckDriverLink();
    uint32_t DriverLossCount() const { return m_lossCount.load(std::memory_order_relaxed); }
    static constexpr int DriverRetryMs = 500;

    // ---- for the connections, messages and bus load ----
    bool EventsActivated() const { return m_fEventsActivated; }
    // The automation layer fires the events; object is the client or a connection.
    std::function<void(TMivoClientEvent event, void *object)> fireEvent;
    void Fire(TMivoClientEvent event, void *object)
    {
        if (m_fEventsActivated && fireEvent)
            fireEvent(event, object);
    }
    void UpdateUseBusApi4();
    // The net that has this name (nets 1 to 64, case ignored), 0 for none.
    uint8_t FindNet(const QString &name);

    static void AddStrings(TzentResourceStrings &strings);

private:
    // Driver parameter of the value kind: string parameters as text.
    bool readParam(uint32_t (TBusApi2::*get)(uint8_t, uint16_t, void *, uint16_t), uint8_t handle, uint16_t param,
                   QVariant &value);
    bool writeParam(uint32_t (TBusApi2::*set)(uint8_t, uint16_t, uintptr_t), uint8_t handle, uint16_t param,
                    const QVariant &value);
    bool identificationPasses();
    // Whether the frames of the net of that name go through driver API 4.
    bool netUsesBusApi4(const QString &name);
    // The next record already fetched from driver API 4, converted; false
    // when none is left (a broken or unknown record gives ErrUnknown).
    bool takeRecord(TMsgBuff &message, TRcvInfo &info, uint32_t &result);
    bool recordsPending() const { return m_api4Pos < m_api4Len; }
    // Some device of the process found its driver gone since this client
    // last looked: its handle may now name another client's queue.
    bool driverMovedOn() const { return Driver::driverLosses() != m_seenLosses.load(std::memory_order_relaxed); }
    void noteDriverLoss();
    bool restoreRegistration();

    std::recursive_mutex m_cs;
    std::unique_ptr<TBusApi2> m_BusApi2;
    std::unique_ptr<TBusLoad> m_busload;
    bool m_bUseBusApi4 = false;
    bool m_fAutoRegister = true;
    bool m_fAutoConnect = true;
    bool m_fSelfReceive = false;
    bool m_fErrorFrames = false;
    uint8_t m_hClient = 0;
    uint32_t m_hWnd = 0;
    uint32_t m_hRcvEvent = 0;
    QString m_strName;
    uint32_t m_LastError = 0;
    std::unique_ptr<TMivoMessages> m_messages;
    std::unique_ptr<TMivoClientConnections> m_connections;
    bool m_fEventsActivated = true;
    int m_bLanguage = 9;
    std::unique_ptr<TMivoBitrate> m_NetBitrate;
    std::vector<uint8_t> m_multiRead;  // entries of the batched read
    // Driver API 4 hands out as many whole records as fit: the ones not yet
    // handed out wait here, and every read of either driver API takes them
    // first, so the frames keep the order in which they arrived.
    std::vector<uint8_t> m_api4Records;
    uint32_t m_api4Pos = 0, m_api4Len = 0;
    uint8_t m_BusApi4Device = 0;
    // What a lost driver took and the next one is given again.
    std::atomic<uint32_t> m_seenLosses{Driver::driverLosses()};
    std::atomic<bool> m_linkLost{false};
    std::atomic<uint32_t> m_lossCount{0};
    bool m_restoreSelfReceive = false;
    bool m_restoreBusLoad = false;
    int64_t m_nextRetryMs = 0;
    std::vector<std::pair<uint16_t, uint32_t>> m_clientParams; // set through SetParam, in order
    struct ObjectParam {
        bool net; // else hardware
        uint8_t handle;
        uint16_t param;
        QVariant value;
    };
    std::vector<ObjectParam> m_objectParams; // set through SetNetParam and SetHardwareParam
    void keepObjectParam(bool net, uint8_t handle, uint16_t param, const QVariant &value);
public:
    // One frame as a driver API 4 record: remote, CAN FD or classic; any
    // other kind gives 8000h without writing.
    uint32_t WriteBusApi4(const TMsgBuff &message, uint8_t net, uint64_t sendTime);

private:
    // Fetches records for at least one message into the pending stream.
    uint32_t fetchRecords(uint32_t bytes);
};
