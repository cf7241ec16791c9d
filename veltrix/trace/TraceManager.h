#pragma once
// TTraceManager: the one object that knows every tracer. It feeds each record the receive
// dispatch hands it to every started tracer, in creation order and through each tracer's
// filter; keeps the defaults new tracers take (buffer type and size, display formats) and
// persists them; names the temporary files of file-type tracers; and runs the start,
// pause, play and stop commands of all trace windows at once.
//
// It is the connections' trace seam (ReceiveSeams().tracer): a record costs a walk over
// the tracer list and nothing else, with no lock and no allocation.

#include "veltrix/connections/ReceiveSeams.h"
#include "veltrix/trace/TracerPorts.h"
#include "veltrix/trace/TransmitSource.h"

#include <QString>

#include <functional>
#include <vector>

class TTracer;

// A trace window's commands, as the manager runs them for all windows.
class ITraceWindowCommands
{
public:
    virtual ~ITraceWindowCommands() = default;
    virtual void TraceStart() = 0;  // each does nothing while its command is disabled
    virtual void TracePlay() = 0;
    virtual void TracePause() = 0;
    virtual void StopHandler() = 0;  // runs whatever the command's state
    // The symbols or the connections changed: the columns are laid out again.
    virtual void RebuildColumns() {}
};

// What the manager needs of the application and the documents.
struct TTraceManagerHost {
    // The open project's folder, empty without a saved project.
    std::function<QString()> projectFolder;
    // Expands the path variables ("$(PrjDir)", "$(LibTraceDir)" ...) of a stored folder.
    std::function<QString(const QString &)> expandPath;
    // A new trace document with its tracer (window opened, temporary file attached), or none.
    std::function<TTracer *()> newTraceDocument;
    // The open trace windows, in window-list order.
    std::function<std::vector<ITraceWindowCommands *>()> traceWindows;
    // The transmitted frame's symbol and multiplexer (transmit list first, then the
    // connection's symbols).
    std::function<void(TConnection *, const TMsgBuff &, TMultiplexer *&, TSymbol *&)> txSymbols;
    std::function<bool()> j1939Available;
    // Whether any connection runs the J1939 protocol.
    std::function<bool()> anyJ1939Connection;
    std::function<void(const QString &tag, const QString &text)> debugOut;
};

class TTraceManager final : public ITraceManager
{
public:
    static constexpr const char *RegistryKey = "Software\\Zent\\Veltrix\\6.0\\Trace";

    static TTraceManager *Initialize(bool readSettings = true);
    static void Cleanup();
    static TTraceManager *Instance();

    int Add(TTracer *tracer);
    void Remove(TTracer *tracer);
    TTracer *Find(const QString &fileName) const;
    int Count() const { return int(m_tracers.size()); }
    TTracer *Tracer(int n) const { return n >= 0 && n < Count() ? m_tracers[size_t(n)] : nullptr; }

    TTraceManagerHost &Host() { return m_host; }
    // Ports every new tracer starts with (output window, events, dialogs).
    TTracerPorts &DefaultPorts() { return m_ports; }
    void SetBuses(ITransmitBuses *buses) { m_buses = buses; }
    ITransmitBuses *Buses() const { return m_buses; }

    TTracer *StartNewTracer();
    void StartAll();
    void PlayAll();
    void PauseAll();
    void StopAll();
    QString GetTempTraceFileName() const;
    double CalcMemoryUsage(uint32_t entries) const;

    // ---- the receive dispatch ----
    void ProcessRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol, uint64_t micros) override;
    void ProcessTxMessage(TConnection *connection, const TMsgBuff &msg, uint64_t micros) override;
    void ProcessErrorWarning(int bus, uint32_t status, uint64_t micros) override;
    void ProcessEventPnP(int bus, uint8_t hardware, uint32_t plugType, uint64_t micros) override;
    void ProcessHardwareEventParam(int bus, uint8_t hardware, const QString &text, uint16_t param,
                                   uint64_t micros) override;
    void ProcessJ1939Error(int, uint32_t, uint64_t) {}
    bool StartedTracerUsesBus(int bus) override;
    bool AnyTracerRecording() override;

    // ---- what the tracers follow of the program ----
    // Symbols were activated, assigned or removed (`deactivating`: a symbol file goes away,
    // so running loads and saves stop first).
    void SymbolsChanged(bool deactivating);
    // A connection came or went (`removed`), or changed its symbols.
    void ConnectionsChanged(bool removed);
    // A message filter went away: its tracers forget it without saving settings.
    void FilterRemoved(ITraceFilter *filter);
    // A message filter changed: its tracers save their settings.
    void FilterChanged(ITraceFilter *filter);
    void UpdateJ1939Flag(TTracer *tracer) const;

    // ---- defaults and settings ----
    void ReadSettings();
    void WriteSettings() const;
    uint32_t DefaultBufferSize() const { return m_dwDefaultBufferSize; }
    void SetDefaultBufferSize(uint32_t v) { m_dwDefaultBufferSize = v < 1 ? 1 : v; }
    int DefaultBufferType() const { return m_DefaultBufferType; }
    void SetDefaultBufferType(int v) { m_DefaultBufferType = v < 0 || v > 3 ? 0 : v; }
    int DefaultTimestampFormat() const { return m_DefaultTimestampFormat; }
    int DefaultCanIdFormat() const { return m_DefaultCanIdFormat; }
    bool DefaultShowDLC() const { return m_bDefaultShowDLC; }
    int DefaultDataFormat() const { return m_DefaultDataFormat; }
    bool DefaultShowHexPGNs() const { return m_bDefaultShowHexPGNs; }
    bool DefaultShowHexAddresses() const { return m_bDefaultShowHexAddresses; }
    bool DefaultFirstEntrySetsStartTime() const { return m_bDefaultFirstEntrySetsStartTime; }
    void SetDefaultFirstEntrySetsStartTime(bool v) { m_bDefaultFirstEntrySetsStartTime = v; }
    bool ShowColCaptions() const { return m_fShowColCaptions; }
    void SetShowColCaptions(bool v) { m_fShowColCaptions = v; }
    bool ShowStatusBar() const { return m_fShowStatusBar; }
    void SetShowStatusBar(bool v) { m_fShowStatusBar = v; }
    bool ShowHexView() const { return m_bShowHexView; }
    void SetShowHexView(bool v) { m_bShowHexView = v; }
    bool ShowDataHintInactiveWindow() const { return m_bShowDataHintInactiveWindow; }
    bool ShowFileOverwriteWarning() const { return m_bShowFileOverwriteWarning; }
    bool SessionShowFileOverwriteWarning() const { return m_bSessionShowFileOverwriteWarning; }
    void SetShowFileOverwriteWarning(bool v) { m_bShowFileOverwriteWarning = m_bSessionShowFileOverwriteWarning = v; }
    void HideFileOverwriteWarningForSession() { m_bSessionShowFileOverwriteWarning = false; }
    int BytesPerColumn() const { return m_nBytesPerColumn; }
    int BytesPerRow() const { return m_nBytesPerRow; }
    // The hex view's layout as the user last chose it (new trace windows start with it).
    void SetHexLayout(int bytesPerRow, int bytesPerColumn)
    {
        m_nBytesPerRow = bytesPerRow;
        m_nBytesPerColumn = bytesPerColumn;
    }
    QString TempDir() const { return m_strTempDir; }
    void SetTempDir(const QString &v) { m_strTempDir = v; }
    bool IncludeFilenameInHeader() const { return m_bIncludeFilenameInHeader; }
    void SetIncludeFilenameInHeader(bool v) { m_bIncludeFilenameInHeader = v; }
    bool AppendFilterName() const { return m_bAppendFilterName; }
    void SetAppendFilterName(bool v) { m_bAppendFilterName = v; }
    // What a new trace window starts with (the options dialog sets them).
    struct TWindowDefaults {
        bool showStatusBar = true, showColCaptions = true, showHexView = true, showDataHintInactiveWindow = false;
        int timestampFormat = 0, canIdFormat = 0, dataFormat = 0;
        bool showDLC = false, showHexPGNs = false, showHexAddresses = false;
    };
    // Values out of range fall back to the first form, as a stored value would.
    void SetWindowDefaults(const TWindowDefaults &d);

private:
    TTraceManager() = default;
    ~TTraceManager() override;
    void debug(const QString &text) const;
    void rebuildWindowColumns();
    // ProcessRxMessage for any list; the one-tracer list without a filter goes by itself.
    void processRxEach(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol, uint64_t micros);

    std::vector<TTracer *> m_tracers;
    TTraceManagerHost m_host;
    TTracerPorts m_ports;
    ITransmitBuses *m_buses = nullptr;
    uint32_t m_dwDefaultBufferSize = 100000;
    int m_DefaultBufferType = 3;
    int m_DefaultTimestampFormat = 0;
    int m_DefaultCanIdFormat = 0;
    bool m_bDefaultShowDLC = false;
    int m_DefaultDataFormat = 0;
    bool m_bDefaultShowHexPGNs = false, m_bDefaultShowHexAddresses = false;
    bool m_fShowColCaptions = true, m_fShowStatusBar = true, m_bShowHexView = true;
    bool m_bShowDataHintInactiveWindow = false;
    bool m_bShowFileOverwriteWarning = true, m_bSessionShowFileOverwriteWarning = true;
    bool m_bDefaultFirstEntrySetsStartTime = false;
    int m_nBytesPerColumn = 1, m_nBytesPerRow = 16;
    QString m_strTempDir = QStringLiteral("$(PrjDir)\\_temp");
    bool m_bIncludeFilenameInHeader = false, m_bAppendFilterName = false;
};

// Module functions of the connections' self-receive check.
bool TraceManagerExists();
int GetTracerCount();
TTracer *GetTracer(int n);
