// The receive dispatch's hook into the standard macros: every data and
// remote frame that passed a connection's filter goes to the running macro
// (a copy into the macro's queue; no lock, no allocation).
#pragma once

#include "veltrix/connections/ReceiveSeams.h"

class TStandardMacroReceiveHook : public IStandardMacros
{
public:
    void ProcessMessage(uint8_t bus, const TMsgBuff &msg) override;
    // The hook the connections call while the list exists.
    static TStandardMacroReceiveHook &Instance();
};
