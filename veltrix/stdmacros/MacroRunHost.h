// What a standard macro run needs of the program. The interpreter calls it
// from its worker thread; the program's host carries every step that touches
// connections, tracers, signals, windows or commands to the main thread and
// waits for it there. Clock, sleep and waits are the host's too, so that a
// test drives time by hand.
#pragma once

#include "veltrix/stdmacros/MacroMessage.h"
#include "veltrix/stdmacros/MacroWakeEvent.h"

#include <QString>

#include <cstdint>

namespace StdMacro {

enum class TSendResult { Sent, NoConnection, NotEnabled, Failed };

struct TDefaultConnection {
    bool found = false;
    bool enabled = false;
    int bus = 0;
};

// Result of a trace step: the status line it writes (empty: none), whether
// it is an error line, and whether the run waits for the tracer to finish
// loading or saving.
struct TTraceStepResult {
    // An error line written before the line (a save folder that is not there).
    QString errorBefore;
    QString line;
    bool error = false;
    bool waitWhileBusy = false;
};

class IMacroRunHost
{
public:
    virtual ~IMacroRunHost() = default;

    // ---- time (worker thread) ----
    // The default connection's clock in microseconds.
    virtual uint64_t Now() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // Waits for the event up to timeoutMs (TMacroWakeEvent::Infinite: endless).
    virtual bool Wait(TMacroWakeEvent &event, int64_t timeoutMs) { return event.Wait(timeoutMs); }
    // The start time as the program writes absolute times.
    virtual QString StartTimeText() { return QString(); }

    // ---- main-thread steps ----
    // Single-bus macros ask for the connection of their default bus, others
    // for the first enabled one.
    virtual TDefaultConnection DefaultConnection(bool singleBus, int defaultBus) = 0;
    virtual TSendResult Send(int bus, const TMacroMessage &msg) = 0;
    virtual TTraceStepResult TraceStep(uint8_t opcode, const QString &name, bool repeat, int32_t count,
                                       uint32_t pause)
    {
        (void)opcode;
        (void)name;
        (void)repeat;
        (void)count;
        (void)pause;
        return {};
    }
    // The tracer of the last open or save step is still loading or saving.
    virtual bool TraceBusy() { return false; }
    virtual void PrintToOutputWindow(const QString &text) { (void)text; }
    virtual void ExecuteCommand(const QString &text) { (void)text; }
    virtual void ClearStatus() {}
    // Sets a signal from a text; gives the name to show, empty when the
    // signal is gone.
    virtual QString SetSignal(const QString &signal, const QString &value)
    {
        (void)signal;
        (void)value;
        return QString();
    }
    virtual QString StepSignal(const QString &signal, uint32_t step, bool up)
    {
        (void)signal;
        (void)step;
        (void)up;
        return QString();
    }
    // Shows a message box owned by the main window; the button pressed
    // (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No, ...).
    virtual int MessageBox(const QString &text, const QString &caption, uint32_t style)
    {
        (void)text;
        (void)caption;
        (void)style;
        return 2;
    }
    virtual void Beep() {}

    // ---- status window (worker thread; the window queues the line) ----
    virtual void Status(const QString &line) = 0;
};

} // namespace StdMacro
