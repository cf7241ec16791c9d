// The bridge between a macro's message and the bus access layer's buffer:
// frames the receive dispatch hands over become TMacroMessage values, the
// frames a macro sends become TMsgBuff again.
#pragma once

#include "veltrix/stdmacros/MacroMessage.h"

class TMsgBuff;

namespace StdMacro {

TMacroMessage FromMsgBuff(const TMsgBuff &msg);
void ToMsgBuff(const TMacroMessage &msg, TMsgBuff &out);

} // namespace StdMacro
