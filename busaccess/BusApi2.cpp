#include "busaccess/BusApi2.h"

#include "platform/registry/Registry.h"
#include "platform/win/ShellFolders.h"

#include <QSettings>

#include <algorithm>
#include <new>
#include <vector>

using namespace Driver;

namespace {

struct KindInfo {
    const char *objectName;
    const char *shortName;
    const char *driverFile;
};

// Device object names by kind: those under which the drivers publish their
// devices (the names of the J1939 connection protocol's table).
const KindInfo kKinds[10] = {
    {"", "", ""},
    {"mivo_virtual", "Virtual", "Mivo_virtual.sys"},
    {"zentcan", "Zentcan", "Zentcan.sys"},
    {"mivo_isa", "ISA", "Mivo_isa.sys"},
    {"mivo_dng", "Dongle", "Mivo_dng.sys"},
    {"mivo_pci", "PCI", "Mivo_pci.sys"},
    {"mivo_usb", "USB", "Mivo_usb.sys"},
    {"mivo_pccard", "PC Card", "Mivo_pcc.sys"},
    {"mivo_lan", "LAN", "Mivo_lan.sys"},
    {"orbi_can", "Orbi", "Orbi_CAN.SYS"},
};

constexpr int kMaxDeviceName = 80;

void putName(uint8_t *field, const QString &name)
{
    const QByteArray b = name.toLocal8Bit().left(MaxNameLen);
    std::memset(field, 0, NameField);
    std::memcpy(field, b.constData(), size_t(b.size()));
}

void copyText(char *dst, size_t size, const uint8_t *src, size_t srcSize)
{
    size_t n = 0;
    while (n < srcSize && n + 1 < size && src[n])
        ++n;
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

} // namespace

// The global mutex for one operation; re-entered by the same thread.
struct TBusApi2::Lock {
    platform::NamedMutexLocker locker;
    explicit Lock(platform::NamedMutex &m) : locker(m) {}
};

template <typename F> uint32_t TBusApi2::call(F &&f)
{
    Lock lock(*m_hMutex);
    if (!lock.locker.owns())
        return ResultUnknown;
    IDriverDevice *dev = m_bDriverLost ? nullptr : openDevice();
    if (!dev)
        return ResultNoDriver;
    const uint32_t r = f(m_RecordInterface[m_CurrentDevice]);
    // A driver that went away during the call did not answer it: say so
    // instead of the unknown result, so that callers see the driver is gone.
    return dev->lost() ? ResultNoDriver : r;
}

TBusApi2::TBusApi2() : TBusApi2(QStringLiteral("Global\\BusApiMutex")) {}

TBusApi2::TBusApi2(const QString &mutexName) : m_hMutex(std::make_unique<platform::NamedMutex>(mutexName))
{
    selectFromSettings();
}

TBusApi2::~TBusApi2()
{
    releaseBlocks();
    for (int k = 1; k <= 9; ++k)
        m_hDevices[k].reset();
    m_CurrentDevice = mivo_unknown;
}

void TBusApi2::selectFromSettings()
{
    QString name = QString::fromLatin1(kKinds[mivo_virtual].objectName);
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(QStringLiteral("Software\\Zent\\BusApi2"))) {
        if (reg.ValueExists(QStringLiteral("Device")))
            name = reg.ReadString(QStringLiteral("Device")).left(kMaxDeviceName);
        reg.CloseKey();
    } else {
        // The machine's "Mivo.ini" stands where the Windows folder kept it.
        const QString ini = platform::ShellFolders::path(platform::ShellFolders::CommonAppData) + "/Mivo.ini";
        QSettings settings(ini, QSettings::IniFormat);
        name = settings.value(QStringLiteral("BusApi2/Device"), name).toString().left(kMaxDeviceName);
    }
    m_CurrentDevice = FindMivoDevice(name);
    m_strCurrentDeviceName = m_CurrentDevice == mivo_unknown ? QString() : name;
}

// ------------------------------------------------------------ class members

TMivoDevice TBusApi2::FindMivoDevice(const QString &name)
{
    for (int k = 1; k <= 9; ++k)
        if (name.compare(QLatin1String(kKinds[k].objectName), Qt::CaseInsensitive) == 0)
            return TMivoDevice(k);
    return mivo_unknown;
}

QString TBusApi2::DeviceObjectName(TMivoDevice kind) { return kind <= 9 ? kKinds[kind].objectName : ""; }
QString TBusApi2::DeviceShortName(TMivoDevice kind) { return kind <= 9 ? kKinds[kind].shortName : ""; }
QString TBusApi2::DriverFile(TMivoDevice kind) { return kind <= 9 ? kKinds[kind].driverFile : ""; }

uint8_t TBusApi2::BusApi4Device(TMivoDevice kind)
{
    switch (kind) {
    case mivo_isa: return 1;
    case mivo_pci: return 2;
    case mivo_usb: return 3;
    case mivo_pccard: return 4;
    case mivo_virtual: return 5;
    case mivo_lan: return 6;
    case orbi_can: return 8;
    default: return 0;
    }
}

QString TBusApi2::DeviceDisplayName() const
{
    const QString s = DeviceShortName(m_CurrentDevice);
    return s.isEmpty() ? QStringLiteral("?") : s;
}

QString TBusApi2::GetConnectionString(const QString &netName, TMivoDevice kind)
{
    const QString shortName = DeviceShortName(kind);
    return shortName.isEmpty() ? QString() : netName + "@" + shortName;
}

bool TBusApi2::ParseConnectionString(const QString &text, TMivoDevice &kind, QString &netName)
{
    kind = mivo_unknown;
    const QStringList parts = text.split('@');
    if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return false;
    for (int k = 1; k <= 9; ++k)
        if (parts[1].compare(QLatin1String(kKinds[k].shortName), Qt::CaseInsensitive) == 0) {
            kind = TMivoDevice(k);
            netName = parts[0];
            return true;
        }
    return false;
}

uint32_t TBusApi2::GetErrText(uint32_t error, char *buffer, size_t size)
{
    const QByteArray t = GetErrText(error).toLatin1();
    if (buffer && size) {
        const size_t n = std::min(size - 1, size_t(t.size()));
        std::memcpy(buffer, t.constData(), n);
        buffer[n] = 0;
    }
    return 0;
}

QString TBusApi2::GetErrText(uint32_t error)
{
    if (error == 0)
        return QStringLiteral("OK");
    return QString::fromLatin1(ResultBitsText(error)).left(255);
}

std::string TBusApi2::ResultBitsText(uint32_t error)
{
    static const char *const low[10] = {"XMTFULL ", "OVERRUN ", "BUSLIGHT ", "BUSHEAVY ", "BUSOFF ",
                                        "QRCVEMPTY ", "QOVERRUN ", "QXMTFULL ", "REGTEST ", "NODRIVER "};
    std::string s;
    for (int b = 0; b < 10; ++b)
        if (error & (1u << b))
            s += low[b];
    switch (error & 0x1C00) {
    case 0x400: s += "HWINUSE "; break;
    case 0x800: s += "NETINUSE "; break;
    case 0x1400: s += "ILLHW "; break;
    case 0x1C00: s += "ILLCLIENT "; break;
    case 0x1800: s += "ILLNET "; break;
    default: break;
    }
    if (error & 0x2000)
        s += "RESOURCE ";
    if (error & 0x4000)
        s += "ILLPARAMTYPE ";
    if (error & 0x8000)
        s += "ILLPARAMVAL ";
    return s;
}

// ------------------------------------------------------------------ device

void TBusApi2::SetDevice(TMivoDevice kind) { SetDeviceName(DeviceObjectName(kind)); }

uint32_t TBusApi2::SetDeviceName(const QString &name)
{
    Lock lock(*m_hMutex);
    if (!lock.locker.owns())
        return ResultUnknown;
    const TMivoDevice kind = FindMivoDevice(name);
    if (m_bDriverLost && kind == m_CurrentDevice)
        return ResultNoDriver; // opened again once the old handles are let go
    m_CurrentDevice = kind;
    if (kind == mivo_unknown)
        return ResultNoDriver; // the stored name stays as it was
    m_strCurrentDeviceName = name.left(kMaxDeviceName);
    if (openDevice())
        return 0;
    m_CurrentDevice = mivo_unknown;
    return ResultNoDriver;
}

bool TBusApi2::DeviceExists()
{
    Lock lock(*m_hMutex);
    return lock.locker.owns() && openDevice() != nullptr;
}

IDriverDevice *TBusApi2::openDevice()
{
    const TMivoDevice kind = m_CurrentDevice;
    if (kind == mivo_unknown)
        return nullptr;
    if (m_hDevices[kind] && m_hDevices[kind]->lost()) {
        forgetLostDevice(kind);
        // A fresh device would take the old handles for its own objects:
        // nothing reaches it until the owner of the handles has let go.
        m_bDriverLost = true;
        return nullptr;
    }
    if (m_hDevices[kind])
        return m_hDevices[kind].get();
    // A failed open leaves the handle closed, so the next operation retries.
    std::unique_ptr<IDriverDevice> dev = openDriverDevice(kKinds[kind].objectName);
    if (!dev)
        return nullptr;
    IDriverDevice *raw = dev.get();
    m_hDevices[kind] = std::move(dev);
    probe(*raw);
    m_ParameterBlockOutcome[kind] = pbNotTried;
    if (!m_RecordInterface[kind] && !m_hParameterMemory) {
        uint32_t size = ParameterBlockSize, flags = 0;
        uint8_t handle = 0;
        m_ParameterBlockOutcome[kind] = pbRegisterFailed;
        if (memoryCall(*raw, OpRegisterMemory, &size, &flags, &handle) == 0) {
            void *address = nullptr;
            if (memoryCall(*raw, OpGetMemory, &handle, nullptr, &address) == 0 && address) {
                m_hParameterMemory = handle;
                m_hParameterMemoryDevice = raw;
                m_pParameterBuffer = static_cast<uint8_t *>(address);
                m_ParameterBlockOutcome[kind] = pbMapped;
            } else {
                memoryCall(*raw, OpRemoveMemory, &handle, nullptr, nullptr);
                m_ParameterBlockOutcome[kind] = pbMapFailed;
            }
        }
    }
    uint32_t major = 0, minor = 0, revision = 0;
    if (GetDriverVersion(major, minor, revision)) {
        m_IsBusApi4Supported[kind] = major >= 4;
        m_IsErrorsNewStyleSupported[kind] = major > 4 || (major == 4 && minor > 0) || (major == 4 && minor == 0 && revision >= 4);
    }
    return raw;
}

void TBusApi2::probe(IDriverDevice &dev)
{
    uint8_t in[8] = {};
    store<uint32_t>(in, ProbeMagic);
    store<uint16_t>(in + 4, ParamVersionStr);
    uint8_t out[268] = {};
    uint32_t bytes = 0;
    const bool ok = dev.ioControl(recordCode(OpGetDriverParam), in, sizeof in, out, sizeof out, bytes);
    m_BytesReturned = bytes;
    m_RecordInterface[m_CurrentDevice] = ok && bytes != 0 && load<uint32_t>(out) == 0;
}

// The memory operations take their arguments in the caller's own variables.
uint32_t TBusApi2::memoryCall(IDriverDevice &dev, uint32_t op, void *a0, void *a1, void *out)
{
    uint32_t result = ResultUnknown;
    void *list[PointerSlots];
    std::memcpy(list, m_InOutBuf, sizeof list);
    list[0] = a0;
    if (a1)
        list[1] = a1;
    list[ResultSlot] = &result;
    if (out)
        list[11] = out;
    std::memcpy(m_InOutBuf, list, sizeof list);
    uint32_t bytes = 0;
    dev.ioControl(pointerCode(op), m_InOutBuf, PointerListBytes, nullptr, 0, bytes);
    m_BytesReturned = bytes;
    return result;
}

uint32_t TBusApi2::record(uint32_t op, const void *in, uint32_t inLen, void *out, uint32_t outLen)
{
    auto *o = static_cast<uint8_t *>(out);
    store<uint32_t>(o, ResultUnknown); // stays when the driver does not answer
    uint32_t bytes = 0;
    m_hDevices[m_CurrentDevice]->ioControl(recordCode(op), in, inLen, out, outLen, bytes);
    m_BytesReturned = bytes;
    return load<uint32_t>(o);
}

uint32_t TBusApi2::pointerList(uint32_t op)
{
    setSlot(ResultSlot, 0);
    store<uint32_t>(block(), ResultUnknown);
    uint32_t bytes = 0;
    m_hDevices[m_CurrentDevice]->ioControl(pointerCode(op), m_InOutBuf, PointerListBytes, nullptr, 0, bytes);
    m_BytesReturned = bytes;
    return load<uint32_t>(block());
}

void TBusApi2::releaseBlocks()
{
    if (m_hParameterMemory && m_hParameterMemoryDevice) {
        m_pParameterBuffer = m_ParameterBuffer;
        memoryCall(*m_hParameterMemoryDevice, OpRemoveMemory, &m_hParameterMemory, nullptr, nullptr);
    }
    m_hParameterMemory = 0;
    m_hParameterMemoryDevice = nullptr;
    m_pParameterBuffer = m_ParameterBuffer;
    if (m_hMultiReadMemory && m_hMultiReadMemoryDevice)
        memoryCall(*m_hMultiReadMemoryDevice, OpRemoveMemory, &m_hMultiReadMemory, nullptr, nullptr);
    m_hMultiReadMemory = 0;
    m_hMultiReadMemoryDevice = nullptr;
    m_pMultiReadBuffer = nullptr;
    m_pMultiReadOutBuf.reset();
}

// -------------------------------------------------------------- operations

uint32_t TBusApi2::RegisterHardware(uint8_t hHw, uint16_t wDriverNo, uint16_t wBusID, uint32_t dwPortBase, uint16_t wIntNo)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[16] = {}, out[4];
            in[0] = hHw;
            store(in + 2, wDriverNo);
            store(in + 4, wBusID);
            store(in + 8, dwPortBase);
            store(in + 12, wIntNo);
            return record(OpRegisterHardware, in, sizeof in, out, sizeof out);
        }
        block()[4] = hHw;
        store(block() + 6, wDriverNo);
        store(block() + 8, wBusID);
        store(block() + 12, dwPortBase);
        store(block() + 16, wIntNo);
        setSlot(0, 4), setSlot(1, 6), setSlot(2, 8), setSlot(3, 12), setSlot(4, 16);
        return pointerList(OpRegisterHardware);
    });
}

uint32_t TBusApi2::RegisterNet(uint8_t hNet, const QString &name, uint8_t hHw, uint16_t wBTR0BTR1)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[26] = {}, out[4];
            in[0] = hNet;
            putName(in + 1, name);
            in[22] = hHw;
            store(in + 24, wBTR0BTR1);
            return record(OpRegisterNet, in, sizeof in, out, sizeof out);
        }
        block()[4] = hNet;
        putName(block() + 5, name);
        block()[26] = hHw;
        store(block() + 28, wBTR0BTR1);
        setSlot(0, 4), setSlot(1, 5), setSlot(2, 26), setSlot(3, 28);
        return pointerList(OpRegisterNet);
    });
}

#define BUSAPI2_HANDLE_OP(NAME, OP)                                                                                    \
    uint32_t TBusApi2::NAME(uint8_t h)                                                                                 \
    {                                                                                                                  \
        return call([&](bool rec) {                                                                                    \
            if (rec) {                                                                                                 \
                uint8_t out[4];                                                                                        \
                return record(OP, &h, 1, out, sizeof out);                                                             \
            }                                                                                                          \
            block()[4] = h;                                                                                            \
            setSlot(0, 4);                                                                                             \
            return pointerList(OP);                                                                                    \
        });                                                                                                            \
    }
BUSAPI2_HANDLE_OP(RemoveNet, OpRemoveNet)
BUSAPI2_HANDLE_OP(RemoveHardware, OpRemoveHardware)
BUSAPI2_HANDLE_OP(Status, OpStatus)
BUSAPI2_HANDLE_OP(ResetHardware, OpResetHardware)
BUSAPI2_HANDLE_OP(ResetClient, OpResetClient)
BUSAPI2_HANDLE_OP(RemoveClient, OpRemoveClient)
#undef BUSAPI2_HANDLE_OP

#define BUSAPI2_PAIR_OP(NAME, OP)                                                                                      \
    uint32_t TBusApi2::NAME(uint8_t hClient, uint8_t hNet)                                                             \
    {                                                                                                                  \
        return call([&](bool rec) {                                                                                    \
            if (rec) {                                                                                                 \
                uint8_t in[2] = {hClient, hNet}, out[4];                                                               \
                return record(OP, in, sizeof in, out, sizeof out);                                                     \
            }                                                                                                          \
            block()[4] = hClient;                                                                                      \
            block()[5] = hNet;                                                                                         \
            setSlot(0, 4), setSlot(1, 5);                                                                              \
            return pointerList(OP);                                                                                    \
        });                                                                                                            \
    }
BUSAPI2_PAIR_OP(DisconnectFromNet, OpDisconnectFromNet)
BUSAPI2_PAIR_OP(RemoveAllMsgs, OpRemoveAllMsgs)
#undef BUSAPI2_PAIR_OP

uint32_t TBusApi2::CloseAll()
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[4] = {}, out[4];
            return record(OpCloseAll, in, sizeof in, out, sizeof out);
        }
        return pointerList(OpCloseAll);
    });
}

uint32_t TBusApi2::Write(uint8_t hClient, uint8_t hNet, const TCANMsg &msg, const TCANTimestamp &sendTime)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[24], out[4];
            in[0] = hClient;
            in[1] = hNet;
            std::memcpy(in + 2, &msg, sizeof msg);
            std::memcpy(in + 16, &sendTime, sizeof sendTime);
            return record(OpWrite, in, sizeof in, out, sizeof out);
        }
        block()[4] = hClient;
        block()[5] = hNet;
        std::memcpy(block() + 6, &msg, sizeof msg);
        std::memcpy(block() + 20, &sendTime, sizeof sendTime);
        setSlot(0, 4), setSlot(1, 5), setSlot(2, 6), setSlot(3, 20);
        return pointerList(OpWrite);
    });
}

uint32_t TBusApi2::Read(uint8_t hClient, TCANMsg &msg, uint8_t &hNet, TCANTimestamp &time)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t out[28] = {};
            const uint32_t r = record(OpRead, &hClient, 1, out, sizeof out);
            std::memcpy(&msg, out + 4, sizeof msg);
            hNet = out[18];
            std::memcpy(&time, out + 19, sizeof time);
            return r;
        }
        block()[4] = hClient;
        setSlot(0, 4), setSlot(11, 5), setSlot(12, 19), setSlot(13, 20);
        const uint32_t r = pointerList(OpRead);
        std::memcpy(&msg, block() + 5, sizeof msg);
        hNet = block()[19];
        std::memcpy(&time, block() + 20, sizeof time);
        return r;
    });
}

uint32_t TBusApi2::ReadMulti(uint8_t hClient, void *buffer, int32_t maxCount, int32_t &count)
{
    count = 0;
    const int32_t max = std::clamp<int32_t>(maxCount, 0, MaxReadMulti);
    return call([&](bool rec) -> uint32_t {
        if (rec) {
            if (!m_pMultiReadOutBuf) {
                m_pMultiReadOutBuf.reset(new (std::nothrow) uint8_t[MultiReadOutSize]);
                if (!m_pMultiReadOutBuf)
                    return ResultResource;
            }
            uint8_t in[8] = {};
            in[0] = hClient;
            store<int32_t>(in + 4, max);
            const uint32_t r = record(OpReadMulti, in, sizeof in, m_pMultiReadOutBuf.get(), MultiReadOutSize);
            // The count is the driver's: never copy more than was asked for
            // nor more than the answer holds.
            const uint32_t answered = m_BytesReturned > 8 ? (m_BytesReturned - 8) / 23 : 0;
            const int32_t n = std::clamp<int32_t>(load<int32_t>(m_pMultiReadOutBuf.get() + 4), 0,
                                                  std::min<int32_t>(max, int32_t(answered)));
            if (n && buffer)
                std::memcpy(buffer, m_pMultiReadOutBuf.get() + 8, size_t(n) * 23);
            count = n;
            return r;
        }
        IDriverDevice &dev = *m_hDevices[m_CurrentDevice];
        if (!m_hMultiReadMemory) {
            uint32_t size = MultiReadBlockSize, flags = 0;
            uint8_t handle = 0;
            void *address = nullptr;
            if (memoryCall(dev, OpRegisterMemory, &size, &flags, &handle) == 0) {
                if (memoryCall(dev, OpGetMemory, &handle, nullptr, &address) == 0 && address) {
                    m_hMultiReadMemory = handle;
                    m_hMultiReadMemoryDevice = &dev;
                    m_pMultiReadBuffer = static_cast<uint8_t *>(address);
                } else {
                    memoryCall(dev, OpRemoveMemory, &handle, nullptr, nullptr);
                }
            }
        }
        void *target = m_pMultiReadBuffer ? m_pMultiReadBuffer : buffer;
        block()[4] = hClient;
        store<int32_t>(block() + 12, max);
        store<int32_t>(block() + 16, 0);
        setSlot(0, 4);
        m_InOutBuf[1] = target; // the address itself, not a pointer to it
        setSlot(2, 12), setSlot(11, 16);
        const uint32_t r = pointerList(OpReadMulti);
        count = std::clamp<int32_t>(load<int32_t>(block() + 16), 0, max);
        if (count && target != buffer && buffer)
            std::memcpy(buffer, target, size_t(count) * 23);
        return r;
    });
}

uint32_t TBusApi2::RegisterClient(const QString &name, uint32_t hWnd, uint8_t &hClient)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[28] = {}, out[8] = {};
            putName(in, name);
            store(in + 24, hWnd);
            const uint32_t r = record(OpRegisterClient, in, sizeof in, out, sizeof out);
            hClient = out[4];
            return r;
        }
        putName(block() + 4, name);
        store(block() + 28, hWnd);
        block()[32] = 0;
        setSlot(0, 4), setSlot(1, 28), setSlot(11, 32);
        const uint32_t r = pointerList(OpRegisterClient);
        hClient = block()[32];
        return r;
    });
}

uint32_t TBusApi2::ConnectToNet(uint8_t hClient, const QString &netName, uint8_t &hNet)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[22] = {}, out[8] = {};
            in[0] = hClient;
            putName(in + 1, netName);
            const uint32_t r = record(OpConnectToNet, in, sizeof in, out, sizeof out);
            hNet = out[4];
            return r;
        }
        block()[4] = hClient;
        putName(block() + 5, netName);
        block()[26] = 0;
        setSlot(0, 4), setSlot(1, 5), setSlot(11, 26);
        const uint32_t r = pointerList(OpConnectToNet);
        hNet = block()[26];
        return r;
    });
}

uint32_t TBusApi2::SetClientFilter(uint8_t hClient, uint8_t hNet, int32_t extended, uint32_t code, uint32_t mask)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[16] = {}, out[4];
            in[0] = hClient;
            in[1] = hNet;
            store(in + 4, extended);
            store(in + 8, code);
            store(in + 12, mask);
            return record(OpSetClientFilter, in, sizeof in, out, sizeof out);
        }
        block()[4] = hClient;
        block()[5] = hNet;
        store(block() + 8, extended);
        store(block() + 12, code);
        store(block() + 16, mask);
        setSlot(0, 4), setSlot(1, 5), setSlot(2, 8), setSlot(3, 12), setSlot(4, 16);
        return pointerList(OpSetClientFilter);
    });
}

uint32_t TBusApi2::RegisterMsg(uint8_t hClient, uint8_t hNet, const TCANMsg &first, const TCANMsg &second)
{
    return RegisterMsg(hClient, hNet, &first, &second);
}

uint32_t TBusApi2::RegisterMsg(uint8_t hClient, uint8_t hNet, const TCANMsg *first, const TCANMsg *second)
{
    return call([&](bool rec) {
        if (rec) {
            // Each message has an absent word behind the two messages.
            uint8_t in[40] = {}, out[4];
            in[0] = hClient;
            in[1] = hNet;
            if (first)
                std::memcpy(in + 2, first, sizeof *first);
            if (second)
                std::memcpy(in + 16, second, sizeof *second);
            store<uint32_t>(in + 32, first ? 0 : 1);
            store<uint32_t>(in + 36, second ? 0 : 1);
            return record(OpRegisterMsg, in, sizeof in, out, sizeof out);
        }
        block()[4] = hClient;
        block()[5] = hNet;
        if (first)
            std::memcpy(block() + 6, first, sizeof *first);
        if (second)
            std::memcpy(block() + 20, second, sizeof *second);
        setSlot(0, 4), setSlot(1, 5), setSlot(2, 6), setSlot(3, 20);
        if (!first)
            m_InOutBuf[2] = nullptr;
        if (!second)
            m_InOutBuf[3] = nullptr;
        return pointerList(OpRegisterMsg);
    });
}

uint32_t TBusApi2::SetClientFilterEx(uint8_t hClient, uint8_t hNet, uint32_t index, uint32_t mode, int32_t extended,
                                     uint32_t code, uint32_t mask)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[24] = {}, out[4];
            in[0] = hClient;
            in[1] = hNet;
            store(in + 4, index);
            store(in + 8, mode);
            store(in + 12, extended);
            store(in + 16, code);
            store(in + 20, mask);
            return record(OpSetClientFilterEx, in, sizeof in, out, sizeof out);
        }
        block()[4] = hClient;
        block()[5] = hNet;
        store(block() + 8, index);
        store(block() + 12, mode);
        store(block() + 16, extended);
        store(block() + 20, code);
        store(block() + 24, mask);
        setSlot(0, 4), setSlot(1, 5), setSlot(2, 8), setSlot(3, 12), setSlot(4, 16), setSlot(5, 20), setSlot(6, 24);
        return pointerList(OpSetClientFilterEx);
    });
}

void TBusApi2::forgetLostDevice(TMivoDevice kind)
{
    // The driver that held the blocks is gone with them: nothing to remove.
    IDriverDevice *dev = m_hDevices[kind].get();
    if (m_hParameterMemoryDevice == dev) {
        m_pParameterBuffer = m_ParameterBuffer;
        m_hParameterMemory = 0;
        m_hParameterMemoryDevice = nullptr;
    }
    if (m_hMultiReadMemoryDevice == dev) {
        m_hMultiReadMemory = 0;
        m_hMultiReadMemoryDevice = nullptr;
        m_pMultiReadBuffer = nullptr;
    }
    m_hDevices[kind].reset();
    m_RecordInterface[kind] = false;
}

bool TBusApi2::DriverLost()
{
    Lock lock(*m_hMutex);
    if (!m_bDriverLost && m_CurrentDevice != mivo_unknown && m_hDevices[m_CurrentDevice]
        && m_hDevices[m_CurrentDevice]->lost()) {
        forgetLostDevice(m_CurrentDevice);
        m_bDriverLost = true;
    }
    return m_bDriverLost;
}

void TBusApi2::ReopenAfterLoss()
{
    Lock lock(*m_hMutex);
    m_bDriverLost = false;
}

void TBusApi2::CloseDevice(TMivoDevice kind)
{
    if (kind < 1 || kind > 9)
        return;
    Lock lock(*m_hMutex);
    // A block registered on this device goes with it.
    if (m_hParameterMemoryDevice == m_hDevices[kind].get() && m_hParameterMemoryDevice) {
        m_pParameterBuffer = m_ParameterBuffer;
        memoryCall(*m_hParameterMemoryDevice, OpRemoveMemory, &m_hParameterMemory, nullptr, nullptr);
        m_hParameterMemory = 0;
        m_hParameterMemoryDevice = nullptr;
    }
    if (m_hMultiReadMemoryDevice == m_hDevices[kind].get() && m_hMultiReadMemoryDevice) {
        memoryCall(*m_hMultiReadMemoryDevice, OpRemoveMemory, &m_hMultiReadMemory, nullptr, nullptr);
        m_hMultiReadMemory = 0;
        m_hMultiReadMemoryDevice = nullptr;
        m_pMultiReadBuffer = nullptr;
    }
    m_hDevices[kind].reset();
    m_RecordInterface[kind] = false;
}

uint32_t TBusApi2::RecordRequest(uint32_t op, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                                 uint32_t &bytes)
{
    bytes = 0;
    return call([&](bool) {
        const uint32_t r = record(op, in, inLen, out, outLen);
        bytes = m_BytesReturned;
        return r;
    });
}

uint32_t TBusApi2::GetDriverName(uint16_t index, char *buffer)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[2], out[40] = {};
            store(in, index);
            const uint32_t r = record(OpGetDriverName, in, sizeof in, out, sizeof out);
            copyText(buffer, MaxDriverNameLen + 1, out + 4, 36);
            return r;
        }
        store(block() + 4, index);
        std::memset(block() + 6, 0, 34);
        setSlot(0, 4), setSlot(11, 6);
        const uint32_t r = pointerList(OpGetDriverName);
        copyText(buffer, MaxDriverNameLen + 1, block() + 6, 34);
        return r;
    });
}

uint32_t TBusApi2::Msg2Text(const TCANMsg &msg, char *buffer)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t out[84] = {};
            const uint32_t r = record(OpMsg2Text, &msg, sizeof msg, out, sizeof out);
            copyText(buffer, 81, out + 4, 80);
            return r;
        }
        std::memcpy(block() + 4, &msg, sizeof msg);
        std::memset(block() + 18, 0, 81);
        setSlot(0, 4), setSlot(11, 18);
        const uint32_t r = pointerList(OpMsg2Text);
        copyText(buffer, 81, block() + 18, 80);
        return r;
    });
}

uint32_t TBusApi2::GetDiagnostic(char *buffer)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[4] = {};
            std::vector<uint8_t> out(4 + DiagBuffLen + 4, 0);
            const uint32_t r = record(OpGetDiagnostic, in, sizeof in, out.data(), uint32_t(out.size()));
            copyText(buffer, DiagBuffLen + 1, out.data() + 4, DiagBuffLen);
            return r;
        }
        std::memset(block() + 4, 0, DiagBuffLen + 1);
        setSlot(11, 4);
        const uint32_t r = pointerList(OpGetDiagnostic);
        copyText(buffer, DiagBuffLen + 1, block() + 4, DiagBuffLen);
        return r;
    });
}

uint32_t TBusApi2::GetSystemTime(TCANTimestamp &time)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[4] = {}, out[12] = {};
            const uint32_t r = record(OpGetSystemTime, in, sizeof in, out, sizeof out);
            std::memcpy(&time, out + 4, sizeof time);
            return r;
        }
        setSlot(11, 4);
        const uint32_t r = pointerList(OpGetSystemTime);
        std::memcpy(&time, block() + 4, sizeof time);
        return r;
    });
}

uint32_t TBusApi2::setParam(uint32_t op, ObjClass cls, uint8_t handle, uint16_t param, uintptr_t value)
{
    return call([&](bool rec) {
        const bool drv = cls == ObjDriver;
        if (rec) {
            uint8_t in[268] = {}, out[4];
            if (drv) {
                store(in, param);
            } else {
                in[0] = handle;
                store(in + 2, param);
            }
            if (isStringParam(param) && value) {
                const char *text = reinterpret_cast<const char *>(value);
                std::memcpy(in + 8, text, strnlen(text, MaxStringParamLen));
            } else if (cls == ObjHardware && param == ParamHw110 && value) {
                std::memcpy(in + 8, reinterpret_cast<const void *>(value), 12);
            } else {
                store<uint32_t>(in + 4, uint32_t(value));
            }
            return record(op, in, sizeof in, out, sizeof out);
        }
        // Only the value slot goes in; for texts it is the caller's address.
        if (drv) {
            store(block() + 4, param);
            store<uintptr_t>(block() + 8, value);
            setSlot(0, 4), setSlot(1, 8);
        } else {
            block()[4] = handle;
            store(block() + 6, param);
            store<uintptr_t>(block() + 8, value);
            setSlot(0, 4), setSlot(1, 6), setSlot(2, 8);
        }
        return pointerList(op);
    });
}

uint32_t TBusApi2::getParam(uint32_t op, ObjClass cls, uint8_t handle, uint16_t param, void *buffer, uint16_t length)
{
    // The data field of the answer has 260 bytes: no copy goes beyond it.
    const uint16_t len = std::min<uint16_t>(length, ParamDataLen);
    auto *dst = static_cast<uint8_t *>(buffer);
    return call([&](bool rec) {
        const bool drv = cls == ObjDriver;
        if (rec) {
            uint8_t in[8] = {}, out[268] = {};
            if (drv) {
                store(in + 4, param);
            } else {
                in[0] = handle;
                store(in + 2, param);
            }
            const uint32_t r = record(op, in, drv ? 8 : 4, out, sizeof out);
            if (!dst)
                return r;
            if (cls == ObjHardware && param == ParamHw110) {
                std::memcpy(dst, out + 8, std::min<uint16_t>(len, 12));
            } else if (isArrayParam(param)) {
                std::memcpy(dst, out + 8, len);
            } else if (isStringParam(param)) {
                if (len)
                    copyText(reinterpret_cast<char *>(dst), len, out + 8, ParamDataLen);
            } else {
                std::memcpy(dst, out + 4, len == 0 || len > 4 ? 4 : len);
            }
            return r;
        }
        const uint32_t data = drv ? 6 : 8, lenAt = drv ? 136 : 138;
        const uint16_t capped = std::min<uint16_t>(len, PointerListGetCap);
        store<uint16_t>(block() + lenAt, capped);
        if (drv) {
            store(block() + 4, param);
            setSlot(0, 4), setSlot(11, data), setSlot(12, lenAt);
        } else {
            block()[4] = handle;
            store(block() + 6, param);
            setSlot(0, 4), setSlot(1, 6), setSlot(11, data), setSlot(12, lenAt);
        }
        const uint32_t r = pointerList(op);
        if (dst)
            std::memcpy(dst, block() + data, capped ? capped : std::min<uint16_t>(4, length ? length : 4));
        return r;
    });
}

uint32_t TBusApi2::SetHwParam(uint8_t h, uint16_t p, uintptr_t v) { return setParam(OpSetHwParam, ObjHardware, h, p, v); }
uint32_t TBusApi2::SetNetParam(uint8_t h, uint16_t p, uintptr_t v) { return setParam(OpSetNetParam, ObjNet, h, p, v); }
uint32_t TBusApi2::SetClientParam(uint8_t h, uint16_t p, uintptr_t v) { return setParam(OpSetClientParam, ObjClient, h, p, v); }
uint32_t TBusApi2::SetDriverParam(uint16_t p, uintptr_t v) { return setParam(OpSetDriverParam, ObjDriver, 0, p, v); }
uint32_t TBusApi2::GetHwParam(uint8_t h, uint16_t p, void *b, uint16_t l) { return getParam(OpGetHwParam, ObjHardware, h, p, b, l); }
uint32_t TBusApi2::GetNetParam(uint8_t h, uint16_t p, void *b, uint16_t l) { return getParam(OpGetNetParam, ObjNet, h, p, b, l); }
uint32_t TBusApi2::GetClientParam(uint8_t h, uint16_t p, void *b, uint16_t l) { return getParam(OpGetClientParam, ObjClient, h, p, b, l); }
uint32_t TBusApi2::GetDriverParam(uint16_t p, void *b, uint16_t l) { return getParam(OpGetDriverParam, ObjDriver, 0, p, b, l); }

uint32_t TBusApi2::VersionInfo(char *buffer)
{
    return call([&](bool rec) {
        if (rec) {
            uint8_t in[4] = {}, out[264] = {};
            const uint32_t r = record(OpVersionInfo, in, sizeof in, out, sizeof out);
            copyText(buffer, 261, out + 4, 260);
            return r;
        }
        std::memset(block() + 4, 0, 261);
        setSlot(11, 4);
        const uint32_t r = pointerList(OpVersionInfo);
        copyText(buffer, 261, block() + 4, 260);
        return r;
    });
}

QString TBusApi2::VersionInfo()
{
    char text[261] = {};
    return VersionInfo(text) == 0 ? QString::fromLocal8Bit(text).left(255) : QString();
}

uint32_t TBusApi2::RegisterMemory(uint32_t size, uint32_t flags, uint8_t &handle)
{
    return call([&](bool) {
        return memoryCall(*m_hDevices[m_CurrentDevice], OpRegisterMemory, &size, &flags, &handle);
    });
}

uint32_t TBusApi2::GetMemory(uint8_t handle, void *&address)
{
    return call([&](bool) { return memoryCall(*m_hDevices[m_CurrentDevice], OpGetMemory, &handle, nullptr, &address); });
}

uint32_t TBusApi2::RemoveMemory(uint8_t handle)
{
    return call([&](bool) { return memoryCall(*m_hDevices[m_CurrentDevice], OpRemoveMemory, &handle, nullptr, nullptr); });
}

bool TBusApi2::GetDriverVersion(uint32_t &major, uint32_t &minor, uint32_t &revision)
{
    char text[257] = {};
    if (GetDriverParam(ParamVersionStr, text, 256) != 0)
        return false;
    const QString s = QString::fromLatin1(text);
    const int at = s.indexOf(QStringLiteral(" V "));
    if (at < 0)
        return false;
    const QStringList fields = s.mid(at + 3).split('.');
    if (fields.size() < 3)
        return false;
    uint32_t v[3];
    for (int i = 0; i < 3; ++i) {
        const QString &f = fields[i];
        if (f.isEmpty() || std::any_of(f.begin(), f.end(), [](QChar c) { return !c.isDigit(); }))
            return false;
        bool ok = false;
        v[i] = f.toUInt(&ok);
        if (!ok)
            return false;
    }
    major = v[0];
    minor = v[1];
    revision = v[2];
    return true;
}
