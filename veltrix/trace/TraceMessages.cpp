#include "veltrix/trace/TraceMessages.h"

#include "veltrix/trace/Tracer.h"

TTraceMessage::TTraceMessage(const TLogEntry &entry, const TTracer *tracer, uint64_t startTime, double startDateTime)
    : m_LogMsg(entry), m_tracer(tracer), m_lastEvent(entry.Time() - startTime), m_startDateTime(startDateTime)
{
}

double TTraceMessage::TimestampAbs() const
{
    return m_tracer ? m_tracer->TimestampToMicroDateTime(m_lastEvent) : m_startDateTime + double(m_lastEvent) / 86400000000.0;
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
    if (m_onChanged)
        m_onChanged();
}

TTraceMessages::TTraceMessages(TTracer *tracer) : m_tracer(tracer) {}

TTraceMessages::TTraceMessages(uint64_t startTime, double startDateTime)
    : m_llStartTime(startTime), m_tmStart(startDateTime)
{
}

int TTraceMessages::Count() const { return m_tracer ? int(m_tracer->EntryCount() & 0x7FFFFFFF) : int(m_held.size()); }

std::unique_ptr<TTraceMessage> TTraceMessages::Item(int index) const
{
    if (index < 1 || index > Count())
        return nullptr;
    if (!m_tracer) {
        const TTraceMessage &h = *m_held[size_t(index - 1)];
        return std::make_unique<TTraceMessage>(h);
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
            out.push_back(std::make_unique<TTraceMessage>(*h));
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

std::unique_ptr<TTraceMessages> TTraceMessages::FindID(uint32_t id) const
{
    auto found = std::make_unique<TTraceMessages>(m_tracer ? m_tracer->StartTime() : m_llStartTime,
                                                  m_tracer ? m_tracer->StartDateTime() : m_tmStart);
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
