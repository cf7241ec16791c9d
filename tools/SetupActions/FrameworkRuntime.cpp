/*
 * Searches the sub-keys of one registry key for a runtime whose values mark it as installed.
 * IsInstalled collects the names and stops at the first that counts accepts; counts checks the
 * value types before it reads the values, then has MinorOf judge the version text.
 */
#include "tools/SetupActions/FrameworkRuntime.h"

#include "platform/registry/Registry.h"
#include "tools/SetupActions/SetupActionData.h"

namespace FrameworkRuntime {

namespace {

constexpr int kMaxKeyNameChars = 1024;

bool counts(TRegistry &reg, const QString &parent, const QString &name)
{
    if (!name.startsWith(QLatin1Char('v')) || name.size() > kMaxKeyNameChars)
        return false;
    // The same object still has the previously tried sub-key open, so the path starts at the root
    // key again.
    if (!reg.OpenKeyReadOnly(QLatin1Char('\\') + parent + name))
        return false;
    TRegDataInfo version, install;
    const bool typed = reg.GetDataInfo(QStringLiteral("Version"), version) && (version.RegData == TRegDataType::rdString || version.RegData == TRegDataType::rdExpandString)
                       && reg.GetDataInfo(QStringLiteral("Install"), install)
                       && install.RegData == TRegDataType::rdInteger;
    if (!typed)
        return false;
    const QString text = reg.ReadString(QStringLiteral("Version"));
    return !text.isEmpty() && text.size() < SetupActionData::kBufferChars
           && reg.ReadInteger(QStringLiteral("Install")) == 1 && MinorOf(text) >= 0;
}

} // namespace

int MinorOf(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return -1;
    bool ok = false;
    // "2.0.50727" gives 0, while "2" and "2.x" give -1 and so do not count as a version.
    const int minor = parts[1].trimmed().toInt(&ok);
    return ok ? minor : -1;
}

bool IsInstalled()
{
    static const QString root = QStringLiteral("SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\");
    try {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(root))
            return false;
        // The names are taken before the loop because counts moves reg to other keys.
        const QStringList names = reg.GetKeyNames();
        for (const QString &name : names) {
            if (counts(reg, root, name))
                return true;
        }
    } catch (const ERegistryException &) {
        // A value that cannot be read counts as a runtime that is not there.
    }
    return false;
}

} // namespace FrameworkRuntime
