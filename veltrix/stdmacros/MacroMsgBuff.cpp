/*
 * Copies frames field by field between TMacroMessage and TMsgBuff, keeping just the message-type
 * flags the macro core knows.
 */
#include "veltrix/stdmacros/MacroMsgBuff.h"

#include "busaccess/MsgBuff.h"

#include <algorithm>
#include <cstring>

namespace StdMacro {

TMacroMessage FromMsgBuff(const TMsgBuff &msg)
{
    TMacroMessage m;
    m.id = msg.ID();
    m.flags = uint16_t(msg.MsgType() & (mfRemote | mfExtended | mfSingleShot | mfFD | mfBRS | mfESI));
    m.dlc = msg.DLC();
    // The limit keeps the copy inside the 64-byte data array.
    m.length = std::min<uint16_t>(msg.DataLength(), 64);
    std::memcpy(m.data, msg.GetDataPointer(), m.length);
    return m;
}

void ToMsgBuff(const TMacroMessage &msg, TMsgBuff &out)
{
    out.Clear();
    // The FD flag first: it decides which lengths the code stands for.
    out.SetIsFD(msg.IsFD());
    out.SetIsBRS(msg.flags & mfBRS);
    out.SetIsESI(msg.flags & mfESI);
    out.SetIsExtended(msg.IsExtended());
    out.SetIsRTR(msg.IsRemote());
    out.SetIsSingleShot(msg.flags & mfSingleShot);
    out.SetID(msg.id);
    out.SetDLC(msg.dlc);
    // A remote frame carries a length code but no data; otherwise the smaller of both lengths
    // bounds the copy.
    if (!msg.IsRemote())
        out.SetData(msg.data, std::min<uint16_t>(msg.length, out.DataLength()));
}

} // namespace StdMacro
