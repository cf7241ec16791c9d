// What the standard macro compiler asks of the program while it compiles:
// connections by name and the enabled ones, the symbols of a bus (receive
// symbols by name, messages built from symbol, multiplexer and data values)
// and signals by name. The base answers as a program without connections,
// symbols or signals; the macro files give the program's own.
#pragma once

#include "veltrix/stdmacros/MacroErrorInfo.h"
#include "veltrix/stdmacros/MacroMessage.h"

#include <QString>

#include <vector>

namespace StdMacro {

class TParameter;

class IMacroCompileContext
{
public:
    virtual ~IMacroCompileContext() = default;
    // The bus of the connection of that name (compared without regard to case).
    virtual bool ConnectionBus(const QString &name, int &bus) const
    {
        (void)name;
        (void)bus;
        return false;
    }
    // The buses of the enabled connections, in connection order.
    virtual std::vector<int> EnabledBuses() const { return {}; }
    virtual bool HasSymbols(int bus) const
    {
        (void)bus;
        return false;
    }
    // A receive symbol of the bus: its identifier range and extended flag.
    virtual bool FindReceiveSymbol(int bus, const QString &name, uint32_t &lowest, uint32_t &highest,
                                   bool &extended) const
    {
        (void)bus;
        (void)name;
        (void)lowest;
        (void)highest;
        (void)extended;
        return false;
    }
    // Symbol name, multiplexer name and data values from value `first` on;
    // `receive` asks for a message to wait for, with its mask (64 bytes).
    virtual bool BuildSymbolMessage(int bus, const TParameter &params, int first, bool receive,
                                    TMacroMessage &msg, uint8_t *mask, TMacroErrorInfo &err) const
    {
        (void)bus;
        (void)params;
        (void)receive;
        (void)msg;
        (void)mask;
        err.Set(203, 0, 0);
        (void)first;
        return false;
    }
    // A signal of the program by name; gives the name the program knows it by.
    virtual bool FindSignal(const QString &name, QString &canonical) const
    {
        (void)name;
        (void)canonical;
        return false;
    }
    // The default-bus setting, for a bus line that names no number.
    virtual int DefaultBusSetting() const { return 0; }
};

} // namespace StdMacro
