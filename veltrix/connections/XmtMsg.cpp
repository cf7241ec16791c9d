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

#include <algorithm>

namespace {

constexpr TMsgListColumnTypes kSendColumns = columnBit(ctCycleTime) | columnBit(ctMsgRate) | columnBit(ctCount) |
                                             columnBit(ctTrigger) | columnBit(ctLastEvent);

// Upper-case hex, at least `digits` (at most 8) wide with leading zeros.
void appendHex(QString &out, uint32_t v, int digits)
{
    char16_t buf[8];
    int start = 8;
    do {
        buf[--start] = u"0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v);
    while (start > 8 - digits)
        buf[--start] = u'0';
    out.append(QStringView(buf + start, 8 - start));
}

// Decimal, padded with blanks on the right to at least `width` (at most 8) characters.
void appendUnsigned(QString &out, uint64_t v, int width = 0)
{
    char16_t buf[20 + 8];
    int start = 20;
    do {
        buf[--start] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    int end = 20;
    while (end - start < width)
        buf[end++] = u' ';
    out.append(QStringView(buf + start, end - start));
}

void appendNumber(QString &out, int64_t v)
{
    if (v < 0)
        out += QLatin1Char('-');
    appendUnsigned(out, v < 0 ? 0 - uint64_t(v) : uint64_t(v));
}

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
        case ctCreator: r = QString::compare(CreatorText(), o->CreatorText()); break;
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
        reportFailure(now);
    }
    m_SendReason = reason;
    return ok;
}

void TXmtMsg::reportFailure(uint64_t now)
{
    IConnectionsHost &host = ConnectionsHost();
    if (m_LastErrorType == xetCAN) {
        m_connection->RegisterErrorWarnings(uint32_t(m_dwLastError), false);
        m_connection->ReportXmtFailure(uint32_t(m_dwLastError), now);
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

QString TXmtMsg::CreatorText() const { return XmtTexts::ShownCreator(m_strCreator); }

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

// Data bytes, flags and comment: the same in every version.
void TXmtMsg::appendRowTail(QString &out) const
{
    if (!m_MsgBuff.IsRTR()) {
        // " 0Ah" per byte, put together before one append.
        char16_t words[64 * 4];
        const int count = std::min<int>(m_MsgBuff.DataLength(), 64);
        for (int i = 0; i < count; ++i) {
            const uint8_t b = m_MsgBuff.GetData8(i);
            char16_t *w = words + 4 * i;
            w[0] = u' ';
            w[1] = u"0123456789ABCDEF"[b >> 4];
            w[2] = u"0123456789ABCDEF"[b & 0xF];
            w[3] = u'h';
        }
        out.append(QStringView(words, 4 * count));
    }
    const bool paused = IsPeriodic() && m_fPaused;
    if (paused || m_MsgBuff.IsSelfReceive() || m_MsgBuff.IsSingleShot()) {
        out += QLatin1Char(' ');
        if (paused)
            out += QLatin1String(" Paused");
        if (m_MsgBuff.IsSelfReceive())
            out += QLatin1String(" SR");
        if (m_MsgBuff.IsSingleShot())
            out += QLatin1String(" SS");
    }
    if (!m_strComment.isEmpty()) {
        out += QLatin1String(" ; ");
        out += m_strComment;
    }
}

QString TXmtMsg::AsMsgListString40() const
{
    QString s;
    AppendMsgListString40(s);
    return s;
}

QString TXmtMsg::AsMsgListString51() const
{
    QString s;
    AppendMsgListString51(s);
    return s;
}

QString TXmtMsg::AsMsgListString60() const
{
    QString s;
    AppendMsgListString60(s);
    return s;
}

void TXmtMsg::AppendMsgListString40(QString &out) const
{
    const TMsgBuff &m = m_MsgBuff;
    appendHex(out, m.ID(), m.IsExtended() ? 8 : 3);
    out += m.IsExtended() ? QLatin1String("h  ") : QLatin1String("h       ");
    // The cycle time stands right-aligned in five places.
    const uint64_t cycle = CycleTime() / 1000;
    int digits = 1;
    for (uint64_t v = cycle; v >= 10; v /= 10)
        ++digits;
    for (int i = digits; i < 5; ++i)
        out += QLatin1Char(' ');
    appendUnsigned(out, cycle);
    out += QLatin1String("  ");
    appendUnsigned(out, m.DLC());
    out += m.IsRTR() ? QLatin1String("  R") : QLatin1String("  D");
    appendRowTail(out);
}

// The bus, the identifier and the reserved byte of the 5.1 and 6.0 rows.
void TXmtMsg::appendBusAndId(QString &out) const
{
    const TMsgBuff &m = m_MsgBuff;
    appendNumber(out, m_nBus);
    out += QLatin1String("  ");
    if (m.IsExtended()) {
        appendHex(out, m.ID(), 8);
        out += QLatin1String("h ");
        appendHex(out, m.m_bReserved, 2);
        out += QLatin1Char(' ');
    } else {
        appendHex(out, m.ID(), 3);
        out += QLatin1String("h      -  ");
    }
    appendUnsigned(out, CycleTime() / 1000, 5);
    out += QLatin1Char(' ');
}

void TXmtMsg::AppendMsgListString51(QString &out) const
{
    appendBusAndId(out);
    appendUnsigned(out, m_MsgBuff.DLC(), 4);
    out += m_MsgBuff.IsRTR() ? QLatin1String(" R") : QLatin1String(" D");
    appendRowTail(out);
}

void TXmtMsg::AppendMsgListString60(QString &out) const
{
    const TMsgBuff &m = m_MsgBuff;
    QLatin1String type("D ");
    if (m.IsRTR())
        type = QLatin1String("R ");
    else if (m.IsJ1939())
        type = QLatin1String("J ");
    else if (m.IsFD() && m.IsBRS())
        type = m.IsESI() ? QLatin1String("BI") : QLatin1String("B ");
    else if (m.IsFD())
        type = m.IsESI() ? QLatin1String("FE") : QLatin1String("F ");
    appendBusAndId(out);
    appendUnsigned(out, m.DataLength(), 4);
    out += QLatin1Char(' ');
    out += type;
    appendRowTail(out);
}
