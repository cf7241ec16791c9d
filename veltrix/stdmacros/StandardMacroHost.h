// TStandardMacroHost: the run host of a standard macro in the program. It
// reads the default connection's local clock on the worker, carries every
// step that touches the program to the main thread (MainThread::run with the
// run's stop token, so a stop never waits for a step the main thread has not
// begun) and hands status lines to the macro file.
#pragma once

#include "veltrix/stdmacros/MacroRunHost.h"

#include <stop_token>

class TStandardMacroFile;

namespace StdMacro {

class IStandardMacroProgram;

class TStandardMacroHost : public IMacroRunHost
{
public:
    TStandardMacroHost(IStandardMacroProgram &program, TStandardMacroFile &file, std::stop_token stop);

    uint64_t Now() override;
    void Sleep(uint32_t ms) override;
    QString StartTimeText() override;
    TDefaultConnection DefaultConnection(bool singleBus, int defaultBus) override;
    TSendResult Send(int bus, const TMacroMessage &msg) override;
    TTraceStepResult TraceStep(uint8_t opcode, const QString &name, bool repeat, int32_t count,
                               uint32_t pause) override;
    bool TraceBusy() override;
    void PrintToOutputWindow(const QString &text) override;
    void ExecuteCommand(const QString &text) override;
    void ClearStatus() override;
    QString SetSignal(const QString &signal, const QString &value) override;
    QString StepSignal(const QString &signal, uint32_t step, bool up) override;
    int MessageBox(const QString &text, const QString &caption, uint32_t style) override;
    void Beep() override;
    void Status(const QString &line) override;

private:
    template <class F> bool onMain(F &&work);

    IStandardMacroProgram &m_program;
    TStandardMacroFile &m_file;
    std::stop_token m_stop;
    int m_clockBus = 0;
};

} // namespace StdMacro
