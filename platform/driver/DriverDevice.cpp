/*
 * Decides how a device name is opened: an installed factory answers first, then a core registered
 * in this process, and otherwise the service device. Factory and registrations share one lock, and
 * each change to them raises a generation number that a caller can compare with an earlier one.
 * Driver losses are counted apart, without the lock.
 */
#include "platform/driver/DriverDevice.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/LocalDevice.h"
#include "platform/driver/ServiceDevice.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace Driver {

namespace {

std::mutex g_lock;
TDeviceFactory g_factory;
std::map<std::string, std::shared_ptr<TDriverCore>> g_local;
std::atomic<uint32_t> g_generation{0};
std::atomic<uint32_t> g_losses{0};

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

void setDeviceFactory(TDeviceFactory factory)
{
    std::lock_guard lock(g_lock);
    g_factory = std::move(factory);
    ++g_generation;
}

void registerLocalDevice(const TDriverConfig &config)
{
    std::lock_guard lock(g_lock);
    // Keys are lower case, so registering "CAN1" after "can1" replaces the first core.
    g_local[lower(config.deviceName)] = std::make_shared<TDriverCore>(config);
    ++g_generation;
}

void unregisterLocalDevices()
{
    std::lock_guard lock(g_lock);
    g_local.clear();
    ++g_generation;
}

uint32_t deviceRoadGeneration() { return g_generation.load(); }

uint32_t driverLosses() { return g_losses.load(std::memory_order_acquire); }

void reportDriverLoss() { g_losses.fetch_add(1, std::memory_order_acq_rel); }

std::unique_ptr<IDriverDevice> openDriverDevice(const std::string &name)
{
    // This share keeps the core alive once the lock is released, even if unregisterLocalDevices()
    // clears the map meanwhile.
    std::shared_ptr<TDriverCore> local;
    {
        std::lock_guard lock(g_lock);
        // The factory runs with g_lock held, so it must not call back into functions that take it.
        if (g_factory)
            return g_factory(name);
        auto it = g_local.find(lower(name));
        if (it != g_local.end())
            local = it->second;
    }
    if (local)
        return std::make_unique<TLocalDevice>(local, local->config().pointerListOnly);
    return TServiceDevice::open(lower(name));
}

} // namespace Driver
