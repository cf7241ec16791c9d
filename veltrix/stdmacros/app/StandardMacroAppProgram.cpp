#include "veltrix/stdmacros/app/StandardMacroAppProgram.h"

#include "common/FormatSettings.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/Language.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionTexts.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/stdmacros/MacroMsgBuff.h"
#include "veltrix/stdmacros/MacroParameter.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/trace/app/TraceDocument.h"

#include <QApplication>

#include <algorithm>
#include <cstring>

using namespace StdMacro;

namespace {

int64_t steadyMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TStandardMacroAppProgram::TStandardMacroAppProgram()
{
    m_trace.SetOpenFile([](const QString &fileName) -> TTracer * {
        TDocuments *docs = TDocuments::Instance();
        auto *doc = docs ? dynamic_cast<TTraceDocument *>(docs->DoFileOpen(fileName, true)) : nullptr;
        return doc ? doc->Tracer() : nullptr;
    });
}

TSymbols *TStandardMacroAppProgram::symbolsOf(int bus)
{
    TConnections *all = TConnections::Instance();
    TConnection *c = all && bus > 0 ? all->FindBus(bus) : nullptr;
    return c ? dynamic_cast<TSymbols *>(c->Symbols()) : nullptr;
}

// ---- compiling ----

bool TStandardMacroAppProgram::ConnectionBus(const QString &name, int &bus) const
{
    TConnections *all = TConnections::Instance();
    if (!all)
        return false;
    for (TConnection *c : all->Items())
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0) {
            bus = c->Bus();
            return true;
        }
    return false;
}

std::vector<int> TStandardMacroAppProgram::EnabledBuses() const
{
    std::vector<int> buses;
    if (TConnections *all = TConnections::Instance())
        for (TConnection *c : all->Items())
            if (c->Enabled())
                buses.push_back(c->Bus());
    return buses;
}

bool TStandardMacroAppProgram::HasSymbols(int bus) const
{
    return symbolsOf(bus) != nullptr;
}

bool TStandardMacroAppProgram::FindReceiveSymbol(int bus, const QString &name, uint32_t &lowest,
                                                 uint32_t &highest, bool &extended) const
{
    TSymbols *symbols = symbolsOf(bus);
    TSymbol *symbol = nullptr;
    if (!symbols || !symbols->GetRcvSymbolByName(name.left(32), &symbol) || !symbol)
        return false;
    lowest = symbol->CanId();
    highest = std::max(symbol->CanId(), symbol->CanIdHi());
    extended = symbol->IsExtended();
    return true;
}

bool TStandardMacroAppProgram::BuildSymbolMessage(int bus, const TParameter &params, int first, bool receive,
                                                  TMacroMessage &msg, uint8_t *mask, TMacroErrorInfo &err) const
{
    TSymbols *symbols = symbolsOf(bus);
    if (!symbols) {
        err.Set(203, params.Value(first).start, params.Value(first).length);
        return false;
    }
    std::vector<TSymbols::TParam> values;
    for (int i = 0; i < params.ValueCount(); ++i) {
        const TParameter::TValueRecord &v = params.Value(i);
        values.push_back({v.name.toString(), int(v.start), int(v.length)});
    }
    TMsgBuff built;
    TParseErrorInfo parse;
    if (!symbols->GetSymMessage(values, first, built, receive ? 2 : 1, params.IsMotorola(), parse)) {
        err.Set(parse.type, uint32_t(std::max(parse.index, 0)), uint32_t(std::max(parse.length, 0)));
        if (parse.type == kSymbolValueError)
            err.strUser = parse.text;
        return false;
    }
    msg = FromMsgBuff(built);
    // A message built from a symbol names every data byte it waits for.
    if (mask) {
        std::memset(mask, 0, 64);
        std::memset(mask, 0xFF, msg.length);
    }
    return true;
}

bool TStandardMacroAppProgram::FindSignal(const QString &name, QString &canonical) const
{
    TSignal *signal = TSignals::Find(name);
    if (!signal)
        return false;
    canonical = signal->Name();
    return true;
}

int TStandardMacroAppProgram::DefaultBusSetting() const
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    return files ? files->DefaultBusSetting() : 0;
}

// ---- project ----

bool TStandardMacroAppProgram::ProjectOpen() const
{
    TApplication *app = TApplication::Instance();
    return app && app->IsProjectOpen() && app->ActiveProject();
}

QString TStandardMacroAppProgram::ProjectPath() const
{
    return ProjectOpen() ? TApplication::Instance()->ActiveProject()->path() : QString();
}

int TStandardMacroAppProgram::ConnectionCount() const
{
    TConnections *all = TConnections::Instance();
    return all ? all->Count() : 0;
}

int TStandardMacroAppProgram::FirstConnectionBus() const
{
    TConnections *all = TConnections::Instance();
    return all && all->Count() > 0 ? all->GetItem(0)->Bus() : 0;
}

QString TStandardMacroAppProgram::ProgramVersion() const
{
    const QString version = TApplication::GetExeVersion();
    return version.isEmpty() ? IStandardMacroProgram::ProgramVersion() : version;
}

// ---- a run ----

uint64_t TStandardMacroAppProgram::ClockMicros(int bus) const
{
    (void)bus;
    return uint64_t(steadyMicros() + m_clockOffset.load(std::memory_order_relaxed));
}

TDefaultConnection TStandardMacroAppProgram::DefaultConnection(bool singleBus, int defaultBus) const
{
    // Asked once at the start of every run: the run forgets the trace of an
    // earlier one and takes its clock from the connection found.
    const_cast<TStandardMacroTraceSteps &>(m_trace).Reset();
    TDefaultConnection dc;
    TConnections *all = TConnections::Instance();
    if (!all)
        return dc;
    TConnection *c = singleBus && defaultBus > 0 ? all->FindBus(defaultBus) : all->FindFirstEnabledConnection();
    if (!c)
        return dc;
    dc.found = true;
    dc.enabled = c->Enabled();
    dc.bus = c->Bus();
    uint64_t driver = 0;
    if (c->GetSystemTime(driver))
        m_clockOffset.store(int64_t(driver) - steadyMicros(), std::memory_order_relaxed);
    return dc;
}

void TStandardMacroAppProgram::MacroSendCheck(TConnection *connection, const TMsgBuff &msg)
{
    if (connection)
        connection->MacroSendCheck(msg);
}

TSendResult TStandardMacroAppProgram::Send(int bus, const TMacroMessage &msg)
{
    TConnections *all = TConnections::Instance();
    if (!all)
        return TSendResult::NoConnection;
    TMsgBuff frame;
    ToMsgBuff(msg, frame);
    if (bus == 0) {
        all->MacroSendCheck(frame);
        return TSendResult::Sent;
    }
    TConnection *c = all->FindBus(bus);
    if (!c)
        return TSendResult::NoConnection;
    if (!c->Enabled())
        return TSendResult::NotEnabled;
    MacroSendCheck(c, frame);
    return TSendResult::Sent;
}

TTraceStepResult TStandardMacroAppProgram::TraceStep(uint8_t opcode, const QString &name, bool repeat,
                                                     int32_t count, uint32_t pause)
{
    return m_trace.Step(opcode, name, repeat, count, pause);
}

bool TStandardMacroAppProgram::TraceBusy()
{
    return m_trace.Busy();
}

QString TStandardMacroAppProgram::SetSignal(const QString &signal, const QString &value)
{
    TSignal *s = TSignals::Find(signal);
    if (!s)
        return QString();
    // Values in macros are written with "." whatever the user's settings.
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = u'.';
    s->SetStringValueEx(value, settings);
    return s->GetNameFromAppOptions();
}

QString TStandardMacroAppProgram::StepSignal(const QString &signal, uint32_t step, bool up)
{
    TSignal *s = TSignals::Find(signal);
    if (!s)
        return QString();
    s->SetValue(up ? s->Value() + double(step) : s->Value() - double(step));
    return s->GetNameFromAppOptions();
}

void TStandardMacroAppProgram::ExecuteCommand(const QString &text)
{
    TApplication *app = TApplication::Instance();
    if (!app)
        return;
    try {
        app->ExecuteCommand(text);
    } catch (const EAppError &e) {
        // A command the program does not know ends nothing but itself.
        app->OutputMessageSafe(e.Text(), 3);
    }
}

void TStandardMacroAppProgram::Beep()
{
    QApplication::beep();
}
