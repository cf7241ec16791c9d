#include "veltrix/stdmacros/StandardMacroReceiveHook.h"

#include "busaccess/MsgBuff.h"
#include "veltrix/stdmacros/MacroMsgBuff.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"

void TStandardMacroReceiveHook::ProcessMessage(uint8_t bus, const TMsgBuff &msg)
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    if (!files || !files->RunningMacro() || !(msg.IsDataFrame() || msg.IsRTR()))
        return;
    files->ProcessMessage(bus, StdMacro::FromMsgBuff(msg));
}

TStandardMacroReceiveHook &TStandardMacroReceiveHook::Instance()
{
    static TStandardMacroReceiveHook hook;
    return hook;
}
