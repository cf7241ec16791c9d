// The 44 exported functions. Each runs the library's frame: initialisation,
// the device slot (opened on first use), the log lines of the level, one
// driver request in the device's layout, and the result word. Every copy into
// a caller's buffer is bounded by the length the caller gave.

#include "mivoapi/MivoApi.h"

#include "mivoapi/MivoLibrary.h"

#include "platform/driver/DriverDefs.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>

static_assert(sizeof(MIVO_CANMSG) == 14 && sizeof(MIVO_TIMESTAMP) == 8 && sizeof(tagMivoMsg) == 23);

namespace {

using Lib = TMivoLibrary;
constexpr uint32_t kNoDriver = Lib::ResultNoDriver;
constexpr uint32_t kUnknown = Lib::ResultUnknown;
constexpr uint32_t kIllFunction = Lib::ResultIllFunction;
constexpr uint32_t kResource = Lib::ResultResource;
constexpr uint32_t kIllParamVal = Lib::ResultIllParamVal;
constexpr uint32_t kStreamMax = MIVO_STREAM_MAX;

const TCANMsg &asMsg(const MIVO_CANMSG &m) { return reinterpret_cast<const TCANMsg &>(m); }

// The standard leave line.
constexpr auto stdLeave = [](uint32_t) { return false; };

// The frame of a device function. enter(buffer, size) writes the "-Enter"
// line; leave(result) writes its own leave line and returns true, or false
// for the standard one.
template <typename Enter, typename Body, typename Leave>
uint32_t run(const char *fn, uint32_t device, Enter &&enter, Body &&body, Leave &&leave)
{
    Lib &lib = Lib::instance();
    if (!lib.init())
        return kNoDriver;
    std::lock_guard guard(lib.lock());
    const uint32_t selected = lib.select(device);
    if (selected == kUnknown)
        return kUnknown;
    if (selected != 0) {
        lib.errorLine(fn, device, selected);
        return selected;
    }
    if (lib.level() >= 2) {
        char line[1024];
        enter(line, sizeof line);
        lib.log().deviceLine(Lib::deviceName(device), "%s", line);
    } else {
        lib.nameLine(fn, device);
    }
    uint32_t r;
    try {
        r = body(lib.bus());
    } catch (...) {
        r = kUnknown;
    }
    if (lib.level() >= 2 && !leave(r))
        lib.leaveLine(fn, device, r);
    return r;
}

#define MIVO_ENTER(...) [&](char *line_, size_t size_) { std::snprintf(line_, size_, __VA_ARGS__); }

void leaveText(uint32_t device, const char *format, ...) __attribute__((format(printf, 2, 3)));
void leaveText(uint32_t device, const char *format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Lib::instance().log().deviceLine(Lib::deviceName(device), "%s", line);
}

// The leave step of a call whose success line names what it returned: line
// writes it once the result is 0; any other result takes the common leave.
template <typename Line>
auto okLeave(Line line)
{
    return [line](uint32_t r) {
        if (r)
            return false;
        line();
        return true;
    };
}

// Bounded text copy: at most size - 1 characters and a terminator.
void copyText(char *dst, size_t size, const char *src)
{
    if (!dst || !size)
        return;
    const size_t n = strnlen(src, size - 1);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

QString ansi(const char *text) { return text ? QString::fromLocal8Bit(text) : QString(); }

// The bytes a parameter read hands back, by the kind of the parameter and the
// layout, never more than the caller's length.
size_t paramCopySize(bool records, bool hardware, uint16_t param, uint16_t length)
{
    size_t n;
    if (!records)
        n = length ? std::min<uint16_t>(length, Driver::PointerListGetCap) : 4;
    else if (hardware && param == Driver::ParamHw110)
        n = std::min<uint16_t>(length, 12);
    else if (Driver::isArrayParam(param))
        n = std::min<uint16_t>(length, Driver::ParamDataLen);
    else if (Driver::isStringParam(param))
        n = length;
    else
        n = length == 0 || length > 4 ? 4 : length;
    return std::min<size_t>(n, length);
}

// get(bus, handle, param, buffer, length) is the driver API 2 read.
template <typename Get>
uint32_t getParam(const char *fn, const char *handleName, uint32_t device, Get get, bool hardware, uint8_t handle,
                  uint16_t param, void *buffer, uint16_t length)
{
    return run(
        fn, device,
        [&](char *line, size_t size) {
            if (handleName)
                std::snprintf(line, size, "%s -Enter  %s=%d, param=%u, bufflen=%u", fn, handleName, handle, param, length);
            else
                std::snprintf(line, size, "%s -Enter  param=%u, bufflen=%u", fn, param, length);
        },
        [&](TBusApi2 &bus) {
            const bool records = Lib::instance().usesRecords(device);
            alignas(8) uint8_t scratch[Driver::ParamDataLen + 8] = {};
            const uint32_t r = get(bus, handle, param, scratch, std::min<uint16_t>(length, Driver::ParamDataLen));
            if (buffer)
                std::memcpy(buffer, scratch, paramCopySize(records, hardware, param, length));
            return r;
        },
        [&](uint32_t r) {
            if (r != 0 || !buffer)
                return false;
            const bool text = Driver::isStringParam(param) && length != 0;
            if (text) {
                char value[Driver::ParamDataLen + 1] = {};
                std::memcpy(value, buffer, std::min<size_t>(length, Driver::ParamDataLen));
                leaveText(device, "%s -Leave  OK, value=\"%s\"", fn, value);
            } else if (!Driver::isArrayParam(param) && !(hardware && param == Driver::ParamHw110) && length == 4) {
                uint32_t v;
                std::memcpy(&v, buffer, 4);
                leaveText(device, "%s -Leave  OK, value=%u", fn, v);
            } else {
                leaveText(device, "%s -Leave  OK", fn);
            }
            return true;
        });
}

template <typename Set>
uint32_t setParam(const char *fn, const char *handleName, uint32_t device, Set set, bool hardware, uint8_t handle,
                  uint16_t param, uintptr_t value)
{
    return run(
        fn, device,
        [&](char *line, size_t size) {
            int n = handleName ? std::snprintf(line, size, "%s -Enter  %s=%d, param=%u", fn, handleName, handle, param)
                               : std::snprintf(line, size, "%s -Enter  param=%u", fn, param);
            if (n < 0 || size_t(n) >= size || (hardware && param == Driver::ParamHw110))
                return;
            if (Driver::isStringParam(param))
                std::snprintf(line + n, size - size_t(n), ", value=\"%.256s\"",
                              value ? reinterpret_cast<const char *>(value) : "");
            else
                std::snprintf(line + n, size - size_t(n), ", value=%u", uint32_t(value));
        },
        [&](TBusApi2 &bus) { return set(bus, handle, param, value); }, stdLeave);
}

// A function that only some devices answer: check(lib) names the refusal
// (0: the device answers it), which is logged and returned.
template <typename Check, typename Enter, typename Body, typename Leave>
uint32_t runChecked(const char *fn, uint32_t device, Check &&check, Enter &&enter, Body &&body, Leave &&leave)
{
    Lib &lib = Lib::instance();
    if (!lib.init())
        return kNoDriver;
    {
        std::lock_guard guard(lib.lock());
        if (const uint32_t refused = check(lib)) {
            lib.errorLine(fn, device, refused);
            return refused;
        }
    }
    return run(fn, device, enter, body, leave);
}

// Memory functions: only on a device opened earlier, and only on one that
// answers the pointer-list layout alone.
template <typename Enter, typename Body, typename Leave>
uint32_t runMemory(const char *fn, uint32_t device, Enter &&enter, Body &&body, Leave &&leave)
{
    return runChecked(
        fn, device,
        [device](Lib &lib) { return !lib.isOpen(device) ? kNoDriver : lib.usesRecords(device) ? kIllFunction : 0u; },
        enter, body, leave);
}

// Stream and internal functions: only on a device that answered the probe.
template <typename Enter, typename Body, typename Leave>
uint32_t runRecords(const char *fn, uint32_t device, Enter &&enter, Body &&body, Leave &&leave)
{
    return runChecked(
        fn, device, [device](Lib &lib) { return lib.usesRecords(device) ? 0u : kIllFunction; }, enter, body, leave);
}

} // namespace

extern "C" {

// ------------------------------------------------------------------ frame

uint32_t MIVO_OpenDevice(uint32_t device)
{
    Lib &lib = Lib::instance();
    if (!lib.init())
        return kNoDriver;
    if (lib.level() >= 1)
        lib.log().deviceLine(Lib::deviceName(device), "MIVO_OpenDevice");
    std::lock_guard guard(lib.lock());
    lib.reopenIfLost(device);
    return lib.select(device) == 0 ? 0 : kNoDriver;
}

uint32_t MIVO_CloseDevice(uint32_t device)
{
    Lib &lib = Lib::instance();
    if (!lib.init())
        return 0;
    if (lib.level() >= 1)
        lib.log().deviceLine(Lib::deviceName(device), "MIVO_CloseDevice");
    std::lock_guard guard(lib.lock());
    lib.closeDevice(device);
    return 0;
}

uint32_t MIVO_RegisterHardwarePCI(uint32_t device, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    Lib &lib = Lib::instance();
    if (lib.level() >= 1)
        lib.log().deviceLine(Lib::deviceName(device), "MIVO_RegisterHardwarePCI");
    return kUnknown;
}

uint32_t MIVO_GetErrText(uint32_t, uint32_t error, char *text)
{
    Lib::errText(error, text, MIVO_ERRTEXT_SIZE);
    return 0;
}

// ---------------------------------------------------------------- control

uint32_t MIVO_RegisterHardware(uint32_t device, uint8_t hHw, uint16_t driverNr, uint16_t busId, uint32_t portBase,
                               uint16_t intNr)
{
    const char *fn = "MIVO_RegisterHardware";
    return run(fn, device,
               MIVO_ENTER("%s -Enter  hHw=%d, DriverNr=%u, BusID=%u, PortBase=%u, IntNr=%u", fn, hHw, driverNr,
                          busId, portBase, intNr),
               [&](TBusApi2 &bus) { return bus.RegisterHardware(hHw, driverNr, busId, portBase, intNr); }, stdLeave);
}

uint32_t MIVO_RegisterNet(uint32_t device, uint8_t hNet, const char *name, uint8_t hHw, uint16_t btr0btr1)
{
    const char *fn = "MIVO_RegisterNet";
    return run(fn, device,
               MIVO_ENTER("%s -Enter  hNet=%d, name=%.20s, hHw=%d, BTR0BTR1=%u", fn, hNet, name ? name : "", hHw,
                          btr0btr1),
               [&](TBusApi2 &bus) { return bus.RegisterNet(hNet, ansi(name), hHw, btr0btr1); }, stdLeave);
}

#define MIVO_HANDLE_FN(NAME, MEMBER, ARG)                                                                         \
    uint32_t NAME(uint32_t device, uint8_t h)                                                                      \
    {                                                                                                              \
        const char *fn = #NAME;                                                                                    \
        return run(fn, device, MIVO_ENTER("%s -Enter  " ARG "=%d", fn, h),                                        \
                   [&](TBusApi2 &bus) { return bus.MEMBER(h); }, stdLeave);                                        \
    }
MIVO_HANDLE_FN(MIVO_RemoveNet, RemoveNet, "hNet")
MIVO_HANDLE_FN(MIVO_RemoveHardware, RemoveHardware, "hHw")
MIVO_HANDLE_FN(MIVO_Status, Status, "hHw")
MIVO_HANDLE_FN(MIVO_ResetHardware, ResetHardware, "hHw")
MIVO_HANDLE_FN(MIVO_ResetClient, ResetClient, "hClient")
MIVO_HANDLE_FN(MIVO_RemoveClient, RemoveClient, "hClient")
#undef MIVO_HANDLE_FN

#define MIVO_PAIR_FN(NAME, MEMBER)                                                                                \
    uint32_t NAME(uint32_t device, uint8_t hClient, uint8_t hNet)                                                  \
    {                                                                                                              \
        const char *fn = #NAME;                                                                                    \
        return run(fn, device, MIVO_ENTER("%s -Enter  hClient=%d, hNet=%d", fn, hClient, hNet),                   \
                   [&](TBusApi2 &bus) { return bus.MEMBER(hClient, hNet); }, stdLeave);                            \
    }
MIVO_PAIR_FN(MIVO_DisconnectFromNet, DisconnectFromNet)
MIVO_PAIR_FN(MIVO_RemoveAllMsgs, RemoveAllMsgs)
#undef MIVO_PAIR_FN

uint32_t MIVO_CloseAll(uint32_t device)
{
    const char *fn = "MIVO_CloseAll";
    return run(fn, device, MIVO_ENTER("%s -Enter", fn), [&](TBusApi2 &bus) { return bus.CloseAll(); }, stdLeave);
}

uint32_t MIVO_RegisterClient(uint32_t device, const char *name, uint32_t hWnd, uint8_t *hClient)
{
    const char *fn = "MIVO_RegisterClient";
    uint8_t handle = 0;
    return run(
        fn, device, MIVO_ENTER("%s -Enter  name=%.20s, hWnd=%u", fn, name ? name : "", hWnd),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.RegisterClient(ansi(name), hWnd, handle);
            if (hClient)
                *hClient = handle;
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  OK, hClient=%d", fn, handle); }));
}

uint32_t MIVO_ConnectToNet(uint32_t device, uint8_t hClient, const char *netName, uint8_t *hNet)
{
    const char *fn = "MIVO_ConnectToNet";
    uint8_t handle = 0;
    return run(
        fn, device, MIVO_ENTER("%s -Enter  hClient=%d, netname=%.20s", fn, hClient, netName ? netName : ""),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.ConnectToNet(hClient, ansi(netName), handle);
            if (hNet)
                *hNet = handle;
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  OK, hNet=%d", fn, handle); }));
}

uint32_t MIVO_RegisterMsg(uint32_t device, uint8_t hClient, uint8_t hNet, const MIVO_CANMSG *first,
                          const MIVO_CANMSG *last)
{
    const char *fn = "MIVO_RegisterMsg";
    return run(
        fn, device,
        [&](char *line, size_t size) {
            if (first && last)
                std::snprintf(line, size,
                              "%s -Enter  hClient=%d, hNet=%u, msg1.ID=%Xh, msg2.ID=%Xh, msg1.MSGTYPE=%Xh, "
                              "msg2.MSGTYPE=%Xh",
                              fn, hClient, hNet, first->id, last->id, first->msgType, last->msgType);
            else
                std::snprintf(line, size, "%s -Enter  hClient=%d, hNet=%u", fn, hClient, hNet);
        },
        [&](TBusApi2 &bus) {
            return bus.RegisterMsg(hClient, hNet, first ? &asMsg(*first) : nullptr, last ? &asMsg(*last) : nullptr);
        },
        stdLeave);
}

uint32_t MIVO_SetClientFilter(uint32_t device, uint8_t hClient, uint8_t hNet, int32_t extended, uint32_t accCode,
                              uint32_t accMask)
{
    const char *fn = "MIVO_SetClientFilter";
    return run(fn, device,
               MIVO_ENTER("%s -Enter  hClient=%d, hNet=%d, nExtended=%d, dwAccCode=%Xh, dwAccMask=%Xh", fn, hClient,
                          hNet, extended, accCode, accMask),
               [&](TBusApi2 &bus) { return bus.SetClientFilter(hClient, hNet, extended, accCode, accMask); },
               stdLeave);
}

uint32_t MIVO_SetClientFilterEx(uint32_t device, uint8_t hClient, uint8_t hNet, uint32_t filterIndex,
                                uint32_t filterMode, int32_t extended, uint32_t accCode, uint32_t accMask)
{
    const char *fn = "MIVO_SetClientFilterEx";
    return run(fn, device,
               MIVO_ENTER("%s -Enter  hClient=%d, hNet=%d, dwFilterIndex=%u, dwFilterMode=%u, nExtended=%d, "
                          "dwAccCode=%Xh, dwAccMask=%Xh",
                          fn, hClient, hNet, filterIndex, filterMode, extended, accCode, accMask),
               [&](TBusApi2 &bus) {
                   return bus.SetClientFilterEx(hClient, hNet, filterIndex, filterMode, extended, accCode, accMask);
               },
               stdLeave);
}

uint32_t MIVO_GetDriverName(uint32_t device, uint16_t index, char *name)
{
    const char *fn = "MIVO_GetDriverName";
    char text[Driver::MaxDriverNameLen + 2] = {};
    return run(
        fn, device, MIVO_ENTER("%s -Enter  index=%d", fn, index),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.GetDriverName(index, text);
            copyText(name, 32, text);
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  name=%.31s", fn, text); }));
}

uint32_t MIVO_Msg2Text(uint32_t device, const MIVO_CANMSG *msg, char *text)
{
    Lib &lib = Lib::instance();
    if (!lib.init())
        return kNoDriver;
    std::lock_guard guard(lib.lock());
    const uint32_t selected = lib.select(device);
    if (selected) {
        if (selected != kUnknown)
            lib.errorLine("MIVO_Msg2Text", device, selected);
        return selected;
    }
    if (lib.level() >= 1)
        lib.log().deviceLine(Lib::deviceName(device), "MIVO_Msg2Text");
    if (!msg)
        return kIllParamVal;
    char answer[96] = {};
    const uint32_t r = lib.bus().Msg2Text(asMsg(*msg), answer);
    copyText(text, 80, answer);
    return r;
}

uint32_t MIVO_GetDiagnostic(uint32_t device, char *text)
{
    const char *fn = "MIVO_GetDiagnostic";
    std::vector<char> answer(Driver::DiagBuffLen + 2, 0);
    return run(
        fn, device, MIVO_ENTER("%s -Enter", fn),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.GetDiagnostic(answer.data());
            copyText(text, Driver::DiagBuffLen, answer.data());
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  name=%s", fn, answer.data()); }));
}

uint32_t MIVO_GetSystemTime(uint32_t device, MIVO_TIMESTAMP *time)
{
    // Called at a high rate by its users: its lines appear at level 3 only.
    Lib &lib = Lib::instance();
    if (!lib.init())
        return kNoDriver;
    std::lock_guard guard(lib.lock());
    const uint32_t selected = lib.select(device);
    if (selected) {
        if (selected != kUnknown && lib.level() >= 3)
            lib.errorLine("MIVO_GetSystemTime", device, selected);
        return selected;
    }
    if (lib.level() >= 3)
        lib.log().deviceLine(Lib::deviceName(device), "MIVO_GetSystemTime -Enter");
    TCANTimestamp t {};
    const uint32_t r = lib.bus().GetSystemTime(t);
    if (time)
        std::memcpy(time, &t, sizeof t);
    if (lib.level() >= 3) {
        if (r == 0)
            leaveText(device, "MIVO_GetSystemTime -Leave  time=%d.%.3d oflow=%d", int(t.millis), int(t.micros),
                      int(t.millis_overflow));
        else
            lib.leaveLine("MIVO_GetSystemTime", device, r);
    }
    return r;
}

uint32_t MIVO_VersionInfo(uint32_t device, char *text, uint16_t length)
{
    const char *fn = "MIVO_VersionInfo";
    char answer[264] = {};
    return run(
        fn, device, MIVO_ENTER("%s -Enter", fn),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.VersionInfo(answer);
            copyText(text, length, answer);
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  OK, version=%s", fn, answer); }));
}

uint32_t MIVO_SetHwParam(uint32_t device, uint8_t hHw, uint16_t param, uintptr_t value)
{
    return setParam("MIVO_SetHwParam", "hHw", device, [](TBusApi2 &b, uint8_t h, uint16_t p, uintptr_t v) { return b.SetHwParam(h, p, v); }, true, hHw, param, value);
}

uint32_t MIVO_SetNetParam(uint32_t device, uint8_t hNet, uint16_t param, uintptr_t value)
{
    return setParam("MIVO_SetNetParam", "hNet", device, [](TBusApi2 &b, uint8_t h, uint16_t p, uintptr_t v) { return b.SetNetParam(h, p, v); }, false, hNet, param, value);
}

uint32_t MIVO_SetClientParam(uint32_t device, uint8_t hClient, uint16_t param, uintptr_t value)
{
    // The receive event (parameter 26) is a handle of this process's handle
    // table, which the driver road understands as it is.
    return setParam("MIVO_SetClientParam", "hClient", device, [](TBusApi2 &b, uint8_t h, uint16_t p, uintptr_t v) { return b.SetClientParam(h, p, v); }, false, hClient, param, value);
}

uint32_t MIVO_SetDriverParam(uint32_t device, uint16_t param, uintptr_t value)
{
    return setParam("MIVO_SetDriverParam", nullptr, device,
                    [](TBusApi2 &b, uint8_t, uint16_t p, uintptr_t v) { return b.SetDriverParam(p, v); }, false, 0,
                    param, value);
}

uint32_t MIVO_GetHwParam(uint32_t device, uint8_t hHw, uint16_t param, void *buffer, uint16_t length)
{
    return getParam("MIVO_GetHwParam", "hHw", device, [](TBusApi2 &b, uint8_t h, uint16_t p, void *d, uint16_t l) { return b.GetHwParam(h, p, d, l); }, true, hHw, param, buffer, length);
}

uint32_t MIVO_GetNetParam(uint32_t device, uint8_t hNet, uint16_t param, void *buffer, uint16_t length)
{
    return getParam("MIVO_GetNetParam", "hNet", device, [](TBusApi2 &b, uint8_t h, uint16_t p, void *d, uint16_t l) { return b.GetNetParam(h, p, d, l); }, false, hNet, param, buffer, length);
}

uint32_t MIVO_GetClientParam(uint32_t device, uint8_t hClient, uint16_t param, void *buffer, uint16_t length)
{
    return getParam("MIVO_GetClientParam", "hClient", device, [](TBusApi2 &b, uint8_t h, uint16_t p, void *d, uint16_t l) { return b.GetClientParam(h, p, d, l); }, false, hClient, param,
                    buffer, length);
}

uint32_t MIVO_GetDriverParam(uint32_t device, uint16_t param, void *buffer, uint16_t length)
{
    return getParam("MIVO_GetDriverParam", nullptr, device,
                    [](TBusApi2 &b, uint8_t, uint16_t p, void *d, uint16_t l) { return b.GetDriverParam(p, d, l); },
                    false, 0, param, buffer, length);
}

} // extern "C"

namespace {

// The data bytes of a message as " %.2X" each (at most 8).
void dataText(char *out, size_t size, const uint8_t *data, int dlc)
{
    out[0] = 0;
    size_t at = 0;
    for (int i = 0; i < std::min(dlc, 8) && at + 4 < size; ++i)
        at += size_t(std::snprintf(out + at, size - at, " %.2X", data[i]));
}

} // namespace

extern "C" {

// ------------------------------------------------------ reading and writing

uint32_t MIVO_Write(uint32_t device, uint8_t hClient, uint8_t hNet, const MIVO_CANMSG *msg,
                    const MIVO_TIMESTAMP *sendTime)
{
    const char *fn = "MIVO_Write";
    return run(
        fn, device,
        [&](char *line, size_t size) {
            char bytes[40];
            dataText(bytes, sizeof bytes, msg ? msg->data : nullptr, msg ? msg->dlc : 0);
            std::snprintf(line, size, "%s -Enter  hClient=%d, hNet=%d, msg=%.3X %d%s, sendtime.millis=%d", fn,
                          hClient, hNet, msg ? msg->id : 0, msg ? msg->dlc : 0, bytes,
                          sendTime ? int(sendTime->millis) : 0);
        },
        [&](TBusApi2 &bus) -> uint32_t {
            if (!msg)
                return kIllParamVal;
            TCANTimestamp t {};
            if (sendTime)
                std::memcpy(&t, sendTime, sizeof t);
            return bus.Write(hClient, hNet, asMsg(*msg), t);
        },
        stdLeave);
}

uint32_t MIVO_Read(uint32_t device, uint8_t hClient, MIVO_CANMSG *msg, uint8_t *hNet, MIVO_TIMESTAMP *time)
{
    const char *fn = "MIVO_Read";
    TCANMsg m {};
    uint8_t net = 0;
    return run(
        fn, device, MIVO_ENTER("%s -Enter  hClient=%d", fn, hClient),
        [&](TBusApi2 &bus) {
            TCANTimestamp t {};
            const uint32_t r = bus.Read(hClient, m, net, t);
            if (msg)
                std::memcpy(msg, &m, sizeof m);
            if (hNet)
                *hNet = net;
            if (time)
                std::memcpy(time, &t, sizeof t);
            return r;
        },
        [&](uint32_t r) {
            if (r == 0) {
                char bytes[40];
                dataText(bytes, sizeof bytes, m.data, m.bDLC);
                leaveText(device, "%s -Leave  OK, hClient=%d, hNet=%d, Msg=%.3X %d%s", fn, hClient, net, m.dwID,
                          m.bDLC, bytes);
                return true;
            }
            if (r & Driver::QRcvEmpty) {
                leaveText(device, "%s -Leave  OK, hClient=%d, Queue Empty", fn, hClient);
                return true;
            }
            return false;
        });
}

uint32_t MIVO_Read_Multi(uint32_t device, uint8_t hClient, tagMivoMsg *buffer, uint32_t maxCount, uint32_t *count)
{
    const char *fn = "MIVO_Read_Multi";
    const int32_t max = int32_t(std::min<uint32_t>(maxCount, MIVO_READ_MULTI_MAX));
    int32_t n = 0;
    return run(
        fn, device, MIVO_ENTER("%s -Enter  hClient=%d, max_msg_count=%d", fn, hClient, int(maxCount)),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.ReadMulti(hClient, buffer, max, n);
            if (count)
                *count = uint32_t(n);
            return r;
        },
        [&](uint32_t r) {
            if (r != 0 && r != Driver::QRcvEmpty)
                return false;
            char line[1024];
            size_t at = size_t(std::snprintf(line, sizeof line, "%s -Leave  OK, %d messages", fn, int(n)));
            for (int32_t i = 0; i < n && buffer && at + 40 < sizeof line; ++i) {
                const MIVO_CANMSG &m = buffer[i].msg;
                at += size_t(std::snprintf(line + at, sizeof line - at,
                                           (m.msgType & 0x02) ? "\n\t\t\t\t%.8X  %d" : "\n\t\t\t\t%.3X  %d", m.id,
                                           m.dlc));
                dataText(line + at, sizeof line - at, m.data, m.dlc);
                at += std::strlen(line + at);
            }
            leaveText(device, "%s", line);
            return true;
        });
}

uint32_t MIVO_WriteEx(uint32_t device, const void *buffer, uint32_t byteCount, uint32_t *bytesWritten)
{
    const char *fn = "MIVO_WriteEx";
    uint32_t written = 0;
    return runRecords(
        fn, device, MIVO_ENTER("%s -Enter  dwNumberOfBytesToWrite=%d", fn, int(byteCount)),
        [&](TBusApi2 &bus) -> uint32_t {
            const uint32_t n = std::min(byteCount, kStreamMax);
            if (n && !buffer)
                return kIllParamVal;
            uint8_t *stream = Lib::instance().streamBuffer();
            if (!stream)
                return kResource;
            Driver::store<uint32_t>(stream, n);
            if (n)
                std::memcpy(stream + 4, buffer, n);
            uint8_t out[8] = {};
            uint32_t bytes = 0;
            const uint32_t r = bus.RecordRequest(Driver::OpWriteEx, stream, n + 4, out, sizeof out, bytes);
            if (r == 0) {
                written = Driver::load<uint32_t>(out + 4);
                if (bytesWritten)
                    *bytesWritten = written;
            }
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  OK, numberOfBytesWritten=%d", fn, int(written)); }));
}

uint32_t MIVO_ReadEx(uint32_t device, uint8_t hClient, void *buffer, uint32_t byteCount, uint32_t *bytesRead)
{
    const char *fn = "MIVO_ReadEx";
    uint32_t got = 0;
    return runRecords(
        fn, device, MIVO_ENTER("%s -Enter  hClient=%d, dwNumberOfBytesToRead=%d", fn, hClient, int(byteCount)),
        [&](TBusApi2 &bus) -> uint32_t {
            const uint32_t n = std::min(byteCount, kStreamMax);
            uint8_t *stream = Lib::instance().streamBuffer();
            if (!stream)
                return kResource;
            uint8_t in[8] = {hClient};
            Driver::store<uint32_t>(in + 4, n);
            uint32_t bytes = 0;
            const uint32_t r = bus.RecordRequest(Driver::OpReadEx, in, sizeof in, stream, n + 8, bytes);
            if (r == 0) {
                // Never more than was asked for nor more than the answer holds.
                got = std::min({Driver::load<uint32_t>(stream + 4), n, bytes >= 8 ? bytes - 8 : 0u});
                if (bytesRead)
                    *bytesRead = got;
                if (buffer && got)
                    std::memcpy(buffer, stream + 8, got);
            }
            return r;
        },
        [&](uint32_t r) {
            if (r == 0)
                leaveText(device, "%s -Leave  OK, hClient=%d, NumberOfBytesRead=%d", fn, hClient, int(got));
            else if (r & Driver::QRcvEmpty)
                leaveText(device, "%s -Leave  OK, hClient=%d, Queue Empty", fn, hClient);
            else
                return false;
            return true;
        });
}

// -------------------------------------------------- memory and internal

uint32_t MIVO_RegisterMemory(uint32_t device, uint32_t size, uint32_t flags, uint8_t *hMem)
{
    const char *fn = "MIVO_RegisterMemory";
    uint8_t handle = 0;
    return runMemory(
        fn, device, MIVO_ENTER("%s -Enter  dwSize=%u, dwFlags=%u", fn, size, flags),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.RegisterMemory(size, flags, handle);
            if (hMem)
                *hMem = handle;
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  OK, hMem=%d", fn, handle); }));
}

uint32_t MIVO_GetMemory(uint32_t device, uint8_t hMem, void **memory)
{
    const char *fn = "MIVO_GetMemory";
    void *address = nullptr;
    return runMemory(
        fn, device, MIVO_ENTER("%s -Enter  hMem=%d", fn, hMem),
        [&](TBusApi2 &bus) {
            const uint32_t r = bus.GetMemory(hMem, address);
            if (memory)
                *memory = address;
            return r;
        },
        okLeave([&] {
            leaveText(device, "%s -Leave  OK, memptr=%llXh", fn, (unsigned long long)(uintptr_t)address);
        }));
}

uint32_t MIVO_RemoveMemory(uint32_t device, uint8_t hMem)
{
    const char *fn = "MIVO_RemoveMemory";
    return runMemory(fn, device, MIVO_ENTER("%s -Enter  hMem=%d", fn, hMem),
                     [&](TBusApi2 &bus) { return bus.RemoveMemory(hMem); }, stdLeave);
}

uint32_t MIVO_InternRead(uint32_t device, uint32_t function, uint8_t hObject, void *buffer, uint32_t bufferSize,
                         uint32_t *bytesReturned)
{
    const char *fn = "MIVO_InternRead";
    uint32_t count = 0;
    return runRecords(
        fn, device,
        MIVO_ENTER("%s -Enter  function=%u, hObject=%d, buffersize=%u", fn, function, hObject, bufferSize),
        [&](TBusApi2 &bus) -> uint32_t {
            uint8_t in[8] = {};
            Driver::store(in, function);
            in[4] = hObject;
            uint8_t out[268] = {};
            uint32_t bytes = 0;
            const uint32_t r = bus.RecordRequest(Driver::OpInternRead, in, sizeof in, out, sizeof out, bytes);
            count = Driver::load<uint32_t>(out + 264);
            if (count > bufferSize)
                return kIllParamVal;
            if (bytesReturned)
                *bytesReturned = count;
            if (buffer)
                std::memcpy(buffer, out + 4, std::min<uint32_t>(count, 260));
            return r;
        },
        okLeave([&] { leaveText(device, "%s -Leave  bytesreturned=%u", fn, count); }));
}

uint32_t MIVO_InternWrite(uint32_t device, uint32_t function, uint8_t hObject, const void *buffer,
                          uint32_t bufferSize)
{
    const char *fn = "MIVO_InternWrite";
    return runRecords(
        fn, device,
        MIVO_ENTER("%s -Enter  function=%u, hObject=%d, buffersize=%u", fn, function, hObject, bufferSize),
        [&](TBusApi2 &bus) -> uint32_t {
            const uint32_t n = std::min<uint32_t>(bufferSize, 256);
            if (n && !buffer)
                return kIllParamVal;
            uint8_t in[268] = {};
            Driver::store(in, function);
            in[4] = hObject;
            if (n)
                std::memcpy(in + 5, buffer, n);
            Driver::store(in + 264, n);
            uint8_t out[4] = {};
            uint32_t bytes = 0;
            return bus.RecordRequest(Driver::OpInternWrite, in, sizeof in, out, sizeof out, bytes);
        },
        stdLeave);
}

uint32_t MIVO_InternIoctl(uint32_t device, uint32_t function, uint8_t hObject, const void *inBuffer,
                          uint32_t inSize, void *outBuffer, uint32_t outSize, uint32_t *bytesReturned)
{
    const char *fn = "MIVO_InternIoctl";
    return runRecords(
        fn, device,
        MIVO_ENTER("%s -Enter  function=%u, hObject=%d, inbuffersize=%u, outbuffersize=%u", fn, function, hObject,
                   inSize, outSize),
        [&](TBusApi2 &bus) -> uint32_t {
            if ((inSize && !inBuffer) || (outSize && !outBuffer))
                return kIllParamVal;
            Lib &lib = Lib::instance();
            uint8_t *in = lib.ioctlIn(uint64_t(inSize) + 16);
            uint8_t *out = lib.ioctlOut(uint64_t(outSize) + 8);
            if (!in || !out || uint64_t(inSize) + 16 > UINT32_MAX || uint64_t(outSize) + 8 > UINT32_MAX)
                return kResource;
            std::memset(in, 0, 16);
            Driver::store(in, function);
            in[4] = hObject;
            Driver::store(in + 8, inSize);
            Driver::store(in + 12, outSize);
            if (inSize)
                std::memcpy(in + 16, inBuffer, inSize);
            std::memset(out, 0, 8);
            uint32_t bytes = 0;
            const uint32_t r = bus.RecordRequest(Driver::OpInternIoctl, in, inSize + 16, out, outSize + 8, bytes);
            // Function 1 is the 16-byte version record whatever count came back.
            uint32_t n = function == 1 ? 16 : Driver::load<uint32_t>(out + 4);
            n = std::min(n, outSize);
            if (bytesReturned)
                *bytesReturned = n;
            if (n)
                std::memcpy(outBuffer, out + 8, n);
            return r;
        },
        stdLeave);
}

} // extern "C"
