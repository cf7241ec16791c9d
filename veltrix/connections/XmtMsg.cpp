#include "veltrix/connections/XmtMsg.h"

#include "veltrix/connections/XmtMsgAuto.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/connections/TransmitEvent.h"
#include "veltrix/connections/TransmitManager.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/XmtTexts.h"

#include "common/Format.h"

namespace {

constexpr TMsgListColumnTypes kSendColumns = columnBit(ctCycleTime) | columnBit(ctMsgRate) | columnBit(ctCount) |
                                             columnBit(ctTrigger) | columnBit(ctLastEvent);

QString hex(uint32_t v, int digits) { return QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0')); }

QString left(const QString &s, int width) { return s.leftJustified(width, QLatin1Char(' ')); }

const TResStringRec *reasonText(TSendReason r)
{
    switch (r) {
    case srRtr: return &MsgList_SendReasonRTR;
    case srTime: return &MsgList_SendReasonTime;
    case srManual: return &MsgList_SendReasonManual;
    case srMacro: return &MsgList_SendReasonMacro;
    case srAutomation: return &MsgList_SendReasonAutomation;
    case srJ1939Request: return &MsgList_SendReasonJ1939Request;
    default: return nullptr;
    }
}

} // namespace

TXmtMsg::TXmtMsg(TXmtMessages *list, const TMsgBuff &msg, TConnection *connection)
    : TBaseMessage(list, msg, connection)
{
    m_nLineCount = 1;
    if (list)
        m_fShowSymbolsAndHex = list->ShowSymbolsAndHex();
}

TXmtMsg::~TXmtMsg()
{
    delete m_event;
    if (m_xmtAuto) {
        m_xmtAuto->detach();
        m_xmtAuto->ObjRelease();
    }
}

IVTTransmitMessage *TXmtMsg::TransmitInterface()
{
    if (!m_xmtAuto) {
        m_xmtAuto = new TAutoXmtMessage(this);
        m_xmtAuto->setCountedObject(true);
        m_xmtAuto->ObjAddRef();
    }
    return m_xmtAuto;
}

IVTTransmitMessage *TXmtMsg::ExistingTransmitInterface() const { return m_xmtAuto; }

IVTMessage *TXmtMsg::MessageInterface() { return TransmitInterface(); }

TXmtMessages *TXmtMsg::CurrentList() const { return static_cast<TXmtMessages *>(m_collection); }

TXmtMessages *TXmtMsg::List() const
{
    return static_cast<TXmtMessages *>(m_collection ? m_collection : m_LastCollection);
}

TTransmitEvent *TXmtMsg::Event()
{
    if (!m_event)
        m_event = new TTransmitEvent(this);
    return m_event;
}

// ---- slots ----

void TXmtMsg::Changed()
{
    TBaseMessage::Changed();
    TXmtMessages *list = CurrentList();
    if (UpdateCount() == 0 && m_fIsUserCreated && list && !list->Loading())
        list->Modified();
}

void TXmtMsg::ChangedSafe()
{
    TXmtMessages *list = CurrentList();
    if (list && list->Callbacks().Processing())
        AllColumnsChanged();
    else
        TBaseMessage::ChangedSafe();
}

int TXmtMsg::CompareColumn(const TBaseMessage &other, TMsgListColumnType column) const
{
    const auto *o = dynamic_cast<const TXmtMsg *>(&other);
    if (o) {
        int r = 0;
        switch (column) {
        case ctTrigger: r = QString::compare(SendReasonText(), o->SendReasonText()); break;
        case ctCreator: r = QString::compare(m_strCreator, o->m_strCreator); break;
        case ctComment: r = QString::compare(m_strComment, o->m_strComment); break;
        default: return TBaseMessage::CompareColumn(other, column);
        }
        if (r != 0)
            return r;
        return TBaseMessage::CompareColumn(other, ctHexID);
    }
    return TBaseMessage::CompareColumn(other, column);
}

void TXmtMsg::OnReset(bool clearCounters, bool clearTimeData)
{
    TBaseMessage::OnReset(clearCounters, clearTimeData);
    TXmtMessages *list = CurrentList();
    if (list && list->RescheduleMessagesOnReset() && !m_fPaused)
        SetIsPaused(false);
    if (list)
        list->Callbacks().OnReset(this);
}

void TXmtMsg::ClearTimeData()
{
    TBaseMessage::ClearTimeData();
    m_SendReason = srNone;
    m_ChangedColumns |= columnBit(ctTrigger);
}

// ---- sending ----

bool TXmtMsg::checkConnection()
{
    m_bIsNew = false;
    if (!m_connection) {
        m_LastErrorType = xetOther;
        m_dwLastError = xoeNoConnection;
        return false;
    }
    if (!m_connection->Enabled()) {
        m_LastErrorType = xetOther;
        m_dwLastError = xoeNotEnabled;
        return false;
    }
    return true;
}

uint64_t TXmtMsg::connectionNow() const
{
    uint64_t now = 0;
    if (m_connection)
        m_connection->GetSystemTime(now);
    return now;
}

void TXmtMsg::CheckSymbol()
{
    const auto &busSymbols = ReceiveSeams().busSymbols;
    if (UpdateCount() > 0 || !busSymbols)
        return;
    IConnectionSymbols *s = busSymbols(m_nBus);
    TSymbol *symbol = nullptr;
    TMultiplexer *mux = nullptr;
    const bool j1939 = m_connection && m_connection->Protocol() == vtProtocolJ1939 && m_MsgBuff.IsJ1939();
    if (!s || !s->GetSendSymbol(m_MsgBuff, j1939, symbol, mux)) {
        RemoveSymbol();
        return;
    }
    SetSymbol(symbol);
    SetMultiplexer(mux);
}

void TXmtMsg::RemoveSymbol()
{
    SetSymbol(nullptr);
    SetMultiplexer(nullptr);
    RebuildSymbolText();
}

bool TXmtMsg::Send(TSendReason reason)
{
    if (!checkConnection())
        return false;
    const uint64_t now = connectionNow();
    const uint64_t t = reason == srTime ? m_llNextSendTime : now;
    TXmtMessages *list = CurrentList();
    if (list)
        list->Callbacks().OnBeforeTransmit(this);
    if (m_mux && TXmtMessages::MultiplexerBeforeSend())
        TXmtMessages::MultiplexerBeforeSend()(this, now);
    const bool ok = m_connection->Write(m_MsgBuff, t);
    if (reason == srTime)
        m_llNextSendTime += m_llCycleTime;
    if (ok) {
        ++m_dwEventCount;
        if (m_llLastEvent < t)
            m_llEventCycleTime = t - m_llLastEvent;
        m_llLastEvent = t;
        m_bLastEventInvalid = true;
        m_ChangedColumns |= kSendColumns;
        if (list)
            list->Callbacks().OnAfterTransmit(this);
    } else {
        m_dwLastError = int32_t(m_connection->LastError());
        m_LastErrorType = int32_t(m_connection->LastErrorType());
        reportFailure();
    }
    m_SendReason = reason;
    return ok;
}

void TXmtMsg::reportFailure()
{
    IConnectionsHost &host = ConnectionsHost();
    if (m_LastErrorType == xetCAN) {
        m_connection->RegisterErrorWarnings(uint32_t(m_dwLastError), false);
        if (host.HasApplication())
            host.PrintToEventsPane(m_connection->GetCANErrorTextLong(uint32_t(m_dwLastError), true, false), 3,
                                   connectionNow());
    } else if (m_LastErrorType == xetOther && m_dwLastError == xoeJ1939Incompatible) {
        host.OutputMessage(ZentFormat(MsgList_J1939IncompatibleMessageFmt, {m_nBus}), 3);
    } else if (m_LastErrorType == xetOther && m_dwLastError == xoeCANIncompatible) {
        host.OutputMessage(ZentFormat(MsgList_CANIncompatibleMessageFmt, {m_nBus}), 3);
    }
}

bool TXmtMsg::SendTime(TSendReason reason)
{
    if (!checkConnection())
        return false;
    ++m_dwEventCount;
    m_llEventCycleTime = m_llNextSendTime - m_llLastEvent;
    m_llLastEvent = m_llNextSendTime;
    m_bLastEventInvalid = true;
    m_SendReason = reason;
    TXmtMessages *list = CurrentList();
    if (list)
        list->Callbacks().OnBeforeTransmit(this);
    if (m_mux && TXmtMessages::MultiplexerBeforeSend())
        TXmtMessages::MultiplexerBeforeSend()(this, m_llNextSendTime);
    const bool ok = m_connection->Write(m_MsgBuff, m_llNextSendTime);
    if (ok) {
        m_ChangedColumns |= kSendColumns;
        if (list)
            list->Callbacks().OnAfterTransmit(this);
    } else {
        m_dwLastError = int32_t(m_connection->LastError());
    }
    return ok;
}

bool TXmtMsg::CanSendMsg() const { return m_connection && m_connection->Enabled() && !m_connection->ListenOnly(); }

void TXmtMsg::ProcessLastError()
{
    if (TXmtMessages *list = List())
        list->ProcessLastError(this);
    else
        TXmtMessages::ReportLastError(this);
}

// ---- scheduling ----

bool TXmtMsg::UseTransmitSetupTimeDelay() const
{
    if (!m_connection)
        return false;
    if (m_connection->Protocol() == vtProtocolJ1939)
        return m_MsgBuff.DLC() <= 8;
    return true;
}

uint64_t TXmtMsg::NextQueueSendTime() const
{
    if (!UseTransmitSetupTimeDelay() || m_llNextSendTime == 0)
        return m_llNextSendTime;
    // Early in a time base the due time can lie closer to 0 than the delay:
    // such a row is handed over from the start instead of never.
    const uint64_t delay = TTransmitManager::TransmitSetupTimeDelayMicros();
    return m_llNextSendTime > delay ? m_llNextSendTime - delay : 1;
}

void TXmtMsg::SetCycleTime(uint64_t micros)
{
    if (micros == m_llCycleTime)
        return;
    const bool wasManual = m_llCycleTime == 0;
    m_llCycleTime = micros;
    if (TXmtMessages *list = CurrentList())
        list->CheckRegisterSource();
    Changed();
    uint64_t now = 0;
    if (m_connection && m_connection->Enabled() && m_connection->GetSystemTime(now)) {
        if (wasManual || m_connection->Protocol() == vtProtocolJ1939)
            m_llNextSendTime = now + FirstSendLeadMicros;
        else
            m_llNextSendTime = now + TTransmitManager::TransmitSetupTimeDelayMicros();
    }
}

void TXmtMsg::SetIsPaused(bool paused)
{
    if (m_connection && m_connection->ListenOnly())
        paused = true;
    const bool old = m_fPaused;
    m_fPaused = paused;
    uint64_t now = 0;
    if (!paused && IsPeriodic() && m_connection && m_connection->Enabled() && m_connection->GetSystemTime(now)) {
        m_llNextSendTime = now + (m_connection->IsXmtQueueEmpty() ? FirstSendLeadMicros
                                                                  : TTransmitManager::TransmitSetupTimeDelayMicros());
        m_llLastEvent = m_llNextSendTime;
    }
    TXmtMessages *list = CurrentList();
    if (list && old != paused) {
        paused ? list->Callbacks().OnPause(this) : list->Callbacks().OnResume(this);
        m_ChangedColumns |= columnBit(ctCycleTime) | columnBit(ctMsgRate);
        list->Modified();
        Changed();
    }
    if (list)
        list->CheckRegisterSource();
}

void TXmtMsg::SetIsSingleShot(bool v)
{
    if (v == m_MsgBuff.IsSingleShot())
        return;
    m_MsgBuff.SetIsSingleShot(v);
    Changed();
    RebuildTypeText();
}

void TXmtMsg::SetCreator(const QString &creator)
{
    if (creator == m_strCreator)
        return;
    m_strCreator = creator;
    ChangedSafe();
}

void TXmtMsg::SetComment(const QString &comment)
{
    const QString cut = comment.left(MaxCommentLength);
    if (cut == m_strComment)
        return;
    m_strComment = cut;
    Changed();
}

QString TXmtMsg::SendReasonText() const
{
    const TResStringRec *r = reasonText(m_SendReason);
    return r ? ZentGetResourceString(*r) : QString();
}

QString TXmtMsg::SendReasonTextUnlocalized() const
{
    const TResStringRec *r = reasonText(m_SendReason);
    return r ? QString::fromUtf8(r->Text) : QString();
}

// ---- text forms ----

QString TXmtMsg::AsString() const
{
    QString s = m_nBus < 0 ? m_MsgBuff.GetAsString()
                           : QStringLiteral("Bus=%1,%2").arg(m_nBus).arg(m_MsgBuff.GetAsString());
    if (IsPeriodic()) {
        s += QStringLiteral(",CycleTime=%1").arg(CycleTimeMillis());
        if (m_fPaused)
            s += QStringLiteral(",Paused=1");
    }
    // A quote in the comment is doubled, so the reader finds where it ends.
    if (!m_strComment.isEmpty())
        s += QStringLiteral(",Comment=\"%1\"").arg(QString(m_strComment).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    if (m_MsgBuff.IsSelfReceive())
        s += QStringLiteral(",SelfReceive=1");
    return s;
}

QString TXmtMsg::flagsText() const
{
    QStringList flags;
    if (IsPeriodic() && m_fPaused)
        flags << QStringLiteral("Paused");
    if (m_MsgBuff.IsSelfReceive())
        flags << QStringLiteral("SR");
    if (m_MsgBuff.IsSingleShot())
        flags << QStringLiteral("SS");
    return flags.isEmpty() ? QString() : QStringLiteral("  ") + flags.join(QLatin1Char(' '));
}

// Data bytes, flags and comment: the same in every version.
QString TXmtMsg::rowTail() const
{
    QString s;
    if (!m_MsgBuff.IsRTR())
        for (int i = 0; i < m_MsgBuff.DataLength(); ++i)
            s += QLatin1Char(' ') + hex(m_MsgBuff.GetData8(i), 2) + QLatin1Char('h');
    s += flagsText();
    if (!m_strComment.isEmpty())
        s += QStringLiteral(" ; ") + m_strComment;
    return s;
}

QString TXmtMsg::AsMsgListString40() const
{
    const QString type = m_MsgBuff.IsRTR() ? QStringLiteral("R") : QStringLiteral("D");
    const QString cycle = QString::number(CycleTime() / 1000).rightJustified(5, QLatin1Char(' '));
    QString s = m_MsgBuff.IsExtended() ? hex(m_MsgBuff.ID(), 8) + QStringLiteral("h  ")
                                       : hex(m_MsgBuff.ID(), 3) + QStringLiteral("h       ");
    s += cycle + QStringLiteral("  ") + QString::number(m_MsgBuff.DLC()) + QStringLiteral("  ") + type;
    return s + rowTail();
}

QString TXmtMsg::AsMsgListString51() const
{
    const QString type = m_MsgBuff.IsRTR() ? QStringLiteral("R") : QStringLiteral("D");
    QString s = QString::number(m_nBus) + QStringLiteral("  ");
    s += m_MsgBuff.IsExtended() ? hex(m_MsgBuff.ID(), 8) + QStringLiteral("h ") + hex(m_MsgBuff.m_bReserved, 2) + QLatin1Char(' ')
                                : hex(m_MsgBuff.ID(), 3) + QStringLiteral("h      -  ");
    s += left(QString::number(CycleTime() / 1000), 5) + QLatin1Char(' ') + left(QString::number(m_MsgBuff.DLC()), 4) +
         QLatin1Char(' ') + type;
    return s + rowTail();
}

QString TXmtMsg::AsMsgListString60() const
{
    QString type;
    const TMsgBuff &m = m_MsgBuff;
    if (m.IsRTR())
        type = QStringLiteral("R");
    else if (m.IsJ1939())
        type = QStringLiteral("J");
    else if (m.IsFD() && m.IsBRS())
        type = m.IsESI() ? QStringLiteral("BI") : QStringLiteral("B");
    else if (m.IsFD())
        type = m.IsESI() ? QStringLiteral("FE") : QStringLiteral("F");
    else
        type = QStringLiteral("D");
    QString s = QString::number(m_nBus) + QStringLiteral("  ");
    s += m.IsExtended() ? hex(m.ID(), 8) + QStringLiteral("h ") + hex(m.m_bReserved, 2) + QLatin1Char(' ')
                        : hex(m.ID(), 3) + QStringLiteral("h      -  ");
    s += left(QString::number(CycleTime() / 1000), 5) + QLatin1Char(' ') + left(QString::number(m.DataLength()), 4) +
         QLatin1Char(' ') + left(type, 2);
    return s + rowTail();
}
