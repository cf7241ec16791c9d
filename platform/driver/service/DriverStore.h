#pragma once

// The driver's configuration in the machine's registry, where the nets
// configuration program finds and edits it:
//   "System\CurrentControlSet\Services\<device>"          values "Net1".."Net64"
//   "System\CurrentControlSet\Services\<device>\Enum"     present: the device exists
//   "System\CurrentControlSet\Services\<device>\Parameters"
//        "Version" (text "4.2.0.1"), "Channels" (number of virtual channels, 1 to 16)
// The virtual device exists out of the box; its Enum key (and "Parameters"
// "Version", when missing) is made on the first
// start so that the configuration program lists it.

#include "platform/driver/DriverConfig.h"

#include <string>

namespace Driver {

class TDriverStore {
public:
    static std::string serviceKey(const std::string &device);
    // Whether the device exists; the virtual device always does.
    static bool devicePresent(const std::string &device);
    // The device's configuration: the defaults with what the registry holds.
    static TDriverConfig load(const std::string &device);
    // A registry write of the driver (internal I/O control 6). Only values of
    // the device's own service key are written; data null deletes the value.
    static uint32_t writeValue(const std::string &device, const std::u16string &kernelKey,
                               const std::u16string &value, const std::u16string *data);
};

} // namespace Driver
