/*
 * Carries RP1210 channel numbers between the nets of a device and the adapter's ini file. Reading
 * needs only the file and sets the channel on nets found by name. Writing also needs the library:
 * it collects the device's registered channels from the file, unregisters them, then registers the
 * channels the nets hold now. Both directions rely on one numbering, with the device in the low
 * byte of an id and the channel in the byte above.
 */
#include "netconfig/RP1210Config.h"

#include "netconfig/DeviceItem.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetConfiguration.h"
#include "netconfig/NetItem.h"
#include "platform/mivorp/MivoRPFiles.h"
#include "platform/mivorp/ProfileIni.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

#include <utility>
#include <vector>

namespace NetConfig {

namespace {

QString g_folder;
// Kept apart from the folder text, so that a folder set to an empty string still counts as set.
bool g_folderSet = false;

QString LibraryPath()
{
    const QString folder = g_folderSet ? g_folder : QCoreApplication::applicationDirPath();
    return folder + QLatin1Char('/') + QLatin1String(MivoRP::LibraryFileName);
}

// The library while it is needed; released when this goes.
class TAdapter
{
public:
    TAdapter()
    {
        const QString path = LibraryPath();
        if (QFile::exists(path))
            m_lib = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_lib) {
            // Either symbol may be absent and leave its pointer null even though Loaded() is true,
            // so callers test the pointer before the call.
            Register = reinterpret_cast<MivoRP::TRegisterMivoRPChannel>(dlsym(m_lib, "RegisterMivoRPChannel"));
            Unregister = reinterpret_cast<MivoRP::TUnregisterMivoRPChannel>(dlsym(m_lib, "UnregisterMivoRPChannel"));
        }
    }
    ~TAdapter()
    {
        if (m_lib)
            dlclose(m_lib);
    }
    // A copy would close the same handle a second time.
    TAdapter(const TAdapter &) = delete;
    TAdapter &operator=(const TAdapter &) = delete;
    bool Loaded() const { return m_lib != nullptr; }
    MivoRP::TRegisterMivoRPChannel Register = nullptr;
    MivoRP::TUnregisterMivoRPChannel Unregister = nullptr;

private:
    void *m_lib = nullptr;
};

// The file, or false with the reason recorded for the user.
bool LoadIni(TProfileIni &ini)
{
    if (ini.Load(MivoRP::Ini32Path()))
        return true;
    if (HasConfiguration())
        Configuration().AddProblem(ZentFormat(Main_RP1210IniDamagedFmt, {ini.Error()}));
    return false;
}

std::vector<uint32_t> DeviceNumbers(const TProfileIni &ini)
{
    std::vector<uint32_t> out;
    for (const QString &f : ini.ReadString(QStringLiteral("VendorInformation"), QStringLiteral("Devices"))
                                .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = f.trimmed().toUInt(&ok);
        // A field that is not a number becomes 0, which both users of the list drop because they
        // want ids above 255.
        out.push_back(ok ? v : 0);
    }
    return out;
}

QString Section(uint32_t id) { return QStringLiteral("DeviceInformation%1").arg(id); }

} // namespace

void SetRP1210LibraryFolder(const QString &folder)
{
    g_folder = folder;
    g_folderSet = true;
}

bool RP1210LibraryAvailable() { return TAdapter().Loaded(); }

void ReadRP1210Configuration(TDeviceItem &device)
{
    TProfileIni ini;
    if (!LoadIni(ini))
        return;
    const QString name = QString::fromLatin1(device.DeviceName());
    for (uint32_t id : DeviceNumbers(ini)) {
        // Ids below 256 have a zero channel byte and describe no channel.
        if (id < 256)
            continue;
        const QString section = Section(id);
        const QString params = ini.ReadString(section, QStringLiteral("DeviceParams"));
        if (ini.ReadString(section, QStringLiteral("DeviceName")).compare(name, Qt::CaseInsensitive) != 0
            || params.isEmpty())
            continue;
        // Id 517 is 0x0205, which gives channel 2 of device 5. A net without a matching entry
        // keeps the channel it had, and of two entries for one net the later wins.
        if (TNetItem *net = device.FindNet(params))
            net->SetRP1210Channel(int((id >> 8) & 0xFF));
    }
}

void WriteRP1210Configuration(TDeviceItem &device)
{
    // The library and the file are both loaded before the first unregister call, so a failure of
    // either leaves the registered channels untouched.
    TAdapter adapter;
    if (!adapter.Loaded())
        throw ENetConfigError(QString()); // the caller reports the failure and keeps the changes
    TProfileIni ini;
    if (!LoadIni(ini))
        throw ENetConfigError(QString());
    const QString name = QString::fromLatin1(device.DeviceName());
    // Stays 0 when no section carries the device's name, and then nothing is registered below.
    uint32_t deviceId = 0;
    for (uint32_t i = 1; i <= 255; ++i) {
        // A gap in the numbering (devices 1 to 4 not configured) does not end the search.
        const QString dev = ini.ReadString(Section(i), QStringLiteral("DeviceName"));
        if (dev.compare(name, Qt::CaseInsensitive) == 0) {
            deviceId = uint32_t(ini.ReadInteger(Section(i), QStringLiteral("DeviceID"), 0)) & 0xFF;
            break;
        }
    }
    // The channels registered now, kept to put them back when a registration fails.
    std::vector<std::pair<uint32_t, QByteArray>> present;
    for (uint32_t id : DeviceNumbers(ini)) {
        const uint32_t id16 = id & 0xFFFF;
        if (id16 > 255 && (id16 & 0xFF) == deviceId)
            present.emplace_back(id16, ini.ReadString(Section(id16), QStringLiteral("DeviceParams")).toLatin1());
    }
    // Unregister takes the channel and the full id (2 and 517), whereas Register takes the channel
    // and the bare device number (2 and 5).
    if (adapter.Unregister)
        for (const auto &p : present)
            if (adapter.Unregister(p.first >> 8, p.first) == MivoRP::Failed)
                throw ENetConfigError(QString());
    if (adapter.Register && deviceId != 0) {
        for (TNetItem *net : device.Nets()) {
            // A net without a channel holds -1 and is passed over.
            if (net->RP1210Channel() < 0)
                continue;
            // The local array keeps the text alive while the library reads it through the pointer.
            const QByteArray caption = net->Caption().toLatin1();
            if (adapter.Register(uint32_t(net->RP1210Channel()), deviceId, caption.constData()) != MivoRP::Failed)
                continue;
            // Undo: the new set did not go in, so the old one comes back.
            for (const TNetItem *n : device.Nets())
                if (n->RP1210Channel() >= 0 && adapter.Unregister)
                    adapter.Unregister(uint32_t(n->RP1210Channel()), uint32_t(n->RP1210Channel()) << 8 | deviceId);
            // Entries whose caption was empty in the file are not put back.
            for (const auto &p : present)
                if (!p.second.isEmpty())
                    adapter.Register(p.first >> 8, deviceId, p.second.constData());
            throw ENetConfigError(QString());
        }
    }
}

} // namespace NetConfig
