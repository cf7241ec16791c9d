// The C function table over a transmit event (typelibs/VTCallbackEvents/
// VTCallbackEventsC.h): what callback libraries call. Members that fail
// return a failure HRESULT and keep its text for get_LastErrorText; null
// pointers, negative counts and wrong element sizes fail and change nothing.
#pragma once

#include "typelibs/VTCallbackEvents/VTCallbackEventsC.h"

class TTransmitEvent;

namespace TransmitEventC {
VTTransmitEventC *Make(TTransmitEvent *event);
void Free(VTTransmitEventC *object);
}
