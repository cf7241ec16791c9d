#include "mivoapi/MivoLibrary.h"

#include "platform/registry/Registry.h"
#include "platform/win/SharedSegment.h"
#include "platform/win/VersionInfo.h"

#include <QFile>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const char *const kDeviceNames[10] = {"",         "zentcan",     "mivo_isa",     "mivo_dng", "mivo_pci",
                                      "mivo_usb", "mivo_pccard", "mivo_virtual", "mivo_lan", "orbi_can"};
// The same devices in the order of the driver API 2 speaker.
const TMivoDevice kKinds[10] = {mivo_unknown, mivo_zentcan, mivo_isa,  mivo_dng, mivo_pci,
                                mivo_usb,     mivo_pccard,  mivo_virtual, mivo_lan, orbi_can};

constexpr uint32_t kStreamBufferSize = 3047524;
const QString kMutexName = QStringLiteral("Global\\BusApiMutex");

// The value "LogLevel" of one root; below 0 when absent or not a number.
int readLevel(HKEY root)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(root);
    if (!reg.OpenKeyReadOnly(QStringLiteral("Software\\Zent\\MivoApi2")))
        return -1;
    if (reg.GetDataType(QStringLiteral("LogLevel")) != TRegDataType::rdInteger)
        return -1;
    return reg.ReadInteger(QStringLiteral("LogLevel"));
}

// This library's own file, found through one of its addresses.
std::string ownFile()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&readLevel), &info) && info.dli_fname)
        return info.dli_fname;
    return {};
}

// Whether the program named this library among the libraries it needs at
// start (ELF has no load reason: the program's own dynamic section tells).
int needsUs(dl_phdr_info *info, size_t, void *data)
{
    auto *result = static_cast<std::pair<std::string, bool> *>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
            continue;
        const auto *dyn = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        const char *strtab = nullptr;
        for (const ElfW(Dyn) *d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_STRTAB)
                strtab = reinterpret_cast<const char *>(d->d_un.d_ptr);
        if (!strtab)
            break;
        for (const ElfW(Dyn) *d = dyn; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_NEEDED && result->first == strtab + d->d_un.d_val)
                result->second = true;
        break;
    }
    return 1; // the first object is the program itself
}

bool loadedDynamically()
{
    std::string file = ownFile();
    const size_t slash = file.rfind('/');
    std::pair<std::string, bool> probe(slash == std::string::npos ? file : file.substr(slash + 1), false);
    if (probe.first.empty())
        return false;
    dl_iterate_phdr(needsUs, &probe);
    return !probe.second;
}

std::string versionText()
{
    const QString file = QString::fromStdString(ownFile());
    const QString v = file.isEmpty() ? QString() : platform::VersionInfo::fileVersionText(file, 4);
    return v.isEmpty() ? std::string("(Unknown version)") : v.toStdString();
}

std::string processName()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    path[n] = 0;
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

TMivoLibrary &TMivoLibrary::instance()
{
    static TMivoLibrary *lib = new TMivoLibrary; // lives until the process ends
    return *lib;
}

bool TMivoLibrary::init()
{
    if (m_detached)
        return false;
    std::call_once(*m_once, [this] { initOnce(); });
    return !m_detached && m_initialised;
}

void TMivoLibrary::initOnce()
{
    m_level = readLevel(HKEY_CURRENT_USER);
    if (m_level < 0)
        m_level = readLevel(HKEY_LOCAL_MACHINE);
    if (m_level > 0)
        m_log.open(m_level, versionText(), processName(), loadedDynamically());
    const bool existed = QFile::exists(platform::SharedSegment::runtimeFolder() + QLatin1Char('/')
                                       + platform::SharedSegment::fileName(QStringLiteral("mutex"), kMutexName));
    m_bus = std::make_unique<TBusApi2>(kMutexName);
    if (m_level > 0) {
        platform::NamedMutex probe(kMutexName);
        if (!probe.isValid())
            m_log.line("CreateMutex failed. LastError: %d", 0);
        else
            m_log.line(existed ? "CreateMutex opened existing mutex." : "CreateMutex succeeded.");
    }
    m_initialised = true;
}

void TMivoLibrary::detach(bool terminating)
{
    std::lock_guard guard(m_lock);
    if (m_level > 0)
        m_log.line(terminating ? "DllMain - DLL_PROCESS_DETACH - Process is terminating"
                               : "DllMain - DLL_PROCESS_DETACH - FreeLibrary() was called");
    m_bus.reset(); // removes the driver blocks and closes the devices
    std::fill(std::begin(m_driverType), std::end(m_driverType), 0u);
    m_pointerListOwner = 0;
    m_stream = {};
    m_ioctlIn = {};
    m_ioctlOut = {};
    if (m_level > 0)
        m_log.close();
    m_initialised = false;
    m_detached = true;
}

void TMivoLibrary::resetForTest()
{
    std::lock_guard guard(m_lock);
    m_log.close();
    m_bus.reset();
    std::fill(std::begin(m_driverType), std::end(m_driverType), 0u);
    m_pointerListOwner = 0;
    m_once = std::make_unique<std::once_flag>();
    m_initialised = false;
    m_detached = false;
    m_level = -1;
}

const char *TMivoLibrary::deviceName(uint32_t device) { return device <= 9 ? kDeviceNames[device] : ""; }
TMivoDevice TMivoLibrary::kindOf(uint32_t device) { return device <= 9 ? kKinds[device] : mivo_unknown; }

bool TMivoLibrary::isOpen(uint32_t device) const
{
    return m_bus && device >= 1 && device <= 9 && m_bus->IsDeviceOpen(kindOf(device));
}

bool TMivoLibrary::usesRecords(uint32_t device) const
{
    return isOpen(device) && m_bus->UsesRecordInterface(kindOf(device));
}

uint32_t TMivoLibrary::select(uint32_t device)
{
    if (device < 1 || device > 9 || !m_bus)
        return ResultNoDriver;
    const TMivoDevice kind = kindOf(device);
    if (m_bus->Device() == kind && m_bus->IsDeviceOpen(kind))
        return 0;
    const bool wasOpen = m_bus->IsDeviceOpen(kind);
    const uint32_t r = m_bus->SetDeviceName(TBusApi2::DeviceObjectName(kind));
    if (r != 0)
        return r == ResultUnknown ? ResultUnknown : ResultNoDriver;
    if (!wasOpen) {
        if (m_level >= 1)
            m_log.line("Device opened: %s", deviceName(device));
        const TBusApi2::TParameterBlockOutcome block = m_bus->ParameterBlockOutcome(kind);
        if (!m_bus->UsesRecordInterface(kind) && block != TBusApi2::pbNotTried) {
            // The first pointer-list device is asked to lend its driver block
            // as the parameter block and tells its driver type.
            if (block == TBusApi2::pbMapped)
                m_pointerListOwner = device;
            if (m_level >= 1) {
                m_log.line("RegisterMemory (internal)");
                if (block == TBusApi2::pbRegisterFailed)
                    m_log.line("Device %s supports Record Interface", deviceName(device));
                else
                    m_log.line("GetMemory (internal)");
                if (block == TBusApi2::pbMapFailed)
                    m_log.line("RemoveMemory (internal)");
                m_log.line("GetDriverParam  (internal)");
            }
            uint32_t type = 0;
            m_driverType[device] = m_bus->GetDriverParam(37, &type, 4) == 0 ? type : 0;
        }
    }
    return 0;
}

void TMivoLibrary::reopenIfLost(uint32_t device)
{
    if (device < 1 || device > 9 || !m_bus || m_bus->Device() != kindOf(device) || !m_bus->DriverLost())
        return;
    closeDevice(device);
    m_bus->ReopenAfterLoss();
}

void TMivoLibrary::closeDevice(uint32_t device)
{
    if (device < 1 || device > 9 || !m_bus)
        return;
    m_bus->CloseDevice(kindOf(device));
    m_driverType[device] = 0;
    if (m_pointerListOwner == device)
        m_pointerListOwner = 0;
}

uint8_t *TMivoLibrary::streamBuffer()
{
    return grow(m_stream, kStreamBufferSize);
}

uint8_t *TMivoLibrary::grow(std::vector<uint8_t> &buffer, uint64_t size)
{
    if (buffer.size() >= size)
        return buffer.data();
    try {
        buffer.resize(size_t(size));
    } catch (const std::exception &) {
        return nullptr;
    }
    return buffer.data();
}

void TMivoLibrary::nameLine(const char *fn, uint32_t device)
{
    if (m_level == 1)
        m_log.deviceLine(deviceName(device), "%s", fn);
}

void TMivoLibrary::errorLine(const char *fn, uint32_t device, uint32_t code)
{
    if (m_level < 1)
        return;
    char text[128];
    errText(code, text, sizeof text);
    m_log.deviceLine(deviceName(device), "%s  ERROR %s(%.4Xh)", fn, text, code);
}

void TMivoLibrary::leaveLine(const char *fn, uint32_t device, uint32_t result)
{
    if (m_level < 2)
        return;
    if (result == 0) {
        m_log.deviceLine(deviceName(device), "%s -Leave  OK", fn);
        return;
    }
    char text[128];
    errText(result, text, sizeof text);
    m_log.deviceLine(deviceName(device), "%s -Leave  ERROR, result=%s(%.4Xh)", fn, text, result);
}

void TMivoLibrary::errText(uint32_t error, char *text, size_t size)
{
    if (!text || !size)
        return;
    std::string s;
    if (error == 0) {
        s = "OK ";
    } else {
        s = TBusApi2::ResultBitsText(error);
        if (error & 0x10000)
            s += "UNKNOWN ";
        if (error & 0x20000)
            s += "ILLFUNCTION";
    }
    const size_t n = std::min(s.size(), size - 1);
    std::memcpy(text, s.data(), n);
    text[n] = 0;
}
