#include "platform/busapi4/BusApi4.h"

#include "platform/driver/DriverConfig.h"
#include "platform/driver/DriverDevice.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

using namespace Driver;

namespace BusApi4 {

namespace {

std::mutex g_lock;
std::unique_ptr<IDriverDevice> g_devices[9];
uint32_t g_generation = 0; // of the device road the devices were opened on

const char *const kNames[9] = {"", "mivo_isa", "mivo_pci", "mivo_usb", "mivo_pccard", "mivo_virtual", "mivo_lan", "mivo_dng", "orbi_can"};

// The device of a kind, opened on first use and kept; a failed open is tried
// again by the next call.
IDriverDevice *device(can_device_t kind)
{
    if (kind < 1 || kind > 8)
        return nullptr;
    std::lock_guard lock(g_lock);
    // A device opened before the road changed would still reach the driver
    // that was taken away (another test's, a replaced fake).
    if (g_generation != deviceRoadGeneration()) {
        g_generation = deviceRoadGeneration();
        for (auto &d : g_devices)
            d.reset();
    }
    // A device whose service went away is opened afresh: the clients that
    // read through it register again on their side.
    if (g_devices[kind] && g_devices[kind]->lost())
        g_devices[kind].reset();
    if (!g_devices[kind])
        g_devices[kind] = openDriverDevice(kNames[kind]);
    return g_devices[kind].get();
}

// One record-layout call; the answer's result, 512 without a device, 10000h
// when the driver leaves the answer unwritten.
uint32_t call(can_device_t kind, uint32_t op, const void *in, uint32_t inLen, void *out, uint32_t outLen,
              uint32_t *bytes = nullptr)
{
    IDriverDevice *dev = device(kind);
    if (!dev)
        return NoDriver;
    store<uint32_t>(out, Unknown);
    uint32_t n = 0;
    if (!dev->ioControl(recordCode(op), in, inLen, out, outLen, n) || n < 4)
        return dev->lost() ? NoDriver : Unknown;
    if (bytes)
        *bytes = n;
    return load<uint32_t>(out);
}

bool putName(uint8_t *field, const char *name)
{
    std::memset(field, 0, NameField);
    if (!name)
        return false;
    std::memcpy(field, name, strnlen(name, MaxNameLen));
    return true;
}

uint32_t pairCall(can_device_t d, uint32_t op, uint8_t a, uint8_t b)
{
    uint8_t in[2] = {a, b}, out[4];
    return call(d, op, in, sizeof in, out, sizeof out);
}

uint32_t handleCall(can_device_t d, uint32_t op, uint8_t h)
{
    uint8_t out[4];
    return call(d, op, &h, 1, out, sizeof out);
}

} // namespace

const char *deviceObjectName(can_device_t device) { return device <= 8 ? kNames[device] : ""; }

uint32_t CAN_RegisterNet(can_device_t d, uint8_t net, const char *name, uint8_t hw, const can_any_bitrate_t *bitrate)
{
    if (!bitrate)
        return IllParamVal;
    uint8_t in[24 + 53] = {}, out[4];
    in[0] = net;
    putName(in + 1, name);
    in[22] = hw;
    const uint16_t type = load<uint16_t>(bitrate->bytes + 2);
    std::memcpy(in + 24, bitrate->bytes, type == ParamBitrateFD ? 53 : 33);
    return call(d, OpRegisterNet4, in, sizeof in, out, sizeof out);
}

uint32_t CAN_RemoveNet(can_device_t d, uint8_t net) { return handleCall(d, OpRemoveNet, net); }

uint32_t CAN_RegisterClient(can_device_t d, const char *name, uint32_t wnd, uint8_t *client)
{
    uint8_t in[28] = {}, out[8] = {};
    putName(in, name);
    store(in + 24, wnd);
    const uint32_t r = call(d, OpRegisterClient, in, sizeof in, out, sizeof out);
    if (r == Ok && client)
        *client = out[4];
    return r;
}

uint32_t CAN_RemoveClient(can_device_t d, uint8_t client) { return handleCall(d, OpRemoveClient, client); }

uint32_t CAN_ConnectToNet(can_device_t d, uint8_t client, const char *netName, uint8_t *net)
{
    uint8_t in[22] = {}, out[8] = {};
    in[0] = client;
    putName(in + 1, netName);
    const uint32_t r = call(d, OpConnectToNet, in, sizeof in, out, sizeof out);
    if (r == Ok && net)
        *net = out[4];
    return r;
}

uint32_t CAN_DisconnectFromNet(can_device_t d, uint8_t client, uint8_t net)
{
    return pairCall(d, OpDisconnectFromNet, client, net);
}

uint32_t CAN_ConnectToHardware(can_device_t, uint8_t, const char *, uint8_t *)
{
    return IllFunction; // nets without a registered name are not emulated
}

uint32_t CAN_GetSystemTime(can_device_t d, uint64_t *time)
{
    uint8_t in[4] = {}, out[12] = {};
    const uint32_t r = call(d, OpGetSystemTime, in, sizeof in, out, sizeof out);
    if (r == Ok && time)
        *time = timestampToMicros(load<TCANTimestamp>(out + 4));
    return r;
}

uint32_t CAN_GetHardwareStatus(can_device_t d, uint8_t hw) { return handleCall(d, OpStatus, hw); }

uint32_t CAN_RegisterMessages(can_device_t d, uint8_t client, uint8_t net, uint32_t idFrom, uint32_t idTo, uint8_t extended)
{
    uint8_t in[40] = {}, out[4];
    in[0] = client;
    in[1] = net;
    store(in + 2, idFrom);
    in[6] = extended ? Type2Extended : 0;
    store(in + 16, idTo);
    in[20] = in[6];
    return call(d, OpRegisterMsg, in, sizeof in, out, sizeof out);
}

uint32_t CAN_SetClientFilter(can_device_t d, uint8_t client, uint8_t net, uint32_t filterIndex, uint32_t filterMode,
                             uint8_t extended, uint32_t accCode, uint32_t accMask)
{
    uint8_t in[24] = {}, out[4];
    in[0] = client;
    in[1] = net;
    store(in + 4, filterIndex);
    store(in + 8, filterMode);
    store<uint32_t>(in + 12, extended ? 1 : 0);
    store(in + 16, accCode);
    store(in + 20, accMask);
    return call(d, OpSetClientFilterEx, in, sizeof in, out, sizeof out);
}

uint32_t CAN_ResetClientFilter(can_device_t d, uint8_t client)
{
    // Open both kinds of identifiers again on every net of the client.
    uint8_t in[4] = {client, 0, ParamClNets, 0}, out[268] = {};
    uint32_t r = call(d, OpGetClientParam, in, sizeof in, out, sizeof out);
    if (r != Ok)
        return r;
    for (int n = 1; n <= MaxNet && r == Ok; ++n)
        if (out[8 + n])
            for (uint8_t ext = 0; ext < 2 && r == Ok; ++ext)
                r = CAN_SetClientFilter(d, client, uint8_t(n), 0, 0, ext, 0, 0);
    return r;
}

uint32_t CAN_Read(can_device_t d, uint8_t client, void *buffer, uint32_t bytesToRead, uint32_t *bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    if (!buffer && bytesToRead)
        return IllParamVal;
    const uint32_t want = std::min<uint32_t>(bytesToRead, 3047424);
    static thread_local std::vector<uint8_t> out;
    if (out.size() < want + 8)
        out.resize(want + 8);
    uint8_t in[8] = {client};
    store(in + 4, want);
    uint32_t n = 0;
    const uint32_t r = call(d, OpReadEx, in, sizeof in, out.data(), want + 8, &n);
    // Never more than the caller's buffer, whatever the answer claims.
    const uint32_t got = std::min({load<uint32_t>(out.data() + 4), want, n >= 8 ? n - 8 : 0u});
    if (got)
        std::memcpy(buffer, out.data() + 8, got);
    if (bytesRead)
        *bytesRead = got;
    return r;
}

uint32_t CAN_Write(can_device_t d, const void *buffer, uint32_t bytesToWrite, uint32_t *bytesWritten)
{
    if (bytesWritten)
        *bytesWritten = 0;
    if (!buffer && bytesToWrite)
        return IllParamVal;
    const uint32_t n = std::min<uint32_t>(bytesToWrite, 3047424);
    static thread_local std::vector<uint8_t> in;
    in.resize(n + 4);
    store(in.data(), n);
    std::memcpy(in.data() + 4, buffer, n);
    uint8_t out[8] = {};
    const uint32_t r = call(d, OpWriteEx, in.data(), n + 4, out, sizeof out);
    if (bytesWritten)
        *bytesWritten = std::min(load<uint32_t>(out + 4), n);
    return r;
}

uint32_t CAN_ResetClient(can_device_t d, uint8_t client) { return handleCall(d, OpResetClient, client); }
uint32_t CAN_ResetHardware(can_device_t d, uint8_t hw) { return handleCall(d, OpResetHardware, hw); }

uint32_t CAN_GetParam(can_device_t d, can_any_param_t *param)
{
    if (!param)
        return IllParamVal;
    uint8_t out[4 + sizeof(can_any_param_t)] = {};
    const uint32_t r = call(d, OpGetParam4, param, sizeof *param, out, sizeof out);
    if (r == Ok)
        std::memcpy(param, out + 4, sizeof *param);
    return r;
}

uint32_t CAN_SetParam(can_device_t d, can_any_param_t *param)
{
    if (!param)
        return IllParamVal;
    uint8_t out[4];
    return call(d, OpSetParam4, param, sizeof *param, out, sizeof out);
}

uint32_t CAN_GetErrText(uint32_t error, char *buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return IllParamVal;
    static const struct {
        uint32_t bit;
        const char *text;
    } bits[] = {{XmtFull, "Transmit buffer full"},      {Overrun, "Controller overrun"},
                {BusLight, "Bus light"},                {BusHeavy, "Bus warning"},
                {BusOff, "Bus off"},                    {QRcvEmpty, "Receive queue empty"},
                {QOverrun, "Receive queue overrun"},    {QXmtFull, "Transmit queue full"},
                {RegTest, "Register test failed"},      {NoDriver, "No driver"},
                {Resource, "No resource"},              {IllParamType, "Illegal parameter type"},
                {IllParamVal, "Illegal parameter value"}, {Unknown, "Unknown error"},
                {IllFunction, "Illegal function"},      {BusPassive, "Error passive"}};
    std::string text;
    if (error == 0)
        text = "OK";
    for (const auto &b : bits)
        if (error & b.bit)
            text += (text.empty() ? "" : ", ") + std::string(b.text);
    switch (error & 0x1C00) {
    case HwInUse: text += text.empty() ? "Hardware in use" : ", Hardware in use"; break;
    case NetInUse: text += text.empty() ? "Net in use" : ", Net in use"; break;
    case IllHw: text += text.empty() ? "Illegal hardware handle" : ", Illegal hardware handle"; break;
    case IllNet: text += text.empty() ? "Illegal net handle" : ", Illegal net handle"; break;
    case IllClient: text += text.empty() ? "Illegal client handle" : ", Illegal client handle"; break;
    default: break;
    }
    const size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return Ok;
}

uint32_t CAN_BitrateToBitsPerSecond(const can_any_bitrate_t *bitrate, uint32_t *nominalBps, uint32_t *dataBps)
{
    if (!bitrate)
        return IllParamVal;
    const uint16_t type = load<uint16_t>(bitrate->bytes + 2);
    uint32_t nom = 0, data = 0;
    if (type == ParamBitrateFD) {
        const auto fd = load<can_param_bitrate_fd_t>(bitrate->bytes);
        can_param_bitrate_nom_t n{};
        n.f_core = fd.f_core;
        n.brp = fd.nom_brp;
        n.tseg1 = fd.nom_tseg1;
        n.tseg2 = fd.nom_tseg2;
        nom = bitrateOfNominal(n);
        data = dataBitrateOfFD(fd);
    } else if (type == ParamBitrateNom) {
        nom = data = bitrateOfNominal(load<can_param_bitrate_nom_t>(bitrate->bytes));
    } else if (type == ParamBitrate) {
        nom = data = bitrateOfBtr(uint16_t(load<uint32_t>(bitrate->bytes + 12)));
    } else {
        return IllParamVal;
    }
    if (nom == 0)
        return IllParamVal;
    if (nominalBps)
        *nominalBps = nom;
    if (dataBps)
        *dataBps = data;
    return Ok;
}

uint32_t CAN_GetAvailableHardware(can_device_t filter, uint32_t *list, uint32_t count, uint32_t *hardwareCount)
{
    uint32_t found = 0;
    for (can_device_t k = 1; k <= 8; ++k) {
        if (filter != mivo_unknown && filter != k)
            continue;
        if (!device(k))
            continue;
        for (uint8_t hw = 1; hw <= MaxHw; ++hw) {
            uint8_t in[4] = {hw, 0, ParamHwDriverNo, 0}, out[268];
            if (call(k, OpGetHwParam, in, sizeof in, out, sizeof out) != Ok)
                continue;
            if (list && found < count)
                list[found] = uint32_t(k) << 8 | hw;
            ++found;
        }
    }
    if (hardwareCount)
        *hardwareCount = found;
    return Ok;
}

uint32_t CAN_InternIoctl(can_device_t d, uint32_t function, uint8_t handle, const void *request, uint32_t requestSize,
                         void *reply, uint32_t replySize, uint32_t *bytesReturned)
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
    const uint32_t r = call(d, OpInternIoctl, in.data(), uint32_t(in.size()), out.data(), uint32_t(out.size()), &n);
    const uint32_t got = std::min({load<uint32_t>(out.data() + 4), replySize, n >= 8 ? n - 8 : 0u});
    if (got)
        std::memcpy(reply, out.data() + 8, got);
    if (bytesReturned)
        *bytesReturned = got;
    return r;
}

} // namespace BusApi4
