// The C function table over a receive event (typelibs/VTCallbackEvents/
// VTCallbackEventsC.h): what callback libraries call from their receive
// exports. Slots 0 to 26 are those of the transmit event's table.
#pragma once

#include "typelibs/VTCallbackEvents/VTCallbackEventsC.h"

class TReceiveEvent;

namespace ReceiveEventC {
VTReceiveEventC *Make(TReceiveEvent *event);
void Free(VTReceiveEventC *object);
}
