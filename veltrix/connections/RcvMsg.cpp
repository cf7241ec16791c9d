/*
 * Keeps one received message's data, timing and symbol, and passes each frame on to the registered
 * callbacks. For a known row, UpdateRcvData stores the data and then OnReceive measures the cycle,
 * detects timing errors and runs the callbacks. Between frames CheckTimeout reports a message that
 * stays away. The row and its symbols' record of the received multiplexer refer to each other, so
 * both sides must be undone when the symbol or the row goes. Times are in microseconds.
 */
#include "veltrix/connections/RcvMsg.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/Messages.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/ReceiveEvent.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "typelibs/Veltrix6/Messages.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A local static is built on first use, so registration does not depend on the initialisation
// order of other files.
std::vector<IVTReceiveCallback *> &callbacks()
{
    static std::vector<IVTReceiveCallback *> list;
    return list;
}
bool g_callbacksRunning = false;

// Sets the running flag for one scope, also when a callback raises.
struct TRunningScope {
    // Restoring the earlier value and not plain false lets a nested scope end without ending the
    // outer one.
    bool was = g_callbacksRunning;
    TRunningScope() { g_callbacksRunning = true; }
    ~TRunningScope() { g_callbacksRunning = was; }
};

} // namespace

TRcvMsg::TRcvMsg(TMessages *collection, const TMsgBuff &msg, TConnection *connection)
    : TBaseMessage(collection, msg, connection)
{
    if (collection)
        m_fShowSymbolsAndHex = collection->ShowSymbolsAndHex();
}

TRcvMsg::TRcvMsg(TMessages *collection, TReceivedMultiplexer *rcvMux, TSymbol *symbol, const TMsgBuff &msg,
                 TConnection *connection)
    : TRcvMsg(collection, msg, connection)
{
    m_symbol = symbol;
    m_RcvMux = rcvMux;
    if (rcvMux) {
        if (IConnectionSymbols *s = symbols()) {
            SetMultiplexer(s->MultiplexerOf(rcvMux));
            // From here on the symbols' record leads frames straight to this row.
            s->LinkRow(rcvMux, this);
        }
    }
    RebuildSymbolText();
}

TRcvMsg::~TRcvMsg()
{
    // No table of the list may keep a row that is gone.
    if (auto *list = dynamic_cast<TRcvMessages *>(m_collection ? m_collection : m_LastCollection))
        list->ForgetRow(this);
    // Nor may the symbol's record of the multiplexer lead a frame to it.
    if (m_RcvMux)
        if (IConnectionSymbols *s = symbols(); s && s->LinkedRow(m_RcvMux) == this)
            s->LinkRow(m_RcvMux, nullptr);
    // The row owns the event object that Event() creates on demand.
    delete m_event;
}

TReceiveEvent *TRcvMsg::Event()
{
    if (!m_event)
        m_event = new TReceiveEvent(this);
    return m_event;
}

IConnectionSymbols *TRcvMsg::symbols() const { return RowSymbols(); }

void TRcvMsg::ChangedSafe()
{
    // A change made inside a callback goes into the symbols' record and marks the columns, and the
    // base class's handling is skipped. The flag records that the callback altered the data.
    if (TRcvMessagesCallbacks::Running()) {
        if (m_RcvMux)
            if (IConnectionSymbols *s = symbols())
                s->SetRcvData(m_RcvMux, m_MsgBuff, m_llLastEvent);
        m_fCallbackDataChanged = true;
        AllColumnsChanged();
        return;
    }
    TBaseMessage::ChangedSafe();
}

void TRcvMsg::MultiplexerChanged()
{
    TBaseMessage::MultiplexerChanged();
    IConnectionSymbols *s = m_mux ? symbols() : nullptr;
    if (m_mux && s) {
        const int visible = s->VisibleVariableCount(m_mux);
        // Milliseconds become microseconds, widened to 64 bits before the multiplication: 250 ms
        // gives 250000.
        m_llTimeout = uint64_t(s->TimeoutMs(m_mux)) * 1000;
        m_llMinInterval = uint64_t(s->MinIntervalMs(m_mux)) * 1000;
        if (m_llTimeout == 0 && m_llMinInterval == 0)
            m_dwTimingErrorCount = 0;
        // A single variable fits on the row's own line, so expanding needs at least two.
        m_fCanExpand = visible > 1;
        if (m_fCanExpand && m_collection && m_collection->AutoExpandSymbols()) {
            // Four visible variables take four lines, or five when the hex data is shown as well.
            m_nLinesRequired = m_nLineCount = m_nVisibleVariablesCount = visible;
            if (m_fShowSymbolsAndHex) {
                ++m_nLinesRequired;
                ++m_nLineCount;
            }
            m_fExpanded = true;
        }
    } else {
        m_llTimeout = 0;
        m_llMinInterval = 0;
        m_dwTimingErrorCount = 0;
    }
    // Told in both cases, so that a row which lost its limits leaves the time-out supervision.
    if (auto *list = dynamic_cast<TRcvMessages *>(m_collection))
        list->TimeoutSupervisionChanged(this);
}

void TRcvMsg::CheckSymbol()
{
    const auto &bus = ReceiveSeams().busSymbols;
    IConnectionSymbols *s = bus ? bus(m_nBus) : nullptr;
    if (!s) {
        RemoveSymbol();
        return;
    }
    // Both the connection's protocol and the frame itself must be J1939 for a lookup by J1939
    // rules.
    const bool j1939 = m_connection && m_connection->Protocol() == vtProtocolJ1939 && m_MsgBuff.IsJ1939();
    TSymbol *symbol = s->GetRcvSymbolById(m_MsgBuff.ID(), m_MsgBuff.IsExtended(), j1939, m_MsgBuff.IsFD());
    // A symbol alone is not enough: if no multiplexer can be registered for this data, the row
    // becomes plain.
    TReceivedMultiplexer *mux = symbol ? s->RegisterReceivedMultiplexer(symbol, m_nBus, m_MsgBuff) : nullptr;
    if (mux) {
        m_symbol = symbol;
        m_RcvMux = mux;
        SetMultiplexer(s->MultiplexerOf(mux));
        // Gives the new record the row's present data and time, so it has values before the next
        // frame arrives.
        s->SetRcvData(mux, m_MsgBuff, m_llLastEvent);
        s->LinkRow(mux, this);
    } else {
        RemoveSymbol();
    }
    RebuildSymbolText();
}

void TRcvMsg::RemoveSymbol()
{
    // The multiplexer is given back first, while m_RcvMux still names it. A row without a symbol
    // passes through unharmed.
    if (m_symbol && m_mux && m_RcvMux)
        if (IConnectionSymbols *s = symbols())
            s->UnregisterReceivedMultiplexer(m_RcvMux);
    m_symbol = nullptr;
    m_RcvMux = nullptr;
    SetMultiplexer(nullptr);
    RebuildSymbolText();
}

void TRcvMsg::OnReset(bool clearCounters, bool clearTimeData)
{
    TBaseMessage::OnReset(clearCounters, clearTimeData);
    // The error states end on each reset, whichever of the two options is set.
    m_fTimeout = false;
    m_fMinIntervalError = false;
}

void TRcvMsg::ClearCounters()
{
    TBaseMessage::ClearCounters();
    m_dwTimingErrorCount = 0;
    m_ChangedColumns |= columnBit(ctTimingErrors);
}

void TRcvMsg::ClearTimeData()
{
    TBaseMessage::ClearTimeData();
    // -1 marks that no cycle has been measured yet; OnReceive then takes the first one as the
    // minimum.
    m_llMinCycleTime = -1;
    m_llMaxCycleTime = 0;
    m_ChangedColumns |= columnBit(ctMinCycleTime) | columnBit(ctMaxCycleTime);
}

void TRcvMsg::ClearTimingErrors()
{
    // Ends the error states as well as the count, but leaves the number of received frames alone.
    m_fTimeout = false;
    m_fMinIntervalError = false;
    m_dwTimingErrorCount = 0;
    m_ChangedColumns |= columnBit(ctTimingErrors);
}

void TRcvMsg::OnReceive(uint32_t id, uint64_t micros)
{
    ++m_dwEventCount;
    bool timingError = false;
    // Zero means no earlier frame, so the first frame sets the time and yields no cycle.
    if (m_llLastEvent != 0) {
        const bool inOrder = micros >= m_llLastEvent;
        const uint64_t cycle = micros - m_llLastEvent;
        m_llEventCycleTime = cycle;
        ITimingErrors *monitor = ReceiveSeams().timingErrors;
        // A time-out flagged earlier may be completed with the real cycle and is then not counted
        // again. With a 100 ms limit and the last frame at 1000000, CheckTimeout at 1150000 counts
        // one error. A frame at 1180000 completes it with cycle 180000, and the count stays at 1.
        if (m_fTimeout && m_mux && m_llTimeout > 0 && monitor &&
            monitor->CompletePreviousTimeout(m_nBus, m_mux, cycle))
            m_fTimeout = false;
        else
            m_fTimeout = m_llTimeout > 0 && cycle > m_llTimeout;
        m_fMinIntervalError = m_llMinInterval > 0 && cycle < m_llMinInterval;
        // A frame adds at most one to the count, even if both limits are violated.
        if ((m_fTimeout || m_fMinIntervalError) && m_mux) {
            ++m_dwTimingErrorCount;
            if (monitor)
                monitor->Add(m_nBus, m_MsgBuff, micros, cycle, m_mux);
            m_ChangedColumns |= columnBit(ctTimingErrors);
            timingError = true;
        }
        // For a frame stamped earlier than the last, the unsigned difference wraps, so it must not
        // reach the extremes.
        if (inOrder) {
            if (cycle > m_llMaxCycleTime)
                m_llMaxCycleTime = cycle;
            if (m_llMinCycleTime < 0 || int64_t(cycle) < m_llMinCycleTime)
                m_llMinCycleTime = int64_t(cycle);
        }
    }
    // Replaced only now, since the cycle above is measured from the old value.
    m_llLastEvent = micros;
    m_bLastEventInvalid = true;
    m_ChangedColumns |= columnBit(ctCycleTime) | columnBit(ctMsgRate) | columnBit(ctCount) | columnBit(ctLastEvent) |
                        columnBit(ctMinCycleTime) | columnBit(ctMaxCycleTime);
    if (id != m_MsgBuff.ID()) {
        m_MsgBuff.SetID(id);
        RebuildIdTexts();
        m_ChangedColumns |= columnBit(ctHexID) | columnBit(ctDecID) | columnBit(ctSource) | columnBit(ctSourceHex);
    }
    // Runs after the row's values are updated, so callbacks see this frame's count and time. The
    // timing error is reported after the receipt.
    TRcvMessagesCallbacks::OnReceive(this);
    if (timingError)
        TRcvMessagesCallbacks::OnTimingError(this);
}

bool TRcvMsg::CheckTimeout(uint64_t micros)
{
    // A flagged time-out is not reported again; the flag holds until a frame or a reset clears it.
    if (m_llLastEvent == 0 || m_fTimeout || m_llTimeout == 0)
        return false;
    // The first comparison guards the unsigned subtraction when the last frame is newer than the
    // given time. Exactly the limit is not yet a time-out.
    m_fTimeout = micros > m_llLastEvent && micros - m_llLastEvent > m_llTimeout;
    if (!m_fTimeout)
        return false;
    OnTimeout(micros);
    return true;
}

void TRcvMsg::OnTimeout(uint64_t micros)
{
    // No frame has ended this cycle, so it is entered as 0.
    m_llEventCycleTime = 0;
    ++m_dwTimingErrorCount;
    if (ITimingErrors *monitor = ReceiveSeams().timingErrors; monitor && monitor->Enabled())
        monitor->Add(m_nBus, m_MsgBuff, micros, 0, m_mux);
    m_ChangedColumns |= columnBit(ctTimingErrors);
}

void TRcvMsg::UpdateMsgType(const TMsgBuff &msg)
{
    if (msg.MsgType() == m_MsgBuff.MsgType())
        return;
    m_ChangedColumns |= columnBit(ctType);
    m_MsgBuff.m_MsgType = msg.MsgType();
}

void TRcvMsg::UpdateRcvData(const TMsgBuff &msg)
{
    const uint16_t length = msg.DataLength();
    if (msg.DLC() != m_MsgBuff.DLC() || length != m_MsgBuff.DataLength())
        m_ChangedColumns |= columnBit(ctDLC) | columnBit(ctLength);
    bool changed;
    // The comparison comes before the copy below, which would hide the difference. The length test
    // precedes memcmp, so the bytes are compared only for equal lengths. A decoded row lets the
    // symbols judge whether its data changed.
    if (!m_RcvMux)
        changed = msg.IsRTR() != m_MsgBuff.IsRTR() || length != m_MsgBuff.DataLength() ||
                  std::memcmp(msg.GetDataPointer(), m_MsgBuff.GetDataPointer(), length) != 0;
    else
        changed = m_fDataInvalid || (symbols() && symbols()->SetRcvData(m_RcvMux, msg, m_llLastEvent));
    if (changed)
        DataChanged();
    if (msg.DLC() != m_MsgBuff.DLC() || length != m_MsgBuff.DataLength()) {
        m_MsgBuff.SetDLC(msg.DLC());
        // Setting the DLC may already have given the right length; it is set separately only when
        // it still differs.
        if (m_MsgBuff.DataLength() != length)
            m_MsgBuff.SetDataLength(length);
    }
    // The smaller length bounds the copy on both sides.
    std::memcpy(m_MsgBuff.GetDataPointer(), msg.GetDataPointer(), std::min(length, m_MsgBuff.DataLength()));
}

void TRcvMsg::TakeTemporary(const TMsgBuff &msg)
{
    m_MsgBuff.Assign(msg);
    m_dwEventCount = 0;
    // Zero makes the next OnReceive treat its frame as the first, so no cycle is measured against
    // another message.
    m_llLastEvent = 0;
    m_llEventCycleTime = 0;
    m_fCallbackDataChanged = false;
    if (m_connection)
        m_nBus = m_connection->Bus();
}

double TRcvMsg::MsgsPerSecond()
{
    // Each call starts a new measuring interval, so the result depends on when the previous call
    // was made.
    const uint32_t dn = m_dwEventCount - m_dwLastEventCount;
    m_dwLastEventCount = m_dwEventCount;
    // The whole 64-bit difference: 32 bits of microseconds wrap after 72 minutes.
    const int64_t dt = int64_t(m_llLastEvent - m_llLastMsgsPerSecondCall);
    double rate;
    // 50 frames within 500000 microseconds give 100 per second. On the first call, or with no new
    // frame, the last cycle is used instead: 20000 gives 50 per second, and no cycle gives 0.
    if (dn > 0 && dt > 0 && m_llLastMsgsPerSecondCall != 0)
        rate = 1000000.0 / double(dt) * dn;
    else
        rate = m_llEventCycleTime != 0 ? 1000000.0 / double(m_llEventCycleTime) : 0.0;
    m_llLastMsgsPerSecondCall = m_llLastEvent;
    return rate;
}

// ---- callbacks ----

void TRcvMessagesCallbacks::RegisterCallback(IVTReceiveCallback *callback)
{
    if (!callback)
        return;
    // The list holds a reference of its own. A callback registered twice is called twice and needs
    // two removals.
    callback->AddRef();
    callbacks().push_back(callback);
}

void TRcvMessagesCallbacks::UnregisterCallback(IVTReceiveCallback *callback)
{
    auto &list = callbacks();
    auto it = std::find(list.begin(), list.end(), callback);
    if (it == list.end())
        return;
    // The pointer is kept because erase invalidates the iterator. The entry goes before the
    // release, which may destroy the object.
    IVTReceiveCallback *c = *it;
    list.erase(it);
    c->Release();
}

bool TRcvMessagesCallbacks::HasCallbacks() { return !callbacks().empty(); }
bool TRcvMessagesCallbacks::Running() { return g_callbacksRunning; }

void TRcvMessagesCallbacks::OnReceive(TRcvMsg *row)
{
    ICallbackLibraries *libraries = ReceiveSeams().callbackLibraries;
    auto &list = callbacks();
    if (!libraries && (list.empty() || row->IsTemporary()))
        return;
    TRunningScope running;
    if (libraries)
        libraries->OnReceive(row);
    // Tested again because the libraries may have changed the list. Temporary rows go to the
    // libraries alone.
    if (list.empty() || row->IsTemporary())
        return;
    IVTReceiveMessage *message = row->ReceiveInterface();
    // Indexed, with the size read each time: a callback that registers another one may move the
    // vector's storage, which would break iterators.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->OnReceive(message);
}

void TRcvMessagesCallbacks::OnTimingError(TRcvMsg *row)
{
    // Timing errors go to the callback libraries; the registered interfaces are not called here.
    if (ICallbackLibraries *libraries = ReceiveSeams().callbackLibraries) {
        TRunningScope running;
        libraries->OnTimingError(row);
    }
}

void TRcvMessagesCallbacks::Clear()
{
    auto &list = callbacks();
    // Gives back the reference taken at each registration before the pointers are dropped.
    for (IVTReceiveCallback *c : list)
        c->Release();
    list.clear();
}
