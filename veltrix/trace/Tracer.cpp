/*
 * Runs the life of one trace: a state machine covers recording, pause, playback, load, save and
 * the worker operations, and decides whether entries go into memory or a file. Entries come in
 * through storeChecked, LogLoadedFrame, recordToFile or recordInMemory, which refuse timestamps
 * before the start time and anything once the buffer is full. Commands set the new state first and
 * then call the hooks, so that these see it. Hooks in m_ports may be empty and are tested before
 * use. A full buffer or a failed allocation stops the tracer on the timer's thread, whichever
 * thread logged.
 */
#include "veltrix/trace/Tracer.h"

#include "veltrix/trace/TraceEntrySymbol.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/trace/TraceTexts.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/Connections.h"

#include "common/DateTimeFormat.h"
#include "common/Format.h"
#include "platform/threads/QueuedCall.h"

#include <QDateTime>
#include <QThread>

#include <new>

// The playback is made in the initializer list because the manager block already hands it the
// buses. Without a manager, the defaults and ports set in that block are left as the members were
// initialized.
TTracer::TTracer(ITraceDocument *document) : m_document(document), m_playback(std::make_unique<TTracePlayback>(*this))
{
    if (TTraceManager *m = TTraceManager::Instance()) {
        m->Add(this);
        SetBufferType(TBufferType(m->DefaultBufferType()));
        SetBufferSize(m->DefaultBufferSize());
        m_timestampFormat = m->DefaultTimestampFormat();
        m_canIdFormat = m->DefaultCanIdFormat();
        m_showDLC = m->DefaultShowDLC();
        m_dataFormat = m->DefaultDataFormat();
        m_showHexPGNs = m->DefaultShowHexPGNs();
        m_showHexAddresses = m->DefaultShowHexAddresses();
        m_firstEntrySetsStartTime = m->DefaultFirstEntrySetsStartTime();
        m_ports = m->DefaultPorts();
        m_debugOut = m->Host().debugOut;
        m_playback->SetBuses(m->Buses());
        m->UpdateJ1939Flag(this);
    }
    // Made with or without a manager, since afterStateChange and the full-buffer handling use the
    // timer without testing it. It is not started here; once running it ticks every 100 ms, ten
    // times a second.
    m_updateTimer = std::make_unique<QTimer>();
    m_updateTimer->setInterval(100);
    QObject::connect(m_updateTimer.get(), &QTimer::timeout, [this] { UpdateTraceStatus(); });
}

// Stops first, because TraceStop still uses the timer. Deleting the timer then ends its connection
// to this object, and the tracer leaves the manager last.
TTracer::~TTracer()
{
    TraceStop();
    m_updateTimer.reset();
    if (TTraceManager *m = TTraceManager::Instance())
        m->Remove(this);
}

// Local time, day first and with a 24-hour clock, ending in a colon and a space so that the
// message can follow directly.
QString TTracer::GetOutputMessageTimestamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(": ");
}

void TTracer::output(const QString &text, int type)
{
    if (m_ports.output)
        m_ports.output(GetOutputMessageTimestamp() + text, type);
}

void TTracer::fire(TTracerEvent e)
{
    if (m_ports.fire)
        m_ports.fire(this, e);
}

// Call this after setState, as the hooks look at the tracer in its new state. A QTimer may be
// started and stopped only on its own thread, so this has to run there.
void TTracer::afterStateChange(bool timer)
{
    if (m_ports.checkSelfReceive)
        m_ports.checkSelfReceive();
    if (timer)
        m_updateTimer->start();
    else
        m_updateTimer->stop();
    // No tick follows once the timer has stopped, so the status is brought up to date here a last
    // time.
    if (!timer)
        UpdateTraceStatus();
    if (m_ports.updateTraceCommands)
        m_ports.updateTraceCommands();
}

// ---------------------------------------------------------------- states

void TTracer::TraceStart(bool promptAllowed)
{
    if (IsLoadSaveRunning() || IsOperationRunning())
        return;  // a worker still reads or writes the buffer
    // From stopped, the old contents go and a new recording begins. From paused, the buffer is
    // kept and recording goes on behind the last entry. Any other state, playback included,
    // ignores the call.
    if (m_state == vtTraceStopped) {
        if (BufferType() == btFile) {
            if (!traceStartFile(promptAllowed))
                return;
        } else {
            ClearBuffer();
        }
    } else if (m_state != vtTracePaused) {
        return;
    }
    // onBufferFull acts once and then waits for this reset; without it, a second recording that
    // fills the buffer would not be stopped.
    m_fullReported = false;
    PrepareRecording();
    // The state changes only when buffer or file is ready; a refused file start has already
    // returned with the tracer still stopped.
    setState(vtTraceStarted);
    afterStateChange(true);
    fire(TTracerEvent::Start);
}

// Works as a toggle: pausing a paused recording resumes it, and pausing a paused playback plays
// on. Other states are left alone.
void TTracer::TracePause()
{
    switch (m_state) {
    case vtTraceStarted:
        setState(vtTracePaused);
        // The writer stays open during the pause, so the flush is what brings the buffered lines
        // into the file.
        if (BufferType() == btFile)
            FlushFileWriter();
        afterStateChange(false);
        fire(TTracerEvent::Pause);
        break;
    case vtTracePaused:
        // From paused, TraceStart does not reach the file start, so passing true cannot bring up a
        // question.
        TraceStart(true);
        break;
    case vtTracePlaying:
        m_playback->Pause();
        setState(vtTracePlaybackPaused);
        afterStateChange(false);
        fire(TTracerEvent::Pause);
        break;
    case vtTracePlaybackPaused:
        TracePlay();
        break;
    default:
        break;
    }
}

// Ends recording and playback at once, but only asks a running filter, sort or export to abort.
// Callers that need the stopped state must test m_state afterwards, as SaveTraceFile does. A
// tracer that is stopped, loading or saving is not touched.
void TTracer::TraceStop()
{
    switch (m_state) {
    case vtTracePaused:
    case vtTraceStarted:
    case vtTracePlaying:
    case vtTracePlaybackPaused: {
        if (m_state == vtTracePlaying || m_state == vtTracePlaybackPaused)
            m_playback->Stop();
        // Reports either the error of the close or a warning, not both. The file date is taken
        // after the close, when this recording writes nothing more to the file.
        if (IsFileWriterOpen()) {
            QString error;
            if (!CloseFileWriterStream(error)) {
                SetLoadSaveError(error);
                output(error, otError);
            } else if (!LoadWarningText().isEmpty()) {
                output(LoadWarningText(), otWarning);
            }
            if (m_document)
                m_document->RememberFileDate();
        }
        setState(vtTraceStopped);
        afterStateChange(false);
        fire(TTracerEvent::Stop);
        break;
    }
    case vtTraceFiltering:
    case vtTraceSorting:
    case vtTraceExporting:
        AbortOperation();  // OnOperationDone sets the state
        break;
    default:
        break;
    }
}

// Plays only a stopped tracer or a paused playback, with entries present and no worker on them. A
// file-type buffer needs its reader open first; if that fails, the error is kept and put out, and
// the state stays as it was.
void TTracer::TracePlay()
{
    if ((m_state != vtTraceStopped && m_state != vtTracePlaybackPaused) || IsEmpty() || IsLoadSaveRunning() ||
        IsOperationRunning())
        return;
    QString error;
    if (BufferType() == btFile && !OpenFileReader(error)) {
        SetLoadSaveError(ZentFormat(Tracer_PlaybackOpenErrorFmt, {FileName(), error}));
        output(LoadSaveErrorText(), otError);
        return;
    }
    // The argument is true when resuming, so m_state has to be read here, before it becomes
    // vtTracePlaying.
    if (!m_playback->Start(m_state == vtTracePlaybackPaused))
        return;
    setState(vtTracePlaying);
    m_updateTimer->start();
    if (m_ports.updateTraceCommands)
        m_ports.updateTraceCommands();
}

// Load and save are aborted through another call than filter, sort and export, so the state
// decides which one is used; in other states there is nothing to abort.
void TTracer::OnProgressAbort()
{
    switch (m_state) {
    case vtTraceLoading:
    case vtTraceSaving:
        DoAbortOperation();
        break;
    case vtTraceFiltering:
    case vtTraceSorting:
    case vtTraceExporting:
        AbortOperation();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- file type

bool TTracer::askOverwriteFile()
{
    const QString text = m_document ? m_document->DisplayName() : FileName();
    // Nobody to ask: keep the file. Recording over it unasked would lose a trace.
    const TOverwriteAnswer a = m_ports.askOverwrite ? m_ports.askOverwrite(text) : TOverwriteAnswer::Cancel;
    // True means that recording may go on. After No the buffer is no longer a file, so the caller
    // has to look at BufferType() again.
    switch (a) {
    case TOverwriteAnswer::Yes:
        return true;
    case TOverwriteAnswer::No: {
        // Keep the file and record into memory, in the kind of buffer the defaults name.
        const int def = TTraceManager::Instance() ? TTraceManager::Instance()->DefaultBufferType() : btDynamic;
        SetFileName(QString());
        // Only linear and ring are taken over from the defaults. With btFile as the default the
        // choice is btDynamic, as otherwise the file type would come straight back.
        SetBufferType(def == btLinear || def == btRing ? TBufferType(def) : btDynamic);
        return true;
    }
    case TOverwriteAnswer::Retry:
        // The manager is asked for a new tracer; false makes this one give up its own start and
        // stay stopped.
        if (TTraceManager *m = TTraceManager::Instance())
            m->StartNewTracer();
        return false;
    case TOverwriteAnswer::Cancel:
        return false;
    }
    return false;
}

bool TTracer::traceStartFile(bool promptAllowed)
{
    QString error;
    CloseFileWriterStream(error);
    // The backup has to be made before ClearBuffer, while the old trace is still there. It is
    // skipped for an empty trace and for a tracer without a document.
    if (!IsEmpty() && m_document) {
        QString backupError;
        if (!m_document->CreateBackup(backupError) && promptAllowed) {
            if (m_ports.showError)
                m_ports.showError(ZentGetResourceString(Tracer_BackupError) + u'\n' + backupError);
            if (!askOverwriteFile())
                return false;
        }
    }
    ClearBuffer();
    if (BufferType() != btFile)
        return true;  // the answer was to record into memory
    // A file buffer without a name gets a temporary one. With a document, SaveAs is to attach it;
    // FileName() is tested again below in case the tracer still has no name.
    if (FileName().isEmpty()) {
        const QString name = TTraceManager::Instance() ? TTraceManager::Instance()->GetTempTraceFileName() : QString();
        QString saveError;
        if (name.isEmpty() || !m_document || !m_document->SaveAs(name, saveError)) {
            if (name.isEmpty() || !m_document) {
                SetFileName(name);  // no document to attach it: the tracer takes the name itself
            } else {
                DebugOut(QStringLiteral("Tracer.TraceStartFile"),
                         QStringLiteral("Error while creating file \"%1\": %2").arg(name, saveError));
                if (promptAllowed && m_ports.showError)
                    m_ports.showError(ZentGetResourceString(Tracer_CreateFileError) + u'\n' + name);
                return false;
            }
        }
        if (FileName().isEmpty())
            SetFileName(name);
    }
    if (m_ports.describeConnections)
        m_ports.describeConnections(FileFormat());
    // The header settings have to be in place before the stream is opened and the header written.
    if (TTraceManager *m = TTraceManager::Instance())
        FileFormat().m_includeFileName = m->IncludeFilenameInHeader();
    if (!OpenFileWriterStream(FileName(), error)) {
        DebugOut(QStringLiteral("Tracer.TraceStartFile"),
                 QStringLiteral("Error while creating file %1: %2").arg(FileName(), error));
        SetLoadSaveError(error);
        if (promptAllowed && m_ports.showError)
            m_ports.showError(error);
        output(error, otError);
        return false;
    }
    // If the first entry sets the start time, the header has to wait for it: storeChecked or
    // recordToFile then writes it just ahead of the first line.
    if (!m_firstEntrySetsStartTime)
        WriteFileHeader();
    return true;
}

// ---------------------------------------------------------------- recording

void TTracer::onBufferFull()
{
    // Every entry refused by a full buffer leads here, so the flag lets only the first call
    // through until the next TraceStart.
    if (m_fullReported)
        return;
    m_fullReported = true;
    auto run = [this] {
        TraceStop();
        fire(TTracerEvent::Full);
        output(ZentGetResourceString(Tracer_TraceBufferFull), otWarning);
    };
    // TraceStop handles the timer and calls hooks, so a call from a logging thread is queued to
    // the timer's thread instead of being run in place.
    if (QThread::currentThread() == m_updateTimer->thread())
        run();
    else
        platform::queueCall(m_updateTimer.get(), run);
}

void TTracer::onOutOfMemory()
{
    // Full at once, on the thread that logged: nothing more is tried before the main
    // thread has stopped the tracer.
    SetFull();
    // Stops as for a full buffer, but puts out an error and fires no Full event.
    auto run = [this] {
        TraceStop();
        output(ZentGetResourceString(Tracer_OutOfMemory), otError);
    };
    if (QThread::currentThread() == m_updateTimer->thread())
        run();
    else
        platform::queueCall(m_updateTimer.get(), run);
}

bool TTracer::storeChecked(const TLogEntry &entry, bool checkTiming)
{
    // Entries without a timestamp pass the time test. With a start time of 5000, an entry at 4999
    // is refused and one at 5000 is accepted.
    if (IsFull() || (entry.HasTimestamp() && entry.Time() < StartTime()))
        return false;
    // On the load worker the first test already holds: m_state, which the
    // main thread sets once the worker runs, is then not read.
    const bool loading = IsLoadSaveRunning() || m_state == vtTraceLoading;
    // File entries get no timing marks and do not go through afterStore, so they do not mark the
    // document as modified.
    if (BufferType() == btFile) {
        // The start time goes first because the header is written with it in place; LinesWritten()
        // == 0 limits this to the first line of the file.
        if (m_firstEntrySetsStartTime && LinesWritten() == 0 && entry.HasTimestamp() && IsFileWriterOpen()) {
            SetStartTime(entry.Time());
            WriteFileHeader();
        }
        // Without an open writer a file-type buffer is its file: nothing is stored.
        return IsFileWriterOpen() && StoreFileEntry(entry);
    }
    if (IsEmpty() && !loading && m_firstEntrySetsStartTime && entry.HasTimestamp())
        SetStartTime(entry.Time());
    // The direction is passed to StoreMessage as its own argument, so lfReceived is taken out of
    // the flags.
    uint8_t flags = uint8_t(entry.Flags() & ~lfReceived);
    if (checkTiming && !loading && entry.IsMessage())
        entryTimingMarks(entry, flags);
    return afterStore(
        [&] {
            // The qualified call reaches the base buffer. A plain LogEntry would be the tracer's
            // own, which calls storeChecked again without end.
            return entry.IsMessage() ? StoreMessage(entry.Bus(), *entry.MsgBuff(), entry.IsReceived(), entry.Time(),
                                                    entry.Index(), flags)
                                     : TCANLogBuffer::LogEntry(entry);
        },
        loading);
}

// Replaces the two timing marks of a message and keeps its other flags. An entry that arrives with
// lfTimeout and now breaks only the minimum interval leaves with lfMinIntervalError alone of the
// two.
void TTracer::entryTimingMarks(const TLogEntry &entry, uint8_t &flags)
{
    // As a recorded frame is checked; the entry's own marks stay when nothing decodes it.
    if (m_timingResetPending.load(std::memory_order_relaxed) &&
        m_timingResetPending.exchange(false, std::memory_order_acquire))
        m_timing.Clear();
    auto check = [&] {
        TTraceEntrySymbol found;
        if (!LookupEntrySymbol(entry, found) || !found.mux)
            return;
        uint8_t marks = 0;
        timingMarks(entry.Bus(), *entry.MsgBuff(), entry.IsReceived(), found.mux, found.symbol, entry.Time(), marks);
        flags = uint8_t((flags & ~(lfTimeout | lfMinIntervalError)) | marks);
    };
    // The check works on references to the caller's variables, so a whileReading hook has to run
    // it before returning; otherwise the flags would be stored too early.
    if (const auto &whileReading = TraceSymbolSearch().whileReading)
        whileReading(check);
    else
        check();
}

// Common end of storeChecked and LogLoadedFrame: it runs the store and turns its outcome into the
// full report, the modified mark and the result.
template <class Store>
bool TTracer::afterStore(Store store, bool loading)
{
    bool stored;
    try {
        stored = store();
    } catch (const std::bad_alloc &) {
        // The tracer is marked full before the exception goes on to the caller. recordInMemory
        // meets the same failure without passing it on.
        onOutOfMemory();
        throw;
    }
    if (!stored) {
        if (IsFull())
            onBufferFull();
        return false;
    }
    // Loaded entries come from the file, so they do not make the document modified.
    if (!loading && m_document)
        m_document->SetModified();
    // A linear buffer is reported with the entry that fills it, not with the first one it has to
    // refuse.
    if (BufferType() == btLinear && IsFull())
        onBufferFull();
    return true;
}

// Entries logged from outside have their timing checked; ApplyMessageFilter calls storeChecked
// with false to keep the marks that the source already has.
bool TTracer::LogEntry(const TLogEntry &entry) { return storeChecked(entry, true); }

bool TTracer::LogLoadedFrame(const TTraceFrameLine &frame)
{
    // As storeChecked has it for a loaded message; a load runs into memory only (a
    // file-type buffer indexes its file) and leaves the start time as the file has it.
    if (IsFull() || frame.time < StartTime() || BufferType() == btFile)
        return false;
    return afterStore([&] { return StoreLoadedFrame(frame); }, true);
}

// Only sets bits and clears none, so callers pass marks that start at 0. Without a muxTiming hook
// both limits stay 0. File-type buffers and frames without a symbol leave before the timing table
// is touched.
void TTracer::timingMarks(int bus, const TMsgBuff &msg, bool received, TMultiplexer *mux, TSymbol *symbol,
                          uint64_t micros, uint8_t &flags)
{
    if (!mux || !symbol || BufferType() == btFile)
        return;
    uint32_t timeout = 0, minInterval = 0;
    if (m_ports.muxTiming)
        m_ports.muxTiming(bus, mux, timeout, minInterval);
    const auto r = m_timing.Check(msg.ID(), uint8_t(bus), received, symbol, mux, micros, timeout, minInterval);
    if (r.timeout)
        flags |= lfTimeout;
    if (r.minInterval)
        flags |= lfMinIntervalError;
}

void TTracer::recordToFile(int bus, const TMsgBuff &msg, bool received, uint64_t micros)
{
    // As storeChecked has it for any entry, without building one per frame.
    if (IsFull() || micros < StartTime() || !IsFileWriterOpen())
        return;
    // The first accepted frame gives the start time, then the header follows, then the frame's own
    // line; another order would put the header below data or give it the wrong start.
    if (m_firstEntrySetsStartTime && LinesWritten() == 0) {
        SetStartTime(micros);
        WriteFileHeader();
    }
    StoreFileMessage(uint8_t(bus), msg, received, micros);
}

// Counterpart of recordToFile for memory buffers. The marks have to be worked out before
// StoreMessage, which takes them together with the frame.
void TTracer::recordInMemory(int bus, const TMsgBuff &msg, bool received, TMultiplexer *mux, TSymbol *symbol,
                             uint64_t micros)
{
    if (IsFull() || micros < StartTime())
        return;
    if (m_firstEntrySetsStartTime && IsEmpty())
        SetStartTime(micros);
    // The relaxed load keeps the usual case cheap. Only a pending reset leads to the exchange,
    // whose acquire pairs with the release store in RebuildTimingTable; clearing here leaves
    // m_timing to the thread that is recording.
    if (m_timingResetPending.load(std::memory_order_relaxed) &&
        m_timingResetPending.exchange(false, std::memory_order_acquire))
        m_timing.Clear();
    uint8_t flags = 0;
    if (mux && symbol)  // a frame without its symbol's multiplexer has no marks: no call for it
        timingMarks(bus, msg, received, mux, symbol, micros, flags);
    bool stored;
    try {
        stored = StoreMessage(uint8_t(bus), msg, received, micros, 0, flags);
    } catch (const std::bad_alloc &) {
        onOutOfMemory();
        return;  // the receive path goes on; the tracer has stopped
    }
    if (!stored) {
        if (IsFull())
            onBufferFull();
        return;
    }
    if (BufferType() == btLinear && IsFull())
        onBufferFull();
}

// Works out the marks again with the symbols and limits as they are now. During recording it only
// leaves a request, which the next frame recorded in memory carries out; otherwise it goes through
// the stored messages itself.
void TTracer::RebuildTimingTable()
{
    if (IsStarted()) {
        m_timingResetPending.store(true, std::memory_order_release);
        return;
    }
    // The table is cleared right here, so an older request must not clear it again at the next
    // recorded frame.
    m_timingResetPending.store(false, std::memory_order_relaxed);
    m_timing.Clear();
    if (BufferType() == btFile || IsLoadSaveRunning() || IsOperationRunning())
        return;  // file buffers have no marks; a worker owns the entries now
    TLogEntry e;
    const uint64_t n = Count();
    // Runs from the first entry to the last because each check depends on the frames before it.
    // Entries that cannot be read or decoded, or are no messages, keep the marks they have.
    for (uint64_t i = 0; i < n; ++i) {
        TTraceEntrySymbol found;
        if (!GetEntry(i, e) || !e.IsMessage() || !LookupEntrySymbol(e, found) || !found.mux)
            continue;
        uint8_t flags = 0;
        timingMarks(e.Bus(), *e.MsgBuff(), e.IsReceived(), found.mux, found.symbol, e.Time(), flags);
        SetTimingMarks(i, flags & lfTimeout, flags & lfMinIntervalError);
    }
}

// Type 1 adds a colon and the hardware name if the bus has a connection with a name. For types
// other than 0 and 1 the event is still logged, with an empty text.
bool TTracer::LogEventPnP(uint8_t bus, uint32_t plugType, uint64_t micros)
{
    QString text;
    if (plugType == 0) {
        text = ZentGetResourceString(CanLog_HardwarePlugOut);
    } else if (plugType == 1) {
        text = ZentGetResourceString(CanLog_HardwarePlugIn);
        const TConnections *all = TConnections::Instance();
        const TConnection *c = all ? all->FindBus(bus) : nullptr;
        if (c && !c->HardwareName().isEmpty())
            text += QLatin1String(": ") + c->HardwareName();
    }  // other plug types are no plugging the event can name
    return LogEvent(bus, text, micros);
}

bool TTracer::LogHardwareEventParam(uint8_t bus, const QString &value, uint16_t, uint64_t micros)
{
    return LogEvent(bus, ZentGetResourceString(CanLog_ParameterChanged) + QLatin1String(": ") + value, micros);
}

// Setting the same filter again has no effect and sends no notice. The new filter is in place
// before the manager updates the J1939 flag, so the update can go by it.
void TTracer::SetFilter(ITraceFilter *filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    if (TTraceManager *m = TTraceManager::Instance())
        m->UpdateJ1939Flag(this);
    settingsChanged();
}

// Lets go of the filter only if it is the one in use, and without the flag update and settings
// notice of SetFilter. A null argument changes nothing.
void TTracer::ForgetFilter(ITraceFilter *filter)
{
    if (filter && filter == m_filter)
        m_filter = nullptr;
}

// ---------------------------------------------------------------- trace files

bool TTracer::LoadTraceFile(const QString &fileName)
{
    // A running recording, playback or worker refuses the load. A paused recording is accepted and
    // is ended by the TraceStop below, which also closes its file.
    if (m_state != vtTraceStopped && m_state != vtTracePaused)
        return false;
    TraceStop();
    // The reader marks the extended frames of J1939 buses as J1939 by the
    // connections as they are now; a tracer made with an opened project has
    // not written a file yet that filled them in.
    if (m_ports.describeConnections)
        m_ports.describeConnections(FileFormat());
    // The extension alone picks the reader, in upper or lower case: "run.ASC" is imported, other
    // names go to LoadFromFile. The choice is remembered for OnLoadSaveDone and for the refusal
    // text in SaveTraceFile.
    m_importing = fileName.endsWith(QLatin1String(".asc"), Qt::CaseInsensitive);
    if (!(m_importing ? StartASCImport(fileName) : LoadFromFile(fileName))) {
        m_importing = false;
        return false;
    }
    setState(vtTraceLoading);
    return true;
}

bool TTracer::SaveTraceFile(const QString &fileName, bool async)
{
    // Cleared first, so that SaveErrorText gives the buffer's own error unless this very call is
    // refused.
    m_saveRefusal.clear();
    TraceStop();
    if (m_state != vtTraceStopped) {
        // Stop does not end a load or a save; the caller shows why nothing was written.
        const TResStringRec &why = m_state != vtTraceLoading ? Tracer_SaveWhileBusyFmt
                                   : m_importing             ? Tracer_SaveWhileImportingFmt
                                                             : Tracer_SaveWhileLoadingFmt;
        m_saveRefusal = ZentFormat(why, {fileName});
        return false;
    }
    if (m_ports.describeConnections)
        m_ports.describeConnections(FileFormat());
    if (TTraceManager *m = TTraceManager::Instance())
        FileFormat().m_includeFileName = m->IncludeFilenameInHeader();
    // An asynchronous save shows its state from before the start; if it cannot be started, the
    // state goes back to stopped below.
    if (async)
        setState(vtTraceSaving);
    if (!SaveToFile(fileName, async)) {
        setState(vtTraceStopped);
        return false;
    }
    return true;
}

QString TTracer::SaveErrorText() const { return m_saveRefusal.isEmpty() ? LoadSaveErrorText() : m_saveRefusal; }

// ---------------------------------------------------------------- operations

bool TTracer::runOperation(TOperation op, VtTraceState state, std::function<void(const std::atomic<bool> &stop)> work)
{
    // Common gate for sort, filter and export: the tracer has to be stopped or paused, with no
    // other worker on the buffer.
    if (m_state != vtTraceStopped && m_state != vtTracePaused)
        return false;
    const VtTraceState before = m_state;
    if (IsOperationRunning() || IsLoadSaveRunning())
        return false;
    m_stateBeforeOperation = before;
    // Up to and including SyncOperationLimit entries the work is done within this call, and the
    // operation state is not set here. Larger traces go to StartOperation, which takes work over
    // by move, so it must not be used after that.
    if (Count() <= SyncOperationLimit)
        return RunOperationNow(op, work);
    if (!StartOperation(op, std::move(work)))
        return false;
    setState(state);
    return true;
}

// Refused for a file-type buffer, whose entries are the lines of its file.
bool TTracer::SortTrace()
{
    if (BufferType() == btFile)
        return false;
    return runOperation(opSort, vtTraceSorting, [this](const std::atomic<bool> &) { Sort(); });
}

// Copies the messages that pass into target, which has to be another tracer. The work holds plain
// pointers to this, the filter and the target, so all three must stay alive until a run on the
// worker is done.
bool TTracer::ApplyMessageFilter(ITraceFilter *filter, TTracer *target)
{
    if (!filter || !target || target == this || (m_state != vtTraceStopped && m_state != vtTracePaused) || IsEmpty())
        return false;
    target->ClearBuffer();
    target->SetTimestampFormat(m_timestampFormat);
    target->SetShowHexPGNs(m_showHexPGNs);
    target->SetShowHexAddresses(m_showHexAddresses);
    target->SetBufferType(btDynamic);
    target->SetBufferSize(BufferSize());
    // Keeps the times of the copy on the source's scale. If the source starts at 0 and the first
    // message to pass comes at 5 s, the copy still starts at 0 and not at 5 s.
    target->SetFirstEntrySetsStartTime(false);
    target->SetStartTime(StartTime());
    target->FileFormat().m_startDateTime = StartDateTime();
    return runOperation(opFilter, vtTraceFiltering, [this, filter, target](const std::atomic<bool> &stop) {
        TLogEntry e;
        const uint64_t n = Count();
        for (uint64_t i = 0; i < n && !stop.load(std::memory_order_relaxed); ++i) {
            if (!GetEntry(i, e))
                continue;
            // Stays false for entries that are no messages, so events are not copied.
            bool pass = false;
            if (e.IsMessage()) {
                const TMsgBuff &m = *e.MsgBuff();
                // Byte 0 becomes the highest byte of the status word: the bytes 01 02 03 04 give
                // 0x01020304.
                if (m.IsStatus()) {
                    // The status word as stored: copied unchanged, never swapped again.
                    const uint32_t status = (uint32_t(m.GetData8(0)) << 24) | (uint32_t(m.GetData8(1)) << 16) |
                                            (uint32_t(m.GetData8(2)) << 8) | m.GetData8(3);
                    pass = filter->FilterErrorWarning(e.Bus(), status);
                } else if (m.IsErrorFrame() || m.IsErrorCounter()) {
                    // These frames are judged without a symbol lookup, so the filter gets null for
                    // multiplexer and symbol.
                    pass = filter->FilterRxMessage(e.Bus(), m, nullptr, nullptr);
                } else if (m.IsDataFrame() || m.IsRTR()) {
                    // Decoded as while recording, so that items choosing symbols see them.
                    auto judge = [&] {
                        TTraceEntrySymbol found;
                        LookupEntrySymbol(e, found);
                        pass = e.IsReceived() ? filter->FilterRxMessage(e.Bus(), m, found.mux, found.symbol)
                                              : filter->FilterTxMessage(e.Bus(), m, found.mux, found.symbol);
                    };
                    // pass is read right after this, so the hook has to run judge before it
                    // returns.
                    if (const auto &whileReading = TraceSymbolSearch().whileReading)
                        whileReading(judge);
                    else
                        judge();
                }
            }
            // The copy keeps the marks the whole trace gave: frames left out by the
            // filter made no gaps on the bus.
            if (pass)
                target->storeChecked(e, false);
            // Using i + 1 lets the last entry reach 100: of 200 entries, i = 49 gives 25 and i =
            // 199 gives 100. n cannot be 0 inside the loop.
            SetOperationProgress(int((i + 1) * 100 / n));
        }
    });
}

// The work gets the stop flag and has to test it itself if an abort is to end it early.
bool TTracer::RunExport(std::function<void(const std::atomic<bool> &stop)> work)
{
    return runOperation(opExport, vtTraceExporting, std::move(work));
}

void TTracer::OnOperationDone(TOperation op)
{
    // A filter run begun while paused returns to paused, so that recording can be resumed; sort
    // and export end in stopped.
    setState(op == opFilter && m_stateBeforeOperation == vtTracePaused ? vtTracePaused : vtTraceStopped);
    UpdateTraceStatus();
    fire(TTracerEvent::Stop);
    if (m_ports.updateTraceCommands)
        m_ports.updateTraceCommands();
    // A copy: the hook may replace itself while it runs.
    if (auto after = m_afterOperation)
        after(op, OperationAborted());
}

// ---------------------------------------------------------------- buffer events

void TTracer::OnBufferCleared()
{
    // Frames of the old contents must not count as predecessors of the next ones, or the first new
    // frames could be marked for gaps that never happened.
    m_timing.Clear();
    m_oldLastNumber = m_oldCount = 0;
}

void TTracer::OnLoadSaveDone(bool load)
{
    setState(vtTraceStopped);
    // Read before the flag is reset, because the document is told whether the load was an import.
    const bool imported = load && m_importing;
    m_importing = false;
    if (m_document) {
        m_document->RememberFileDate();
        m_document->LoadSaveFinished(load, LoadSaveSuccess(), imported);
    }
    UpdateTraceStatus();
}

void TTracer::OnDescriptionChanged()
{
    if (m_document)
        m_document->SetModified();
}

// Both tests ignore the value asked for: without a document a change is allowed, with one only
// while it is saved.
bool TTracer::CanChangeBufferType(TBufferType) { return !m_document || m_document->IsSaved(); }
bool TTracer::CanChangeBufferSize(uint32_t) { return !m_document || m_document->IsSaved(); }

// Holds the notice back while an update block is open; EndUpdate sends one for the whole block.
void TTracer::settingsChanged()
{
    if (m_updateCount == 0 && m_onSettingsChanged)
        m_onSettingsChanged();
}

// Blocks may be nested: from 2 the counter drops to 1 and nothing is sent, from 1 it reaches 0 and
// one notice goes out, even if no setting was changed.
void TTracer::EndUpdate()
{
    // An unmatched EndUpdate leaves the counter at 0 and still applies.
    if (--m_updateCount > 0)
        return;
    m_updateCount = 0;
    settingsChanged();
}

// The playback setters compare with the value that m_playback holds, so a notice is sent only for
// a real change.
void TTracer::SetPlaybackRepeat(bool v)
{
    if (v == m_playback->Repeat())
        return;
    m_playback->SetRepeat(v);
    settingsChanged();
}

// A negative count is ignored and leaves the old one in place; 0 is accepted.
void TTracer::SetPlaybackRepeatCount(int v)
{
    if (v < 0 || v == m_playback->RepeatCount())
        return;
    m_playback->SetRepeatCount(v);
    settingsChanged();
}

void TTracer::SetPlaybackRepeatPause(uint32_t v)
{
    if (v == m_playback->RepeatPause())
        return;
    m_playback->SetRepeatPause(v);
    settingsChanged();
}

// Runs at each timer tick and once more when afterStateChange stops the timer. After TraceStop has
// closed the writer there is nothing left to flush.
void TTracer::UpdateTraceStatus()
{
    if (BufferType() == btFile && IsFileWriterOpen())
        FlushFileWriter();  // the window reads recent lines back from the file
    if (!IsEmpty() && (Count() != m_oldCount || LastNumber() != m_oldLastNumber)) {
        m_oldCount = Count();
        m_oldLastNumber = LastNumber();
    }
}
