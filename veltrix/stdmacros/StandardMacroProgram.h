// What the standard macro files need of the main program beyond compiling:
// the project, the connections a run sends on and times itself by, and the
// steps on tracers, signals, the output window and commands. The calls
// marked "main thread" are only made there (the run's host carries them).
// The base is a program without project or connections; start-up installs
// the program's own (TStandardMacroFiles::SetProgram).
#pragma once

#include "veltrix/stdmacros/MacroCompileContext.h"
#include "veltrix/stdmacros/MacroRunHost.h"

#include <QString>

#include <chrono>
#include <functional>

namespace StdMacro {

class IStandardMacroProgram : public IMacroCompileContext
{
public:
    // ---- project (main thread) ----
    virtual bool ProjectOpen() const { return false; }
    virtual QString ProjectPath() const { return QString(); }
    virtual int ConnectionCount() const { return 0; }
    // The bus of the only connection (when there is exactly one).
    virtual int FirstConnectionBus() const { return 0; }
    // The program's four-field file version, for the compiled-macros folder.
    virtual QString ProgramVersion() const { return QStringLiteral("6.0.0.0"); }

    // ---- a run ----
    // The local monotonic clock of the bus's connection in microseconds
    // (any thread; never a round trip to the driver).
    virtual uint64_t ClockMicros(int bus) const
    {
        (void)bus;
        return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
    }
    // Main thread.
    virtual TDefaultConnection DefaultConnection(bool singleBus, int defaultBus) const
    {
        (void)singleBus;
        (void)defaultBus;
        return {};
    }
    virtual TSendResult Send(int bus, const TMacroMessage &msg)
    {
        (void)bus;
        (void)msg;
        return TSendResult::NoConnection;
    }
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
    virtual bool TraceBusy() { return false; }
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
    virtual void ExecuteCommand(const QString &text) { (void)text; }
    // The macro pane of the output window.
    virtual void PrintToOutputWindow(const QString &text);
    // A message box owned by the main window (through the message box hook);
    // the button pressed, 2 (Cancel) when nobody can answer.
    virtual int MessageBox(const QString &text, const QString &caption, uint32_t style);
    virtual void Beep() {}

    // How message boxes are shown: the windowed part installs a dialog,
    // tests an answer.
    using TMessageBoxHook = std::function<int(const QString &text, const QString &caption, uint32_t style)>;
    static void SetMessageBoxHook(TMessageBoxHook hook);
};

} // namespace StdMacro
