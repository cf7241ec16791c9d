#include "veltrix/stdmacros/StandardMacroHost.h"

#include "platform/threads/MainThread.h"
#include "veltrix/stdmacros/StandardMacroFile.h"
#include "veltrix/stdmacros/StandardMacroProgram.h"

#include <QDateTime>

#include <thread>

namespace StdMacro {

TStandardMacroHost::TStandardMacroHost(IStandardMacroProgram &program, TStandardMacroFile &file,
                                       std::stop_token stop)
    : m_program(program), m_file(file), m_stop(std::move(stop))
{
}

template <class F> bool TStandardMacroHost::onMain(F &&work)
{
    try {
        return platform::MainThread::run(std::forward<F>(work), m_stop);
    } catch (...) {
        return false;
    }
}

uint64_t TStandardMacroHost::Now()
{
    return m_program.ClockMicros(m_clockBus);
}

void TStandardMacroHost::Sleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QString TStandardMacroHost::StartTimeText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz"));
}

TDefaultConnection TStandardMacroHost::DefaultConnection(bool singleBus, int defaultBus)
{
    TDefaultConnection dc;
    onMain([&] { dc = m_program.DefaultConnection(singleBus, defaultBus); });
    m_clockBus = dc.bus;
    return dc;
}

TSendResult TStandardMacroHost::Send(int bus, const TMacroMessage &msg)
{
    TSendResult result = TSendResult::Failed;
    bool threw = false;
    const bool ran = platform::MainThread::run(
        [&] {
            try {
                result = m_program.Send(bus, msg);
            } catch (...) {
                threw = true;
            }
        },
        m_stop);
    // A send the stop overtook is no failure: the run ends anyway.
    return !ran ? TSendResult::Sent : threw ? TSendResult::Failed : result;
}

TTraceStepResult TStandardMacroHost::TraceStep(uint8_t opcode, const QString &name, bool repeat, int32_t count,
                                               uint32_t pause)
{
    TTraceStepResult r;
    // The end-of-run stop also runs when the run was stopped.
    if (opcode == 17 && m_stop.stop_requested())
        platform::MainThread::run([&] { r = m_program.TraceStep(opcode, name, repeat, count, pause); });
    else
        onMain([&] { r = m_program.TraceStep(opcode, name, repeat, count, pause); });
    return r;
}

bool TStandardMacroHost::TraceBusy()
{
    bool busy = false;
    onMain([&] { busy = m_program.TraceBusy(); });
    return busy;
}

void TStandardMacroHost::PrintToOutputWindow(const QString &text)
{
    onMain([&] { m_program.PrintToOutputWindow(text); });
}

void TStandardMacroHost::ExecuteCommand(const QString &text)
{
    onMain([&] { m_program.ExecuteCommand(text); });
}

void TStandardMacroHost::ClearStatus()
{
    onMain([&] { m_file.ClearOutput(); });
}

QString TStandardMacroHost::SetSignal(const QString &signal, const QString &value)
{
    QString shown;
    onMain([&] { shown = m_program.SetSignal(signal, value); });
    return shown;
}

QString TStandardMacroHost::StepSignal(const QString &signal, uint32_t step, bool up)
{
    QString shown;
    onMain([&] { shown = m_program.StepSignal(signal, step, up); });
    return shown;
}

int TStandardMacroHost::MessageBox(const QString &text, const QString &caption, uint32_t style)
{
    int button = 2;
    onMain([&] { button = m_program.MessageBox(text, caption, style); });
    return button;
}

void TStandardMacroHost::Beep()
{
    onMain([&] { m_program.Beep(); });
}

void TStandardMacroHost::Status(const QString &line)
{
    m_file.AddStatusEvent(line);
}

} // namespace StdMacro
