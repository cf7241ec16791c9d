#pragma once
// TTracer: one tracer of the program. A trace buffer that records what the trace manager
// feeds it while it is started, with the state machine of recording, pausing, stopping,
// playing back and the worker operations, the display settings its window shows, an
// optional message filter and the time-out check of recorded messages. A file-type tracer
// writes every entry to its trace file at once (through the file writer's thread).
//
// Every tracer belongs to one document and registers itself with the trace manager for
// its lifetime. It lives on the main thread; LogEntry also runs on load threads.

#include "veltrix/trace/CANLogBuffer.h"
#include "veltrix/trace/TraceTimingTable.h"
#include "veltrix/trace/TracePlayback.h"
#include "veltrix/trace/TracerPorts.h"

#include "typelibs/Veltrix6Constants.h"

#include <QTimer>

#include <atomic>
#include <memory>

class TTracer : public TCANLogBuffer
{
public:
    explicit TTracer(ITraceDocument *document = nullptr);
    ~TTracer() override;

    void SetPorts(TTracerPorts ports) { m_ports = std::move(ports); }
    TTracerPorts &Ports() { return m_ports; }
    ITraceDocument *Document() const { return m_document; }
    void SetDocument(ITraceDocument *d) { m_document = d; }

    // ---- states ----
    VtTraceState State() const { return m_state; }
    bool IsStarted() const { return m_state == vtTraceStarted; }
    bool IsPlaying() const { return m_state == vtTracePlaying; }
    bool IsStopped() const { return m_state == vtTraceStopped; }
    void TraceStart(bool promptAllowed = true);
    void TracePause();
    void TraceStop();
    void TracePlay();
    // The progress window's abort button.
    void OnProgressAbort();

    // ---- recording ----
    bool LogEntry(const TLogEntry &entry) override;
    // The receive path (through the manager, only while started): no lock, no allocation.
    // The buffer type picks the road here, so that each road's call carries only what it
    // needs (the file road no multiplexer and symbol, whose timing marks it does not set).
    void RecordMessage(int bus, const TMsgBuff &msg, bool received, TMultiplexer *mux, TSymbol *symbol,
                       uint64_t micros)
    {
        if (BufferType() == btFile)
            recordToFile(bus, msg, received, micros);
        else
            recordInMemory(bus, msg, received, mux, symbol, micros);
    }
    bool LogEventPnP(uint8_t bus, uint32_t plugType, uint64_t micros);
    bool LogHardwareEventParam(uint8_t bus, const QString &value, uint16_t param, uint64_t micros);
    // True when the tracer has no filter or its filter uses the bus.
    bool UsesBus(int bus) const { return !m_filter || m_filter->UsesBus(bus); }
    ITraceFilter *Filter() const { return m_filter; }
    void SetFilter(ITraceFilter *filter);
    // The filter went away: forget it without saving settings.
    void ForgetFilter(ITraceFilter *filter);
    // Symbols or connections changed: the timing table is built again from the stored
    // message entries, decoded with the symbols now in use, and their marks follow. While
    // recording, the receive path only clears it on its next frame (a walk over every
    // entry would stall the receive path, and the table is the recorder's).
    void RebuildTimingTable();
    const TTraceTimingTable &TimingTable() const { return m_timing; }

    // ---- trace files ----
    // Loads on the load worker (state loading until the load is done); an ".asc" name is
    // imported there instead (the document then holds a new, unsaved trace).
    bool LoadTraceFile(const QString &fileName);
    bool Importing() const { return m_importing; }
    // Saves, on the save worker when `async` (state saving meanwhile); stops first.
    bool SaveTraceFile(const QString &fileName, bool async);
    // Why the last SaveTraceFile failed: its refusal of a trace still being read or
    // worked on, else the writer's error.
    QString SaveErrorText() const;

    // ---- worker operations ----
    // Sorts on the operation worker (state sorting until OnOperationDone).
    bool SortTrace();
    // Copies the entries that pass `filter` into `target` on the operation worker.
    bool ApplyMessageFilter(ITraceFilter *filter, TTracer *target);
    // Runs an export (written by the export module): at once for small buffers, else on the
    // operation worker (state exporting until OnOperationDone).
    bool RunExport(std::function<void(const std::atomic<bool> &stop)> work);
    // Told on the main thread when a sort, filter or export ended (also when aborted).
    std::function<void(TOperation op, bool aborted)> m_afterOperation;

    // ---- display settings ----
    int TimestampFormat() const { return m_timestampFormat; }
    void SetTimestampFormat(int v) { setSetting(m_timestampFormat, v); }
    int CanIdFormat() const { return m_canIdFormat; }
    void SetCanIdFormat(int v) { setSetting(m_canIdFormat, v); }
    int DataFormat() const { return m_dataFormat; }
    void SetDataFormat(int v) { setSetting(m_dataFormat, v); }
    bool ShowDLC() const { return m_showDLC; }
    void SetShowDLC(bool v) { setSetting(m_showDLC, v); }
    bool FirstEntrySetsStartTime() const { return m_firstEntrySetsStartTime; }
    void SetFirstEntrySetsStartTime(bool v) { setSetting(m_firstEntrySetsStartTime, v); }
    bool ShowHexPGNs() const { return m_showHexPGNs; }
    void SetShowHexPGNs(bool v) { setSetting(m_showHexPGNs, v); }
    bool ShowHexAddresses() const { return m_showHexAddresses; }
    void SetShowHexAddresses(bool v) { setSetting(m_showHexAddresses, v); }
    bool J1939() const { return m_j1939; }
    void SetJ1939(bool v) { m_j1939 = v; }

    // ---- playback ----
    TTracePlayback &Playback() { return *m_playback; }
    bool PlaybackRepeat() const { return m_playback->Repeat(); }
    void SetPlaybackRepeat(bool v);
    int PlaybackRepeatCount() const { return m_playback->RepeatCount(); }
    void SetPlaybackRepeatCount(int v);
    void SetPlaybackRepeatCountInternal(int v) { m_playback->SetRepeatCount(v); }
    uint32_t PlaybackRepeatPause() const { return m_playback->RepeatPause(); }
    void SetPlaybackRepeatPause(uint32_t v);
    uint32_t PlaybackPosition() const { return m_playback->Position(); }

    // ---- status ----
    void UpdateTraceStatus();
    // Called when settings change (the document's project item follows);
    // held back while an update is open and called once when it closes.
    std::function<void()> m_onSettingsChanged;
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    // The tracer's message filter changed (a renamed filter is kept by its new name).
    void OnFilterChanged() { settingsChanged(); }
    // "dd.mm.yyyy tt: ", the prefix of the tracer's output lines.
    static QString GetOutputMessageTimestamp();
    uint64_t OldLastNumber() const { return m_oldLastNumber; }

protected:
    void OnBufferCleared() override;
    void OnLoadSaveDone(bool load) override;
    void OnDescriptionChanged() override;
    void OnBufferSettingsChanged() override { settingsChanged(); }
    void OnOperationDone(TOperation op) override;
    bool CanChangeBufferType(TBufferType) override;
    bool CanChangeBufferSize(uint32_t) override;
    bool LogLoadedFrame(const TTraceFrameLine &frame) override;

private:
    template <class T>
    void setSetting(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        settingsChanged();
    }
    void settingsChanged();
    bool runOperation(TOperation op, VtTraceState state, std::function<void(const std::atomic<bool> &stop)> work);
    void setState(VtTraceState s) { m_state = s; }
    void fire(TTracerEvent e);
    void output(const QString &text, int type);
    void afterStateChange(bool timer);
    bool traceStartFile(bool promptAllowed);
    bool askOverwriteFile();
    // `checkTiming`: a stored message gets the time-out and minimum-interval marks of the
    // timing check (not while loading).
    bool storeChecked(const TLogEntry &entry, bool checkTiming);
    void entryTimingMarks(const TLogEntry &entry, uint8_t &flags);
    // The store step of storeChecked and what follows it (full, out of memory, modified).
    template <class Store>
    bool afterStore(Store store, bool loading);
    void onBufferFull();
    void onOutOfMemory();
    void recordToFile(int bus, const TMsgBuff &msg, bool received, uint64_t micros);
    void recordInMemory(int bus, const TMsgBuff &msg, bool received, TMultiplexer *mux, TSymbol *symbol,
                        uint64_t micros);
    void timingMarks(int bus, const TMsgBuff &msg, bool received, TMultiplexer *mux, TSymbol *symbol,
                     uint64_t micros, uint8_t &flags);

    ITraceDocument *m_document = nullptr;
    TTracerPorts m_ports;
    ITraceFilter *m_filter = nullptr;
    VtTraceState m_state = vtTraceStopped;
    VtTraceState m_stateBeforeOperation = vtTraceStopped;
    int m_timestampFormat = 0, m_canIdFormat = 0, m_dataFormat = 0;
    bool m_showDLC = false, m_firstEntrySetsStartTime = false, m_showHexPGNs = false, m_showHexAddresses = false;
    bool m_j1939 = false;
    bool m_fullReported = false;
    bool m_importing = false;
    // Kept apart from the load and save result, which a running load still writes.
    QString m_saveRefusal;
    std::atomic<bool> m_timingResetPending{false};
    TTraceTimingTable m_timing;
    std::unique_ptr<TTracePlayback> m_playback;
    std::unique_ptr<QTimer> m_updateTimer;
    uint64_t m_oldLastNumber = 0, m_oldCount = 0;
    std::atomic<int> m_updateCount{0};  // automation clients nest BeginUpdate from any thread
};
