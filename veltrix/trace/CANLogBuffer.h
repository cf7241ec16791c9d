#pragma once
// TCANLogBuffer: an ordered store of trace entries with its start time, counters, buffer
// type (dynamic, linear, ring, file) and its trace file. Entries are packed 32-byte slots in
// a chunked store (never copied when it grows) with a side arena for longer content. One
// writer (the recording thread or a load worker) appends without a lock and publishes the
// count with release; readers take it with acquire. Interfaces that the type library fixes
// at 32 bits saturate; inside everything counts in 64 bits.
//
// Load and save run on a worker thread. Stopping one follows the suite's rule: the caller
// sets the stop flag and waits for the worker, which never waits for the main thread, so
// the wait cannot dead-lock; an aborted load keeps what it read, an aborted save keeps the
// old file.

#include "common/ChunkedStore.h"
#include "veltrix/trace/LogEntry.h"
#include "veltrix/trace/TraceArena.h"
#include "veltrix/trace/TraceFileFormat.h"
#include "veltrix/trace/TraceFileWriter.h"
#include "veltrix/trace/TraceSlot.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Where a buffer's start comes from: a wall-clock date-time (days) with its µs time stamp.
struct TTraceClock {
    std::function<double()> now;      // date-time of the moment
    std::function<uint64_t()> micros; // time stamp of the same moment
    static TTraceClock System();
};

class TCANLogBuffer
{
public:
    enum TBufferType : int { btDynamic = 0, btLinear = 1, btRing = 2, btFile = 3 };
    static constexpr uint32_t DefaultBufferSize = 100000;

    TCANLogBuffer();
    virtual ~TCANLogBuffer();
    TCANLogBuffer(const TCANLogBuffer &) = delete;
    TCANLogBuffer &operator=(const TCANLogBuffer &) = delete;

    void SetClock(TTraceClock clock) { m_clock = std::move(clock); }
    // Clears on the main thread: called on another thread it hands itself over there and
    // returns when the main thread has cleared (the window reads the buffer there).
    void ClearBuffer();
    // Whether any connection talks to its driver through its fourth interface: such
    // buffers are written and headerless files read as version 2.1, else as 1.3. The
    // default asks the connections; tests replace it.
    static std::function<bool()> &UsesBusApi4();

    // Stores a copy; false when refused. The base stores events, comments and commands only.
    virtual bool LogEntry(const TLogEntry &entry);
    bool LogMsg(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros);
    bool LogStatus(uint8_t bus, uint32_t status, uint64_t micros);
    bool LogEvent(uint8_t bus, const QString &text, uint64_t micros);

    uint64_t Count() const;  // entries held (file type: indexed lines)
    uint32_t EntryCount() const { return saturate(Count()); }
    bool IsEmpty() const { return Count() == 0; }
    // Logical entry i (0 = oldest); false when beyond the count or unreadable.
    bool GetEntry(uint64_t index, TLogEntry &entry) const;
    bool GetFileEntry(uint64_t index, TLogEntry &entry) const;
    // Sets the time-out and minimum-interval marks of in-memory entry `index` (a rebuilt
    // timing check); false for a file-type buffer or an index beyond the count.
    bool SetTimingMarks(uint64_t index, bool timeout, bool minInterval);
    uint64_t GetDuration(uint64_t index) const;
    bool FindPreviousTimestamp(uint64_t index, uint64_t &time) const;

    TBufferType BufferType() const { return m_type; }
    void SetBufferType(TBufferType t);
    uint32_t BufferSize() const { return m_size; }
    void SetBufferSize(uint32_t size);
    bool IsFull() const { return m_full; }
    bool SortRequired() const { return m_sortRequired; }

    uint32_t RcvCount() const { return saturate(m_rcv); }
    uint32_t XmtCount() const { return saturate(m_xmt); }
    uint32_t StatusCount() const { return saturate(m_status); }
    uint32_t ErrorCount() const { return saturate(m_error); }
    uint32_t FDCount() const { return saturate(m_fd); }
    uint32_t EventCount() const { return saturate(m_event); }
    uint64_t StartTime() const { return m_format.m_startTime; }
    double StartDateTime() const { return m_format.m_startDateTime; }
    uint64_t MinEntryTime() const { return m_minTime; }
    uint64_t MaxEntryTime() const { return m_maxTime; }
    uint64_t LastNumber() const { return m_lastNumber; }
    double TimestampToMicroDateTime(uint64_t offset) const { return StartDateTime() + double(offset) / 86400000000.0; }
    static double CalcMemoryUsage(uint64_t entries) { return double(sizeof(TTraceSlot) + 4) * double(entries) / 1000.0; }
    uint64_t MemoryBytes() const { return m_store.AllocatedBytes() + m_arena.AllocatedBytes() + m_lines.AllocatedBytes(); }

    QString Description() const { return m_format.m_description; }
    void SetDescription(const QString &text)
    {
        if (text == m_format.m_description)
            return;
        m_format.m_description = text;
        OnDescriptionChanged();
    }
    TTraceFileFormat &FileFormat() { return m_format; }
    const TTraceFileFormat &FileFormat() const { return m_format; }
    QString FileName() const { return m_fileName; }

    // ---- trace files ----
    bool LoadFromFile(const QString &fileName);
    // False when it could not start or, saved at once, when it failed (the reason is the
    // load/save error text).
    bool SaveToFile(const QString &fileName, bool async);
    void DoAbortOperation();
    // Also asked on the worker itself (a loaded entry is stored through the
    // tracer), so not through m_worker, which the main thread sets once the
    // worker has started.
    bool IsLoadSaveRunning() const { return m_workerRunning.load(std::memory_order_acquire); }
    int Progress() const { return m_progress.load(std::memory_order_relaxed); }
    bool LoadSaveSuccess() const;
    QString LoadSaveErrorText() const;
    QString LoadWarningText() const;  // skipped lines of the last load, with where the first was
    uint64_t SkippedLines() const { return m_skipped.load(); }
    // Imports an ASCII CAN log (".asc") on the worker: the buffer becomes dynamic and
    // takes every data frame the file holds through LogMsg.
    bool StartASCImport(const QString &fileName);
    // The symbols of a bus, for ASC lines that name a message instead of its identifier.
    std::function<bool(uint8_t bus, const QString &name, uint32_t &id, bool &extended)> m_symbolLookup;

    // Sorts by time, stably; entries without a time keep their place behind their predecessor.
    void Sort();

    // ---- operations on a second worker (sort, filter, export) ----
    enum TOperation : int { opNone = 0, opSort = 1, opFilter = 2, opExport = 3 };
    // Runs `work` on the operation worker; OnOperationDone follows on the main thread. The
    // work polls `stop` and ends early when it is set. False while one runs.
    bool StartOperation(TOperation op, std::function<void(const std::atomic<bool> &stop)> work);
    bool IsOperationRunning() const { return m_opWorker != nullptr; }
    TOperation RunningOperation() const { return m_op; }
    bool OperationAborted() const { return m_opAborted; }
    int OperationProgress() const { return m_opProgress.load(std::memory_order_relaxed); }
    void SetOperationProgress(int p) { m_opProgress.store(p, std::memory_order_relaxed); }
    // Stops the running operation and waits for its worker (it never waits for us).
    void AbortOperation();
    // Runs `work` at once on the calling thread, then OnOperationDone (small buffers).
    bool RunOperationNow(TOperation op, const std::function<void(const std::atomic<bool> &stop)> &work);
    // Buffers of up to this many entries are sorted, filtered and exported at once.
    static constexpr uint64_t SyncOperationLimit = 10000;
    // The counter an operation's work writes its progress (0 to 100) into.
    std::atomic<int> *OperationProgressCounter() { return &m_opProgress; }
    // Sort on the operation worker.
    bool SortAsync();

    // ---- recording into the trace file (file type) ----
    // Creates the file and opens it for reading back too.
    bool OpenFileWriterStream(const QString &fileName, QString &error);
    bool CloseFileWriterStream(QString &error);
    bool IsFileWriterOpen() const { return m_writer.IsOpen(); }
    void WriteFileHeader();
    void FlushFileWriter() { m_writer.Flush(); }
    uint64_t WriterQueueFullWaits() const { return m_writer.QueueFullWaits(); }
    uint64_t LinesWritten() const { return m_linesWritten; }
    void SetFileName(const QString &name) { m_fileName = name; }
    // Opens the file-type buffer's reader again when it is closed; false with the reason.
    bool OpenFileReader(QString &error);
    // Makes the store's (file type: the line index's) next chunk ready before recording
    // starts (memory on the main thread, not in the receive path's first frame).
    void PrepareRecording()
    {
        if (m_type == btFile)
            m_lines.PrepareNext();
        else
            m_store.PrepareNext();
    }
    // Moves the start stamp and date-time together, so absolute times stay right.
    void SetStartTime(uint64_t micros);

    // Asks the bus of files without a bus column when several connections exist; answers
    // false when the user cancels. Without a chooser the default bus is 1.
    std::function<bool(uint8_t &bus)> m_chooseBus;
    // The debug log's line writer (tag, text), set by the owner when the log is on.
    std::function<void(const QString &tag, const QString &text)> m_debugOut;

protected:
    virtual void OnBufferCleared() {}
    virtual void OnLoadSaveDone(bool /*load*/) {}
    virtual void OnDescriptionChanged() {}
    virtual void OnBufferSettingsChanged() {}  // the buffer's type or size changed
    virtual bool CanChangeBufferType(TBufferType) { return true; }
    virtual bool CanChangeBufferSize(uint32_t) { return true; }
    virtual void OnOperationDone(TOperation) {}

    // The store step of LogEntry for the kinds a descendant accepts; the receive path's
    // messages go through StoreMessage, which packs without building an entry.
    bool StoreEntry(const TLogEntry &entry);
    bool StoreMessage(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros, uint32_t index,
                      uint8_t extraFlags = 0);
    // A frame line that a load read by the quick road (no entry is built per line). The
    // base hands it to LogEntry as an entry; a descendant that stores messages stores it
    // through StoreLoadedFrame.
    virtual bool LogLoadedFrame(const TTraceFrameLine &frame);
    bool StoreLoadedFrame(const TTraceFrameLine &frame);
    // The file type's store step: the line goes to the writer, its offset to the index.
    bool StoreFileEntry(const TLogEntry &entry);
    // The same for a frame, written from the frame itself (no entry is built per frame).
    bool StoreFileMessage(uint8_t bus, const TMsgBuff &msg, bool received, uint64_t micros);

    // Workers' steps, on the worker thread.
    void RunLoad(int fd, uint64_t size);
    void RunIndex(int fd, uint64_t size);
    void RunSave(const QString &fileName);
    void RunAscImport(int fd, uint64_t size);
    void SetLoadSaveError(const QString &text);
    // The same, and the text goes to the debug log under `debugName`.
    void SetLoadSaveError(const QString &debugName, const QString &text);
    void DebugOut(const QString &tag, const QString &text) const
    {
        if (m_debugOut)
            m_debugOut(tag, text);
    }
    // Marks the buffer full, so that nothing more is stored (memory ran out).
    void SetFull() { m_full = true; }

private:
    class TTraceLineCounter;
    static uint32_t saturate(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(v); }
    TTraceSlot *nextSlot(bool &reused);
    void committed(const TTraceSlot &slot, bool reused);
    void count(const TTraceSlot &slot, int delta);
    void countMessage(TMsgType type, bool received, int delta);
    // committed for a message whose fields the caller still holds.
    void committedMessage(TMsgType type, bool received, uint64_t micros, bool reused);
    void publish(bool reused);
    void noteTime(uint64_t t);  // the first and last time and whether a sort is due
    void afterCommit();
    uint32_t nextLineNumber() const { return uint32_t(std::min<uint64_t>(m_lines.Count() + 1, 0xFFFFFFFFu)); }
    void fileLineWritten(uint64_t at, TLogEntryType kind, TMsgType msgType, uint8_t flags, bool timed, uint64_t micros);
    uint64_t physical(uint64_t logical) const;
    QString fileError(uint64_t line, uint64_t offset, const QString &what) const;
    bool loadHeader(int fd, QString &error);
    // The header fields of an empty buffer (version by the connections, start from the clock).
    void resetHeaderState();
    void startWorker(std::function<void()> work, bool load);
    void finishWorker();

    TBufferType m_type = btDynamic;
    uint32_t m_size = DefaultBufferSize;
    bool m_full = false;
    bool m_sortRequired = false;
    uint64_t m_first = 0;
    TChunkedStore<TTraceSlot> m_store;
    TTraceArena m_arena;
    TChunkedStore<uint64_t> m_lines;  // file type: byte offset of each entry line
    std::atomic<uint64_t> m_rcv{0}, m_xmt{0}, m_status{0}, m_error{0}, m_fd{0}, m_event{0}, m_command{0};
    uint64_t m_minTime = 0, m_maxTime = 0, m_lastNumber = 0;
    TTraceFileFormat m_format;
    TTraceClock m_clock;
    QString m_fileName;
    int m_readFd = -1;

    TTraceFileWriter m_writer;
    uint64_t m_linesWritten = 0;
    uint16_t m_writeVersion = TTraceFileFormat::Version13;
    QByteArray m_header;

    std::unique_ptr<std::thread> m_opWorker;
    TOperation m_op = opNone;
    bool m_opAborted = false;
    uint64_t m_opGeneration = 0;
    std::atomic<bool> m_opStop{false};
    std::atomic<int> m_opProgress{-1};

    std::unique_ptr<std::thread> m_worker;
    std::atomic<bool> m_workerRunning{false};  // from before m_worker starts until it is joined
    uint64_t m_generation = 0;  // tells a stale completion notice from the current one
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_progress{-1};
    std::atomic<uint64_t> m_skipped{0};
    mutable std::mutex m_resultLock;  // the texts below, written by a worker
    bool m_success = true;
    QString m_errorText, m_warningText;
    QObject m_mainThread;  // context of the completion notices
};
