// A program for the compiler tests: connections "Motor" (bus 2) and
// "Body" (bus 1), both enabled; symbols on bus 1 with the receive symbol
// "Engine" (100h..100h, standard) and "Range" (200h..20Fh); the signal
// "Speed". A symbol message "Engine" takes a length-2 data value; a
// multiplexer name "BadMux" fails with 241, a value "TooHot" with the
// symbols' own error 41.
#pragma once

#include "veltrix/stdmacros/MacroCompileContext.h"
#include "veltrix/stdmacros/MacroParameter.h"

#include <cstring>

class TFakeCompileContext : public StdMacro::IMacroCompileContext
{
public:
    bool ConnectionBus(const QString &name, int &bus) const override
    {
        if (name.compare("Motor", Qt::CaseInsensitive) == 0)
            bus = 2;
        else if (name.compare("Body", Qt::CaseInsensitive) == 0)
            bus = 1;
        else
            return false;
        return true;
    }
    std::vector<int> EnabledBuses() const override { return {2, 1}; }
    bool HasSymbols(int bus) const override { return bus == 1; }
    bool FindReceiveSymbol(int bus, const QString &name, uint32_t &lowest, uint32_t &highest,
                           bool &extended) const override
    {
        if (bus != 1)
            return false;
        extended = false;
        if (name == "Engine") {
            lowest = highest = 0x100;
            return true;
        }
        if (name == "Range") {
            lowest = 0x200;
            highest = 0x20F;
            return true;
        }
        return false;
    }
    bool BuildSymbolMessage(int bus, const StdMacro::TParameter &p, int first, bool receive,
                            StdMacro::TMacroMessage &msg, uint8_t *mask, StdMacro::TMacroErrorInfo &err) const override
    {
        (void)receive;
        if (bus != 1 || p.Value(first).name != u"Engine") {
            err.Set(240, p.Value(first).start, p.Value(first).length);
            return false;
        }
        if (p.Value(first + 1).name == u"BadMux") {
            err.Set(241, p.Value(first + 1).start, p.Value(first + 1).length);
            return false;
        }
        if (p.Value(first + 1).name == u"TooHot") {
            err.Set(StdMacro::kSymbolValueError, p.Value(first + 1).start, p.Value(first + 1).length);
            err.strUser = "The value is not within the range.";
            return false;
        }
        msg = StdMacro::TMacroMessage();
        msg.id = 0x100;
        msg.SetDataLength(2);
        if (mask)
            std::memset(mask, 0, 64);
        return p.GetDataBytes(first + 1, msg.data, mask, 2, false, err);
    }
    bool FindSignal(const QString &name, QString &canonical) const override
    {
        if (name.compare("Speed", Qt::CaseInsensitive) != 0)
            return false;
        canonical = "Speed";
        return true;
    }
    int DefaultBusSetting() const override { return 4; }
};
