// TStandardMacroRun: runs one compiled standard macro, instruction by
// instruction, on the thread that calls Execute (the macro file's worker).
// It sends, waits for times, frames and keys, branches on the result flag,
// drives tracers, changes signals, shows message boxes and writes status
// lines, all through its host. Received frames come in through
// ProcessMessage on the main thread: a filter test and a queue push, without
// lock or allocation. RequestStop may be called from any thread and wakes
// every wait. The run never reads past its program.
#pragma once

#include "veltrix/stdmacros/MacroProgram.h"
#include "veltrix/stdmacros/MacroReceiveQueue.h"
#include "veltrix/stdmacros/MacroRunHost.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

namespace StdMacro {

struct TMacroRunOptions {
    int defaultBusSetting = 0;   // used when the header names no bus
    bool showTimestamps = true;
    QString displayName;         // caption of a message box without one
    uint32_t startPC = 0;
    QStringList signalNames;         // the signals the program's operands index
    QChar decimalSeparator = u'.';
};

class TStandardMacroRun
{
public:
    static constexpr int MaxCallDepth = 100;
    enum TExitCode { ecNormal = 0, ecPastEnd = 1, ecSendFailed = 2 };

    TStandardMacroRun(const TStandardMacroHeader &header, std::vector<uint8_t> program, IMacroRunHost &host,
                      TMacroRunOptions options);

    int Execute();
    void RequestStop();
    bool StopRequested() const { return m_stop.load(std::memory_order_acquire); }
    bool ResultFlag() const { return m_R; }

    // Main thread, from the receive dispatch: data and remote frames only.
    void ProcessMessage(uint8_t bus, const TMacroMessage &msg)
    {
        if (!m_receiving.load(std::memory_order_relaxed))
            return;
        if (m_single && bus != m_defaultBus)
            return;
        const uint32_t id = msg.IsExtended() ? msg.id : msg.id << 18;
        if (((id ^ m_filterCode) & ~m_filterMask) != 0)
            return;
        m_queue.Push(bus, msg);
    }
    void KeyPressed() { m_keyEvent.Set(); }
    TMacroReceiveQueue &Queue() { return m_queue; }

    // Elapsed microseconds as the status lines show them: 100 µs units, at
    // least 5 digits, the separator before the last four, at most 9 characters.
    static QString TimeText(uint64_t elapsedMicros, QChar decimalSeparator);
    static QString IdText(uint32_t id, bool extended);

private:
    enum TStep { stNext, stEnd };
    TStep step(uint8_t op, const uint8_t *o, int &exitCode);
    TStep send(const uint8_t *o, int &exitCode);
    void plainWait(uint32_t ms);
    void receiveWait(uint8_t op, const uint8_t *o);
    bool matches(uint8_t op, TRcvFrame &frame) const;
    void waitKey(uint32_t ms);
    void traceStep(uint8_t op, const uint8_t *o);
    void waitingLine(uint8_t op, uint32_t time, uint8_t bus, const QString &id);
    void status(const QString &text);
    void error(const QString &text) { status(QLatin1Char('!') + text); }
    void statusIf(const QString &text)
    {
        if (m_header.bStatusOutput)
            status(text);
    }
    static QString fieldText(const uint8_t *p, uint32_t units);
    QString signalName(uint32_t index) const;

    TStandardMacroHeader m_header;
    std::vector<uint8_t> m_program;
    IMacroRunHost &m_host;
    TMacroRunOptions m_options;
    bool m_single;
    uint8_t m_defaultBus;
    uint32_t m_filterCode;
    uint32_t m_filterMask;
    std::atomic<bool> m_receiving{false};
    std::atomic<bool> m_stop{false};
    TMacroReceiveQueue m_queue;
    TMacroWakeEvent m_keyEvent;
    TMacroWakeEvent m_stopEvent;

    // Run state.
    uint32_t m_pc = 0;
    bool m_R = false;
    bool m_M = false;
    TRcvFrame m_B;
    uint8_t m_nBus = 0;
    uint32_t m_stack[MaxCallDepth] = {};
    int m_depth = 0;
    uint64_t m_llStartTime = 0;
    uint64_t m_llCurrentTime = 0;
    bool m_traced = false;
    // The wait being satisfied.
    TMacroMessage m_expected;
    uint8_t m_expectedMask[64] = {};
    uint8_t m_expectedDlc = 0xFF;
};

} // namespace StdMacro
