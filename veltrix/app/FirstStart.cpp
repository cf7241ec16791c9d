#include "veltrix/app/FirstStart.h"

#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kGeneralKey = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");

} // namespace

bool TFirstStart::DetectNewInstallation(int installDate, int buildNumber, bool debugLog)
{
    const QString section = QStringLiteral("Application.DetectNewInstallation");
    if (installDate <= 0) {
        if (debugLog)
            DebugOut(section, QStringLiteral("Installation date could not be determined"));
        return false;
    }
    TRegistry reg;
    if (!reg.OpenKey(kGeneralKey, true))
        return false;
    const int storedDate = reg.ReadIntegerDef("InstallDate", 0);
    const int storedBuild = reg.ReadIntegerDef("LastBuild", 0);
    if (storedDate >= installDate && storedBuild >= buildNumber)
        return false;
    if (debugLog) {
        DebugOut(section, QStringLiteral("New installation detected, previous installation date = %1").arg(storedDate));
        DebugOut(section, QStringLiteral("New software version detected, previous build number = %1").arg(storedBuild));
    }
    reg.WriteInteger("InstallDate", installDate);
    reg.WriteInteger("LastBuild", buildNumber);
    return true;
}

void TFirstStart::PerformPostInstallActions(bool debugLog)
{
    TRegistry reg;
    for (const char *sub : {"AddIns", "Updater"}) {
        const QString key = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\") + QLatin1String(sub);
        if (reg.KeyExists(key) && !reg.DeleteKey(key) && debugLog)
            DebugOut(QStringLiteral("Application.PerformPostInstallActions"),
                     QStringLiteral("Error while deleting key %1: %2").arg(key).arg(reg.LastError()));
    }
}

bool TFirstStart::CheckDefaultLayoutFile(const QString &programDir, const QString &userDataDir, QString *error)
{
    if (userDataDir.isEmpty() || !QDir().mkpath(userDataDir)) {
        *error = userDataDir;
        return false;
    }
    const QString target = QDir(userDataDir).filePath(QStringLiteral("Veltrix.dsk"));
    if (!QFileInfo::exists(target))
        QFile::copy(QDir(programDir).filePath(QStringLiteral("Data/Veltrix.default.dsk")), target);   // a failing copy is ignored
    return true;
}

QString TFirstStart::ExpandMyDocsDir(const QString &text, const QString &documentsDir)
{
    QString path = text;
    path.replace(QLatin1String("$(MyDocsDir)"), documentsDir, Qt::CaseInsensitive);
    // Stored paths use the backslash of the suite's settings files.
    return path.replace(u'\\', u'/');
}

void TFirstStart::PrepareUserFolders(TAppSettings &settings, const QString &documentsDir,
                                     QString (*expand)(const QString &, const QString &))
{
    QDir().mkpath(QDir(documentsDir).filePath(QStringLiteral("Veltrix 6")));
    const QString expanded = settings.m_strLibraryDir.isEmpty() ? QString() : expand(settings.m_strLibraryDir, documentsDir);
    if (expanded.isEmpty() || !QFileInfo(expanded).isDir())
        settings.SetLibraryDirectory(QStringLiteral("$(MyDocsDir)\\Veltrix 6"));
}

void TFirstStart::StoreFirstTimeStartLevels(TAppSettings &settings, bool j1939Allowed)
{
    const bool first = NormalisedLevel(settings.m_nFirstTimeStartLevel) == 0;
    const bool j1939First = j1939Allowed && NormalisedLevel(settings.m_nJ1939FirstTimeStartLevel) == 0;
    if (!first && !j1939First)
        return;
    TRegistry reg;
    if (!reg.OpenKey(kGeneralKey, true))
        return;
    reg.WriteInteger("FirstTimeStartLevel", 1);
    settings.m_nFirstTimeStartLevel = 1;
    if (j1939Allowed) {
        reg.WriteInteger("J1939FirstTimeStartLevel", 1);
        settings.m_nJ1939FirstTimeStartLevel = 1;
    }
}
