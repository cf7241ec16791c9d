// TConnections: the one collection of the program's connections (at most
// 16, one per bus 1 to 16) and the place where every received frame enters
// the program. RcvCheck runs on the main thread: it reads the queued
// messages of all enabled connections, merges them by time stamp and hands
// each, in a fixed order, to symbols, filter, receive list, tracers,
// standard macros and the automatic answers. It owns the receive list, the
// one auto-reset receive event that every CAN access client signals, the
// receive thread (or the 50 ms receive timer) and the 50 ms bus-load timer.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class TConnection;
class TRcvMessages;
class TXmtMessages;
class TRcvCheckThread;
class TProject;
class TAutoConnections;
class QTimer;
class IConnectionSymbols;
struct IVTConnection;
class TMsgBuff;
namespace platform { class Clock; class NamedEvent; }

enum TConnectionsState { csUpdating = 1, csStarting = 2, csStopping = 4 };

struct TJ1939Defaults {
    bool processRequests = true;
    int ctsPacksCount = 255;
    int reCTSCount = 3;
    int rtsPacksCount = 255;
    int retriesCount = 3;
    int interpacketTime = 50;
};

class TConnections
{
public:
    static constexpr int MaxConnections = 16;

    TConnections();
    ~TConnections();
    TConnections(const TConnections &) = delete;
    TConnections &operator=(const TConnections &) = delete;

    // The program's instance (Initialize makes it, Cleanup frees it).
    static TConnections *Initialize();
    static void Cleanup();
    static TConnections *Instance();
    static bool ConnectionsAssigned() { return Instance() != nullptr; }

    // ---- the collection ----
    int Count() const { return int(m_connections.size()); }
    TConnection *GetItem(int index) const;
    const std::vector<TConnection *> &Items() const { return m_connections; }
    TConnection *AddConnection(const QString &connection, const QString &name);
    void RemoveConnection(TConnection *connection);
    void RemoveConnection(const QString &name);
    void RenameConnection(const QString &oldName, const QString &newName);
    void Clear();
    TConnection *Find(const QString &name) const;
    TConnection *FindBus(int bus) const;
    int FindIndex(const QString &name, const TConnection *skip) const;
    QString FindUniqueConnectionName(const QString &name) const;
    TConnection *FindFirstEnabledConnection() const;
    TConnection *FindFirstEnabledMivoConnection() const;
    // The connection whose automation face is this one, or none.
    TConnection *FindConnection(IVTConnection *connection) const;
    // The first enabled connection that decodes through these symbols; when
    // none is enabled, the first that does at all.
    TConnection *FindFirstSymbolsConnection(const IConnectionSymbols *symbols) const;
    // Some valid connection is enabled and no valid enabled one names a symbol file.
    bool AllEnabledConnectionsWithoutSymbols() const;
    // Some valid connection has a symbol collection.
    bool HasSymbolsConnections() const;
    bool IsJ1939Bus(int bus) const;

    // ---- project ----
    void Update(TProject *project);
    void SaveToProject(bool saveChildren);
    void BeginUpdate();
    void EndUpdate();
    void Changed();
    void OnNewProject();
    void OnProjectRemoveFile(const QString &fileName);
    int UpdateCount() const { return m_nUpdateCount.load(); }

    // ---- running ----
    bool StartEnabled();
    void Stop();
    void OnStartConnection(TConnection *connection);
    void OnStopConnection(TConnection *connection);
    void CheckRcvThreadOrTimerRequired();
    void CheckBusLoadTimer();
    void RcvCheck();
    // One wake-up of the receive thread: RcvCheck, and again while the last
    // one spent its whole MaxMsgRead and frames still wait, until
    // RcvDrainBudgetMs of main-thread time are used. True when the budget
    // ended with frames still waiting, so the thread reads again at once
    // instead of waiting for the next signal or time-out.
    bool RcvDrain();
    static constexpr int RcvDrainBudgetMs = 10;
    // The clock that RcvDrain's budget is measured on; null gives back the
    // machine's (tests hold it still, or move it by each reading).
    void SetClock(platform::Clock *clock);
    // True when the last RcvCheck ended on its MaxMsgRead with more to read.
    bool RcvBacklog() const { return m_rcvBacklog; }
    void OnIdle();
    void Reset(bool hardwareReset);
    void UpdateControllerOptions();
    void CheckSelfReceiveRequired();
    bool HasRcvThread() const { return m_thread != nullptr; }
    bool HasRcvTimer() const { return m_rcvTimer != nullptr; }
    bool HasBusLoadTimer() const { return m_busLoadTimer != nullptr; }
    // The longest RcvCheck so far in nanoseconds (benchmark figure).
    uint64_t MaxDispatchNanos() const { return m_maxDispatchNanos; }
    void ResetMaxDispatchNanos() { m_maxDispatchNanos = 0; }

    // ---- settings ----
    bool AutoReset() const { return m_fAutoReset; }
    void SetAutoReset(bool v);
    bool ProcessRTR() const { return m_fProcessRTR; }
    void SetProcessRTR(bool v);
    bool IgnoreRTRLength() const { return m_fIgnoreRTRLength; }
    void SetIgnoreRTRLength(bool v);
    int MaxMsgRead() const { return m_nMaxMsgRead; }
    void SetMaxMsgRead(int v) { m_nMaxMsgRead = v; }
    bool SuppressBuslight() const { return m_fSuppressBuslight; }
    void SetSuppressBuslight(bool v) { m_fSuppressBuslight = v; }
    bool UseRcvEvent() const { return m_fUseRcvEvent; }
    void SetUseRcvEvent(bool v);
    uint32_t WaitRcvEventTimeout() const { return m_dwWaitRcvEventTimeout; }
    void SetWaitRcvEventTimeout(uint32_t v) { m_dwWaitRcvEventTimeout = v; }
    bool SymbolsOnlyEnabledConnections() const { return m_fSymbolsOnlyEnabledConnections; }
    // To true: disabled connections drop their collections; to false: they load them.
    void SetSymbolsOnlyEnabledConnections(bool v);
    bool J1939ProcessRequests() const { return m_fJ1939ProcessRequests; }
    void SetJ1939ProcessRequests(bool v);
    int J1939InterpacketTime() const { return m_nJ1939InterpacketTime; }
    // The project's J1939 transport settings; a change reaches the node of
    // every enabled J1939 connection at once (values are bytes, 0 to 255).
    enum TJ1939Transport { jtCTSPacksCount, jtReCTSCount, jtRTSPacksCount, jtRetriesCount, jtInterpacketTime };
    int J1939Transport(TJ1939Transport which) const;
    void SetJ1939Transport(TJ1939Transport which, int value);
    const QString &J1939AutoValues() const { return m_strJ1939AutoValues; }
    void SetJ1939AutoValues(const QString &v);
    static TJ1939Defaults &J1939Defaults();
    int States() const { return m_states; }
    bool HasActiveConnections() const;
    bool HasJ1939Connections() const;
    // Whether another J1939 connection on the same net connection string has
    // claimed address with the NAME of connection's node.
    bool ExistsOtherClaimedAddressAndNameOnNet(const TConnection *connection, uint8_t address) const;
    bool UseBusApi4() const;
    uint32_t RcvEventHandle() const { return m_hRcvEvent; }
    TRcvMessages &RcvMessages() { return *m_RcvMessages; }
    // The project's transmit list.
    TXmtMessages &XmtMessages() { return *m_XmtMessages; }

    // A macro message without bus: offered to every connection in order.
    void MacroSendCheck(const TMsgBuff &msg);

    void ReadSettingsFromRegistry();
    void WriteSettingsToRegistry();
    void WriteAdvancedSettingsToRegistry();
    void ResetAdvancedOptions();
    static void CheckJ1939DefaultValues();
    static void ResetJ1939DefaultValues();

    // The short text of driver error flags for a connection (empty without one).
    static QString GetCANErrorText(const TConnection *connection, uint32_t err, bool localized);
    QString GetCANErrorText(int bus, uint32_t err, bool localized) const;
    static QString GetJ1939ErrorText(uint32_t err);

    // The automation face (IVTConnections), made on first use.
    TAutoConnections *AutoObject();

    // The thread waits for at most this long on the receive event.
    platform::NamedEvent &RcvEvent() { return *m_rcvEvent; }

private:
    void stopRcvThread();
    void stopRcvTimer();
    void stopBusLoadTimer();
    void dispatch(TConnection *best);
    static bool hasPending(TConnection *const *items, size_t count, uint32_t drained);
    void dispatchFrame(TConnection *best, TMsgBuff &msg, uint64_t time, int bus);
    void reportDroppedFrame(TConnection *connection, const QString &reason);

    std::vector<TConnection *> m_connections;
    std::unique_ptr<TRcvMessages> m_RcvMessages;
    std::unique_ptr<TXmtMessages> m_XmtMessages;
    bool m_fAutoReset = false;
    bool m_fProcessRTR = true;
    bool m_fIgnoreRTRLength = false;
    bool m_fSymbolsOnlyEnabledConnections = false;
    std::shared_ptr<platform::NamedEvent> m_rcvEvent;
    uint32_t m_hRcvEvent = 0;
    std::unique_ptr<QTimer> m_rcvTimer;
    std::unique_ptr<QTimer> m_busLoadTimer;
    std::unique_ptr<TRcvCheckThread> m_thread;
    std::atomic<int> m_nUpdateCount{0};
    int m_nJ1939CTSPacksCount = 255;
    int m_nJ1939ReCTSCount = 3;
    int m_nJ1939RTSPacksCount = 255;
    int m_nJ1939RetriesCount = 3;
    int m_nJ1939InterpacketTime = 50;
    bool m_fJ1939ProcessRequests = true;
    QString m_strJ1939AutoValues;
    int m_nMaxMsgRead = 1000;
    bool m_fSuppressBuslight = false;
    bool m_fUseRcvEvent = true;
    uint32_t m_dwWaitRcvEventTimeout = 500;
    int m_states = 0;
    uint64_t m_maxDispatchNanos = 0;
    bool m_rcvBacklog = false;
    platform::Clock *m_clock;
    TAutoConnections *m_auto = nullptr;
};
