#include "veltrix/trace/TraceMessages.h"

#include "veltrix/trace/TraceEntrySymbol.h"
#include "veltrix/trace/Tracer.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/MicroTime.h"

#include <algorithm>

namespace {

TMsgBuff messageOf(const TLogEntry &entry) { return entry.MsgBuff() ? *entry.MsgBuff() : TMsgBuff(); }

TConnection *connectionOf(const TLogEntry &entry)
{
    TConnections *all = TConnections::Instance();
    return all && entry.Bus() ? all->FindBus(entry.Bus()) : nullptr;
}

} // namespace

TTraceMessage::TTraceMessage(const TLogEntry &entry, const TTracer *tracer, uint64_t startTime, double startDateTime)
    : TBaseMessage(nullptr, messageOf(entry), connectionOf(entry)), m_LogMsg(entry), m_tracer(tracer),
      m_startTime(startTime), m_startDateTime(startDateTime)
{
    m_nBus = entry.Bus();
    m_llLastEvent = entry.Time() >= startTime ? entry.Time() - startTime : 0;
    if (entry.IsDataFrame() || entry.IsRTR())
        CheckSymbol();
}

void TTraceMessage::CheckSymbol()
{
    if (UpdateCount() > 0)
        return;
    TTraceEntrySymbol found;
    LookupEntrySymbol(m_LogMsg, found);
    SetSymbol(found.symbol);
    SetMultiplexer(found.mux);
}

bool TTraceMessage::decoder(IConnectionSymbols *&symbols, TMultiplexer *&mux) const
{
    TTraceEntrySymbol found;
    const bool frame = MsgBuff().IsDataFrame() || MsgBuff().IsRTR();
    LookupEntrySymbol(Bus(), MsgBuff(), m_LogMsg.IsReceived(), found);
    symbols = found.symbols;
    mux = found.mux;
    return frame && symbols && mux;
}

double TTraceMessage::VariableValue(const QString &name) const
{
    IConnectionSymbols *symbols = nullptr;
    TMultiplexer *mux = nullptr;
    double value = 0.0;
    if (!decoder(symbols, mux) || !symbols->VariableValue(mux, name, MsgBuff(), value))
        return 0.0;
    return value;
}

QString TTraceMessage::VariableText(const QString &name) const
{
    IConnectionSymbols *symbols = nullptr;
    TMultiplexer *mux = nullptr;
    QString text;
    if (!decoder(symbols, mux) || !symbols->VariableText(mux, name, MsgBuff(), text))
        return QString();
    return text;
}

bool TTraceMessage::SetVariableValue(const QString &name, double value)
{
    IConnectionSymbols *symbols = nullptr;
    TMultiplexer *mux = nullptr;
    TMsgBuff msg = MsgBuff();
    if (!decoder(symbols, mux) || !symbols->SetVariableValue(mux, name, msg, value))
        return false;
    MsgBuffRef() = msg;
    DataChanged();
    Changed();
    return true;
}

bool TTraceMessage::SetVariableText(const QString &name, const QString &text)
{
    IConnectionSymbols *symbols = nullptr;
    TMultiplexer *mux = nullptr;
    TMsgBuff msg = MsgBuff();
    if (!decoder(symbols, mux) || !symbols->SetVariableText(mux, name, msg, text))
        return false;
    MsgBuffRef() = msg;
    DataChanged();
    Changed();
    return true;
}

std::unique_ptr<TTraceMessage> TTraceMessage::Clone() const
{
    TLogEntry copy(m_LogMsg);
    if (TMsgBuff *m = copy.MsgBuff())
        *m = MsgBuff();
    return std::make_unique<TTraceMessage>(copy, m_tracer, m_startTime, m_startDateTime);
}

double TTraceMessage::TimestampAbs() const
{
    return m_tracer ? m_tracer->TimestampToMicroDateTime(LastEvent())
                    : m_startDateTime + double(LastEvent()) / 86400000000.0;
}

QString TTraceMessage::TimestampAbsString() const
{
    return FormatMicroDateTime(QStringLiteral("hh:nn:ss.zzz.x"), TimestampAbs());
}

void TTraceMessage::Changed()
{
    TBaseMessage::Changed();
    if (UpdateCount() > 0)
        return;
    if (TMsgBuff *m = m_LogMsg.MsgBuff())
        *m = MsgBuff();
    m_LogMsg.SetBus(uint8_t(std::clamp(Bus(), 0, 255)));
    notify();
}

void TTraceMessage::IdChanged()
{
    TBaseMessage::IdChanged();
    if (TMsgBuff *m = m_LogMsg.MsgBuff())
        m->SetID(CanId());
}

// Written message types may also mark status, error frames and error counters; remote
// frames stay out on J1939 connections.
uint16_t TTraceMessage::CheckMsgType(uint16_t flags) const
{
    const bool j1939 = Connection() && Connection()->Protocol() == vtProtocolJ1939;
    uint16_t allowed = mtExtended | mtSingleShot | mtStatus | mtErrorFrame | mtErrorCounter;
    if (!j1939)
        allowed |= mtRemote;
    return uint16_t(flags & allowed);
}

void TTraceMessage::notify()
{
    if (m_onChanged)
        m_onChanged();
}

VtTraceEntryType TTraceMessage::Type() const
{
    switch (m_LogMsg.Type()) {
    case ltMessage: {
        const TMsgBuff &m = *m_LogMsg.MsgBuff();
        if (m.IsStatus())
            return vtTraceEntryTypeStatus;
        if (m.IsErrorFrame())
            return vtTraceEntryTypeError;
        if (m.IsErrorCounter())
            return vtTraceEntryTypeErrorCounter;
        if (m.IsRTR())
            return vtTraceEntryTypeRTR;
        return m.IsDataFrame() ? vtTraceEntryTypeData : vtTraceEntryTypeUnknown;
    }
    case ltEvent:
        return vtTraceEntryTypeEvent;
    case ltComment:
        return vtTraceEntryTypeComment;  // the value the enumeration offers for them
    case ltParseError:
        return vtTraceEntryTypeParseError;
    default:
        return vtTraceEntryTypeUnknown;
    }
}

void TTraceMessage::change(const std::function<void()> &apply, bool differs)
{
    if (!differs)
        return;
    apply();
    notify();
}

TTraceMessages::TTraceMessages(TTracer *tracer) : m_tracer(tracer) {}

TTraceMessages::TTraceMessages(uint64_t startTime, double startDateTime)
    : m_llStartTime(startTime), m_tmStart(startDateTime)
{
}

uint64_t TTraceMessages::StartTime() const { return m_tracer ? m_tracer->StartTime() : m_llStartTime; }
double TTraceMessages::StartDateTime() const { return m_tracer ? m_tracer->StartDateTime() : m_tmStart; }

int TTraceMessages::Count() const { return m_tracer ? int(m_tracer->EntryCount() & 0x7FFFFFFF) : int(m_held.size()); }

std::unique_ptr<TTraceMessage> TTraceMessages::Item(int index) const
{
    if (index < 1 || index > Count())
        return nullptr;
    if (!m_tracer) {
        return m_held[size_t(index - 1)]->Clone();
    }
    TLogEntry e;
    if (!m_tracer->GetEntry(uint64_t(index - 1), e))
        return nullptr;
    return std::make_unique<TTraceMessage>(e, m_tracer, m_tracer->StartTime(), m_tracer->StartDateTime());
}

bool TTraceMessages::searchable() const
{
    return m_tracer && (m_tracer->State() == vtTraceStopped || m_tracer->State() == vtTracePaused) &&
           !m_tracer->IsEmpty();
}

std::vector<std::unique_ptr<TTraceMessage>> TTraceMessages::Snapshot() const
{
    std::vector<std::unique_ptr<TTraceMessage>> out;
    if (!m_tracer) {
        for (const auto &h : m_held)
            out.push_back(h->Clone());
        return out;
    }
    if (!searchable())
        return out;
    for (int i = 1; i <= Count(); ++i)
        if (auto m = Item(i))
            out.push_back(std::move(m));
    return out;
}

void TTraceMessages::Clear()
{
    if (m_tracer)
        m_tracer->ClearBuffer();
}

std::unique_ptr<TTraceMessage> TTraceMessages::Add(uint64_t micros)
{
    if (!m_tracer)
        return nullptr;
    const uint64_t before = m_tracer->Count();
    TMsgBuff empty;
    if (!m_tracer->LogMsg(0, empty, true, micros) || m_tracer->Count() == before)
        return nullptr;
    return Item(int(std::min<uint64_t>(m_tracer->Count(), 0x7FFFFFFF)));
}

std::unique_ptr<TTraceMessages> TTraceMessages::emptyResult() const
{
    return std::make_unique<TTraceMessages>(StartTime(), StartDateTime());
}

std::unique_ptr<TTraceMessages> TTraceMessages::FindSymbol(const QString &symbolName, const QString &muxName) const
{
    auto found = emptyResult();
    if (symbolName.isEmpty() || !searchable())
        return found;
    // What the name stands for on each bus that has symbols.
    struct TTarget {
        TSymbol *symbol = nullptr;
        TMultiplexer *mux = nullptr;
    };
    TTarget targets[17];
    bool any = false;
    const TTraceSymbolSearch &search = TraceSymbolSearch();
    if (!search.symbolByName || (!muxName.isEmpty() && !search.multiplexerByName))
        return found;
    for (int bus = 1; bus <= 16; ++bus)
        if (IConnectionSymbols *symbols = TraceBusSymbols(bus)) {
            targets[bus].symbol = search.symbolByName(symbols, symbolName);
            if (targets[bus].symbol && !muxName.isEmpty())
                targets[bus].mux = search.multiplexerByName(targets[bus].symbol, muxName);
            any = any || (muxName.isEmpty() ? targets[bus].symbol != nullptr : targets[bus].mux != nullptr);
        }
    if (!any)
        return found;
    TLogEntry e;
    TTraceEntrySymbol decoded;
    const uint64_t n = m_tracer->Count();
    for (uint64_t i = 0; i < n; ++i) {
        if (!m_tracer->GetEntry(i, e) || e.Bus() < 1 || e.Bus() > 16 || !LookupEntrySymbol(e, decoded))
            continue;
        const TTarget &t = targets[e.Bus()];
        if (muxName.isEmpty() ? decoded.symbol == t.symbol : (t.mux && decoded.mux == t.mux))
            found->m_held.push_back(std::make_unique<TTraceMessage>(e, nullptr, found->m_llStartTime, found->m_tmStart));
    }
    return found;
}

std::unique_ptr<TTraceMessages> TTraceMessages::FindID(uint32_t id) const
{
    auto found = emptyResult();
    if (!searchable())
        return found;
    TLogEntry e;
    const uint64_t n = m_tracer->Count();
    for (uint64_t i = 0; i < n; ++i)
        if (m_tracer->GetEntry(i, e) && (e.IsDataFrame() || e.IsRTR()) && e.MsgBuff()->ID() == id)
            found->m_held.push_back(
                std::make_unique<TTraceMessage>(e, nullptr, found->m_llStartTime, found->m_tmStart));
    return found;
}

int TTraceMessages::FindTimestamp(double dateTime) const
{
    if (!m_tracer || m_tracer->BufferType() == TCANLogBuffer::btFile)
        return -1;
    const uint64_t n = m_tracer->Count();
    if (n == 0)
        return -1;
    TLogEntry e;
    auto dateOf = [&](uint64_t i, double &d) {
        if (!m_tracer->GetEntry(i, e) || !e.HasTimestamp())
            return false;
        d = m_tracer->TimestampToMicroDateTime(e.Time() - m_tracer->StartTime());
        return true;
    };
    double first = 0, last = 0;
    bool hasFirst = false, hasLast = false;
    for (uint64_t i = 0; i < n && !hasFirst; ++i)
        hasFirst = dateOf(i, first);
    for (uint64_t i = n; i-- > 0 && !hasLast;)
        hasLast = dateOf(i, last);
    if (!hasFirst || !hasLast || dateTime < first || dateTime > last)
        return -1;
    for (uint64_t i = 0; i < n; ++i) {
        double d;
        if (dateOf(i, d) && d >= dateTime)
            return i == 0 ? 0 : int(std::min<uint64_t>(i - 1, 0x7FFFFFFF));
    }
    return -1;
}
