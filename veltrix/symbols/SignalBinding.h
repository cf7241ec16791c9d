// The two faces a variable turns to its signal: the source the signal reads
// its value, text and raw text from, and the sink it hands written values to.
// Both are called on the main thread only.
#pragma once

#include "common/FormatSettings.h"

#include <QString>

class TSignal;

class ISignalSource
{
public:
    virtual ~ISignalSource() = default;
    virtual double GetValue() = 0;
    virtual QString GetValueText(bool withUnit) = 0;
    virtual QString GetRawValue() = 0;
    // The signal is going away: the source forgets it.
    virtual void DisconnectSignal(TSignal *signal) = 0;
};

class ISignalSink
{
public:
    virtual ~ISignalSink() = default;
    // Source and Destination are the J1939 addresses of the automatic send;
    // -1 lets the connection choose.
    virtual void SetValueEx(double value, int source, int destination) = 0;
    virtual void SetStringValue(const QString &text, const TFormatSettings &settings) = 0;
    virtual void SetStringValueEx(const QString &text, int source, int destination) = 0;
    virtual void SetRawValue(const QString &text) = 0;
    virtual void SetRawValueEx(const QString &text, int source, int destination) = 0;
    void SetValue(double value) { SetValueEx(value, -1, -1); }
};
