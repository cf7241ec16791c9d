#include "platform/busapi2/BusApi2.h"

#include "platform/driver/DriverDefs.h"
#include "platform/driver/DriverDevice.h"
#include "platform/win/NamedMutex.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace Driver;

namespace BusApi2 {

namespace {

struct Current {
    std::recursive_mutex lock;
    std::string name = "mivo_virtual";
    std::unique_ptr<IDriverDevice> device;
    platform::NamedMutex mutex{QStringLiteral("Global\\BusApiMutex")};
};

Current &current()
{
    static Current c;
    return c;
}

// One record-layout call on the current device under the global mutex.
uint32_t call(uint32_t op, const void *in, uint32_t inLen, void *out, uint32_t outLen, uint32_t *bytes = nullptr)
{
    Current &c = current();
    std::lock_guard local(c.lock);
    platform::NamedMutexLocker global(c.mutex);
    if (!global.owns())
        return Unknown;
    if (!c.device)
        c.device = openDriverDevice(c.name);
    if (!c.device)
        return NoDriver;
    store<uint32_t>(out, Unknown);
    uint32_t n = 0;
    if (!c.device->ioControl(recordCode(op), in, inLen, out, outLen, n) || n < 4)
        return Unknown;
    if (bytes)
        *bytes = n;
    return load<uint32_t>(out);
}

uint32_t getParam(uint32_t op, uint8_t handle, uint16_t param, void *buffer, uint16_t size)
{
    uint8_t in[4] = {handle, 0, 0, 0}, out[268] = {};
    store(in + 2, param);
    const uint32_t r = call(op, in, sizeof in, out, sizeof out);
    if (r != Ok || !buffer)
        return r;
    const uint16_t len = std::min<uint16_t>(size, ParamDataLen);
    if (isStringParam(param)) {
        if (len) {
            const size_t n = strnlen(reinterpret_cast<const char *>(out + 8), len - 1);
            std::memcpy(buffer, out + 8, n);
            static_cast<char *>(buffer)[n] = 0;
        }
    } else if (isArrayParam(param) || (op == OpGetHwParam && param == ParamHw110)) {
        std::memcpy(buffer, out + 8, param == ParamHw110 ? std::min<uint16_t>(len, 12) : len);
    } else {
        std::memcpy(buffer, out + 4, len == 0 || len > 4 ? 4 : len);
    }
    return r;
}

} // namespace

uint32_t CAN_SetDeviceName(const char *name)
{
    if (!name || !*name || strnlen(name, 33) > 32)
        return NoDriver;
    Current &c = current();
    std::lock_guard local(c.lock);
    std::unique_ptr<IDriverDevice> dev = openDriverDevice(name);
    if (!dev)
        return NoDriver;
    c.device = std::move(dev);
    c.name = name;
    return Ok;
}

uint32_t CAN_GetDeviceName(char *buffer)
{
    if (!buffer)
        return IllParamVal;
    Current &c = current();
    std::lock_guard local(c.lock);
    const size_t n = std::min<size_t>(c.name.size(), 32);
    std::memcpy(buffer, c.name.data(), n);
    buffer[n] = 0;
    return Ok;
}

uint32_t CAN_VersionInfo(char *buffer)
{
    uint8_t in[4] = {}, out[264] = {};
    const uint32_t r = call(OpVersionInfo, in, sizeof in, out, sizeof out);
    if (buffer) {
        const size_t n = strnlen(reinterpret_cast<const char *>(out + 4), 255);
        std::memcpy(buffer, out + 4, n);
        buffer[n] = 0;
    }
    return r;
}

uint32_t CAN_GetHwParam(uint8_t hw, uint16_t param, void *buffer, uint16_t size)
{
    return getParam(OpGetHwParam, hw, param, buffer, size);
}

uint32_t CAN_GetNetParam(uint8_t net, uint16_t param, void *buffer, uint16_t size)
{
    return getParam(OpGetNetParam, net, param, buffer, size);
}

uint32_t CAN_RegisterNet(uint8_t net, const char *name, uint8_t hw, uint16_t btr0btr1)
{
    uint8_t in[26] = {}, out[4];
    in[0] = net;
    if (name)
        std::memcpy(in + 1, name, strnlen(name, MaxNameLen));
    in[22] = hw;
    store(in + 24, btr0btr1);
    return call(OpRegisterNet, in, sizeof in, out, sizeof out);
}

uint32_t CAN_SetNetParam(uint8_t net, uint16_t param, uint32_t value)
{
    uint8_t in[268] = {}, out[4];
    in[0] = net;
    store(in + 2, param);
    store(in + 4, value);
    return call(OpSetNetParam, in, sizeof in, out, sizeof out);
}

uint32_t CAN_RemoveNet(uint8_t net)
{
    uint8_t out[4];
    return call(OpRemoveNet, &net, 1, out, sizeof out);
}

uint32_t CAN_InternIoctl(uint32_t function, uint8_t handle, const void *request, uint32_t requestSize, void *reply,
                         uint32_t replySize, uint32_t *bytesReturned)
{
    if (bytesReturned)
        *bytesReturned = 0;
    if ((!request && requestSize) || (!reply && replySize) || requestSize > 1024 * 1024 || replySize > 1024 * 1024)
        return IllParamVal;
    std::vector<uint8_t> in(16 + requestSize, 0), out(8 + replySize, 0);
    store(in.data(), function);
    in[4] = handle;
    store(in.data() + 8, requestSize);
    store(in.data() + 12, replySize);
    if (requestSize)
        std::memcpy(in.data() + 16, request, requestSize);
    uint32_t n = 0;
    const uint32_t r = call(OpInternIoctl, in.data(), uint32_t(in.size()), out.data(), uint32_t(out.size()), &n);
    const uint32_t got = std::min({load<uint32_t>(out.data() + 4), replySize, n >= 8 ? n - 8 : 0u});
    if (got)
        std::memcpy(reply, out.data() + 8, got);
    if (bytesReturned)
        *bytesReturned = got;
    return r;
}

} // namespace BusApi2
