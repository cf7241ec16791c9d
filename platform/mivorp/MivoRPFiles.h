#pragma once

// Where the RP1210 adapter keeps its configuration: "MivoRP32.ini" in the
// machine's configuration folder (the folder of the machine registry), which
// stands for the Windows folder the adapter's file lies in on Windows.

#include <QString>

#include <cstdint>

namespace MivoRP {

QString ConfigFolder();
QString Ini32Path();

// The adapter library's file name, loaded by name from the program folder.
inline constexpr const char *LibraryFileName = "libMivoRP32.so";

// The adapter's two exports: each argument a 32-bit value, -2 on failure.
using TRegisterMivoRPChannel = int32_t (*)(uint32_t channel, uint32_t deviceId, const char *netName);
using TUnregisterMivoRPChannel = int32_t (*)(uint32_t channel, uint32_t identifier);
inline constexpr int32_t Failed = -2;

} // namespace MivoRP
