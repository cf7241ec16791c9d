#pragma once

// A driver device as its callers see it: opened by its device object name,
// driven by device I/O control calls. The road behind it is the driver
// service (shared by every process of the suite), a driver core inside the
// calling process (a device that knows only the pointer-list layout), or,
// in tests, a device of the test's own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Driver {

struct TDriverConfig;

class IDriverDevice {
public:
    virtual ~IDriverDevice() = default;
    // The device I/O control call. False when the call itself failed; then
    // the output is not valid.
    virtual bool ioControl(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                           uint32_t &bytesReturned) = 0;
    // Waits at most timeoutMs until the client has something to read; false
    // when the device cannot wait (the caller polls instead).
    virtual bool waitForReceive(uint8_t hClient, int timeoutMs)
    {
        (void)hClient;
        (void)timeoutMs;
        return false;
    }
    // True once the driver behind the device went away (its service ended):
    // every later call fails, and only a device opened afresh reaches the
    // driver again, which then knows nothing of what was registered before.
    virtual bool lost() const { return false; }
};

// Opens "\\.\" + name; null when no such device exists. Names are compared
// without regard to case.
std::unique_ptr<IDriverDevice> openDriverDevice(const std::string &name);

// Tests replace the whole device road with their own devices; an empty
// function gives the normal road back.
using TDeviceFactory = std::function<std::unique_ptr<IDriverDevice>(const std::string &name)>;
void setDeviceFactory(TDeviceFactory factory);

// A device whose driver runs inside this process (all opens of the name
// share one core). With config.pointerListOnly it fails the probe and
// answers only the pointer-list layout, as old drivers do.
void registerLocalDevice(const TDriverConfig &config);
void unregisterLocalDevices();

// Counts the changes of the device road above (factory, local devices). A
// caller that keeps a device open across calls opens it again when this
// moved on, so that it never talks to a driver that was taken away.
uint32_t deviceRoadGeneration();

// Counts the times a device of this process found its driver service gone.
// Whoever registered clients, nets or filters compares it with the count it
// last saw: a change means the driver lost all of them.
uint32_t driverLosses();
// Called once by a device when it finds its driver gone.
void reportDriverLoss();

// Pointer list of the pointer-list layout: 20 addresses.
constexpr int PointerSlots = 20;
constexpr uint32_t PointerListBytes = PointerSlots * sizeof(void *);
constexpr int ResultSlot = 10;

} // namespace Driver
