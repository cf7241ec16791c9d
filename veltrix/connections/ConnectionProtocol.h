// TConnectionProtocol: what a connection and the receive dispatch call of
// the object that talks to the bus. It keeps the read-ahead message of the
// receive merge and counts controller errors, overruns and full transmit
// queues. The CAN protocol derives from it here; the J1939 protocol of the
// J1939 add-in fills the same slots.
#pragma once

#include "busaccess/MsgBuff.h"
#include "platform/com/ComPtr.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class TConnection;
class TProjectItem;
class TVTAttributes;
class TProperties;
struct IDispatch;

class TConnectionProtocol
{
public:
    explicit TConnectionProtocol(TConnection *owner);
    virtual ~TConnectionProtocol();
    TConnectionProtocol(const TConnectionProtocol &) = delete;
    TConnectionProtocol &operator=(const TConnectionProtocol &) = delete;

    // ---- slots, in the order the J1939 protocol relies on ----
    virtual QString GetControllerOptions() { return {}; }
    virtual ComPtr<IDispatch> GetCommunicationObject();
    virtual QString GetDevice() { return {}; }
    virtual uint8_t GetNetHandle() { return 0; }
    virtual QString GetNetName() { return {}; }
    virtual bool GetSelfReceive() { return false; }
    virtual void SetSelfReceive(bool) {}
    virtual bool GetPeliCAN() { return false; }
    virtual bool GetIsXmtQueueEmpty() { return true; }
    virtual bool GetUseBusApi4() { return false; }
    virtual bool OnStart(const QString &device, const QString &net) { (void)device; (void)net; return false; }
    virtual void OnStop() {}
    virtual void LoadFromProjectItem(TProjectItem *item) { (void)item; }
    // The protocol's settings as the connection's project item stores them.
    virtual void SaveAttributes(TVTAttributes &attributes) { (void)attributes; }
    void SaveToProjectItem(TProjectItem *item);
    virtual void EnumProperties(TProperties *properties) { (void)properties; }
    virtual bool GetSystemTime(uint64_t &micros) { micros = 0; return false; }
    virtual bool GetMicroDateTime(QDateTime &time, uint64_t &micros) { (void)time; micros = 0; return false; }
    virtual void Reset(bool hardwareReset);
    virtual void OnIdle(int onIdleCount) { (void)onIdleCount; }
    virtual void CheckHasHardwareChanged() {}
    virtual void UpdateHardwareImageIndex();
    virtual void UpdateHardwareName();
    virtual void OnPlugIn(uint64_t time);
    virtual void OnPlugOut(uint64_t time);
    virtual void RegisterErrorWarnings(uint32_t err, bool immediateDisplay);
    virtual bool Write(const TMsgBuff &msg, uint64_t sendTime);
    virtual void ReadNextMessageFromQueue() { m_llLastRcvTime = 0; }
    virtual void ProcessEventMessage(const TMsgBuff &msg) { (void)msg; }

    // ---- called by the connection ----
    bool Start(const QString &device, const QString &net);
    void Stop();

    TConnection *Connection() const { return m_connection; }
    const QString &Name() const { return m_strName; }
    uint64_t LastRcvTime() const { return m_llLastRcvTime; }
    bool LastRcvMsgTx() const { return m_fLastRcvMsgTx; }
    TMsgBuff &LastRcvMsg() { return *m_pLastRcvMsg; }
    uint32_t LastError() const { return m_dwLastError; }
    uint32_t LastErrorType() const { return m_LastErrorType; }
    uint32_t ControllerErrors() const { return m_dwControllerErrors; }
    int32_t Overruns() const { return m_nOverruns; }
    int32_t QXmtFulls() const { return m_nQXmtFulls; }
    QString GetStatusText();
    // The driver (its service) went away and the connection waits for it.
    bool DriverLost() const { return m_fDriverLost; }

protected:
    // The driver API's controller-error mask (4: bus passive counts, light not).
    uint32_t controllerMask();
    void showErrors(uint32_t err, uint64_t micros);
    // Shows the loss of the driver, or its return, once per change: on the
    // connection's status, in the connections window and the output window.
    void setDriverLost(bool lost);

    TConnection *m_connection;
    QString m_strName;
    uint64_t m_llLastRcvTime = 0;
    bool m_fLastRcvMsgTx = false;
    TMsgBuff m_LastRcvMsg;
    // The read-ahead message: m_LastRcvMsg, or an entry of a protocol's read block.
    TMsgBuff *m_pLastRcvMsg = &m_LastRcvMsg;
    uint32_t m_dwLastError = 0;
    uint32_t m_LastErrorType = 0;
    uint32_t m_dwControllerErrors = 0;
    uint32_t m_dwOldControllerErrors = 0;
    int32_t m_nOverruns = 0;
    int32_t m_nOldOverruns = 0;
    int32_t m_nQXmtFulls = 0;
    int32_t m_nOldQXmtFulls = 0;
    int32_t m_nOldDelayedQXmtFulls = 0;
    bool m_fDriverLost = false;
};
