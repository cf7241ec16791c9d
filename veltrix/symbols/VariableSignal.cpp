/*
 * Ties variables to signals in both directions. Bind copies a variable's description into a new
 * signal and gives the variable ownership of the binding; if the variable has a multiplexer, the
 * binding also becomes the signal's source and sink and the collection's listener. New multiplexer
 * data reaches the signal through OnVariableData, while text and raw values written to the signal
 * go into a copy of the multiplexer's data and then through commit. Destroying the binding removes
 * the signal.
 */
#include "veltrix/symbols/VariableSignal.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/MultiplexerSend.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/Variable.h"

#include "common/DataBuff.h"
#include "veltrix/app/Language.h"
#include "veltrix/connections/ConnectionsHost.h"

#include <algorithm>

// A second call for a bound variable changes nothing. If the list returns no signal, the variable
// stays unbound.
void TVariableSignal::Bind(TVariable &v, TVariables &collection, int index, TSignals &signalList)
{
    if (v.Binding())
        return;
    TSignal *s = signalList.AddSignal(v.GetQualifiedName());
    if (!s)
        return;
    auto binding = std::make_unique<TVariableSignal>(v, s);
    s->SetSymbols(v.Symbols());
    s->SetUnit(v.Unit());
    s->SetMin(v.Min());
    s->SetMax(v.Max());
    s->SetDataType(v.DataType());
    s->LinkValueTable(v.Enum());
    s->SetOutputFormat(v.OutputFormat());
    s->SetInitValue(v.DefaultValue());
    s->SetComment(v.Comment());
    s->SetSPN(v.SPN());
    if (TMultiplexer *mux = v.Parent()) {
        s->SetCategory(ZentGetResourceString(Symbols_CANSymbolsCategory));
        s->SetVariable(&v);
        // The signal and the collection keep plain pointers to the binding. They stay valid when
        // the unique_ptr moves into the variable below, because the object itself does not move.
        s->AttachSource(binding.get());
        s->AttachSink(binding.get());
        s->SetValueChangeTime(mux->DataTime());
        collection.SetListener(index, binding.get());
    } else {
        s->SetCategory(ZentGetResourceString(Symbols_VirtualCategory));
    }
    s->SetDecimalPlaces(v.DecimalPlaces());
    s->SetLongName(v.LongName());
    const QStringList attributes = v.Attributes();
    s->AssignAttributes(&attributes);
    v.SetBinding(std::move(binding));
    s->Reset();
    // Reset stamps no time; a bound signal keeps its multiplexer's.
    if (TMultiplexer *mux = v.Parent())
        s->SetValueChangeTime(mux->DataTime());
}

void TVariableSignal::Unbind(TVariable &v, TVariables &collection, int index)
{
    // The listener entry goes first: it is a plain pointer to the binding, and OnSetData would
    // call through it after the binding is gone.
    collection.SetListener(index, nullptr);
    v.SetBinding(nullptr);
}

namespace {

template <class F> void forEachVariables(TSymbols &symbols, F &&f)
{
    for (int i = 0; i < symbols.Count(); ++i)
        for (const auto &m : symbols.Item(i)->Multiplexers())
            f(m->Variables());
    f(symbols.VirtualVariables());
}

} // namespace

void TVariableSignal::BindAll(TSymbols &symbols, TSignals &signalList)
{
    forEachVariables(symbols, [&](TVariables &vars) {
        for (int i = 0; i < vars.Count(); ++i)
            Bind(*vars.Item(i), vars, i, signalList);
    });
}

void TVariableSignal::UnbindAll(TSymbols &symbols)
{
    forEachVariables(symbols, [&](TVariables &vars) {
        for (int i = 0; i < vars.Count(); ++i)
            Unbind(*vars.Item(i), vars, i);
    });
}

TVariableSignal::~TVariableSignal()
{
    // The member is cleared before the signal is touched, so a DisconnectSignal that arrives
    // during the removal matches nothing. If DisconnectSignal ran earlier, there is nothing left
    // to undo.
    TSignal *s = std::exchange(m_signal, nullptr);
    if (!s)
        return;
    s->SetVariable(nullptr);
    s->AttachSource(nullptr);
    s->AttachSink(nullptr);
    if (TSignals *c = s->Collection())
        c->RemoveSignal(s);
}

// ---- source ----

double TVariableSignal::GetValue()
{
    // Until the variable has data of its own it reads as 0.0; the two text getters return an empty
    // string instead.
    const TDataBuff *d = m_variable.OwnData();
    return d ? m_variable.GetValueFromData(*d) : 0.0;
}

QString TVariableSignal::GetValueText(bool withUnit)
{
    const TDataBuff *d = m_variable.OwnData();
    return d ? m_variable.GetStringValueFromData(*d, FormatSettings(), withUnit) : QString();
}

QString TVariableSignal::GetRawValue()
{
    const TDataBuff *d = m_variable.OwnData();
    return d ? d->GetAsRawString() : QString();
}

void TVariableSignal::DisconnectSignal(TSignal *signal)
{
    if (signal == m_signal)
        m_signal = nullptr;
}

void TVariableSignal::OnVariableData(const TVariable &, const TDataBuff &)
{
    if (m_signal && m_variable.Parent())
        m_signal->OnChangeValue(m_variable.Parent()->DataTime());
}

// ---- sink ----

void TVariableSignal::SetValueEx(double value, int source, int destination)
{
    MultiplexerSend::WriteValue(m_variable, value, source, destination);
}

// Shared last step of writeText and writeRaw. Both have already checked that the variable has a
// multiplexer, so mux is used without a test.
void TVariableSignal::commit(TDataBuff &data, int source, int destination)
{
    TMultiplexer *mux = m_variable.Parent();
    uint64_t micros = 0;
    // The data is stamped 0 when the host gives no time.
    if (!ConnectionsHost().GetSystemTime(&micros))
        micros = 0;
    mux->SetData(data, micros);
    if (m_signal)
        m_signal->OnChangeValue(micros);
    if (m_variable.AutoTransmit() && mux->Symbol() && mux->Symbol()->IsSend())
        MultiplexerSend::SendOnce(*mux, source, destination);
}

void TVariableSignal::writeText(const QString &input, const TFormatSettings &settings, int source, int destination)
{
    TMultiplexer *mux = m_variable.Parent();
    if (!mux || !m_signal)
        return;
    QString text = input;
    // String variables are parsed from quoted text, so missing quotes are added: abc becomes "abc"
    // and empty text becomes a pair of quotes. Text already quoted at both ends stays as it is; a
    // lone quote mark is wrapped too.
    if (m_variable.DataType() == vtDataTypeString || m_variable.DataType() == vtDataTypeUtf8String) {
        if (text.isEmpty())
            text = QStringLiteral("\"\"");
        else if (!(text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')))
            text = u'"' + text + u'"';
    }
    // Parsing works on a copy, so text that fails to parse leaves the multiplexer's data
    // unchanged.
    std::unique_ptr<TDataBuff> copy = mux->Data().Clone();
    copy->ParentIsMsg = true;
    TParseErrorInfo err;
    if (!m_variable.StringToData(text, *copy, err, settings, true))
        return;
    commit(*copy, source, destination);
}

void TVariableSignal::SetStringValue(const QString &text, const TFormatSettings &settings)
{
    writeText(text, settings, -1, -1);
}

void TVariableSignal::SetStringValueEx(const QString &text, int source, int destination)
{
    writeText(text, FormatSettings(), source, destination);
}

// Only the variable's own bytes change; the message's other variables keep theirs.
void TVariableSignal::writeRaw(const QString &text, int source, int destination)
{
    TMultiplexer *mux = m_variable.Parent();
    if (!mux || !m_signal)
        return;
    std::unique_ptr<TDataBuff> copy = mux->Data().Clone();
    copy->ParentIsMsg = true;
    std::unique_ptr<TDataBuff> bytes = mux->Data().Clone();
    bytes->SetAsString(text);
    const int first = m_variable.ByteIndex();
    // The count is cut at the end of the data. With 8 bytes, ByteIndex 7 and 16 bits, min(2, 1)
    // copies one byte; with ByteIndex 2, bytes 0 and 1 of the text land in bytes 2 and 3. A count
    // of zero or less copies nothing.
    const int n = std::min(m_variable.BitCount() / 8, int(copy->Size()) - first);
    for (int i = 0; i < n; ++i)
        copy->SetData8(first + i, bytes->GetData8(i));
    commit(*copy, source, destination);
}

void TVariableSignal::SetRawValue(const QString &text) { writeRaw(text, -1, -1); }

void TVariableSignal::SetRawValueEx(const QString &text, int source, int destination)
{
    writeRaw(text, source, destination);
}
