// The binding between a variable and its signal: the variable's source and
// sink faces, and the listener that reports each new multiplexer data to the
// signal. Made when the variable's collection activates (Bind) and dropped
// when it deactivates (Unbind) or the variable goes.
#pragma once

#include "veltrix/symbols/SignalBinding.h"
#include "veltrix/symbols/Variables.h"

class TSignal;
class TSignals;
class TSymbols;
class TVariable;

class TVariableSignal final : public ISignalSource, public ISignalSink, public IVariableListener
{
public:
    // Creates and binds the variable's signal unless it has one. index is
    // the variable's place in its collection (for the data listener).
    static void Bind(TVariable &variable, TVariables &collection, int index, TSignals &signalList);
    // Unbinds and removes the signal (its callbacks hear OnRemove).
    static void Unbind(TVariable &variable, TVariables &collection, int index);
    // Every variable of a symbol file, its virtual ones included.
    static void BindAll(TSymbols &symbols, TSignals &signalList);
    static void UnbindAll(TSymbols &symbols);

    TVariableSignal(TVariable &variable, TSignal *signal) : m_variable(variable), m_signal(signal) {}
    ~TVariableSignal() override;
    TSignal *Signal() const { return m_signal; }

    // ISignalSource
    double GetValue() override;
    QString GetValueText(bool withUnit) override;
    QString GetRawValue() override;
    void DisconnectSignal(TSignal *signal) override;
    // ISignalSink
    void SetValueEx(double value, int source, int destination) override;
    void SetStringValue(const QString &text, const TFormatSettings &settings) override;
    void SetStringValueEx(const QString &text, int source, int destination) override;
    void SetRawValue(const QString &text) override;
    void SetRawValueEx(const QString &text, int source, int destination) override;
    // IVariableListener
    void OnVariableData(const TVariable &variable, const TDataBuff &ownData) override;

private:
    void writeText(const QString &text, const TFormatSettings &settings, int source, int destination);
    void writeRaw(const QString &text, int source, int destination);
    void commit(TDataBuff &data, int source, int destination);

    TVariable &m_variable;
    TSignal *m_signal;
};
