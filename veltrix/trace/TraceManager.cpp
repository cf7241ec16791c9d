/*
 * Hands each received or sent frame, bus status and hardware event to the tracers that are
 * recording, and keeps the defaults and commands they share. One manager exists between Initialize
 * and Cleanup; the list it walks holds plain pointers that it never deletes, so a tracer has to be
 * taken out with Remove before it dies. The Process methods check state first, then the filter,
 * then record. Changes of symbols, connections and filters refresh what tracers derived from them,
 * then the window columns where those depend on it. What the manager needs of the application
 * comes through optional host functions, each tested before its call.
 */
#include "veltrix/trace/TraceManager.h"

#include "veltrix/trace/Tracer.h"
#include "veltrix/connections/Connection.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// Owned here: set by Initialize, deleted and nulled by Cleanup. Nothing guards it against use from
// several threads.
TTraceManager *g_manager = nullptr;

// Only the started state counts; a tracer in any other state gets nothing from the Process
// methods.
bool recording(const TTracer *t) { return t->State() == vtTraceStarted; }

// A value missing from the registry leaves the member as it is, so the default from the class
// stays in force.
void readBool(const TRegistry &reg, const char *name, bool &value)
{
    const QString n = QLatin1String(name);
    if (reg.ValueExists(n))
        value = reg.ReadBool(n);
}

// A format value outside its range gives the first format.
void readFormat(const TRegistry &reg, const char *name, int high, int &value)
{
    const QString n = QLatin1String(name);
    if (!reg.ValueExists(n))
        return;
    const int v = reg.ReadInteger(n);
    // With high = 2, a stored 2 is kept, while 3 or -1 becomes 0.
    value = v < 0 || v > high ? 0 : v;
}
}  // namespace

// Only the first call creates and reads; later calls return the same object and ignore
// readSettings.
TTraceManager *TTraceManager::Initialize(bool readSettings)
{
    if (!g_manager) {
        g_manager = new TTraceManager;
        if (readSettings)
            g_manager->ReadSettings();
        // ReadSettings sets only the lasting flag, so the session's copy is taken after it. Taken
        // earlier, a stored "off" would not count in this session.
        g_manager->m_bSessionShowFileOverwriteWarning = g_manager->m_bShowFileOverwriteWarning;
    }
    return g_manager;
}

// Pointers from Instance are dead after this. A second call does nothing, and a later Initialize
// builds a new manager from the stored settings.
void TTraceManager::Cleanup()
{
    delete g_manager;
    g_manager = nullptr;
}

TTraceManager *TTraceManager::Instance() { return g_manager; }

TTraceManager::~TTraceManager()
{
    // The receive dispatch must not keep a pointer to a dead manager. Another tracer seam
    // installed meanwhile is left alone.
    if (ReceiveSeams().tracer == this)
        ReceiveSeams().tracer = nullptr;
}

bool TraceManagerExists() { return g_manager != nullptr; }
// Without a manager the count is 0 and every index gives nullptr, so callers may ask before
// Initialize or after Cleanup.
int GetTracerCount() { return g_manager ? g_manager->Count() : 0; }
TTracer *GetTracer(int n) { return g_manager ? g_manager->Tracer(n) : nullptr; }

// The returned index holds only until a Remove in front of it: when tracer 0 of three goes, the
// former 1 becomes 0.
int TTraceManager::Add(TTracer *tracer)
{
    m_tracers.push_back(tracer);
    return int(m_tracers.size()) - 1;
}

// Takes the pointer out without deleting the tracer; an unknown pointer changes nothing. Must not
// run from within one of the loops that walk m_tracers directly, as erasing invalidates their
// iterators.
void TTraceManager::Remove(TTracer *tracer)
{
    m_tracers.erase(std::remove(m_tracers.begin(), m_tracers.end(), tracer), m_tracers.end());
}

// Case is ignored, and of several tracers with the same name the one added first wins.
TTracer *TTraceManager::Find(const QString &fileName) const
{
    for (TTracer *t : m_tracers)
        if (t->FileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

// The estimate uses the CAN log buffer's formula whatever the default buffer type is.
double TTraceManager::CalcMemoryUsage(uint32_t entries) const { return TCANLogBuffer::CalcMemoryUsage(entries); }

// ---------------------------------------------------------------- feeding

namespace {

// One tracer's part of a received frame.
[[gnu::always_inline]] inline void recordRx(TTracer *t, int bus, const TMsgBuff &msg, TMultiplexer *mux,
                                            TSymbol *symbol, uint64_t micros)
{
    if (!recording(t))
        return;
    // No filter means every frame passes. The filter of a tracer that is not recording is never
    // asked.
    if (ITraceFilter *f = t->Filter(); f && !f->FilterRxMessage(bus, msg, mux, symbol))
        return;
    t->RecordMessage(bus, msg, true, mux, symbol, micros);
}

}  // namespace

void TTraceManager::ProcessRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol,
                                     uint64_t micros)
{
    // The usual list: one recording tracer without a filter. Its call is then the last step
    // here, without the frame that the loop's calls need (the arguments kept across each).
    if (m_tracers.size() == 1) {
        TTracer *t = m_tracers.front();
        // If either test fails, processRxEach makes both checks again and decides; this branch
        // changes the speed, not the result.
        if (recording(t) && !t->Filter()) {
            t->RecordMessage(bus, msg, true, mux, symbol, micros);
            return;
        }
    }
    processRxEach(bus, msg, mux, symbol, micros);
}

// Kept out of line, because inlined into ProcessRxMessage the loop would bring back the stack
// frame that the short path avoids.
[[gnu::noinline]] void TTraceManager::processRxEach(int bus, const TMsgBuff &msg, TMultiplexer *mux,
                                                    TSymbol *symbol, uint64_t micros)
{
    for (TTracer *t : m_tracers)
        recordRx(t, bus, msg, mux, symbol, micros);
}

void TTraceManager::ProcessTxMessage(TConnection *connection, const TMsgBuff &msg, uint64_t micros)
{
    // A frame without a connection is recorded under bus 0.
    const int bus = connection ? connection->Bus() : 0;
    TMultiplexer *mux = nullptr;
    TSymbol *symbol = nullptr;
    bool looked = false;
    for (TTracer *t : m_tracers) {
        if (!recording(t))
            continue;
        // The symbol is looked up once, and only when a tracer records.
        if (!looked && m_host.txSymbols && (msg.IsDataFrame() || msg.IsRTR()))
            m_host.txSymbols(connection, msg, mux, symbol);
        // Set even when no lookup took place, as the conditions are the same for all tracers of
        // this frame. Frames that are neither data nor RTR go on with a null symbol and
        // multiplexer.
        looked = true;
        if (ITraceFilter *f = t->Filter(); f && !f->FilterTxMessage(bus, msg, mux, symbol))
            continue;
        // The false marks the frame as sent; the receive path passes true here.
        t->RecordMessage(bus, msg, false, mux, symbol, micros);
    }
}

void TTraceManager::ProcessErrorWarning(int bus, uint32_t status, uint64_t micros)
{
    // The filter sees the full bus number, the log only its low byte, so buses 0 to 255 come
    // through unchanged.
    for (TTracer *t : m_tracers)
        if (recording(t) && (!t->Filter() || t->Filter()->FilterErrorWarning(bus, status)))
            t->LogStatus(uint8_t(bus), status, micros);
}

void TTraceManager::ProcessEventPnP(int bus, uint8_t, uint32_t plugType, uint64_t micros)
{
    // The filter decides by the bus alone; the hardware type is not used.
    for (TTracer *t : m_tracers)
        if (recording(t) && (!t->Filter() || t->Filter()->FilterEvent(bus)))
            t->LogEventPnP(uint8_t(bus), plugType, micros);
}

void TTraceManager::ProcessHardwareEventParam(int bus, uint8_t, const QString &text, uint16_t param, uint64_t micros)
{
    for (TTracer *t : m_tracers)
        if (recording(t) && (!t->Filter() || t->Filter()->FilterEvent(bus)))
            t->LogHardwareEventParam(uint8_t(bus), text, param, micros);
}

bool TTraceManager::AnyTracerRecording()
{
    return std::any_of(m_tracers.begin(), m_tracers.end(), [](const TTracer *t) { return recording(t); });
}

bool TTraceManager::StartedTracerUsesBus(int bus)
{
    for (TTracer *t : m_tracers)
        if (recording(t) && t->UsesBus(bus))
            return true;
    return false;
}

// ---------------------------------------------------------------- program changes

void TTraceManager::SymbolsChanged(bool deactivating)
{
    for (TTracer *t : m_tracers) {
        // A running load or save is aborted before the timing table is rebuilt, and only when
        // symbols go away; the rebuild itself happens in both cases.
        if (deactivating && t->IsLoadSaveRunning())
            t->DoAbortOperation();
        t->RebuildTimingTable();
    }
    rebuildWindowColumns();
}

void TTraceManager::rebuildWindowColumns()
{
    if (m_host.traceWindows)
        for (ITraceWindowCommands *w : m_host.traceWindows())
            w->RebuildColumns();
}

// The tracer's own filter decides if it has one; otherwise any J1939 connection turns the flag on.
// Without the host function it is off.
void TTraceManager::UpdateJ1939Flag(TTracer *tracer) const
{
    if (ITraceFilter *f = tracer->Filter())
        tracer->SetJ1939(f->ReturnsJ1939());
    else
        tracer->SetJ1939(m_host.anyJ1939Connection && m_host.anyJ1939Connection());
}

void TTraceManager::ConnectionsChanged(bool removed)
{
    for (TTracer *t : m_tracers) {
        UpdateJ1939Flag(t);
        // A connection that was only added leaves the timing tables alone, but the flag and the
        // columns are refreshed either way.
        if (removed)
            t->RebuildTimingTable();
    }
    rebuildWindowColumns();
}

void TTraceManager::FilterRemoved(ITraceFilter *filter)
{
    for (TTracer *t : m_tracers) {
        // Must come before UpdateJ1939Flag, which asks whatever filter the tracer still holds.
        t->ForgetFilter(filter);
        UpdateJ1939Flag(t);
    }
}

void TTraceManager::FilterChanged(ITraceFilter *filter)
{
    for (TTracer *t : m_tracers) {
        // Only tracers using this filter report a change, while the flag is refreshed for all. A
        // null filter refreshes just the flags.
        if (filter && t->Filter() == filter && t->m_onSettingsChanged)
            t->m_onSettingsChanged();
        UpdateJ1939Flag(t);
    }
}

// ---------------------------------------------------------------- commands

TTracer *TTraceManager::StartNewTracer()
{
    // Returns nullptr when the host makes no document; nothing is started then.
    TTracer *t = m_host.newTraceDocument ? m_host.newTraceDocument() : nullptr;
    if (t)
        t->TraceStart(true);
    return t;
}

void TTraceManager::StartAll()
{
    if (m_host.traceWindows)
        for (ITraceWindowCommands *w : m_host.traceWindows())
            w->TraceStart();
}

void TTraceManager::PlayAll()
{
    if (m_host.traceWindows)
        for (ITraceWindowCommands *w : m_host.traceWindows())
            w->TracePlay();
}

void TTraceManager::PauseAll()
{
    if (m_host.traceWindows)
        for (ITraceWindowCommands *w : m_host.traceWindows())
            w->TracePause();
}

void TTraceManager::StopAll()
{
    if (m_host.traceWindows)
        for (ITraceWindowCommands *w : m_host.traceWindows())
            w->StopHandler();
    // A tracer without a window (an automation client's) stops as well.
    for (TTracer *tracer : std::vector<TTracer *>(m_tracers))
        if (!tracer->IsStopped())
            tracer->TraceStop();
}

void TTraceManager::debug(const QString &text) const
{
    if (m_host.debugOut)
        m_host.debugOut(QStringLiteral("TraceManager.GetTempTraceFileName"), text);
}

// Forms a name only and creates no file. Without an open project, or when its folder can't be
// made, the system's temporary folder is used.
QString TTraceManager::GetTempTraceFileName() const
{
    QString folder;
    const QString project = m_host.projectFolder ? m_host.projectFolder() : QString();
    if (!project.isEmpty()) {
        folder = m_host.expandPath ? m_host.expandPath(m_strTempDir) : m_strTempDir;
        // Stored paths use backslashes, which Qt does not take as separators on every platform:
        // "/work/demo\_temp" becomes "/work/demo/_temp".
        folder.replace(u'\\', u'/');
        folder = QFileInfo(folder).absoluteFilePath();
        // mkdir makes the last level only, so the parent folder has to exist already.
        if (!QDir(folder).exists() && !QDir().mkdir(folder)) {
            debug(QStringLiteral("Error %1 creating directory %2").arg(errno).arg(folder));
            folder.clear();
        }
    }
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The time down to the millisecond keeps names apart: at 14:30:05 and 7 ms the name ends in
    // "_14-30-05_007.trc".
    const QString name = QDir(folder).filePath(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss_zzz")) + QStringLiteral(".trc"));
    debug(name);
    return name;
}

// ---------------------------------------------------------------- settings

void TTraceManager::ReadSettings()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(QLatin1String(RegistryKey)))
        return;
    // A ring of size 0 would take every position modulo 0, and a type beyond the four
    // kinds has no buffer behind it: both are brought into range.
    if (reg.ValueExists(QStringLiteral("DefaultBufferType")))
        SetDefaultBufferType(reg.ReadInteger(QStringLiteral("DefaultBufferType")));
    if (reg.ValueExists(QStringLiteral("DefaultBufferSize")))
        SetDefaultBufferSize(uint32_t(std::max<qint32>(reg.ReadInteger(QStringLiteral("DefaultBufferSize")), 1)));
    readBool(reg, "DefaultFirstEntrySetsStartTime", m_bDefaultFirstEntrySetsStartTime);
    readFormat(reg, "DefaultTimestampFormat", 2, m_DefaultTimestampFormat);
    readFormat(reg, "DefaultCanIdFormat", 1, m_DefaultCanIdFormat);
    readBool(reg, "DefaultShowDLC", m_bDefaultShowDLC);
    readFormat(reg, "DefaultDataFormat", 2, m_DefaultDataFormat);
    readBool(reg, "DefaultShowHexPGNs", m_bDefaultShowHexPGNs);
    readBool(reg, "DefaultShowHexAddresses", m_bDefaultShowHexAddresses);
    readBool(reg, "ShowColCaptions", m_fShowColCaptions);
    readBool(reg, "ShowStatusBar", m_fShowStatusBar);
    readBool(reg, "ShowHexView", m_bShowHexView);
    readBool(reg, "ShowDataHintInactiveWindow", m_bShowDataHintInactiveWindow);
    readBool(reg, "ShowFileOverwriteWarning", m_bShowFileOverwriteWarning);
    if (reg.ValueExists(QStringLiteral("BytesPerColumn")))
        m_nBytesPerColumn = reg.ReadInteger(QStringLiteral("BytesPerColumn"));
    if (reg.ValueExists(QStringLiteral("BytesPerRow")))
        m_nBytesPerRow = reg.ReadInteger(QStringLiteral("BytesPerRow"));
    if (reg.ValueExists(QStringLiteral("TempDir")))
        m_strTempDir = reg.ReadString(QStringLiteral("TempDir"));
    readBool(reg, "IncludeFilenameInHeader", m_bIncludeFilenameInHeader);
    readBool(reg, "AppendFilterName", m_bAppendFilterName);
}

// Changes the values in memory only; WriteSettings makes them last. The limits have to match those
// in ReadSettings.
void TTraceManager::SetWindowDefaults(const TWindowDefaults &d)
{
    const auto ranged = [](int v, int max) { return v < 0 || v > max ? 0 : v; };
    m_fShowStatusBar = d.showStatusBar;
    m_fShowColCaptions = d.showColCaptions;
    m_bShowHexView = d.showHexView;
    m_bShowDataHintInactiveWindow = d.showDataHintInactiveWindow;
    m_DefaultTimestampFormat = ranged(d.timestampFormat, 2);
    m_DefaultCanIdFormat = ranged(d.canIdFormat, 1);
    m_DefaultDataFormat = ranged(d.dataFormat, 2);
    m_bDefaultShowDLC = d.showDLC;
    m_bDefaultShowHexPGNs = d.showHexPGNs;
    m_bDefaultShowHexAddresses = d.showHexAddresses;
}

void TTraceManager::WriteSettings() const
{
    // One write of the registry file for the whole group, not one per value.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    // Declared after the batch and therefore destroyed before it, so the key object is gone when
    // the batch ends.
    TRegistry reg;
    if (!reg.OpenKey(QLatin1String(RegistryKey), true))
        return;
    reg.WriteInteger(QStringLiteral("DefaultBufferType"), m_DefaultBufferType);
    // The registry value is signed. A size of 3000000000 is stored as 2147483647; unclamped it
    // would turn negative and be read back as 1.
    reg.WriteInteger(QStringLiteral("DefaultBufferSize"), qint32(std::min<uint32_t>(m_dwDefaultBufferSize, 0x7FFFFFFF)));
    reg.WriteBool(QStringLiteral("DefaultFirstEntrySetsStartTime"), m_bDefaultFirstEntrySetsStartTime);
    reg.WriteInteger(QStringLiteral("DefaultTimestampFormat"), m_DefaultTimestampFormat);
    reg.WriteInteger(QStringLiteral("DefaultCanIdFormat"), m_DefaultCanIdFormat);
    reg.WriteBool(QStringLiteral("DefaultShowDLC"), m_bDefaultShowDLC);
    reg.WriteInteger(QStringLiteral("DefaultDataFormat"), m_DefaultDataFormat);
    // Without J1939 these two are not written, so values stored earlier stay in the registry
    // untouched.
    if (m_host.j1939Available && m_host.j1939Available()) {
        reg.WriteBool(QStringLiteral("DefaultShowHexPGNs"), m_bDefaultShowHexPGNs);
        reg.WriteBool(QStringLiteral("DefaultShowHexAddresses"), m_bDefaultShowHexAddresses);
    }
    reg.WriteBool(QStringLiteral("ShowColCaptions"), m_fShowColCaptions);
    reg.WriteBool(QStringLiteral("ShowStatusBar"), m_fShowStatusBar);
    reg.WriteBool(QStringLiteral("ShowHexView"), m_bShowHexView);
    reg.WriteBool(QStringLiteral("ShowDataHintInactiveWindow"), m_bShowDataHintInactiveWindow);
    reg.WriteBool(QStringLiteral("ShowFileOverwriteWarning"), m_bShowFileOverwriteWarning);
    reg.WriteInteger(QStringLiteral("BytesPerColumn"), m_nBytesPerColumn);
    reg.WriteInteger(QStringLiteral("BytesPerRow"), m_nBytesPerRow);
    reg.WriteString(QStringLiteral("TempDir"), m_strTempDir);
    reg.WriteBool(QStringLiteral("IncludeFilenameInHeader"), m_bIncludeFilenameInHeader);
    reg.WriteBool(QStringLiteral("AppendFilterName"), m_bAppendFilterName);
}
