#include "veltrix/stdmacros/StandardMacroReceiveHook.h"

#include "busaccess/MsgBuff.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"

#include <cstring>

void TStandardMacroReceiveHook::ProcessMessage(uint8_t bus, const TMsgBuff &msg)
{
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    if (!files || !files->RunningMacro() || !(msg.IsDataFrame() || msg.IsRTR()))
        return;
    StdMacro::TMacroMessage m;
    m.id = msg.ID();
    m.flags = uint16_t(msg.MsgType() & (StdMacro::mfRemote | StdMacro::mfExtended | StdMacro::mfSingleShot |
                                        StdMacro::mfFD | StdMacro::mfBRS | StdMacro::mfESI));
    m.dlc = msg.DLC();
    m.length = msg.DataLength() <= 64 ? msg.DataLength() : 64;
    std::memcpy(m.data, msg.GetDataPointer(), m.length);
    files->ProcessMessage(bus, m);
}

TStandardMacroReceiveHook &TStandardMacroReceiveHook::Instance()
{
    static TStandardMacroReceiveHook hook;
    return hook;
}
