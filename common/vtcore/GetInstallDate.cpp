#include "common/vtcore/GetInstallDate.h"

#include "platform/com/Guid.h"
#include "platform/registry/Registry.h"

#include <QDate>

namespace {
const QString UninstallKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

int validDate(qint64 value)
{
    const QDate date(int(value / 10000), int(value / 100 % 100), int(value % 100));
    return date.isValid() && value > 0 ? int(value) : 0;
}
} // namespace

int GetInstallDate(const QString &productCode)
{
    // Only a product code may form the key path, so that the text cannot
    // reach another key.
    GUID code;
    if (!GUID::tryParse(productCode, code))
        return 0;
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(UninstallKey + code.toString()))
        return 0;
    const QString name = QStringLiteral("InstallDate");
    if (reg.GetDataType(name) == TRegDataType::rdInteger)
        return validDate(reg.ReadInteger(name));
    const QString text = reg.ReadString(name).trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && text.size() == 8 ? validDate(value) : 0;
}
