/*
 * Writes, removes and reads the registry keys that tie a type library's id and version to a file.
 * The writer and the reader build their paths with the same versionKey helper, so a change to its
 * format also cuts off registrations made earlier.
 */
#include "platform/com/TypeLibRegistration.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <QFileInfo>

namespace {

QString libraryKey(const GUID &libid)
{
    return QStringLiteral("\\TypeLib\\") + libid.toString();
}

// Both numbers are written in hexadecimal, so version 10.2 is stored under "a.2".
QString versionKey(const GUID &libid, int major, int minor)
{
    return libraryKey(libid) + QStringLiteral("\\%1.%2").arg(major, 0, 16).arg(minor, 0, 16);
}

} // namespace

bool RegisterTypeLib(const TypeLib &lib, const QString &filePath)
{
    const QFileInfo file(filePath);
    const QString key = versionKey(lib.libid(), lib.majorVersion(), lib.minorVersion());
    // One write of the registry file for the four keys.
    TRegistryBatch batch(HKEY_CLASSES_ROOT);
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKey(key, true))
        return false;
    reg.WriteString(QString(), lib.name());
    reg.CloseKey();
    // The paths are made absolute, so that a relative filePath does not depend on the reader's
    // working directory. For /opt/app/x.tlb the HELPDIR value is /opt/app.
    const struct { const char *subkey; QString value; } entries[] = {
        {"\\0\\win32", file.absoluteFilePath()},
        {"\\FLAGS", QStringLiteral("0")},
        {"\\HELPDIR", file.absolutePath()},
    };
    for (const auto &e : entries) {
        if (!reg.OpenKey(key + QLatin1String(e.subkey), true))
            return false;
        reg.WriteString(QString(), e.value);
        reg.CloseKey();
    }
    // Reached only when all four keys could be opened; the earlier returns leave without a commit.
    batch.Commit();
    return true;
}

void UnregisterTypeLib(const TypeLib &lib)
{
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    reg.DeleteKey(libraryKey(lib.libid()));
}

QString RegisteredTypeLibPath(const GUID &libid, int major, int minor)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    if (!reg.OpenKeyReadOnly(versionKey(libid, major, minor) + QStringLiteral("\\0\\win32")))
        return {};
    return reg.ReadString(QString());
}
