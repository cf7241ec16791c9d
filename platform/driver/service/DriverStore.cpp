/*
 * Ties a device name to its service key under HKEY_LOCAL_MACHINE, and from that key decides
 * whether the device exists, builds its configuration and carries out the driver's own registry
 * writes. The key path comes from serviceKey throughout, so what writeValue stores as a "Net"
 * value is what a later load reads back. Nothing is kept between calls: each one opens its own
 * TRegistry. A registry exception leaves load with the values it has so far and makes writeValue
 * answer Resource.
 */
#include "platform/driver/service/DriverStore.h"

#include "platform/registry/Registry.h"

#include <QString>
#include <QStringList>

namespace Driver {

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

// Takes three or four dotted numbers; a missing fourth becomes 1, so "4.2.0" gives 4, 2, 0, 1. On
// false, v may be partly filled and must not be used.
bool parseVersion(const QString &text, uint32_t v[4])
{
    const QStringList parts = text.split('.');
    if (parts.size() < 3 || parts.size() > 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = true;
        v[i] = i < parts.size() ? parts[i].toUInt(&ok) : 1;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::string TDriverStore::serviceKey(const std::string &device)
{
    return "System\\CurrentControlSet\\Services\\" + device;
}

bool TDriverStore::devicePresent(const std::string &device)
{
    if (device == "mivo_virtual") {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        try {
            if (!reg.KeyExists(q(serviceKey(device) + "\\Enum")))
                reg.CreateKey(q(serviceKey(device) + "\\Enum"));
            // The version the configuration program reads in place of the
            // driver file's (the emulated driver speaks driver API 4).
            if (reg.OpenKey(q(serviceKey(device) + "\\Parameters"), true)) {
                if (!reg.ValueExists("Version"))
                    reg.WriteString("Version", "4.2.0.1");
                reg.CloseKey();
            }
        } catch (...) {
            // A machine registry we may not write: the device exists all the same.
        }
        return true;
    }
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    return reg.KeyExists(q(serviceKey(device) + "\\Enum"));
}

TDriverConfig TDriverStore::load(const std::string &device)
{
    TDriverConfig config = TDriverConfig::virtualDefault(device);
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    try {
        if (reg.OpenKeyReadOnly(q(serviceKey(device) + "\\Parameters"))) {
            uint32_t v[4];
            if (reg.ValueExists("Version") && parseVersion(reg.ReadString("Version"), v))
                config.setVersion(v[0], v[1], v[2], v[3]);
            if (reg.ValueExists("Channels"))
                config.setChannels(reg.ReadIntegerDef("Channels", 4));
            reg.CloseKey();
        }
        if (reg.OpenKeyReadOnly(q(serviceKey(device)))) {
            std::vector<TNetConfig> nets;
            // Tells "no Net value at all", which keeps the default nets, from "Net values present
            // but none readable", which leaves the device with an empty list.
            bool stored = false;
            for (int h = 1; h <= MaxNet; ++h) {
                const QString name = QString("Net%1").arg(h);
                if (!reg.ValueExists(name))
                    continue;
                stored = true;
                TNetConfig net;
                // A value that does not read is left out, not guessed at.
                if (parseNetText(reg.ReadString(name).toStdString(), uint8_t(h), net))
                    nets.push_back(net);
            }
            if (stored)
                config.nets = nets;
            reg.CloseKey();
        }
    } catch (...) {
        // Values of the wrong type: the defaults stand.
    }
    return config;
}

uint32_t TDriverStore::writeValue(const std::string &device, const std::u16string &kernelKey,
                                  const std::u16string &value, const std::u16string *data)
{
    // The driver writes its own service key and nothing else.
    const QString expected = "\\Registry\\Machine\\" + q(serviceKey(device));
    const QString key = QString::fromStdU16String(kernelKey);
    const QString name = QString::fromStdU16String(value);
    // The whole key has to match, so a longer path that merely begins with the service key is
    // refused. A backslash in the value name is refused too, as it could read as a subkey path.
    if (key.compare(expected, Qt::CaseInsensitive) != 0 || name.isEmpty() || name.contains('\\'))
        return IllParamVal;
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    try {
        if (!reg.OpenKey(q(serviceKey(device)), true))
            return Resource;
        // Deleting a value that does not exist counts as success; only a failed delete gives
        // Resource.
        if (data)
            reg.WriteString(name, QString::fromStdU16String(*data));
        else if (reg.ValueExists(name) && !reg.DeleteValue(name))
            return Resource;
        reg.CloseKey();
    } catch (...) {
        return Resource;
    }
    return Ok;
}

} // namespace Driver
