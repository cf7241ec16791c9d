// TRcvMsg: the row of the receive list. It adds reception timing (cycle
// times, time-out and minimum-interval supervision, message rate) and the
// link to the symbol decoding of its last frame. OnReceive, the per-frame
// update, allocates nothing.
#pragma once

#include "veltrix/connections/BaseMessage.h"

class TReceivedMultiplexer;
class IConnectionSymbols;
class TReceiveEvent;

class TRcvMsg : public TBaseMessage
{
public:
    TRcvMsg(TMessages *collection, const TMsgBuff &msg, TConnection *connection);
    TRcvMsg(TMessages *collection, TReceivedMultiplexer *rcvMux, TSymbol *symbol, const TMsgBuff &msg,
            TConnection *connection);
    ~TRcvMsg() override;

    bool IsReceiveRow() const override { return true; }
    void ChangedSafe() override;
    void MultiplexerChanged() override;
    void CheckSymbol() override;
    void RemoveSymbol() override;
    void OnReset(bool clearCounters, bool clearTimeData) override;
    void ClearCounters() override;
    void ClearTimeData() override;

    // The per-reception update; then the receive callbacks of the row.
    void OnReceive(uint32_t id, uint64_t micros);
    // Time-out between receptions (the list's periodic check).
    bool CheckTimeout(uint64_t micros);
    void OnTimeout(uint64_t micros);
    void UpdateMsgType(const TMsgBuff &msg);
    void UpdateRcvData(const TMsgBuff &msg);
    double MsgsPerSecond();
    // Returns the flag and clears it.
    bool CallbackDataChanged()
    {
        const bool v = m_fCallbackDataChanged;
        m_fCallbackDataChanged = false;
        return v;
    }
    bool IsTemporary() const { return m_fIsTemporary; }
    void SetIsTemporary(bool v) { m_fIsTemporary = v; }
    // The temporary row takes the next frame without a row.
    void TakeTemporary(const TMsgBuff &msg);
    // The row's receive event, made on first use and kept with the row.
    TReceiveEvent *Event();

    uint64_t Timeout() const { return m_llTimeout; }
    uint64_t MinInterval() const { return m_llMinInterval; }
    bool IsTimeout() const { return m_fTimeout; }
    bool MinIntervalError() const { return m_fMinIntervalError; }
    uint32_t TimingErrorCount() const { return m_dwTimingErrorCount; }
    void ClearTimingErrors();
    TReceivedMultiplexer *RcvMux() const { return m_RcvMux; }
    void SetRcvMux(TReceivedMultiplexer *mux) { m_RcvMux = mux; }
    uint64_t MaxCycleTime() const { return m_llMaxCycleTime; }
    int64_t MinCycleTime() const { return m_llMinCycleTime; }
    // Tests set a time-out without symbols.
    void SetTimeoutForTest(uint64_t timeout, uint64_t minInterval)
    {
        m_llTimeout = timeout;
        m_llMinInterval = minInterval;
    }

private:
    IConnectionSymbols *symbols() const;

    uint64_t m_llTimeout = 0;
    uint64_t m_llMinInterval = 0;
    bool m_fTimeout = false;
    bool m_fMinIntervalError = false;
    uint32_t m_dwTimingErrorCount = 0;
    uint64_t m_llLastMsgsPerSecondCall = 0;
    uint32_t m_dwLastEventCount = 0;
    TReceivedMultiplexer *m_RcvMux = nullptr;
    uint64_t m_llMaxCycleTime = 0;
    int64_t m_llMinCycleTime = -1;
    bool m_fCallbackDataChanged = false;
    bool m_fIsTemporary = false;
    TReceiveEvent *m_event = nullptr;
};

// The receive callbacks: the callback libraries and the IVTReceiveCallback
// interfaces that automation clients registered (main thread).
class TRcvMessagesCallbacks
{
public:
    static void RegisterCallback(struct IVTReceiveCallback *callback);
    static void UnregisterCallback(struct IVTReceiveCallback *callback);
    static bool HasCallbacks();
    static void OnReceive(TRcvMsg *row);
    static void OnTimingError(TRcvMsg *row);
    // Set while the callbacks run: a row's ChangedSafe then records the change in place.
    static bool Running();
    static void Clear();
};
