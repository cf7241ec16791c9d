#include "tools/SetupActions/SetupActions.h"

#include "common/GermanTexts.h"
#include "common/ZentResourceStrings.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "platform/win/ChildProcess.h"
#include "platform/win/SystemMessage.h"
#include "tools/SetupActions/FrameworkRuntime.h"
#include "tools/SetupActions/SetupActionData.h"

#include <QStringList>

#include <cerrno>
#include <limits>

ZENT_RESOURCESTRING(SetupActions_FrameworkError,
                    "The following error is occurred:\n\n%s(Error code: 0x%X)\n\n"
                    "Please install the Microsoft. NET framework 2 manually\nbefore you start the setup again.");
ZENT_RESOURCESTRING(SetupActions_FrameworkUnknownError,
                    "An unknown error occurred (Error code: 0x%X).\n\n"
                    "Please install the Microsoft. NET framework 2 manually\nbefore you start the setup again.");

namespace SetupActions {

namespace {

// The language of these texts is the one the package passes in its data, not
// the user's: the table is read directly instead of switching the records.
constexpr TGermanText kGermanTexts[] = {
    {&SetupActions_FrameworkError,
     "Der folgender Fehler ist aufgetreten:\n\n%s(Fehlernummer: 0x%X)\n\n"
     "Bitte installieren sie das Microsoft .NET Framework 2 manuell,\nbevor Sie das Setup erneut starten."},
    {&SetupActions_FrameworkUnknownError,
     "Ein unbekannter Fehler ist aufgetreten (Fehlernummer: 0x%X).\n\n"
     "Bitte installieren sie das Microsoft .NET Framework 2 manuell,\nbevor Sie das Setup erneut starten."},
};

QString textOf(const TResStringRec &record, bool german)
{
    if (german) {
        for (const TGermanText &g : kGermanTexts) {
            if (g.record == &record)
                return QString::fromUtf8(g.text);
        }
    }
    return ZentGetResourceString(record);
}

constexpr REGSAM kEditAccess = 0x2001F; // read, set values, create sub-keys
constexpr std::uint32_t kErrorBadEnvironment = 10;
constexpr std::uint32_t kNoExitCode = 0xFFFFFFFFu;
constexpr int kFirstVersionWithFeatureTool = 602;

// A key path below the local machine as the system takes it: empty (the
// root itself) or names that are not empty.
bool isKeyPath(const QString &path)
{
    return path.isEmpty() || !path.split(QLatin1Char('\\')).contains(QString());
}

QString shownKey(const QString &path)
{
    return path.isEmpty() ? TRegistry::RootName(HKEY_LOCAL_MACHINE)
                          : TRegistry::RootName(HKEY_LOCAL_MACHINE) + QLatin1Char('\\') + path;
}

// The action still ends with success (a failure would roll the whole
// installation back), but the log says what stayed.
void logFailure(ISetupSession &session, const QString &what, const QString &reason)
{
    session.PostMessage(kSetupMessageInfo, what + QStringLiteral(": ") + reason);
}

// Opens a key below the local machine. A key that is not there is no fault;
// one that is there but cannot be opened with `reg`'s access is logged.
bool openMachineKey(TRegistry &reg, const QString &path, ISetupSession *log = nullptr)
{
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!isKeyPath(path))
        return false;
    if (reg.OpenKey(QLatin1Char('\\') + path, false))
        return true;
    TRegistry probe(KEY_READ);
    probe.SetRootKey(HKEY_LOCAL_MACHINE);
    if (log && probe.KeyExists(QLatin1Char('\\') + path))
        logFailure(*log, QStringLiteral("Cannot open %1 for changing").arg(shownKey(path)), reg.LastErrorMsg());
    return false;
}

void deleteValue(ISetupSession &session, TRegistry &reg, const QString &keyPath, const QString &name)
{
    if (!reg.DeleteValue(name) && reg.LastError() != ERROR_FILE_NOT_FOUND)
        logFailure(session, QStringLiteral("Cannot delete the value \"%1\" of %2").arg(name, shownKey(keyPath)),
                   reg.LastErrorMsg());
}

void deleteValues(ISetupSession &session, const QString &keyPath, const QString &name)
{
    const QString companion = name + QStringLiteral("_Text");
    {
        // Values that are not there need no change, and so no right to change.
        TRegistry probe(KEY_READ);
        if (!openMachineKey(probe, keyPath) || (!probe.ValueExists(companion) && !probe.ValueExists(name)))
            return;
    }
    TRegistry reg(kEditAccess);
    if (!openMachineKey(reg, keyPath, &session))
        return;
    deleteValue(session, reg, keyPath, companion);
    deleteValue(session, reg, keyPath, name);
}

// Deletes a sub-key only while it has none of its own, as the system's
// single-key delete does. The test and the delete run in one batch, so that
// no sub-key made by another process in between is deleted with it.
void deleteLeafKey(ISetupSession &session, const QString &keyPath)
{
    const qsizetype cut = keyPath.lastIndexOf(QLatin1Char('\\'));
    const QString parent = cut < 0 ? QString() : keyPath.left(cut);
    const QString sub = keyPath.mid(cut + 1);
    auto isLeaf = [&] {
        TRegistry probe(KEY_READ);
        return openMachineKey(probe, keyPath) && !probe.HasSubKeys();
    };
    if (sub.isEmpty() || !isLeaf())
        return;
    TRegistry reg(kEditAccess);
    if (!openMachineKey(reg, parent, &session))
        return;
    try {
        TRegistryBatch batch(HKEY_LOCAL_MACHINE);
        if (!isLeaf())
            return;
        if (!reg.DeleteKey(sub))
            throw ERegistryException(reg.LastErrorMsg());
        batch.Commit();
    } catch (const ERegistryException &e) {
        logFailure(session, QStringLiteral("Cannot delete the key %1").arg(shownKey(keyPath)), e.Message());
    }
}

// The leading decimal number of a text, as the C library reads it; 0 when it
// has none, limited to the range of int.
int leadingNumber(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+'))
        negative = text[pos++] == u'-';
    qint64 value = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        value = qMin<qint64>(value * 10 + (text[pos++].unicode() - u'0'), qint64(std::numeric_limits<int>::max()) + 1);
    }
    value = negative ? -value : value;
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

// Runs the feature tool and gives its outcome as a Windows error code.
std::uint32_t runFeatureTool()
{
    platform::ChildProcess tool;
    if (!tool.start(QString::fromLatin1(kFeatureTool), {QString::fromLatin1(kFeatureToolArgument)}))
        return platform::SystemErrorFromErrno(tool.startError() ? tool.startError() : ENOENT);
    if (!tool.waitForExit(platform::kInfinite) || tool.crashSignal() != 0)
        return kNoExitCode;
    return std::uint32_t(tool.exitCode());
}

void postFrameworkError(ISetupSession &session, std::uint32_t code, bool german)
{
    const QString system = platform::SystemMessageText(code, german ? platform::kLangGerman : platform::kLangEnglishUS);
    const QString message = system.isEmpty()
                                ? Format(textOf(SetupActions_FrameworkUnknownError, german), {unsigned(code)})
                                : Format(textOf(SetupActions_FrameworkError, german), {system, unsigned(code)});
    session.PostMessage(kSetupMessageWarningErrorIcon, message);
}

} // namespace

int ChangeFileAttributes(ISetupSession &)
{
    return 0;
}

int InstallFramework2(ISetupSession &session)
{
    if (FrameworkRuntime::IsInstalled())
        return 0;
    const QStringList parts = SetupActionData::Split(SetupActionData::Read(session));
    if (parts.isEmpty())
        return 0;
    const bool german = SetupActionData::IsGerman(parts.value(1));
    const std::uint32_t code =
        leadingNumber(parts[0]) < kFirstVersionWithFeatureTool ? kErrorBadEnvironment : runFeatureTool();
    if (code == 0)
        return 0;
    postFrameworkError(session, code, german);
    return 1;
}

int ClearInstallDriverRegistryValues(ISetupSession &session)
{
    const QString data = SetupActionData::Read(session);
    if (data.isEmpty() || data == u"0")
        return 0;
    try {
        const qsizetype cut = data.lastIndexOf(QLatin1Char('\\'));
        QString keyPath = cut < 0 ? QString() : data.left(cut);
        const QString name = data.mid(cut + 1);
        if (keyPath.endsWith(QLatin1Char('\\')))
            keyPath.chop(1);
        if (!name.isEmpty())
            deleteValues(session, keyPath, name);
        else
            deleteLeafKey(session, keyPath);
    } catch (const ERegistryException &e) {
        logFailure(session, QStringLiteral("Cannot change %1").arg(shownKey(data)), e.Message());
    }
    return 0;
}

int CheckAndSetRebootStatus(ISetupSession &session)
{
    const QString data = SetupActionData::Read(session);
    if (data.isEmpty() || data == u"0" || !data.endsWith(QLatin1Char('\\')))
        return 0;
    bool reboot = false;
    try {
        // Reading is all the check does: a registry that this process may
        // not change still answers it.
        TRegistry reg(KEY_READ);
        if (!openMachineKey(reg, data.chopped(1)))
            return 0;
        for (const QString &name : reg.GetValueNames()) {
            TRegDataInfo info;
            if (name.size() >= SetupActionData::kBufferChars || !reg.GetDataInfo(name, info))
                continue;
            if (info.RegData == TRegDataType::rdInteger && info.DataSize == 4 && reg.ReadInteger(name) == 3) {
                reboot = true;
                break;
            }
        }
    } catch (const ERegistryException &) {
        return 0;
    }
    if (reboot)
        session.SetProperty(QStringLiteral("REBOOT"), QStringLiteral("Force"));
    return 0;
}

int UninstallPreviousVersion(ISetupSession &)
{
    return 0;
}

int CheckPreviousVersion(ISetupSession &)
{
    return 0;
}

namespace {

struct TNamedAction
{
    const char *Name;
    TAction Action;
};

constexpr TNamedAction kActions[] = {
    {"ChangeFileAttributes", ChangeFileAttributes},
    {"InstallFramework2", InstallFramework2},
    {"ClearInstallDriverRegistryValues", ClearInstallDriverRegistryValues},
    {"CheckAndSetRebootStatus", CheckAndSetRebootStatus},
    {"UninstallPreviousVersion", UninstallPreviousVersion},
    {"CheckPreviousVersion", CheckPreviousVersion},
};

} // namespace

TAction FindAction(const QString &name)
{
    for (const TNamedAction &a : kActions) {
        if (name == QLatin1String(a.Name))
            return a.Action;
    }
    return nullptr;
}

QStringList ActionNames()
{
    QStringList names;
    for (const TNamedAction &a : kActions)
        names.append(QString::fromLatin1(a.Name));
    return names;
}

} // namespace SetupActions
