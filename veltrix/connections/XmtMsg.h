// TXmtMsg: one row of a transmit list: a message bound to a connection with
// everything periodic and manual sending needs (cycle time, pause flag, the
// scheduled next send time, the reason and error of the last send, creator
// and comment). It sends itself through its connection, runs the list's
// transmit callbacks around every send and writes itself as a clipboard text
// and as a row of the three transmit list file versions.
#pragma once

#include "veltrix/connections/BaseMessage.h"

#include <QString>

#include <cstdint>

class TXmtMessages;
class TTransmitEvent;
class TAutoXmtMessage;
struct IVTTransmitMessage;

enum TSendReason { srNone, srRtr, srTime, srManual, srMacro, srAutomation, srJ1939Request };

// Error types of LastErrorType.
enum TXmtErrorType { xetCAN = 0, xetJ1939 = 1, xetOther = 2 };
// Codes of type xetOther.
enum TXmtOtherError { xoeNoConnection = 10, xoeNotEnabled = 11, xoeJ1939Incompatible = 12, xoeCANIncompatible = 13 };

class TXmtMsg : public TBaseMessage
{
public:
    static constexpr int MaxCommentLength = 4000;
    // A row that starts or resumes periodic sending is first due this far ahead.
    static constexpr uint64_t FirstSendLeadMicros = 100000;

    TXmtMsg(TXmtMessages *list, const TMsgBuff &msg, TConnection *connection);
    ~TXmtMsg() override;

    // The automation face (counted; the row holds one reference while it lives).
    IVTTransmitMessage *TransmitInterface();
    IVTTransmitMessage *ExistingTransmitInterface() const;
    IVTMessage *MessageInterface() override;

    // ---- slots ----
    void Changed() override;
    void ChangedSafe() override;
    int CompareColumn(const TBaseMessage &other, TMsgListColumnType column) const override;
    int64_t GetCycleTime() const override { return int64_t(m_llCycleTime / 1000); }
    QString AsString() const override;
    void OnReset(bool clearCounters, bool clearTimeData) override;
    void ClearTimeData() override;
    // Finds the row's send symbol and multiplexer again from its frame (so
    // that rows from files, the clipboard or the dialog get their counters
    // and checksums before sending); nothing while an update is open or
    // without a symbols manager.
    void CheckSymbol() override;
    void RemoveSymbol() override;

    // ---- sending ----
    bool Send(TSendReason reason);
    // Sends at the already scheduled NextSendTime (automation writes with a time stamp).
    bool SendTime(TSendReason reason);
    bool CanSendMsg() const;
    void ProcessLastError();

    // ---- scheduling ----
    uint64_t CycleTime() const { return m_llCycleTime; }
    uint32_t CycleTimeMillis() const { return uint32_t(m_llCycleTime / 1000); }
    void SetCycleTime(uint64_t micros);
    void SetCycleTimeMillis(uint32_t ms) { SetCycleTime(uint64_t(ms) * 1000); }
    bool IsPaused() const { return m_fPaused; }
    void SetIsPaused(bool paused);
    bool IsPeriodic() const { return m_llCycleTime != 0; }
    bool IsActivelyPeriodic() const { return m_llCycleTime != 0 && !m_fPaused; }
    uint64_t NextSendTime() const { return m_llNextSendTime; }
    void SetNextSendTime(uint64_t t) { m_llNextSendTime = t; }
    bool UseTransmitSetupTimeDelay() const;
    // The time from which the list hands the row to the scheduler: the set-up
    // delay before it is due, never before the start of the time base.
    uint64_t NextQueueSendTime() const;
    // Stored as they are, without scheduling or callbacks (file and project loading).
    void StoreCycleTime(uint64_t micros) { m_llCycleTime = micros; }
    void StorePaused(bool paused) { m_fPaused = paused; }
    void StoreComment(const QString &comment) { m_strComment = comment; }

    // ---- other properties ----
    bool IsSingleShot() const { return m_MsgBuff.IsSingleShot(); }
    void SetIsSingleShot(bool v);
    const QString &Creator() const { return m_strCreator; }
    // The creator as shown: the program's own texts in the language of now.
    QString CreatorText() const;
    void SetCreator(const QString &creator);
    const QString &Comment() const { return m_strComment; }
    void SetComment(const QString &comment);
    TSendReason SendReason() const { return m_SendReason; }
    void SetSendReason(TSendReason r) { m_SendReason = r; }
    QString SendReasonText() const;
    QString SendReasonTextUnlocalized() const;
    int32_t LastError() const { return m_dwLastError; }
    int32_t LastErrorType() const { return m_LastErrorType; }
    bool IsUserCreated() const { return m_fIsUserCreated; }
    void SetIsUserCreated(bool v) { m_fIsUserCreated = v; }
    bool IsNew() const { return m_bIsNew; }
    void SetIsNew(bool v) { m_bIsNew = v; }
    uint32_t RepetitionCount() const { return m_nRepetitionCount; }
    void SetRepetitionCount(uint32_t v) { m_nRepetitionCount = v; }
    uint64_t StartDelay() const { return m_llStartDelay; }
    void SetStartDelay(uint64_t micros) { m_llStartDelay = micros; }

    // The list that owns the row, or the one it was removed from.
    TXmtMessages *List() const;
    TXmtMessages *CurrentList() const;
    // The event object of the callbacks, made on first use and kept.
    TTransmitEvent *Event();

    // ---- file rows (without the leading blank of 5.1 and 6.0) ----
    QString AsMsgListString40() const;
    QString AsMsgListString51() const;
    QString AsMsgListString60() const;
    // The same rows appended to `out`: a file of many rows is written into
    // one buffer without a temporary string per field.
    void AppendMsgListString40(QString &out) const;
    void AppendMsgListString51(QString &out) const;
    void AppendMsgListString60(QString &out) const;

private:
    bool checkConnection();
    uint64_t connectionNow() const;
    // `now`: the connection's time the send read (another read is a call to the driver service).
    void reportFailure(uint64_t now);
    void appendRowTail(QString &out) const;
    void appendBusAndId(QString &out) const;

    TAutoXmtMessage *m_xmtAuto = nullptr;
    int32_t m_dwLastError = 0;
    int32_t m_LastErrorType = 0;
    bool m_fIsUserCreated = false;
    bool m_bIsNew = true;
    uint64_t m_llCycleTime = 0;
    uint64_t m_llNextSendTime = 0;
    TSendReason m_SendReason = srNone;
    QString m_strCreator;
    QString m_strComment;
    bool m_fPaused = false;
    uint32_t m_nRepetitionCount = 0;
    uint64_t m_llStartDelay = 0;
    TTransmitEvent *m_event = nullptr;
};
