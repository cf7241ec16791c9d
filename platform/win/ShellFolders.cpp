/*
 * Maps three ways of naming a folder, an enum value, a number and a registry value name, onto one
 * lookup. The number and name lookups only translate their key and then call path(), which asks
 * QStandardPaths, the environment or /proc afresh on each call, so nothing is cached. An empty
 * string means that the key is unknown or the folder could not be determined.
 */
#include "platform/win/ShellFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString clean(const QString &path)
{
    // Empty input has to stay empty: QDir treats an empty path as the current directory, so a
    // failed lookup would otherwise come back as a real folder.
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

QString programFolder()
{
    // /proc/self/exe is right before a QCoreApplication exists and when argv[0]
    // is a bare name found on PATH.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    // Follows the link to the real executable; the result is empty when the target does not exist,
    // for instance after the running file was deleted, and Qt's own answer is used instead.
    const QString target = exe.canonicalFilePath();
    if (!target.isEmpty())
        return QFileInfo(target).absolutePath();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString commonAppData()
{
    // Shared machine data would lie in /var/lib, which a user who builds the
    // suite from a clone cannot write; without an explicit folder the shared
    // data stays with the user, beside the per-user data.
    const QByteArray configured = qgetenv("VELTRIX_COMMON_DATA_DIR");
    if (!configured.isEmpty())
        return QFile::decodeName(configured);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/veltrix-common");
}

} // namespace

QString ShellFolders::path(Folder folder)
{
    switch (folder) {
    case Documents:
        return clean(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case AppData:
        return clean(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case LocalAppData:
        return clean(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    case CommonAppData:
        return clean(commonAppData());
    case CommonDocuments: {
        const QString common = commonAppData();
        // Without this test a missing base folder would turn into "/Documents" at the root of the
        // file system.
        return common.isEmpty() ? QString() : clean(common + QStringLiteral("/Documents"));
    }
    case Desktop:
        return clean(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case ProgramFolder:
    case System:
        return clean(programFolder());
    case Temp:
        return clean(QDir::tempPath());
    }
    return QString();
}

QString ShellFolders::folderPathByIndex(int index)
{
    switch (index) {
    case 2:
    case 3:
        return path(Documents);
    case 13:
        return path(AppData);
    case 19:
        return path(System);
    default:
        return QString();
    }
}

namespace {

struct ShellName {
    const char *name;
    ShellFolders::Folder folder;
};

// One table serves both the lookup and shellFolderNames(), so a new row is answered and listed at
// once, in this order.
constexpr ShellName kShellNames[] = {
    {"AppData", ShellFolders::AppData},
    {"Local AppData", ShellFolders::LocalAppData},
    {"Personal", ShellFolders::Documents},
    {"Desktop", ShellFolders::Desktop},
    {"Common AppData", ShellFolders::CommonAppData},
    {"Common Documents", ShellFolders::CommonDocuments},
};

} // namespace

QString ShellFolders::folderPathByShellName(const QString &valueName)
{
    for (const ShellName &entry : kShellNames) {
        if (valueName.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return path(entry.folder);
    }
    return QString();
}

QStringList ShellFolders::shellFolderNames()
{
    QStringList names;
    for (const ShellName &entry : kShellNames)
        names << QLatin1String(entry.name);
    return names;
}

} // namespace platform
