#pragma once

// RP1210 channels of a device's nets. Channel 0 is the device's default net,
// kept in its registry value "RP1210Net"; channels 1 and up are registered
// with the RP1210 adapter library (libMivoRP32.so, loaded from the program
// folder only while the configuration is read or written), which keeps them
// in "MivoRP32.ini".

#include <QString>

namespace NetConfig {

class TDeviceItem;

// Whether the adapter library loads (it is released again at once).
bool RP1210LibraryAvailable();
// The folder the adapter library is loaded from; the program's folder unless
// a test points elsewhere.
void SetRP1210LibraryFolder(const QString &folder);

// Gives the device's nets their channels 1 and up from the file.
void ReadRP1210Configuration(TDeviceItem &device);
// Unregisters the device's channels of the file and registers the channels of
// its nets. Raises ENetConfigError when the library is missing or refuses a
// call; a refused registration registers the old channels again.
void WriteRP1210Configuration(TDeviceItem &device);

} // namespace NetConfig
