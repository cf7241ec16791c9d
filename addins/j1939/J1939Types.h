#pragma once

// The type library's enumerations as the engine uses them.

#include "typelibs/J1939AddIn6Constants.h"

// Values the core sets that the enumeration does not name.
inline constexpr int32_t errWaitTimedOut = 14;
inline constexpr int32_t errSessionAborted = 15;
inline constexpr int32_t errBusOff = 17;
