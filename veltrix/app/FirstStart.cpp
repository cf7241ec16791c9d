/*
 * Detects a new installation from registry values and prepares what the user needs: layout file,
 * library folder, external tools, document folders and samples. The functions keep no state of
 * their own; what must last goes to the registry, the settings object, the tool list or the
 * document types passed in. Both tool functions work from one table, and samples reach the user's
 * folders through CopyReplacing, so a failed copy doesn't damage a file already there.
 */
#include "veltrix/app/FirstStart.h"

#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/DocumentTypesIntf.h"
#include "veltrix/app/UserTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString kGeneralKey = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\General");

} // namespace

// Compares date and build with the stored pair and reports a new installation when either is
// higher than stored. With 100 and 20 stored, a call with 100 and 21 returns true. The new pair is
// stored at once, so the same call made again returns false: the caller has to act on the first
// true.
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
    // A missing value reads as 0, so on a first run a positive date is enough to count as new.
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
        // A key that doesn't exist is passed over without a log line; a failed delete is only
        // logged and the loop goes on.
        if (reg.KeyExists(key) && !reg.DeleteKey(key) && debugLog)
            DebugOut(QStringLiteral("Application.PerformPostInstallActions"),
                     QStringLiteral("Error while deleting key %1: %2").arg(key).arg(reg.LastError()));
    }
}

bool TFirstStart::CheckDefaultLayoutFile(const QString &programDir, const QString &userDataDir, QString *error)
{
    // On failure the error text is just the folder's path, empty if none was given; wording a
    // message is left to the caller.
    if (userDataDir.isEmpty() || !QDir().mkpath(userDataDir)) {
        *error = userDataDir;
        return false;
    }
    const QString target = QDir(userDataDir).filePath(QStringLiteral("Veltrix.dsk"));
    // An existing layout is never overwritten, because it holds the user's own arrangement.
    if (!QFileInfo::exists(target))
        QFile::copy(QDir(programDir).filePath(QStringLiteral("Data/Veltrix.default.dsk")), target);   // a failing copy is ignored
    return true;
}

QString TFirstStart::ExpandMyDocsDir(const QString &text, const QString &documentsDir)
{
    QString path = text;
    // The variable is matched in any case. With "/home/u/Documents", the text
    // "$(MyDocsDir)\Veltrix 6" becomes "/home/u/Documents/Veltrix 6".
    path.replace(QLatin1String("$(MyDocsDir)"), documentsDir, Qt::CaseInsensitive);
    // Stored paths use the backslash of the suite's settings files.
    return path.replace(u'\\', u'/');
}

void TFirstStart::PrepareUserFolders(TAppSettings &settings, const QString &documentsDir,
                                     QString (*expand)(const QString &, const QString &))
{
    // Made before the library setting is checked, so the default folder is there if the setting
    // has to fall back to it.
    QDir().mkpath(QDir(documentsDir).filePath(QStringLiteral("Veltrix 6")));
    const QString expanded = settings.m_strLibraryDir.isEmpty() ? QString() : expand(settings.m_strLibraryDir, documentsDir);
    // An empty setting or a folder that is gone is replaced by the default. It is stored with the
    // variable, not expanded, so it follows the documents folder if that moves.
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
    // If the key can't be opened, the settings in memory stay as they were too, and the start
    // still counts as the first next time.
    if (!reg.OpenKey(kGeneralKey, true))
        return;
    reg.WriteInteger("FirstTimeStartLevel", 1);
    settings.m_nFirstTimeStartLevel = 1;
    // Without J1939 its level is left alone, so its own first start is still pending when it
    // becomes allowed.
    if (j1939Allowed) {
        reg.WriteInteger("J1939FirstTimeStartLevel", 1);
        settings.m_nJ1939FirstTimeStartLevel = 1;
    }
}

// Finds a program under its Windows name or its local forms: "SymEdit.exe" is tried as
// "SymEdit.exe", "SymEdit" and "SymEdit.so", in that order. A folder of that name doesn't count.
// The result is empty when nothing fits.
QString TFirstStart::InstalledFile(const QString &folder, const QString &windowsName)
{
    const QDir dir(folder);
    const QString base = QFileInfo(windowsName).completeBaseName();
    for (const QString &candidate : {windowsName, base, base + QStringLiteral(".so")}) {
        const QString path = dir.filePath(candidate);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

namespace {

struct TDefaultTool {
    const char *program;
    const TResStringRec *displayName;
    bool multipleInstances;
};

const TDefaultTool kDefaultTools[] = {
    {"SymEdit.exe", &App_MivoSymEditDisplayName, true},
    {"MivoStat.exe", &App_MivoStatDisplayName, false},
    {"NetConfig.exe", &App_MivoNetConfigDisplayName, false},
};

// Strictly older: files with equal times count as up to date and are not copied again.
bool isOlder(const QString &file, const QString &than)
{
    return QFileInfo(file).lastModified() < QFileInfo(than).lastModified();
}

} // namespace

// Adds an entry for each table program found in the program folder and skips the others; true
// means at least one was added.
bool TFirstStart::AddDefaultTools(TUserTools &tools, const QString &programDir)
{
    bool added = false;
    for (const TDefaultTool &d : kDefaultTools) {
        const QString path = InstalledFile(programDir, QString::fromLatin1(d.program));
        if (path.isEmpty())
            continue;
        TUserTool t;
        t.DisplayName = ZentGetResourceString(*d.displayName);
        t.Command = path;
        t.InitialFolder = QFileInfo(path).absolutePath();
        t.MultipleInstances = d.multipleInstances;
        tools.Add(t);
        added = true;
    }
    return added;
}

// Points default tools at the installed program again after their command has vanished. An entry
// changes only if its command no longer exists and its base name matches a table program, so a
// working command is kept wherever it lies. Only command and folder are replaced; the other fields
// keep the user's values.
bool TFirstStart::RepairDefaultTools(TUserTools &tools, const QString &programDir)
{
    bool repaired = false;
    for (const TDefaultTool &d : kDefaultTools) {
        const QString program = QString::fromLatin1(d.program);
        const QString installed = InstalledFile(programDir, program);
        if (installed.isEmpty())
            continue;
        for (int i = 0; i < tools.GetCount(); ++i) {
            TUserTool t = tools.Tool(i);
            if (QFileInfo::exists(t.Command) || TUserTools::ProgramBaseName(t.Command).compare(
                                                    TUserTools::ProgramBaseName(program), Qt::CaseInsensitive) != 0)
                continue;
            t.Command = installed;
            t.InitialFolder = QFileInfo(installed).absolutePath();
            // The loop edits a copy, so the change has to be written back to the list.
            tools.SetTool(i, t);
            repaired = true;
        }
    }
    return repaired;
}

// Copies to a temporary name beside the target and then renames it. On POSIX the rename replaces
// the target in one step, so a copy that fails halfway leaves the old file whole; being in the
// same folder keeps both names on one file system.
bool TFirstStart::CopyReplacing(const QString &source, const QString &target)
{
    const QString temp = target + QStringLiteral(".copying");
    // QFile::copy refuses an existing target, so a leftover from an interrupted run would block
    // each later copy.
    QFile::remove(temp);
    if (!QFile::copy(source, temp))
        return false;
    // Installed samples are often read-only; the user's copy is the user's to edit.
    QFile::setPermissions(temp, QFile::permissions(temp) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// Gives one document type a default folder and, if named, its sample. A folder that still exists
// is kept and only its sample is brought up to date; otherwise the subfolder of the library is
// created and becomes the default. False means that the type is unknown or that a folder or sample
// couldn't be made.
bool TFirstStart::InitializeDirectory(IDocumentTypes &types, const QString &extension, const QString &samplesDir,
                                      const QString &libraryDir, const QString &subfolder,
                                      const QString &sampleName, bool debugLog)
{
    IDocumentType *type = types.FindByExtension(extension);
    if (!type) {
        if (debugLog)
            DebugOut(QStringLiteral("Application.InitializeDirectory"),
                     QStringLiteral("Template for %1 not found").arg(extension));
        return false;
    }
    QString folder = type->DefaultFolder();
    // The stored folder may contain variables, so it is expanded before the test. If it is gone it
    // is cleared here, which leads to the second half below.
    if (!folder.isEmpty() && !QFileInfo(types.ExpandVariables(folder)).isDir()) {
        type->SetDefaultFolder(QString());
        folder.clear();
    }
    const QString sample = sampleName.isEmpty() ? QString() : QDir(samplesDir).filePath(sampleName);
    if (!folder.isEmpty()) {
        const QString dir = types.ExpandVariables(folder);
        if (sample.isEmpty())
            return true;
        const QString target = QDir(dir).filePath(sampleName);
        // Here an older sample is replaced, along with any edits in it; in a newly assigned folder
        // below, an existing sample stays whatever its age.
        if (!QFileInfo::exists(target) || isOlder(target, sample))
            return CopyReplacing(sample, target);
        return true;
    }
    const QString dir = QDir(libraryDir).filePath(subfolder);
    if (!QDir().mkpath(dir))
        return false;
    bool ok = true;
    if (!sample.isEmpty()) {
        const QString target = QDir(dir).filePath(sampleName);
        if (!QFileInfo::exists(target))
            ok = CopyReplacing(sample, target);   // a failing copy keeps the folder without the sample
    }
    // Set even when the sample couldn't be copied, since the folder itself is usable; the result
    // still reports the failure.
    type->SetDefaultFolder(types.CollapseToVariables(dir));
    return ok;
}

void TFirstStart::PrepareDocumentFolders(IDocumentTypes *types, const QString &libraryDir, const QString &samplesDir,
                                         bool debugLog)
{
    // An empty sample means folder only: ".trc" without a usable folder gets "Traces" in the
    // library and nothing is copied. Both macro types share one folder.
    static const struct { const char *ext, *subfolder, *sample; } kRows[] = {
        {".sym", "Symbols", "Sample.sym"}, {".vtm", "Macros", "Sample.vtm"}, {".vtproj", "Projects", ""},
        {".mcr", "Macros", "Sample.mcr"}, {".xmt", "Transmit Lists", ""}, {".trc", "Traces", ""},
        {".plt", "Plotter", ""}, {".ipf", "Panels", ""}};
    for (const auto &row : kRows) {
        const QString ext = QString::fromLatin1(row.ext);
        if (!types) {
            if (debugLog)
                DebugOut(QStringLiteral("Application.InitializeDirectory"),
                         QStringLiteral("Template for %1 not found").arg(ext));
            continue;
        }
        const bool ok = InitializeDirectory(*types, ext, samplesDir, libraryDir, QString::fromLatin1(row.subfolder),
                                            QString::fromLatin1(row.sample), debugLog);
        if (ok && ext == QLatin1String(".vtm")) {
            // The sample macro starts enabled.
            TRegistry reg;
            if (reg.OpenKey(QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\Macros"), true))
                reg.WriteString(QDir(libraryDir).filePath(QStringLiteral("Macros/Sample.vtm")), QStringLiteral("1"));
        }
    }
    if (!types)
        return;
    for (const char *ext : {".sym", ".trc", ".xmt"})
        if (IDocumentType *type = types->FindByExtension(QString::fromLatin1(ext)))
            type->SetKeepRecentList(true);
    // Written once, after the loop and the recent-list flags, so that both kinds of change are
    // saved together.
    types->WriteDocumentSettings();
}

// True only when the template was really copied. False covers an up-to-date template as well as a
// missing folder, a missing sample and a failed copy, so it can't be read as an error. The symbols
// folder is never created here.
bool TFirstStart::CheckJ1939TemplateFile(const QString &symbolsDir, const QString &samplesDir, bool debugLog)
{
    const QString name = QStringLiteral("J1939Template.sym");
    const QString sample = QDir(samplesDir).filePath(name);
    if (symbolsDir.isEmpty() || !QFileInfo(symbolsDir).isDir() || !QFileInfo::exists(sample))
        return false;
    const QString target = QDir(symbolsDir).filePath(name);
    if (QFileInfo::exists(target) && !isOlder(target, sample))
        return false;
    if (!CopyReplacing(sample, target))
        return false;
    if (debugLog)
        DebugOut(QStringLiteral("Application.CheckJ1939TemplateFile"),
                 QStringLiteral("J1939Template.sym updated in ") + symbolsDir);
    return true;
}
