// The RP1210 adapter library, libMivoRP32.so: it keeps the RP1210 channels of
// the driver devices in "MivoRP32.ini". A channel identifier is the channel
// in the high byte and the device's RP1210 device ID in the low byte; its
// section "DeviceInformation<identifier>" names the driver device
// ("DeviceName") and the net ("DeviceParams"), and "Devices" of
// "VendorInformation" lists every identifier. Each call reads the file, edits
// it and writes it back through a temporary file, so a failed call leaves the
// old file as it was.

#include "platform/mivorp/MivoRPFiles.h"
#include "platform/mivorp/ProfileIni.h"

#include <QDir>
#include <QStringList>

namespace {

const QString kVendor = QStringLiteral("VendorInformation");
const QString kDevices = QStringLiteral("Devices");

QString SectionOf(uint32_t id) { return QStringLiteral("DeviceInformation%1").arg(id); }

QStringList DeviceList(const TProfileIni &ini)
{
    QStringList out;
    for (const QString &f : ini.ReadString(kVendor, kDevices).split(QLatin1Char(',')))
        if (!f.trimmed().isEmpty())
            out << f.trimmed();
    return out;
}

bool Load(TProfileIni &ini)
{
    // A damaged file is never rewritten: its contents would be lost.
    return ini.Load(MivoRP::Ini32Path());
}

} // namespace

extern "C" {

int32_t RegisterMivoRPChannel(uint32_t channel, uint32_t deviceId, const char *netName)
{
    if (channel > 255 || deviceId > 255 || deviceId == 0 || !netName || !*netName)
        return MivoRP::Failed;
    TProfileIni ini;
    if (!Load(ini))
        return MivoRP::Failed;
    const QString device = ini.ReadString(SectionOf(deviceId), QStringLiteral("DeviceName"));
    if (device.isEmpty())
        return MivoRP::Failed;
    const uint32_t id = channel << 8 | deviceId;
    ini.WriteString(SectionOf(id), QStringLiteral("DeviceName"), device);
    ini.WriteString(SectionOf(id), QStringLiteral("DeviceParams"), QString::fromLatin1(netName));
    QStringList devices = DeviceList(ini);
    if (!devices.contains(QString::number(id)))
        devices << QString::number(id);
    ini.WriteString(kVendor, kDevices, devices.join(QLatin1Char(',')));
    return ini.Save(MivoRP::Ini32Path()) ? 0 : MivoRP::Failed;
}

int32_t UnregisterMivoRPChannel(uint32_t channel, uint32_t identifier)
{
    if (channel > 255 || identifier > 0xFFFF || (identifier >> 8) != channel || identifier < 256)
        return MivoRP::Failed;
    TProfileIni ini;
    if (!Load(ini))
        return MivoRP::Failed;
    ini.EraseSection(SectionOf(identifier));
    QStringList devices = DeviceList(ini);
    devices.removeAll(QString::number(identifier));
    ini.WriteString(kVendor, kDevices, devices.join(QLatin1Char(',')));
    return ini.Save(MivoRP::Ini32Path()) ? 0 : MivoRP::Failed;
}

} // extern "C"
