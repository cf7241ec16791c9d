#pragma once

// The type library's enumerations as the engine uses them.

#include "typelibs/J1939AddIn6Constants.h"

// Values the core sets that the enumeration does not name.
inline constexpr int32_t errWaitTimedOut = 14;
inline constexpr int32_t errSessionAborted = 15;
inline constexpr int32_t errBusOff = 17;

// Parameter group numbers the engine itself acts on.
inline constexpr uint32_t kPgnRequest = 59904;   // Request
inline constexpr uint32_t kPgnClaimed = 60928;   // Address Claimed
inline constexpr uint32_t kPgnCommanded = 65240; // Commanded Address
inline constexpr uint32_t kPgnTPDT = 60160;      // transport data
inline constexpr uint32_t kPgnTPCM = 60416;      // transport connection management
