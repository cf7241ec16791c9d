#include "common/BusApi4.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <dlfcn.h>

namespace {

constexpr const char *kLibraryName = "libBusApi4.so";

struct TBinding
{
    std::mutex lock;
    QString folder;
    bool folderSet = false;
    void *library = nullptr;
    bool tried = false;
    std::map<std::string, void *> functions;

    void Drop()
    {
        functions.clear();
        if (library)
            dlclose(library);
        library = nullptr;
        tried = false;
    }
};

TBinding &Binding()
{
    static TBinding *b = new TBinding(); // never destroyed: calls may come late
    return *b;
}

// The function of that name, null when the library or the function is missing.
// The library is opened by its full path in the program folder, never through
// the loader's search path.
void *Bind(const char *name)
{
    TBinding &b = Binding();
    std::lock_guard guard(b.lock);
    auto it = b.functions.find(name);
    if (it != b.functions.end())
        return it->second;
    if (!b.tried) {
        b.tried = true;
        const QString folder = b.folderSet ? b.folder : QCoreApplication::applicationDirPath();
        const QString path = folder + QLatin1Char('/') + QLatin1String(kLibraryName);
        if (!folder.isEmpty() && QFile::exists(path))
            b.library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    }
    void *fn = b.library ? dlsym(b.library, name) : nullptr;
    b.functions[name] = fn;
    return fn;
}

template <typename Fn, typename... Args> uint32_t Call(const char *name, Args... args)
{
    auto fn = reinterpret_cast<Fn>(Bind(name));
    return fn ? fn(args...) : TBusApi4::ApiMissing;
}

using u8 = uint8_t;
using u32 = uint32_t;
using Dev = TBusApi4::can_device_t;

} // namespace

void TBusApi4::SetLibraryFolder(const QString &folder)
{
    TBinding &b = Binding();
    std::lock_guard guard(b.lock);
    b.Drop();
    b.folder = folder;
    b.folderSet = true;
}

QString TBusApi4::LibraryFolder()
{
    TBinding &b = Binding();
    std::lock_guard guard(b.lock);
    return b.folderSet ? b.folder : QCoreApplication::applicationDirPath();
}

uint32_t TBusApi4::RegisterNet(can_device_t d, uint8_t net, const QByteArray &name, uint8_t hw,
                               can_any_bitrate_t &bitrate)
{
    return Call<u32 (*)(Dev, u8, const char *, u8, can_any_bitrate_t *)>("CAN_RegisterNet", d, net,
                                                                        name.constData(), hw, &bitrate);
}

uint32_t TBusApi4::RemoveNet(can_device_t d, uint8_t net) { return Call<u32 (*)(Dev, u8)>("CAN_RemoveNet", d, net); }

uint32_t TBusApi4::RegisterClient(can_device_t d, const QByteArray &name, uint32_t wnd, uint8_t &client)
{
    u8 out = 0;
    const u32 r = Call<u32 (*)(Dev, const char *, u32, u8 *)>("CAN_RegisterClient", d, name.constData(), wnd, &out);
    if (r == 0)
        client = out;
    return r;
}

uint32_t TBusApi4::RemoveClient(can_device_t d, uint8_t client)
{
    return Call<u32 (*)(Dev, u8)>("CAN_RemoveClient", d, client);
}

uint32_t TBusApi4::ConnectToNet(can_device_t d, uint8_t client, const QByteArray &netName, uint8_t &net)
{
    u8 out = 0;
    const u32 r = Call<u32 (*)(Dev, u8, const char *, u8 *)>("CAN_ConnectToNet", d, client, netName.constData(), &out);
    if (r == 0)
        net = out;
    return r;
}

uint32_t TBusApi4::DisconnectFromNet(can_device_t d, uint8_t client, uint8_t net)
{
    return Call<u32 (*)(Dev, u8, u8)>("CAN_DisconnectFromNet", d, client, net);
}

uint32_t TBusApi4::ConnectToHardware(can_device_t d, uint8_t client, const QByteArray &params, uint8_t &net)
{
    u8 out = 0;
    const u32 r =
        Call<u32 (*)(Dev, u8, const char *, u8 *)>("CAN_ConnectToHardware", d, client, params.constData(), &out);
    if (r == 0)
        net = out;
    return r;
}

uint32_t TBusApi4::GetSystemTime(can_device_t d, uint64_t &time)
{
    uint64_t out = 0;
    const u32 r = Call<u32 (*)(Dev, uint64_t *)>("CAN_GetSystemTime", d, &out);
    if (r == 0)
        time = out;
    return r;
}

uint32_t TBusApi4::GetHardwareStatus(can_device_t d, uint8_t hw)
{
    return Call<u32 (*)(Dev, u8)>("CAN_GetHardwareStatus", d, hw);
}

uint32_t TBusApi4::RegisterMessages(can_device_t d, uint8_t client, uint8_t net, uint32_t idFrom, uint32_t idTo,
                                    uint8_t extended)
{
    return Call<u32 (*)(Dev, u8, u8, u32, u32, u8)>("CAN_RegisterMessages", d, client, net, idFrom, idTo, extended);
}

uint32_t TBusApi4::SetClientFilter(can_device_t d, uint8_t client, uint8_t net, uint32_t filterIndex,
                                   uint32_t filterMode, uint8_t extended, uint32_t accCode, uint32_t accMask)
{
    return Call<u32 (*)(Dev, u8, u8, u32, u32, u8, u32, u32)>("CAN_SetClientFilter", d, client, net, filterIndex,
                                                               filterMode, extended, accCode, accMask);
}

uint32_t TBusApi4::ResetClientFilter(can_device_t d, uint8_t client)
{
    return Call<u32 (*)(Dev, u8)>("CAN_ResetClientFilter", d, client);
}

uint32_t TBusApi4::Read(can_device_t d, uint8_t client, void *buffer, uint32_t bytesToRead, uint32_t &bytesRead)
{
    u32 n = 0;
    const u32 r = Call<u32 (*)(Dev, u8, void *, u32, u32 *)>("CAN_Read", d, client, buffer, bytesToRead, &n);
    if (r == 0)
        bytesRead = n;
    return r;
}

uint32_t TBusApi4::Write(can_device_t d, const void *buffer, uint32_t bytesToWrite, uint32_t &bytesWritten)
{
    u32 n = 0;
    const u32 r = Call<u32 (*)(Dev, const void *, u32, u32 *)>("CAN_Write", d, buffer, bytesToWrite, &n);
    if (r == 0)
        bytesWritten = n;
    return r;
}

uint32_t TBusApi4::ResetClient(can_device_t d, uint8_t client)
{
    return Call<u32 (*)(Dev, u8)>("CAN_ResetClient", d, client);
}

uint32_t TBusApi4::ResetHardware(can_device_t d, uint8_t hw)
{
    return Call<u32 (*)(Dev, u8)>("CAN_ResetHardware", d, hw);
}

uint32_t TBusApi4::GetVersionInfo(can_device_t d, QString &versionText)
{
    return GetParam(d, Driver::ParamVersionText4, objclassDriver, 0, versionText);
}

uint32_t TBusApi4::GetParam(can_device_t d, can_any_param_t &param)
{
    return Call<u32 (*)(Dev, can_any_param_t *)>("CAN_GetParam", d, &param);
}

uint32_t TBusApi4::SetParam(can_device_t d, can_any_param_t &param)
{
    return Call<u32 (*)(Dev, can_any_param_t *)>("CAN_SetParam", d, &param);
}

TBusApi4::can_any_param_t TBusApi4::Header(uint16_t paramType, can_objclass_t objClass, uint32_t objHandle)
{
    can_any_param_t p;
    std::memset(&p, 0, sizeof p);
    p.base.size = sizeof p; // the whole overlay, whatever the value's type
    p.base.type = paramType;
    p.base.objclass = objClass;
    p.base.objhandle = objHandle;
    return p;
}

template <typename T>
uint32_t TBusApi4::ReadRecord(can_device_t d, uint16_t paramType, can_objclass_t objClass, uint32_t objHandle,
                              T &value)
{
    can_any_param_t p = Header(paramType, objClass, objHandle);
    const u32 r = GetParam(d, p);
    if (r != 0)
        return r;
    std::memcpy(&value, &p, sizeof value);
    value.base.size = sizeof value; // whatever the library returned in it
    return 0;
}

uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, uint32_t &value)
{
    can_any_param_t p = Header(t, c, h);
    const u32 r = GetParam(d, p);
    if (r == 0)
        value = p.uint32.value;
    return r;
}

uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, uint64_t &value)
{
    can_any_param_t p = Header(t, c, h);
    const u32 r = GetParam(d, p);
    if (r == 0)
        value = p.uint64.value;
    return r;
}

uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, QByteArray &value)
{
    value.clear();
    can_any_param_t p = Header(t, c, h);
    const u32 r = GetParam(d, p);
    if (r == 0) {
        const char *s = reinterpret_cast<const char *>(p.string255.value);
        value = QByteArray(s, int(strnlen(s, sizeof p.string255.value)));
    }
    return r;
}

uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, QString &value)
{
    value.clear();
    QByteArray bytes;
    const u32 r = GetParam(d, t, c, h, bytes);
    if (r == 0)
        value = QString::fromLatin1(bytes);
    return r;
}

uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, can_param_version_t &value)
{
    return ReadRecord(d, t, c, h, value);
}
uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h,
                            can_param_bitrate_nom_t &value)
{
    return ReadRecord(d, t, c, h, value);
}
uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, can_param_bitrate_fd_t &value)
{
    return ReadRecord(d, t, c, h, value);
}
uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h,
                            can_param_buserrorgeneration_t &value)
{
    return ReadRecord(d, t, c, h, value);
}
uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, can_param_traffic_t &value)
{
    return ReadRecord(d, t, c, h, value);
}

uint32_t TBusApi4::GetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, uint8_t index,
                            uint8_t extended, can_param_acceptance_filter_t &value)
{
    can_any_param_t p = Header(t, c, h);
    p.acceptance_filter.index = index;
    p.acceptance_filter.extended = extended;
    const u32 r = GetParam(d, p);
    if (r != 0)
        return r;
    std::memcpy(&value, &p, sizeof value);
    value.base.size = sizeof value;
    return 0;
}

uint32_t TBusApi4::SetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, uint32_t value)
{
    can_any_param_t p = Header(t, c, h);
    p.uint32.value = value;
    return SetParam(d, p);
}

uint32_t TBusApi4::SetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, uint64_t value)
{
    can_any_param_t p = Header(t, c, h);
    p.uint64.value = value;
    return SetParam(d, p);
}

uint32_t TBusApi4::SetParam(can_device_t d, uint16_t t, can_objclass_t c, uint32_t h, const QByteArray &value)
{
    can_any_param_t p = Header(t, c, h);
    std::memcpy(p.string255.value, value.constData(), std::min<size_t>(size_t(value.size()), 255));
    return SetParam(d, p);
}

uint32_t TBusApi4::GetErrText(uint32_t error, QString &errorText)
{
    errorText.clear();
    char buffer[257] = {};
    const u32 r = Call<u32 (*)(u32, char *, u32)>("CAN_GetErrText", error, buffer, u32(256));
    if (r == 0)
        errorText = QString::fromLatin1(buffer, int(strnlen(buffer, 256)));
    return r;
}

uint32_t TBusApi4::BitrateToBitsPerSecond(can_any_bitrate_t &bitrate, uint32_t &nominal_bps, uint32_t &data_bps)
{
    u32 n = 0, dt = 0;
    const u32 r = Call<u32 (*)(const can_any_bitrate_t *, u32 *, u32 *)>("CAN_BitrateToBitsPerSecond", &bitrate, &n, &dt);
    if (r == 0) {
        nominal_bps = n;
        data_bps = dt;
    }
    return r;
}

uint32_t TBusApi4::GetAvailableHardware(can_device_t filter, uint32_t *list, uint32_t count, uint32_t &hardwareCount)
{
    u32 n = 0;
    const u32 r = Call<u32 (*)(Dev, u32 *, u32, u32 *)>("CAN_GetAvailableHardware", filter, list, list ? count : 0u, &n);
    if (r == 0)
        hardwareCount = n;
    return r;
}

uint32_t TBusApi4::GetAvailableHardware(can_device_t filter, uint32_t &hardwareCount)
{
    return GetAvailableHardware(filter, nullptr, 0, hardwareCount);
}

uint32_t TBusApi4::InternIoctl(can_device_t d, uint32_t function, uint8_t byteArg, const void *request,
                               uint32_t requestSize, void *reply, uint32_t replySize, uint32_t &bytesReturned)
{
    u32 n = 0;
    const u32 r = Call<u32 (*)(Dev, u32, u8, const void *, u32, void *, u32, u32 *)>(
        "CAN_InternIoctl", d, function, byteArg, request, requestSize, reply, replySize, &n);
    if (r == 0)
        bytesReturned = n;
    return r;
}
