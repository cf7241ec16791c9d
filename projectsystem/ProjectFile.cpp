/*
 * Turns a project into an XML tree and back, and replaces files on disk in one step so that a
 * failed write leaves the old one in place. Saving runs build, XmlTree::write and a TSaveFile
 * commit, with the backup taken just before the commit. Loading checks the size, empties the
 * project, parses, settles the version (which may first copy old files aside) and then fills the
 * project through read. Both directions walk the same container table, and what read does not know
 * is kept in the project for build to write again.
 */
#include "projectsystem/ProjectFile.h"
#include "common/FileWrite.h"
#include "common/SaveFile.h"

#include "projectsystem/ProjectHost.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/Project_Impl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kTop = QStringLiteral("VeltrixProject");

// The containers in the order they are written, with whether they are
// written when empty.
struct TContainerEntry {
    const char *element;
    TProjectItem &(TProject::*item)();
    bool always;
};

const TContainerEntry kContainers[] = {
    {"Connections", &TProject::connections, true},
    {"MessageFilters", &TProject::messageFilters, true},
    {"ReceiveList", &TProject::receiveList, false},
    {"TransmitList", &TProject::transmitList, false},
    {"Macros", &TProject::macros, false},
    {"Timings", &TProject::timings, false},
    {"Shortcuts", &TProject::shortcuts, false},
    {"Signals", &TProject::signalItems, false},
};

// Decides which children of the root go to the project's kept elements. Timeouts has no entry in
// the table but counts as known, because read takes it when Timings is absent.
bool isKnownTopChild(const QString &name)
{
    if (name == QLatin1String("Files") || name == QLatin1String("Timeouts"))
        return true;
    for (const TContainerEntry &c : kContainers)
        if (name == QLatin1String(c.element))
            return true;
    return false;
}

// Has to name the attributes that build writes by itself. One left out here would be kept by read
// and then written a second time from m_keptAttributes.
bool isKnownTopAttribute(const QString &name)
{
    return name == QLatin1String("Version") || name == QLatin1String("Name")
        || name == QLatin1String("Description") || name == QLatin1String("PostLoadCommand")
        || name == QLatin1String("Instructions");
}

// A container element: its own attributes, then its children or, for the
// attribute-only kinds, what the file had below it.
void writeContainer(TProjectItem &item, TXmlElement &parent, const char *element,
                    const TProjectFileContext &context)
{
    TXmlElement e(QString::fromLatin1(element));
    item.object()->attributes().saveToXml(e);
    if (item.projectItems())
        item.projectItems()->saveToXml(e, context);
    for (const TXmlElement &kept : item.object()->keptElements())
        e.appendChild(kept);
    parent.appendChild(std::move(e));
}

// Kept elements count as content too; otherwise an optional container holding nothing but unknown
// elements would be dropped at the next save.
bool hasContent(TProjectItem &item)
{
    return item.object()->attributes().count() > 0 || (item.projectItems() && item.projectItems()->count() > 0)
        || !item.object()->keptElements().empty();
}

} // namespace

QString TProjectFile::layoutFileName(const QString &projectFileName)
{
    // completeBaseName drops the last suffix alone, so /p/My.Bus.vtproj gives /p/My.Bus.dsk.
    const QFileInfo info(projectFileName);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".dsk");
}

QString TProjectFile::upgradeBackupName(const QString &fileName, quint16 version)
{
    // The high byte is the major and the low byte the minor version, both printed in decimal:
    // 0x501 gives .v51 and 0x50A gives .v510.
    return fileName + QStringLiteral(".v%1%2").arg(version >> 8).arg(version & 0xFF);
}

bool TProjectFile::parseVersion(const QString &text, quint16 *version)
{
    // Packs the version into one number that compares in order: 5.1 becomes 0x501, 5.10 becomes
    // 0x50A and a plain 6 becomes 0x600. Fields after the second are ignored. *version is written
    // only on success, so the caller's value survives a bad text.
    const QStringList fields = text.split(QLatin1Char('.'));
    bool okMajor = false;
    bool okMinor = true;
    const uint major = fields.value(0).trimmed().toUInt(&okMajor);
    uint minor = 0;
    if (fields.size() > 1)
        minor = fields[1].trimmed().toUInt(&okMinor);
    // A field has to fit its byte, so 256.0 is refused. A text such as "5." fails as well, since
    // its empty minor field is no number.
    if (!okMajor || !okMinor || major > 0xFF || minor > 0xFF)
        return false;
    *version = quint16((major << 8) | minor);
    return true;
}

TXmlElement TProjectFile::build(TProject &project, const TProjectFileContext &context)
{
    TXmlElement root(kTop);
    root.appendAttribute(QStringLiteral("Version"),
                         QStringLiteral("%1.%2").arg(project.m_uVersion >> 8).arg(project.m_uVersion & 0xFF));
    root.appendAttribute(QStringLiteral("Name"), project.m_strName);
    if (!project.m_strDescription.isEmpty())
        root.appendAttribute(QStringLiteral("Description"), project.m_strDescription);
    if (!project.m_strPostLoadCommand.isEmpty())
        root.appendAttribute(QStringLiteral("PostLoadCommand"), project.m_strPostLoadCommand);
    if (!project.m_strInstructions.isEmpty())
        root.appendAttribute(QStringLiteral("Instructions"), project.m_strInstructions);
    for (const auto &a : project.m_keptAttributes)
        root.appendAttribute(a.first, a.second);

    for (const TContainerEntry &c : kContainers) {
        TProjectItem &item = (project.*c.item)();
        // Written whenever it holds anything: attributes of an empty
        // transmit list are settings too.
        if (c.always || hasContent(item))
            writeContainer(item, root, c.element, context);
    }
    // Written even for a project without files, because read rejects a root that lacks this
    // element.
    TXmlElement &files = root.appendChild(QStringLiteral("Files"));
    project.items().saveToXml(files, context);
    for (const TXmlElement &kept : project.m_keptElements)
        root.appendChild(kept);
    return root;
}

// Failures that stop the save are thrown and end in the one catch block, which sets the last error
// and shows it. The target is not replaced before commit, so an exception on the way leaves it as
// it was.
bool TProjectFile::save(TProject &project, const QString &fileName, bool createBackup,
                        const TProjectFileContext &givenContext)
{
    TProjectFileContext context = givenContext;
    QString target = fileName;
    try {
        if (QFileInfo(fileName).isRelative()) {
            if (!project.m_pApp)
                throw std::runtime_error(ProjectTexts::text("Project_NoProjectFolder").toStdString());
            target = QDir(project.m_pApp->currentDirectory()).absoluteFilePath(fileName);
        }
        // File items write their paths relative to this folder. A directory given by the caller is
        // left alone, so paths can be counted from another folder than the target's.
        if (context.directory.isEmpty())
            context.directory = QFileInfo(target).absolutePath() + QLatin1Char('/');
        const QByteArray data = XmlTree::write(build(project, context));
        TSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(file.errorString().toStdString());
        if (!FileWrite::WriteAll(file, data))
            throw std::runtime_error(file.errorString().toStdString());
        // The backup is made once the new content is written, and taken back
        // when the file is not replaced after all: a save that failed leaves
        // no backup of a file it did not touch.
        const QString backup = target + QLatin1Char('~');
        // Has to be worked out before the copy, which creates the backup. It is true when this
        // save makes the first one; an older backup is overwritten and then stays even if the
        // commit fails.
        const bool newBackup = createBackup && QFileInfo::exists(target) && !QFileInfo::exists(backup);
        if (createBackup && QFileInfo::exists(target)) {
            QString ignored;
            // A failed backup does not stop the save. Its text is dropped here, but backupFile has
            // already written the cause to the debug log.
            backupFile(project, target, backup, &ignored);
        }
        if (!file.commit()) {
            if (newBackup)
                QFile::remove(backup);
            throw std::runtime_error(file.errorString().toStdString());
        }
        return true;
    } catch (const std::exception &e) {
        const QString message = QString::fromStdString(e.what());
        project.m_strLastError = target + QStringLiteral("\n\n") + message;
        project.showMessage(QString(), project.m_strLastError, mtError, MsgButtons({mbOK}));
        return false;
    }
}

bool TProjectFile::backupFile(const TProject &project, const QString &source, const QString &destination,
                              QString *error)
{
    if (!QFileInfo::exists(source)) {
        *error = ProjectTexts::format("Project_ErrorWhileCopyingFmt", {QFileInfo(source).fileName()})
            + QStringLiteral("\n\n") + ProjectTexts::text("Project_ErrorFileNotFound");
        project.writeDebugLog(QStringLiteral("Project.BackupFile"),
                              QStringLiteral("Error while copying file ") + source);
        return false;
    }
    QFile in(source);
    TSaveFile out(destination);
    // Stays empty as long as no step has failed and so doubles as the success flag below.
    QString cause;
    if (!in.open(QIODevice::ReadOnly))
        cause = in.errorString();
    else if (!out.open(QIODevice::WriteOnly))
        cause = out.errorString();
    else {
        const QByteArray data = in.readAll();
        if (out.write(data) != data.size() || !out.commit())
            cause = out.errorString();
    }
    if (cause.isEmpty())
        return true;
    *error = ProjectTexts::format("Project_ErrorWhileCopyingFromToFmt",
                                  {QFileInfo(source).fileName(), QFileInfo(destination).fileName()})
        + QStringLiteral("\n\n") + cause;
    project.writeDebugLog(QStringLiteral("Project.BackupFile"),
                          QStringLiteral("Error while copying file ") + source + QStringLiteral(" to ") + destination);
    project.writeDebugLog(QStringLiteral("Project.BackupFile"), cause);
    return false;
}

bool TProjectFile::upgrade(TProject &project, const QString &fileName, QString *error)
{
    // Taken before the version is raised, since both backup names carry the old one: for 0x501,
    // My.vtproj is copied to My.vtproj.v51 and My.dsk to My.dsk.v51.
    const quint16 old = project.m_uVersion;
    const QString layout = layoutFileName(fileName);
    if (QFileInfo::exists(layout)) {
        QString layoutError;
        // A layout that cannot be copied is noted in the last error and the upgrade goes on. The
        // project file is treated more strictly: without its copy the upgrade stops and the
        // version stays as it was.
        if (!backupFile(project, layout, upgradeBackupName(layout, old), &layoutError))
            project.m_strLastError = layoutError;
    }
    if (!backupFile(project, fileName, upgradeBackupName(fileName, old), error))
        return false;
    project.m_uVersion = 0x600;
    project.m_bIsProjectUpgraded = true;
    return true;
}

void TProjectFile::read(TProject &project, const TXmlElement &root, const TProjectFileContext &context)
{
    project.m_strName = root.attribute(QStringLiteral("Name"));
    if (root.hasAttribute(QStringLiteral("Description")))
        project.m_strDescription = root.attribute(QStringLiteral("Description"));
    if (root.hasAttribute(QStringLiteral("PostLoadCommand")))
        project.m_strPostLoadCommand = root.attribute(QStringLiteral("PostLoadCommand"));
    if (root.hasAttribute(QStringLiteral("Instructions")))
        project.m_strInstructions = root.attribute(QStringLiteral("Instructions"));
    for (const auto &a : root.attributes())
        if (!isKnownTopAttribute(a.first))
            project.m_keptAttributes.append(a);

    const TXmlElement *files = root.firstChild(QStringLiteral("Files"));
    if (!files)
        throw EXmlError(ProjectTexts::text("Project_MissingFilesElement"), root.line());

    // Containers come before the files: loading a macro file calls addMacro, and by then the
    // Macros container has been read.
    for (const TContainerEntry &c : kContainers) {
        const TXmlElement *element = root.firstChild(QString::fromLatin1(c.element));
        // Timeouts is loaded into the same container when Timings is missing; the next save writes
        // it under the name Timings.
        if (!element && QLatin1String(c.element) == QLatin1String("Timings"))
            element = root.firstChild(QStringLiteral("Timeouts"));
        if (element)
            (project.*c.item)().loadFromXml(*element, context);
    }
    project.items().loadFromXml(*files, context);

    // Elements of other parts or newer versions go back into the file as they came.
    // An old "Timeouts" beside "Timings" was not read; it is kept as well.
    const bool hasTimings = root.firstChild(QStringLiteral("Timings")) != nullptr;
    for (const TXmlElement &child : root.children())
        if (!isKnownTopChild(child.name()) || (hasTimings && child.name() == QLatin1String("Timeouts")))
            project.m_keptElements.push_back(child);
}

bool TProjectFile::load(TProject &project, const QString &fileName)
{
    // Refused before the project is emptied: nothing of it was read.
    if (const qint64 size = QFileInfo(fileName).size(); size > MaxFileBytes) {
        // The shift turns bytes into MiB for the text, here 8. A file of exactly 8388608 bytes
        // still passes; a missing file has size 0 and is caught by open below.
        project.m_strLastError = fileName + QStringLiteral(": ")
            + ProjectTexts::format("Project_FileTooLargeFmt", {static_cast<long long>(size), int(MaxFileBytes >> 20)});
        project.writeDebugLog(QStringLiteral("Project.LoadFromFile"), project.m_strLastError);
        return false;
    }
    // The destructor resets the flag, so none of the return paths or exceptions below can leave
    // the project marked as loading.
    struct TLoadingGuard {
        TProject &p;
        explicit TLoadingGuard(TProject &project) : p(project) { p.m_fLoading = true; }
        ~TLoadingGuard() { p.m_fLoading = false; }
    } guard(project);

    project.clear();
    // A read replaces the whole content, the fixed containers included, so
    // that reading twice never doubles the connections.
    project.resetContainers();
    project.m_bIsProjectUpgraded = false;

    TProjectFileContext context;
    // Relative paths in the file are resolved against its folder; the
    // process's current folder is left alone.
    context.directory = QFileInfo(fileName).absolutePath() + QLatin1Char('/');

    // Read after clear, so it is the version the emptied project starts from; fail puts it back
    // because parseVersion or upgrade may have changed it.
    const quint16 versionBefore = project.m_uVersion;
    // Returns false so that a caller can hand the result straight back. A line of 0 means that no
    // place in the file is known, and the message then names the file alone.
    const auto fail = [&](const QString &message, qint64 line) {
        // Nothing of a file that could not be read stays in the project.
        project.clear();
        project.m_uVersion = versionBefore;
        project.resetContainers();
        project.m_strLastError = line > 0
            ? ProjectTexts::format("Project_FileLineFmt", {fileName, static_cast<long long>(line), message})
            : fileName + QStringLiteral(": ") + message;
        project.writeDebugLog(QStringLiteral("Project.LoadFromFile"), project.m_strLastError);
        return false;
    };

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(ProjectTexts::format("Project_CannotReadFileFmt", {file.errorString()}), 0);
    const QByteArray data = file.readAll();
    file.close();

    try {
        const TXmlElement root = XmlTree::parse(data);
        if (root.name() != kTop)
            return fail(ProjectTexts::format("Project_WrongTopElementFmt", {root.name()}), root.line());

        const QString versionText = root.attribute(QStringLiteral("Version"));
        if (!versionText.isEmpty() && !parseVersion(versionText, &project.m_uVersion))
            return fail(ProjectTexts::format("Project_InvalidVersionFmt", {versionText}), root.line());

        // In the packed form 5.1 (0x501) is upgraded, 6.0 (0x600) is read as it is and 6.1 (0x601)
        // is refused.
        if (project.m_uVersion < 0x600) {
            QString error;
            if (!upgrade(project, fileName, &error)) {
                // Called to empty the project; the last error it sets is replaced right after by a
                // text that includes the cause of the failed copy.
                fail(ProjectTexts::text("Project_UpgradeFailed"), 0);
                project.m_strLastError = ProjectTexts::text("Project_UpgradeFailed") + QStringLiteral("\n\n") + error;
                project.showMessage(ProjectTexts::text("Project_UpgradeFailed"), error, mtError, MsgButtons({mbOK}));
                return false;
            }
        } else if (project.m_uVersion > 0x600) {
            fail(ProjectTexts::text("Project_IncompatibleProjectFile"), root.line());
            project.showMessage(ProjectTexts::text("Project_IncompatibleProjectFile"), fileName,
                                mtError, MsgButtons({mbOK}));
            return false;
        }
        read(project, root, context);
    } catch (const EXmlError &e) {
        // Handled apart from other exceptions because it carries a line. Errors thrown halfway
        // through read arrive here too, and fail removes the partial content.
        return fail(e.message(), e.line());
    } catch (const std::exception &e) {
        return fail(QString::fromStdString(e.what()), 0);
    }
    // Set only after a successful read; while reading, file items resolve their paths through
    // context.directory instead.
    project.m_strDirectory = context.directory;
    return true;
}
