#include "netconfig/DeviceItem.h"

#include "netconfig/HardwareItem.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetConfiguration.h"
#include "netconfig/NetItem.h"
#include "netconfig/RP1210Config.h"
#include "platform/busapi2/BusApi2.h"
#include "platform/driver/DriverConfig.h"
#include "platform/registry/Registry.h"

#include "common/Format.h"

#include <cstring>

namespace NetConfig {

namespace {

void PutUtf16(QByteArray &buf, int at, const QString &s, int maxChars)
{
    const int n = std::min<int>(int(s.size()), maxChars);
    for (int i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        std::memcpy(buf.data() + at + 2 * i, &c, 2);
    }
}

void PutU16(QByteArray &buf, int at, uint16_t v) { std::memcpy(buf.data() + at, &v, 2); }
void PutU32(QByteArray &buf, int at, uint32_t v) { std::memcpy(buf.data() + at, &v, 4); }

} // namespace

bool BuildRegistryRequest(const QString &key, const QString &value, const QString *data, QByteArray &request)
{
    if (data && data->size() > 511)
        return false;
    request = QByteArray(3600, '\0');
    const int keyLen = std::min<int>(int(key.size()), 1024);
    const int valueLen = std::min<int>(int(value.size()), 255);
    PutU16(request, 4, uint16_t(keyLen));
    PutUtf16(request, 6, key, keyLen);
    PutU16(request, 2054, uint16_t(valueLen));
    PutUtf16(request, 2056, value, valueLen);
    PutU32(request, 2568, data ? 1 : 0);
    if (data) {
        PutU32(request, 2572, uint32_t(2 * data->size()));
        PutUtf16(request, 2576, *data, int(data->size()));
    }
    return true;
}

// ---- TDeviceItem ----

TDeviceItem::TDeviceItem(TListEntr *parent, const QString &caption, const QString &info, const QString &driverFileName,
                         const QByteArray &deviceName, const QString &regKey, const TResStringRec *captionRes,
                         const TResStringRec *infoRes)
    : TListEntr(parent, caption, info, captionRes, infoRes, true), m_strDriverFileName(driverFileName),
      m_strDeviceName(deviceName), m_strRegKey(regKey)
{
}

void TDeviceItem::Initialize()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(m_strRegKey)) {
        m_bReadOnly = !TNetConfiguration::MachineRegistryWritable();
        try {
            m_strRP1210Net = reg.ReadString(QStringLiteral("RP1210Net"));
        } catch (const ERegistryException &) {
            m_strRP1210Net.clear(); // a value of another type: no channel 0
        }
        reg.CloseKey();
        if (reg.OpenKeyReadOnly(m_strRegKey + QStringLiteral("\\Parameters"))) {
            try {
                m_driverVersion = TFileVersion::FromText(reg.ReadString(QStringLiteral("Version")));
            } catch (const ERegistryException &) {
            }
            reg.CloseKey();
        }
    }
    if (m_driverVersion.m_isValid)
        m_strInfo = QStringLiteral("v") + m_driverVersion.Text();
    m_bSupportsDeviceIDBinding = m_strDeviceName == "mivo_usb" && m_driverVersion.AtLeast(3, 9);
    m_bSupportsNetIsoMode = m_driverVersion.AtLeast(4, 1, 4);
    CheckStarted();
    const QByteArray &n = m_strDeviceName;
    m_nImageIndex = n == "mivo_virtual" ? 0
                    : (n == "zentcan" || n == "mivo_dng") ? 1
                    : (n == "mivo_usb" || n == "orbi_can") ? 3
                    : n == "mivo_pccard" ? 4
                    : n == "mivo_lan" ? 5 : 2;
    m_bSupportsWriteRegistry = m_driverVersion.AtLeast(3, 10, 1);
}

TDeviceItem::~TDeviceItem()
{
    SaveExpansion();
    DeleteChildren();
}

void TDeviceItem::readExpansionMemory()
{
    // Read each time the entries are built: a stop in between saved what
    // the user had expanded then.
    TRegistry settings(KEY_READ);
    if (settings.OpenKeyReadOnly(QString::fromLatin1(TNetConfiguration::SettingsKey()))) {
        m_expandMemory = settings.ReadString(QString::fromLatin1(m_strDeviceName) + QStringLiteral("_Expanded"))
                             .split(QLatin1Char(','), Qt::SkipEmptyParts);
        settings.CloseKey();
    }
}

void TDeviceItem::SaveExpansion()
{
    QStringList numbers;
    if (m_fExpanded)
        numbers << QStringLiteral("255");
    for (TListEntr *c : m_children)
        if (c->Expanded())
            numbers << QString::number(c->Handle());
    // Without entries (a stopped driver) what was remembered stays; with
    // them, what they show now is what is remembered from here on.
    if (m_children.empty())
        numbers = m_expandMemory;
    m_expandMemory = numbers;
    TRegistry settings;
    try {
        if (settings.OpenKey(QString::fromLatin1(TNetConfiguration::SettingsKey()), true)) {
            settings.WriteString(QString::fromLatin1(m_strDeviceName) + QStringLiteral("_Expanded"),
                                 numbers.join(QLatin1Char(',')));
            settings.CloseKey();
        }
    } catch (const ERegistryException &) {
        // Settings that cannot be written are skipped, as at closing.
    }
}

QString TDeviceItem::Caption() const
{
    if (m_state == dsAPIMissing)
        return m_strCaption + ZentGetResourceString(DevObj_APIMissing);
    if (m_state == dsNotStarted)
        return m_strCaption + ZentGetResourceString(DevObj_NotStarted);
    return m_strCaption;
}

void TDeviceItem::PrepareFont(QFont &font, QColor &color) const
{
    TListEntr::PrepareFont(font, color);
    font.setBold(true);
}

void TDeviceItem::SetState(TDeviceState state)
{
    m_nStateImage = state == dsStarted ? -1 : 14;
    const bool changed = !m_stateKnown || state != m_state;
    m_stateKnown = true;
    m_state = state;
    if (changed) {
        if (state == dsStarted) {
            readExpansionMemory();
            BuildHardware();
            if (HasConfiguration() && Configuration().RP1210Available())
                ReadRP1210Configuration(*this);
        } else {
            if (!m_children.empty())
                SaveExpansion();
            DeleteChildren();
        }
        if (HasConfiguration())
            Configuration().Redisplay();
    }
}

std::vector<THardwareItem *> TDeviceItem::Hardware() const
{
    std::vector<THardwareItem *> out;
    for (TListEntr *c : m_children)
        if (auto *h = dynamic_cast<THardwareItem *>(c))
            out.push_back(h);
    return out;
}

std::vector<TNetItem *> TDeviceItem::Nets() const
{
    std::vector<TNetItem *> out;
    for (THardwareItem *h : Hardware())
        for (TListEntr *c : h->Children())
            if (auto *n = dynamic_cast<TNetItem *>(c))
                out.push_back(n);
    return out;
}

TNetItem *TDeviceItem::FindNet(const QString &name) const
{
    for (TNetItem *n : Nets())
        if (n->Caption().compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return nullptr;
}

TNetItem *TDeviceItem::FindNet(int handle) const
{
    for (TNetItem *n : Nets())
        if (n->Handle() == handle)
            return n;
    return nullptr;
}

QString TDeviceItem::FindUniqueNetName(const QString &base) const
{
    if (!FindNet(base))
        return base;
    for (int i = 1;; ++i)
        if (!FindNet(base + QString::number(i)))
            return base + QString::number(i);
}

QString TDeviceItem::DeviceNumberText(uint32_t number)
{
    if (HasConfiguration() && Configuration().ShowDeviceNumbersHex() && number > 9)
        return Format(QStringLiteral("%.Xh"), {number});
    return QString::number(number);
}

void TDeviceItem::RegisterModifiedNets()
{
    for (TNetItem *n : Nets())
        if (!n->InUse() && n->Modified()) {
            if (n->Handle() != 0)
                n->RemoveNet();
            n->RegisterNet();
        }
    for (TNetItem *n : Nets()) {
        if (n->RP1210Channel() == 0)
            m_strRP1210Net = n->Caption();
        else if (n->Caption().compare(m_strRP1210Net, Qt::CaseInsensitive) == 0)
            m_strRP1210Net.clear();
    }
}

void TDeviceItem::WriteNetsToRegistry()
{
    if (m_state != dsStarted)
        return;
    TDeviceItem *through = HasConfiguration() ? Configuration().WriteRegistryDevice() : nullptr;
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    const bool direct = !through;
    bool open = false;
    try {
        open = direct ? reg.OpenKey(m_strRegKey, true) : reg.OpenKeyReadOnly(m_strRegKey);
    } catch (const ERegistryException &) {
        open = false;
    }
    if (direct && !open)
        return;
    auto exists = [&](const QString &name) { return open && reg.ValueExists(name); };
    auto write = [&](const QString &name, const QString &text) {
        bool ok = false;
        if (direct) {
            try {
                reg.WriteString(name, text);
                ok = true;
            } catch (const ERegistryException &) {
            }
        } else {
            ok = through->CAN_WriteRegistryString(KernelKey(), name, text);
        }
        if (!ok && HasConfiguration())
            Configuration().AddProblem(ZentFormat(Main_RegistryWriteFailedFmt, {name, m_strRegKey}));
    };
    auto remove = [&](const QString &name) {
        if (!exists(name))
            return;
        const bool ok = direct ? reg.DeleteValue(name) : through->CAN_DeleteRegistryValue(KernelKey(), name);
        if (!ok && HasConfiguration())
            Configuration().AddProblem(ZentFormat(Main_RegistryWriteFailedFmt, {name, m_strRegKey}));
    };
    for (int h = 1; h <= GetMaxNetCount(); ++h) {
        TNetItem *net = FindNet(h);
        const QString name = QStringLiteral("Net%1").arg(h);
        if (net && !(net->IsSavedInRegistry() && net->Modified()))
            continue;
        const QString text = NetParameterString(uint8_t(h));
        if (!text.isEmpty()) {
            write(name, text);
            if (net)
                net->OnWriteToRegistry();
        } else if (!net && exists(name)) {
            // Only the value of a net that is gone: a text this program cannot
            // read is no net of ours and stays as it is.
            Driver::TNetConfig parsed;
            if (Driver::parseNetText(reg.ReadString(name).toStdString(), uint8_t(h), parsed))
                remove(name);
        }
    }
    if (!m_strRP1210Net.isEmpty())
        write(QStringLiteral("RP1210Net"), m_strRP1210Net);
    else
        remove(QStringLiteral("RP1210Net"));
    if (open)
        reg.CloseKey();
}

// ---- TDeviceItemV2 ----

bool TDeviceItemV2::MakeCurrent() const { return BusApi2::CAN_SetDeviceName(m_strDeviceName.constData()) == 0; }

void TDeviceItemV2::CheckInUse()
{
    MakeCurrent();
    TListEntr::CheckInUse();
}

QString TDeviceItemV2::NetParameterString(uint8_t handle) { return TNetItemV2::GetNetParameterString(handle); }

void TDeviceItemV2::CheckStarted()
{
    char version[256] = {};
    const bool started = MakeCurrent() && BusApi2::CAN_VersionInfo(version) == 0;
    SetState(started ? dsStarted : dsNotStarted);
}

void TDeviceItemV2::BuildHardware()
{
    MakeCurrent();
    const bool ro = m_bReadOnly;
    (new THardwareItemV2(this, 0, 0, QString(), 0, 0, ro))->Initialize();
    for (int h = 1; h <= 16; ++h) {
        uint32_t type = 0, port = 0, irq = 0;
        if (BusApi2::CAN_GetHwParam(uint8_t(h), Driver::ParamHwDriverNo, &type, 0) != 0)
            continue;
        char name[33] = {};
        BusApi2::CAN_GetHwParam(uint8_t(h), Driver::ParamName, name, sizeof name);
        if (type <= 512) {
            BusApi2::CAN_GetHwParam(uint8_t(h), Driver::ParamHwPort, &port, 0);
            BusApi2::CAN_GetHwParam(uint8_t(h), Driver::ParamHwInt, &irq, 0);
        }
        auto *hw = new THardwareItemV2(this, uint8_t(h), type, QString::fromLatin1(name), port, irq, ro);
        hw->Initialize();
        if (ExpandedNumber(h))
            hw->Expand();
    }
    if (ExpandedNumber(255))
        Expand();
    SortChildren();
}

void TDeviceItemV2::RegisterModifiedNets()
{
    MakeCurrent();
    TDeviceItem::RegisterModifiedNets();
}

void TDeviceItemV2::RemoveUnusedNets()
{
    MakeCurrent();
    for (int h = 1; h <= 32; ++h)
        if (!FindNet(h))
            BusApi2::CAN_RemoveNet(uint8_t(h));
}

void TDeviceItemV2::WriteNetsToRegistry()
{
    MakeCurrent();
    TDeviceItem::WriteNetsToRegistry();
}

bool TDeviceItemV2::Ioctl(const QByteArray &request)
{
    if (!MakeCurrent())
        return false;
    QByteArray reply(3600, '\0');
    uint32_t n = 0;
    const uint32_t r = BusApi2::CAN_InternIoctl(6, 0, request.constData(), 3600, reply.data(), 3600, &n);
    uint32_t first = 0;
    std::memcpy(&first, reply.constData(), 4);
    return r == 0 && first == 0;
}

bool TDeviceItemV2::CAN_WriteRegistryString(const QString &key, const QString &value, const QString &data)
{
    QByteArray request;
    return BuildRegistryRequest(key, value, &data, request) && Ioctl(request);
}

bool TDeviceItemV2::CAN_DeleteRegistryValue(const QString &key, const QString &value)
{
    QByteArray request;
    return BuildRegistryRequest(key, value, nullptr, request) && Ioctl(request);
}

// ---- TDeviceItemV4 ----

TDeviceItemV4::TDeviceItemV4(TListEntr *parent, const QString &caption, const QString &info,
                             const QString &driverFileName, const QByteArray &deviceName, const QString &regKey,
                             const TResStringRec *captionRes, const TResStringRec *infoRes)
    : TDeviceItem(parent, caption, info, driverFileName, deviceName, regKey, captionRes, infoRes),
      m_device(DeviceKindOf(deviceName))
{
}

TBusApi4::can_device_t TDeviceItemV4::DeviceKindOf(const QByteArray &name)
{
    static const struct { const char *name; TBusApi4::can_device_t kind; } kinds[] = {
        {"mivo_isa", TBusApi4::mivo_isa},         {"mivo_pci", TBusApi4::mivo_pci},
        {"mivo_usb", TBusApi4::mivo_usb},         {"mivo_pccard", TBusApi4::mivo_pccard},
        {"mivo_virtual", TBusApi4::mivo_virtual}, {"mivo_lan", TBusApi4::mivo_lan},
        {"mivo_dng", TBusApi4::mivo_dng},         {"orbi_can", TBusApi4::orbi_can}};
    for (const auto &k : kinds)
        if (name.compare(k.name, Qt::CaseInsensitive) == 0)
            return k.kind;
    return TBusApi4::mivo_unknown;
}

QString TDeviceItemV4::NetParameterString(uint8_t handle) { return TNetItemV4::GetNetParameterString(m_device, handle); }

int TDeviceItemV4::GetMaxHardwareCount()
{
    uint32_t v = 0;
    if (TBusApi4::GetParam(m_device, Driver::ParamHwCount, TBusApi4::objclassDriver, 0, v) != 0)
        return 64;
    return int(v & 0xFF);
}

int TDeviceItemV4::GetMaxNetCount()
{
    uint32_t v = 0;
    if (TBusApi4::GetParam(m_device, Driver::ParamNetCount, TBusApi4::objclassDriver, 0, v) != 0)
        return 64;
    return int(v & 0xFF);
}

void TDeviceItemV4::CheckStarted()
{
    QString version;
    const uint32_t r = TBusApi4::GetVersionInfo(m_device, version);
    SetState(r == 0 ? dsStarted : r == TBusApi4::ApiMissing ? dsAPIMissing : dsNotStarted);
}

void TDeviceItemV4::ReadNetSnapshot()
{
    m_netSnapshot.clear();
    const int count = GetMaxNetCount();
    for (int h = 1; h <= count; ++h) {
        TNetSnapshot n{uint8_t(h), QString(), false, {}, {}, 0};
        if (TBusApi4::GetParam(m_device, Driver::ParamName, TBusApi4::objclassNet, uint32_t(h), n.name) != 0)
            continue;
        uint32_t fd = 0;
        TBusApi4::GetParam(m_device, Driver::ParamIsFD, TBusApi4::objclassNet, uint32_t(h), fd);
        n.fd = fd != 0;
        const uint32_t r = n.fd ? TBusApi4::GetParam(m_device, Driver::ParamBitrateFD, TBusApi4::objclassNet, uint32_t(h), n.fdRec)
                                : TBusApi4::GetParam(m_device, Driver::ParamBitrateNom, TBusApi4::objclassNet, uint32_t(h), n.nom);
        if (r != 0 || TBusApi4::GetParam(m_device, Driver::ParamNetHw, TBusApi4::objclassNet, uint32_t(h), n.hw) != 0)
            continue;
        m_netSnapshot.push_back(n);
    }
    m_hasSnapshot = true;
}

void TDeviceItemV4::BuildHardware()
{
    ReadNetSnapshot();
    const bool ro = m_bReadOnly;
    (new THardwareItemV4(this, 0, 0, QString(), 0, 0, ro))->Initialize();
    const int count = GetMaxHardwareCount();
    for (int h = 1; h <= count; ++h) {
        QString name;
        if (TBusApi4::GetParam(m_device, Driver::ParamName, TBusApi4::objclassHardware, uint32_t(h), name) != 0)
            continue;
        uint32_t type = 0, port = 0, irq = 0;
        TBusApi4::GetParam(m_device, Driver::ParamHwDriverNo, TBusApi4::objclassHardware, uint32_t(h), type);
        if (type <= 512) {
            TBusApi4::GetParam(m_device, Driver::ParamHwPort, TBusApi4::objclassHardware, uint32_t(h), port);
            TBusApi4::GetParam(m_device, Driver::ParamHwInt, TBusApi4::objclassHardware, uint32_t(h), irq);
        }
        auto *hw = new THardwareItemV4(this, uint8_t(h), type, name, port, irq, ro);
        hw->Initialize();
        if (ExpandedNumber(h))
            hw->Expand();
    }
    if (ExpandedNumber(255))
        Expand();
    SortChildren();
    m_hasSnapshot = false;
    m_netSnapshot.clear();
}

void TDeviceItemV4::RemoveUnusedNets()
{
    const int count = GetMaxNetCount();
    for (int h = 1; h <= count; ++h)
        if (!FindNet(h))
            TBusApi4::RemoveNet(m_device, uint8_t(h));
}

uint32_t TDeviceItemV4::GuardedInternIoctl(uint32_t function, uint8_t byteArg, const void *request,
                                           uint32_t requestSize, void *reply, uint32_t replySize,
                                           uint32_t &bytesReturned) const
{
    return TBusApi4::InternIoctl(m_device, function, byteArg, request, requestSize, reply, replySize, bytesReturned);
}

bool TDeviceItemV4::Ioctl(const QByteArray &request)
{
    QByteArray reply(3600, '\0');
    uint32_t n = 0;
    const uint32_t r = GuardedInternIoctl(6, 0, request.constData(), 3600, reply.data(), 3600, n);
    uint32_t first = 0;
    std::memcpy(&first, reply.constData(), 4);
    return r == 0 && first == 0;
}

bool TDeviceItemV4::CAN_WriteRegistryString(const QString &key, const QString &value, const QString &data)
{
    QByteArray request;
    return BuildRegistryRequest(key, value, &data, request) && Ioctl(request);
}

bool TDeviceItemV4::CAN_DeleteRegistryValue(const QString &key, const QString &value)
{
    QByteArray request;
    return BuildRegistryRequest(key, value, nullptr, request) && Ioctl(request);
}

} // namespace NetConfig
