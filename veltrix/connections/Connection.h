// TConnection: one bus of the program. A name, a bus number 1 to 16, the net
// connection string "net@device" of a net of the CAN access server, the
// protocol (CAN or J1939) with its protocol object, an optional message
// filter and symbol collection. The collection TConnections creates, starts,
// reads and frees the connections; all state changes on the main thread.
// Its automation face (IVTConnection, IConnection) is TAutoConnection.
#pragma once

#include "veltrix/connections/ConnectionProtocol.h"
#include "veltrix/connections/RepeatedEventLine.h"

#include "busaccess/MsgBuff.h"
#include "typelibs/Veltrix6Constants.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class TConnections;
class TConnectionProtocol;
class TAutoConnection;
class TRcvMsg;
class TProjectItem;
class TVTAttributes;
class IMessageFilter;
class TConnectionBusLoad;
class IConnectionSymbols;
struct IVTMessageSink;
struct IMivoClientConnection;
struct _IMivoClientConnection;

enum TConnectionProperty { cpBus = 1 };

class TConnection
{
public:
    TConnection(TConnections *collection, const QString &netConnection, const QString &name);
    ~TConnection();
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    // "net@device" split at the last "@"; false (both empty) without "@".
    static bool ParseNetConnectionString(const QString &text, QString &net, QString &device);

    // ---- state ----
    TConnections *Collection() const { return m_collection; }
    const QString &Name() const { return m_strName; }
    int Bus() const { return m_nBus; }
    const QString &NetConnection() const { return m_strNetConnection; }
    bool Enabled() const { return m_fEnabled; }
    bool IsValid() const { return m_fIsValid; }
    VtProtocol Protocol() const { return m_protocol; }
    bool UseBusApi4() const { return m_bUseBusApi4; }
    uint8_t HardwareHandle() const { return m_bHardwareHandle; }
    void SetHardwareHandle(uint8_t h) { m_bHardwareHandle = h; }
    const QString &HardwareName() const { return m_strHardwareName; }
    void SetHardwareName(const QString &n) { m_strHardwareName = n; }
    int HardwareImageIndex() const { return m_nHardwareImageIndex; }
    void SetHardwareImageIndex(int i) { m_nHardwareImageIndex = i; }
    int ConnectionImageIndex() const { return m_nConnectionImageIndex; }
    const QString &BitRate() const { return m_strBitRate; }
    int SJA1000BitRate() const { return m_nSJA1000BitRate; }
    const QString &ControllerOptionsText() const { return m_strControllerOptions; }
    uint32_t LastError() const { return m_dwLastError; }
    uint32_t LastErrorType() const { return m_LastErrorType; }
    bool IncludeInReset() const { return m_fIncludeInReset; }
    void SetIncludeInReset(bool v) { m_fIncludeInReset = v; }
    uint32_t OldTracerWarnings() const { return m_dwOldTracerWarnings; }
    void SetOldTracerWarnings(uint32_t v) { m_dwOldTracerWarnings = v; }
    bool CalcBusLoad() const { return m_fCalcBusLoad; }
    // The bus-load meter while bus-load calculation is on, else none.
    TConnectionBusLoad *BusLoad() const { return m_busLoad.get(); }
    // The connection's client connected (true) or disconnected: the meter follows.
    void OnClientConnected(bool connected);
    void OnBusLoadTimer();
    // A filter about to be freed is no longer used.
    void ForgetFilter(const IMessageFilter *filter)
    {
        if (m_filter == filter)
            m_filter = nullptr;
    }
    IMessageFilter *Filter() const { return m_filter; }
    IConnectionSymbols *Symbols() const { return m_symbols; }
    void SetSymbols(IConnectionSymbols *s);
    // Loads the symbol file when the connection has a name but no collection;
    // drops the collection (the names stay).
    void LoadSymbolsIfMissing();
    void ReleaseSymbols();
    const QString &SymbolsFullName() const { return m_strSymbolsFullName; }
    QString GetSymbolsFileName() const { return m_strSymbolsFileName; }
    QString GetFilterName() const;
    TConnectionProtocol *ConnectionProtocol() const { return m_connectionProtocol.get(); }

    QString ClientName() const;
    QString ProtocolName() const;
    uint32_t ControllerErrors() const;
    QString StatusText() const;
    QString OverrunsText() const;
    QString QXmtFullsText() const;
    QString Device() const;
    QString NetName() const;
    uint8_t NetHandle() const;
    bool PeliCAN() const;
    bool IsXmtQueueEmpty() const;
    bool ErrorFrames() const;
    void SetErrorFrames(bool v);
    bool ListenOnly() const;
    void SetListenOnly(bool v);

    // The read-ahead message of the receive merge (through the protocol).
    // Inline: the merge asks every enabled connection for each frame.
    TMsgBuff &LastRcvMsg() { return m_connectionProtocol->LastRcvMsg(); }
    bool LastRcvMsgTx() const { return m_connectionProtocol && m_connectionProtocol->LastRcvMsgTx(); }
    uint64_t LastRcvTime() const { return m_connectionProtocol ? m_connectionProtocol->LastRcvTime() : 0; }
    void ReadNextMessage()
    {
        if (m_connectionProtocol)
            m_connectionProtocol->ReadNextMessageFromQueue();
    }

    // ---- setters (main thread) ----
    void SetName(const QString &name);
    void SetBus(int bus);
    void SetNetConnection(const QString &text);
    void SetEnabled(bool enabled);
    void SetProtocol(int protocol);
    // The J1939 protocol's preferred address; 0 and nothing for a CAN
    // connection or one without its protocol object.
    uint8_t GetPreferredAddress() const;
    void SetPreferredAddress(uint8_t address);
    void SetSymbolsFileName(const QString &name);
    void SetFilterName(const QString &name);
    void SetCalcBusLoad(bool v);

    // ---- operations ----
    bool CheckNetConnection(QString &error);
    bool Start();
    void Stop();
    void LoadFromProjectItem(TProjectItem *item);
    void SaveToProjectItem(TProjectItem *item);
    // The settings the connection's project item stores.
    void SaveAttributes(TVTAttributes &a);
    void BeginUpdate();
    void EndUpdate();
    void Changed();
    void ChangedSafe();
    void Reset(bool hardwareReset);
    void OnIdle();
    void OnPlugIn(uint8_t hardware, uint64_t timestamp);
    void OnPlugOut(uint64_t timestamp);
    void RegisterErrorWarnings(uint32_t err, bool immediateDisplay);
    // A send the driver refused with `err` at `micros`: its error text goes to
    // the events pane, a run of equal refusals as one line with the count
    // per second (OnIdle writes the count of a run that stopped).
    void ReportXmtFailure(uint32_t err, uint64_t micros);
    void FlushXmtFailures(uint64_t nowMs);
    void ProcessEventMessage(const TMsgBuff &msg);
    void UpdateControllerOptions();
    void UpdateBitRateInfo(IMivoClientConnection *connection);
    void UpdateUseBusApi4();
    void UpdateHardwareType(_IMivoClientConnection *connection);
    void UpdateConnectionImageIndex();
    bool Write(const TMsgBuff &msg, uint64_t micros);
    bool GetSystemTime(uint64_t &micros);
    // A message of a standard macro: an enabled connection sends it at once
    // through a transmit-list row of reason macro, reused by symbol and
    // multiplexer (else by type and length) for the next one of its kind.
    void MacroSendCheck(const TMsgBuff &msg);
    bool IsCompatibleMessage(const TMsgBuff *msg) const;
    void CheckSelfReceiveRequired();
    void SetSelfReceive(bool on);
    QString GetCANErrorTextLong(uint32_t err, bool includeBusNumber, bool multiline) const;

    // ---- message sinks (automation) ----
    void AddMessageSink(IVTMessageSink *sink);
    void RemoveMessageSink(IVTMessageSink *sink);
    bool HasMessageSinks() const { return m_sinkCount.load(std::memory_order_relaxed) != 0; }
    void NotifySinks(TRcvMsg *row);
    void NotifySinksRemove();

    // The reused temporary row for data frames that have no receive-list row.
    TRcvMsg &TemporaryRow();

    // The automation face, made on first use (lives as long as the connection).
    TAutoConnection *AutoObject();
    TAutoConnection *ExistingAutoObject() const { return m_auto; }
    // The cookie of the set the properties window got when the connection
    // was selected; the set leaves the window with the connection.
    int32_t PropsCookie() const { return m_nPropsCookie; }
    void SetPropsCookie(int32_t cookie) { m_nPropsCookie = cookie; }

    // For the collection: bus without checks.
    void AssignBus(int bus) { m_nBus = bus; }
    // Tests put a protocol of their own in place.
    void SetProtocolObjectForTest(std::unique_ptr<TConnectionProtocol> protocol);
    void ForceStateForTest(bool valid, bool enabled)
    {
        m_fIsValid = valid;
        m_fEnabled = enabled;
    }
    int ChangedProperties() const { return m_ChangedProperties; }
    int UpdateCount() const { return m_nUpdateCount.load(); }

private:
    void updateProtocolObject();
    void checkFilterWarning();
    bool appliesSymbols() const;
    bool onlyEnabledLoadSymbols() const;
    void releaseSymbols();
    void releaseRowSymbols();
    void writeXmtFailureLines(const TRepeatedEventLine::TLines &lines, uint64_t micros);

    TConnections *m_collection;
    bool m_fEnabled = false;
    QString m_strName;
    QString m_strNetConnection;
    int m_nBus = 0;
    VtProtocol m_protocol = vtProtocolCAN;
    bool m_fIncludeInReset = true;
    IMessageFilter *m_filter = nullptr;
    std::unique_ptr<TConnectionBusLoad> m_busLoad;
    uint8_t m_bHardwareHandle = 0;
    QString m_strHardwareName;
    uint32_t m_dwLastError = 0;
    uint32_t m_LastErrorType = 0;
    std::unique_ptr<TConnectionProtocol> m_connectionProtocol;
    std::unique_ptr<TConnectionProtocol> m_previousConnectionProtocol;
    bool m_bUseBusApi4 = false;
    bool m_fIsValid = false;
    std::vector<IVTMessageSink *> m_SinkList;
    std::atomic<int> m_sinkCount{0};
    QString m_strSymbolsFileName;
    QString m_strSymbolsFullName;
    QString m_strBitRate;
    int m_nSJA1000BitRate = 0;
    QString m_strControllerOptions;
    int m_nConnectionImageIndex = 1;
    int m_nHardwareImageIndex = 0;
    std::atomic<int> m_nUpdateCount{0};
    int m_nOnIdleCount = 0;
    TRepeatedEventLine m_xmtFailures;
    uint32_t m_dwOldTracerWarnings = 0;
    bool m_fCalcBusLoad = false;
    int m_ChangedProperties = 0;
    IConnectionSymbols *m_symbols = nullptr;
    // The symbol file of the current assignment was tried and did not load.
    bool m_fSymbolsLoadFailed = false;
    std::unique_ptr<TRcvMsg> m_temporaryRow;
    TAutoConnection *m_auto = nullptr;
    int32_t m_nPropsCookie = 0;
};
