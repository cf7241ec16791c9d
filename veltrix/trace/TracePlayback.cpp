#include "veltrix/trace/TracePlayback.h"

#include "veltrix/trace/TraceEntrySymbol.h"

#include "veltrix/trace/TraceTexts.h"
#include "veltrix/trace/Tracer.h"

#include "common/Format.h"

uint64_t TTracePlayback::setupMicros() const { return uint64_t(m_buses ? m_buses->SetupDelayMs() : 500) * 1000; }

bool TTracePlayback::Start(bool resume)
{
    if (!m_buses)
        return false;
    if (!m_buses->HasActiveConnections()) {
        m_buses->Beep();
        if (m_tracer.Ports().output)
            m_tracer.Ports().output(TTracer::GetOutputMessageTimestamp() +
                                        ZentGetResourceString(Tracer_ProjectHasNoActiveConnections),
                                    otWarning);
    }
    m_queue.clear();
    if (resume) {
        m_dwPlaybackDataPos = m_resumeAt;
    } else {
        m_dwPlaybackPos = m_dwPlaybackDataPos = m_resumeAt = 0;
        m_nPlaybackCurrentRepeatCycle = 1;
    }
    beginCycle(m_buses->CurrentTime() + setupMicros());
    if (!m_registered) {
        m_buses->RegisterSource(this);
        m_registered = true;
    }
    return true;
}

void TTracePlayback::beginCycle(uint64_t startTime)
{
    // The start offset is learnt from the first message entry prepared; a flag, not the
    // value 0, says it is unknown, since a first entry at the very trace start has offset 0.
    m_startOffsetKnown = false;
    m_llPlaybackStartOffset = 0;
    m_llPlaybackStartTime = startTime;
    fill();
}

void TTracePlayback::Pause()
{
    if (m_registered && m_buses)
        m_buses->RemoveSource(this);
    m_registered = false;
    m_queue.clear();
}

void TTracePlayback::Stop()
{
    Pause();
    m_resumeAt = 0;
}

bool TTracePlayback::prepare(uint32_t index, TTracePlaybackData &data)
{
    data.m_dwIndex = index;
    if (!m_tracer.GetEntry(index, data.m_LogEntry))
        return false;  // unreadable or unparsable: skipped
    const TLogEntry &e = data.m_LogEntry;
    data.m_llOffset = e.Time() - m_tracer.StartTime();
    if (!m_startOffsetKnown && e.IsMessage()) {
        m_llPlaybackStartOffset = data.m_llOffset;
        m_startOffsetKnown = true;
    }
    data.m_llSendTime = m_llPlaybackStartTime + data.m_llOffset - m_llPlaybackStartOffset;
    return true;
}

void TTracePlayback::fill()
{
    const uint32_t count = m_tracer.EntryCount();
    while (m_queue.size() < MaxQueue && m_dwPlaybackDataPos < count) {
        TTracePlaybackData data;
        if (prepare(m_dwPlaybackDataPos, data)) {
            const TLogEntry &e = data.m_LogEntry;
            const bool message = e.IsMessage() && (e.MsgBuff()->IsDataFrame() || e.MsgBuff()->IsRTR()) &&
                                 m_buses->IsCompatible(e.Bus(), *e.MsgBuff());
            if (message || e.IsCommand())
                m_queue.push_back(std::move(data));
        }
        ++m_dwPlaybackDataPos;
    }
}

bool TTracePlayback::nextCycle()
{
    if (!m_bPlaybackRepeat)
        return false;
    if (m_nPlaybackRepeatCount != 0 && m_nPlaybackCurrentRepeatCycle >= m_nPlaybackRepeatCount)
        return false;
    ++m_nPlaybackCurrentRepeatCycle;
    return true;
}

void TTracePlayback::processCommand(const TLogEntry &entry)
{
    if (entry.Flags() == lfCommandPrint) {
        if (m_tracer.Ports().output)
            m_tracer.Ports().output(TTracer::GetOutputMessageTimestamp() + entry.Text(), otStandard);
    } else if (entry.Flags() == lfCommandExecute) {
        if (m_tracer.Ports().executeCommand)
            m_tracer.Ports().executeCommand(entry.Text());
    }
}

const void *TTracePlayback::GetNextDueMessage(int bus, uint64_t &due, uint64_t now)
{
    while (!m_queue.empty() && m_queue.front().m_LogEntry.IsCommand()) {
        const TTracePlaybackData head = std::move(m_queue.front());
        m_queue.pop_front();
        processCommand(head.m_LogEntry);
        m_dwPlaybackPos = head.m_dwIndex;
        m_resumeAt = head.m_dwIndex + 1;
        if (m_queue.empty())
            fill();
        if (!m_queue.empty())
            continue;
        // The cycle ended with a command: the next one starts from it, with the same
        // spacing as after a final message.
        if (!nextCycle()) {
            m_tracer.TraceStop();
            return nullptr;
        }
        m_dwPlaybackPos = m_dwPlaybackDataPos = m_resumeAt = 0;
        beginCycle(head.m_llSendTime + (m_dwPlaybackRepeatPause ? uint64_t(m_dwPlaybackRepeatPause) * 1000 : 1000));
        if (m_queue.empty()) {
            m_tracer.TraceStop();
            return nullptr;
        }
    }
    if (m_queue.empty())
        return nullptr;
    const TTracePlaybackData &head = m_queue.front();
    if (head.GetBus() != bus)
        return nullptr;
    if (head.m_llSendTime - setupMicros() > now)
        return nullptr;
    due = head.m_llSendTime;
    return &head;
}

bool TTracePlayback::FilterPlaybackMessage(int bus, const TMsgBuff &msg) const
{
    if (!m_buses || !m_buses->IsCompatible(bus, msg))
        return false;
    switch (m_buses->Protocol(bus)) {
    case 0:
        return msg.IsFD() || msg.DataLength() <= 8;
    case 1:
        return msg.DataLength() <= 8;
    default:
        return true;
    }
}

bool TTracePlayback::SendDueMessage(const void *message, uint64_t)
{
    if (m_queue.empty() || message != &m_queue.front())
        return true;
    TTracePlaybackData head = std::move(m_queue.front());
    m_queue.pop_front();
    m_dwPlaybackPos = head.m_dwIndex;
    m_resumeAt = head.m_dwIndex + 1;
    m_llPlaybackOffset = head.m_llOffset;
    const TMsgBuff &msg = *head.m_LogEntry.MsgBuff();
    if (FilterPlaybackMessage(head.GetBus(), msg)) {
        TTraceEntrySymbol found;
        const auto &takeData = TraceSymbolSearch().takeData;
        if (takeData && LookupEntrySymbol(head.m_LogEntry, found) && found.mux)
            takeData(found.mux, msg, head.m_llSendTime);
        m_buses->Write(head.GetBus(), msg, head.m_llSendTime);
    }
    fill();  // an empty queue after filling means the cycle's entries are all sent
    if (m_queue.empty() && nextCycle()) {
        m_dwPlaybackPos = m_dwPlaybackDataPos = m_resumeAt = 0;
        beginCycle(head.m_llSendTime + (m_dwPlaybackRepeatPause ? uint64_t(m_dwPlaybackRepeatPause) * 1000 : 1000));
    }
    if (m_queue.empty())
        m_tracer.TraceStop();
    return true;
}
