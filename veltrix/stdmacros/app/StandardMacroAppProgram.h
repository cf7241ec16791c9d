// TStandardMacroAppProgram: the main program as standard macros see it. It
// answers the compiler from the connections, their symbols and the
// application's signals, and carries a run's steps (main thread) to the
// connections' transmit list, the signals, the tracers of trace documents,
// the output window and the application's commands. The run's clock is the
// local monotonic clock, set once per run to the default connection's
// driver time, so no instruction waits for the driver.
#pragma once

#include "veltrix/stdmacros/StandardMacroProgram.h"
#include "veltrix/stdmacros/app/StandardMacroTraceSteps.h"

#include <atomic>

class TConnection;
class TMsgBuff;
class TSymbols;

class TStandardMacroAppProgram final : public StdMacro::IStandardMacroProgram
{
public:
    TStandardMacroAppProgram();

    // ---- compiling ----
    bool ConnectionBus(const QString &name, int &bus) const override;
    std::vector<int> EnabledBuses() const override;
    bool HasSymbols(int bus) const override;
    bool FindReceiveSymbol(int bus, const QString &name, uint32_t &lowest, uint32_t &highest,
                           bool &extended) const override;
    bool BuildSymbolMessage(int bus, const StdMacro::TParameter &params, int first, bool receive,
                            StdMacro::TMacroMessage &msg, uint8_t *mask,
                            StdMacro::TMacroErrorInfo &err) const override;
    bool FindSignal(const QString &name, QString &canonical) const override;
    int DefaultBusSetting() const override;

    // ---- project ----
    bool ProjectOpen() const override;
    QString ProjectPath() const override;
    int ConnectionCount() const override;
    int FirstConnectionBus() const override;
    QString ProgramVersion() const override;

    // ---- a run ----
    uint64_t ClockMicros(int bus) const override;
    StdMacro::TDefaultConnection DefaultConnection(bool singleBus, int defaultBus) const override;
    StdMacro::TSendResult Send(int bus, const StdMacro::TMacroMessage &msg) override;
    StdMacro::TTraceStepResult TraceStep(uint8_t opcode, const QString &name, bool repeat, int32_t count,
                                         uint32_t pause) override;
    bool TraceBusy() override;
    QString SetSignal(const QString &signal, const QString &value) override;
    QString StepSignal(const QString &signal, uint32_t step, bool up) override;
    void ExecuteCommand(const QString &text) override;
    void Beep() override;

    // A standard macro's frame on one connection: through the row of the
    // transmit list that macros use for frames of its kind (found by
    // symbol and multiplexer, else by type and length; added when there is
    // none), sent at once. Nothing for a disabled connection.
    static void MacroSendCheck(TConnection *connection, const TMsgBuff &msg);

    TStandardMacroTraceSteps &TraceSteps() { return m_trace; }

private:
    static TSymbols *symbolsOf(int bus);

    TStandardMacroTraceSteps m_trace;
    // Driver time minus local monotonic time, in microseconds.
    mutable std::atomic<int64_t> m_clockOffset{0};
};
