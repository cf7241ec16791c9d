#pragma once
// TTracePlayback: sends a tracer's recorded messages again with their recorded spacing,
// once or repeatedly, and prints or runs the commands the trace holds. While it plays it
// is a transmit source: the scheduler's pass asks it bus by bus for the next due message.
// It keeps at most 100 prepared entries ahead, so a file-type trace is read a few lines
// at a time; only the head of the queue is ever due, so messages leave in trace order.

#include "veltrix/trace/LogEntry.h"
#include "veltrix/trace/TransmitSource.h"

#include <cstdint>
#include <deque>

class TTracer;

struct TTracePlaybackData {
    uint32_t m_dwIndex = 0;
    TLogEntry m_LogEntry;
    uint64_t m_llOffset = 0;
    uint64_t m_llSendTime = 0;
    int GetBus() const { return m_LogEntry.Bus(); }
};

class TTracePlayback final : public ITransmitSource
{
public:
    explicit TTracePlayback(TTracer &tracer) : m_tracer(tracer) {}

    void SetBuses(ITransmitBuses *buses) { m_buses = buses; }
    ITransmitBuses *Buses() const { return m_buses; }

    // From stopped (`resume` false) or from playback paused. False when it cannot start
    // (no buses; a file-type trace whose file cannot be read).
    bool Start(bool resume);
    void Pause();
    void Stop();

    const void *GetNextDueMessage(int bus, uint64_t &due, uint64_t now) override;
    bool SendDueMessage(const void *message, uint64_t now) override;
    bool FilterPlaybackMessage(int bus, const TMsgBuff &msg) const;

    bool Repeat() const { return m_bPlaybackRepeat; }
    void SetRepeat(bool v) { m_bPlaybackRepeat = v; }
    int RepeatCount() const { return m_nPlaybackRepeatCount; }
    void SetRepeatCount(int v)
    {
        if (v >= 0)
            m_nPlaybackRepeatCount = v;
    }
    uint32_t RepeatPause() const { return m_dwPlaybackRepeatPause; }
    void SetRepeatPause(uint32_t v) { m_dwPlaybackRepeatPause = v; }
    uint32_t Position() const { return m_dwPlaybackPos; }
    int CurrentCycle() const { return m_nPlaybackCurrentRepeatCycle; }
    // The offset from the trace start of the entry played last, in µs.
    uint64_t Offset() const { return m_llPlaybackOffset; }
    size_t QueueSize() const { return m_queue.size(); }
    static constexpr size_t MaxQueue = 100;

private:
    bool prepare(uint32_t index, TTracePlaybackData &data);
    void fill();
    bool nextCycle();
    void beginCycle(uint64_t startTime);
    void processCommand(const TLogEntry &entry);
    uint64_t setupMicros() const;

    TTracer &m_tracer;
    ITransmitBuses *m_buses = nullptr;
    std::deque<TTracePlaybackData> m_queue;
    uint32_t m_dwPlaybackPos = 0, m_dwPlaybackDataPos = 0;
    uint32_t m_resumeAt = 0;  // the entry after the last one sent
    uint64_t m_llPlaybackStartTime = 0, m_llPlaybackStartOffset = 0, m_llPlaybackOffset = 0;
    bool m_startOffsetKnown = false;
    bool m_registered = false;
    bool m_bPlaybackRepeat = false;
    int m_nPlaybackRepeatCount = 0;
    int m_nPlaybackCurrentRepeatCycle = 1;
    uint32_t m_dwPlaybackRepeatPause = 0;
};
