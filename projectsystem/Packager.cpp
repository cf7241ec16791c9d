/*
 * Builds a self-contained copy of a project, either as a folder or as a zip file. The constructor
 * loads the stored contact data and options and takes an inventory of the project's files, nets,
 * filters and add-ins; that inventory then feeds both the copying and the instructions text. A
 * package run first maps file extensions to target folders, then copies the files, and records
 * every new path in a source-to-target map. The project file, the layout file and the instructions
 * are written after that, because they depend on this map. Result counters and error texts are
 * shared members that the copy step resets and the final report reads.
 */
#include "projectsystem/Packager.h"

#include "platform/registry/Registry.h"
#include "projectsystem/ProjectFile.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/ProjectUi.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ZipArchive.h"
#include "common/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Inserts into a list that must already be sorted, and skips a value that is present. Since
// lower_bound relies on that order, lists filled here should not be appended to in another way.
// Adding "b", "a", "b" gives "a", "b".
void addSorted(QStringList &list, const QString &value)
{
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if (at == list.end() || *at != value)
        list.insert(at, value);
}

// Adds a trailing slash only when there is none, so that names can be appended directly.
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Restores the project's events and saved flag whatever the copy step did.
struct TProjectQuiet {
    TProject &project;
    bool saved;
    bool events;
    explicit TProjectQuiet(TProject &p) : project(p), saved(p.isSaved()), events(p.fireEvents())
    {
        // The saved flag and the event state are read in the initializer list, before this call
        // changes anything.
        project.disableEvents();
    }
    ~TProjectQuiet()
    {
        // The saved flag goes back while events are still off. Events are switched on again only
        // if they were on at construction, so a caller that had already disabled them keeps them
        // disabled.
        project.setIsSaved(saved);
        if (events)
            project.enableEvents();
    }
};

} // namespace

// --- TNetInfo ----------------------------------------------------------------

TNetInfo::TNetInfo(const TPackConnection &c, IPackNetClient *client)
    : m_bIsValid(c.valid), m_strName(c.netName), m_strDevice(c.device),
      m_strBitrate(c.valid ? c.bitrate : ProjectTexts::text("Packager_Invalid")),
      m_strHardwareName(c.valid ? c.hardwareName : QString()), m_fHasHardware(c.valid && c.hasHardware),
      m_fHasChannel(c.valid && c.hasHardware && c.hasChannel), m_nChannel(c.channel),
      m_fHasDeviceNo(c.valid && c.hasHardware && c.hasDeviceNo), m_dwDeviceNo(c.deviceNo), m_nBus(c.bus)
{
    // The client is asked only for a valid connection that brought no hardware details of its own.
    // Without a client such a net stays without hardware and is described as internal.
    if (client && c.valid && !c.hasHardware)
        lookUpHardware(*client);
}

namespace {

// CAN access server parameters.
enum : int {
    netParamName = 3,
    netParamHardware = 19,
    hwParamDriverNo = 2,
    hwParamName = 3,
    hwParamChannel = 35,
    hwParamDeviceNo = 50,
    hwParamChannelCount = 129,
};

// The hardware kind of a driver number; other numbers keep the kind.
int hardwareKind(qlonglong driverNo, int kind)
{
    if (driverNo < 257)
        return 1;
    if (driverNo <= 512)
        return 2;
    if (driverNo <= 768)
        return 3;
    if (driverNo >= 1025 && driverNo <= 1280)
        return 4;
    return kind;
}

} // namespace

// Fills in hardware details in dependent steps: select the device, find the net handle by name,
// get the hardware handle from the net, then read the hardware's parameters. A failure in one of
// the first three steps leaves the net without hardware. After that, a parameter that cannot be
// read just leaves its field as it was.
void TNetInfo::lookUpHardware(IPackNetClient &client)
{
    if (client.selectDevice(m_strDevice).isEmpty())
        return;
    // Handle 0 means "not found yet", which also ends the loop at the first net whose name
    // matches, ignoring case.
    for (int net = 1; net <= 32 && m_hNet == 0; ++net) {
        QVariant name;
        if (client.getNetParam(net, netParamName, name)
            && name.toString().compare(m_strName, Qt::CaseInsensitive) == 0)
            m_hNet = quint8(net);
    }
    QVariant hw;
    if (m_hNet == 0 || !client.getNetParam(m_hNet, netParamHardware, hw))
        return;
    m_hHw = quint8(hw.toUInt());
    if (m_hHw == 0)
        return; // an internal net
    m_fHasHardware = true;
    QVariant v;
    if (client.getHardwareParam(m_hHw, hwParamName, v))
        m_strHardwareName = v.toString();
    if (client.getHardwareParam(m_hHw, hwParamDriverNo, v))
        m_HardwareType = hardwareKind(v.toLongLong(), m_HardwareType);
    if (client.getHardwareParam(m_hHw, hwParamChannelCount, v))
        m_nHwChannelCount = v.toInt();
    // A channel is reported only for hardware with more than one. The server's value is raised by
    // one for display, so 0 becomes channel 1.
    m_fHasChannel = m_nHwChannelCount > 1;
    if (m_fHasChannel && client.getHardwareParam(m_hHw, hwParamChannel, v))
        m_nChannel = v.toInt() + 1;
    if (client.getHardwareParam(m_hHw, hwParamDeviceNo, v)) {
        m_fHasDeviceNo = true;
        m_dwDeviceNo = v.toUInt();
    }
}

// Description built from the program's text resources, in contrast to ConnectionString, whose
// wording is fixed. An invalid net ends after the bitrate field, which then holds the "invalid"
// text set by the constructor.
QString TNetInfo::AsString() const
{
    QString s = ProjectTexts::format("Packager_NetFmt", {m_nBus, m_strName, m_strBitrate});
    if (!m_bIsValid)
        return s;
    if (!m_fHasHardware)
        return s + QStringLiteral(", ") + ProjectTexts::text("Packager_InternalNet");
    if (!m_strHardwareName.isEmpty())
        s += QLatin1Char(' ') + ProjectTexts::text("Packager_OnHardware") + QLatin1Char(' ') + m_strHardwareName;
    if (m_fHasChannel)
        s += ProjectTexts::format("Packager_ChannelFmt", {m_nChannel});
    if (m_fHasDeviceNo)
        s += ProjectTexts::format("Packager_DeviceFmt", {m_dwDeviceNo});
    return s;
}

// Fixed English line for the instructions file. A net on the second channel with device number 31
// ends in ", Channel 2, Device 1Fh", the device number being hexadecimal. Invalid nets stop after
// the first part, and nets without hardware end in ", Internal".
QString TNetInfo::ConnectionString() const
{
    QString s = Format(QStringLiteral("Bus %d: %s@%s (%s)"), {m_nBus, m_strName, m_strDevice, m_strBitrate});
    if (!m_bIsValid)
        return s;
    if (!m_fHasHardware)
        return s + QStringLiteral(", Internal");
    if (m_fHasChannel)
        s += Format(QStringLiteral(", Channel %d"), {m_nChannel});
    if (m_fHasDeviceNo)
        s += Format(QStringLiteral(", Device %Xh"), {m_dwDeviceNo});
    return s;
}

// --- TPackager ---------------------------------------------------------------

TPackager::TPackager(TProject &project, IPackNetClient *client) : m_project(project)
{
    // The prompt permission is read once here, and the inventory below is a snapshot too: items
    // added to the project later are not packaged by this object. The project is held by reference
    // and has to outlive it.
    m_bMessagePromptsAllowed = project.messagePromptsAllowed();
    readSettings();
    collectInventory(client);
}

// Overwrites a field only if its value exists in the registry, so a missing key or value leaves
// the member's initial setting in force.
void TPackager::readSettings()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(QString::fromLatin1(TProject::kPackageKey)))
        return;
    const auto text = [&](const char *name, QString &field) {
        if (reg.ValueExists(QString::fromLatin1(name)))
            field = reg.ReadString(QString::fromLatin1(name));
    };
    // The current field value serves as the default, so an entry that cannot be read as an integer
    // does not flip the option. Any nonzero number counts as true.
    const auto flag = [&](const char *name, bool &field) {
        if (reg.ValueExists(QString::fromLatin1(name)))
            field = reg.ReadIntegerDef(QString::fromLatin1(name), field ? 1 : 0) != 0;
    };
    text("FileName", m_strInstructionsFileName);
    text("Contact", m_strContact);
    text("Company", m_strCompanyName);
    text("Address", m_strAddress);
    text("Address2", m_strAddress2);
    text("Address3", m_strAddress3);
    text("Phone", m_strPhone);
    text("Fax", m_strFax);
    text("EMail", m_strEMail);
    flag("CreateDefaultFolderStructure", m_bCreateDefaultFolderStructure);
    flag("CreateZip", m_bCreateZipFile);
    flag("ShowFolder", m_bShowFolder);
}

// Counterpart of readSettings. Value names and the 0/1 form of the flags must stay the same in
// both, or a stored setting is no longer found.
void TPackager::writeSettings() const
{
    TRegistry reg;
    if (!reg.OpenKey(QString::fromLatin1(TProject::kPackageKey), true))
        return;
    reg.WriteString(QStringLiteral("FileName"), m_strInstructionsFileName);
    reg.WriteString(QStringLiteral("Contact"), m_strContact);
    reg.WriteString(QStringLiteral("Company"), m_strCompanyName);
    reg.WriteString(QStringLiteral("Address"), m_strAddress);
    reg.WriteString(QStringLiteral("Address2"), m_strAddress2);
    reg.WriteString(QStringLiteral("Address3"), m_strAddress3);
    reg.WriteString(QStringLiteral("Phone"), m_strPhone);
    reg.WriteString(QStringLiteral("Fax"), m_strFax);
    reg.WriteString(QStringLiteral("EMail"), m_strEMail);
    reg.WriteInteger(QStringLiteral("CreateDefaultFolderStructure"), m_bCreateDefaultFolderStructure ? 1 : 0);
    reg.WriteInteger(QStringLiteral("CreateZip"), m_bCreateZipFile ? 1 : 0);
    reg.WriteInteger(QStringLiteral("ShowFolder"), m_bShowFolder ? 1 : 0);
}

// Gathers what the package and its instructions need. Files go through addSorted, so a file used
// by several items is copied and listed once.
void TPackager::collectInventory(IPackNetClient *client)
{
    QStringList filterNames;
    m_project.items().forEach([&](TProjectItem *item) {
        const TVTFile *file = item->objectAs<TVTFile>();
        if (!file || file->fullName().isEmpty())
            return;
        addSorted(m_files, file->fullName());
        // A missing file stays in m_files as well; copyStep checks for existence again and passes
        // over it.
        if (!QFileInfo::exists(file->fullName()))
            addSorted(m_MissingFiles, file->fullName());
        const QString filter = file->attributes().value(QStringLiteral("Filter"));
        if (!filter.isEmpty())
            addSorted(filterNames, filter);
        const QString ext = file->extension().toLower();
        const char *addIn = ext == QLatin1String(".ipf")   ? "Packager_InstrumentsPanel"
                            : ext == QLatin1String(".plt") ? "Packager_Plotter"
                            : ext == QLatin1String(".dbc") ? "Packager_CANdb"
                            : ext == QLatin1String(".plw") ? "Packager_LineWriter"
                                                           : nullptr;
        if (addIn)
            addSorted(m_AddIns, ProjectTexts::text(addIn));
    });
    // The receive list can carry a filter too, and it is not among the file items visited above.
    const QString rcvFilter = m_project.receiveList().object()->attributes().value(QStringLiteral("Filter"));
    if (!rcvFilter.isEmpty())
        addSorted(filterNames, rcvFilter);

    IProjectHost *host = m_project.application();
    // Without a host the file list is complete, but the connection, net and filter figures keep
    // their initial values.
    if (!host)
        return;
    for (const TPackConnection &c : host->connections()) {
        ++m_nTotalConnections;
        // The two counters exclude each other: an enabled connection is never counted as invalid,
        // and a disabled but valid one adds only to the total. The three figures therefore need
        // not add up.
        if (c.enabled)
            ++m_nEnabledConnections;
        else if (!c.valid)
            ++m_nInvalidConnections;
        if (c.j1939)
            ++m_nJ1939Connections;
        if (!c.device.isEmpty() && !m_strDevices.contains(c.device))
            m_strDevices += (m_strDevices.isEmpty() ? QString() : QStringLiteral(", ")) + c.device;
        if (!c.netName.isEmpty())
            m_nets.append({c.netName, TNetInfo(c, client)});
    }
    if (m_nJ1939Connections > 0)
        addSorted(m_AddIns, ProjectTexts::text("Packager_J1939"));
    m_nFilters = host->messageFilterCount();
    // Filter names were collected without duplicates, so a filter shared by several items is
    // subtracted once: 5 filters with 3 distinct names in use leave 2 unused.
    m_nUnusedFilters = m_nFilters - int(filterNames.size());
}

// Builds the map from extension to folder, which must exist before copyStep runs because
// targetFolder reads it. The folder option is evaluated here, so a change to it takes effect with
// the next call. Nothing is created on disk yet.
void TPackager::setPackageDirectory(const QString &directory)
{
    m_strDirectory = directory;
    const QString D = withSlash(directory);
    const bool tree = m_bCreateDefaultFolderStructure;
    m_directories.clear();
    for (const char *e : {".sym", ".csym", ".dbc"})
        m_directories.insert(QString::fromLatin1(e), tree ? D + QStringLiteral("Symbols") : D);
    for (const char *e : {".vtm", ".mcr"})
        m_directories.insert(QString::fromLatin1(e), tree ? D + QStringLiteral("Macros") : D);
    m_directories.insert(QStringLiteral(".trc"), tree ? D + QStringLiteral("Traces") : D);
    m_directories.insert(QStringLiteral(".xmt"), tree ? D + QStringLiteral("TransmitLists") : D);
    // The empty key is the fallback for files without an extension or with an unlisted one.
    // targetFolder dereferences this entry without a check, so it must always be inserted.
    m_directories.insert(QString(), tree ? D + QStringLiteral("Other") : D);
}

QString TPackager::targetFolder(const QString &fileName) const
{
    const QString suffix = QFileInfo(fileName).suffix();
    const QString ext = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    // Looked up exactly: X.SYM goes to Other.
    auto it = m_directories.find(ext);
    if (it == m_directories.end())
        it = m_directories.find(QString());
    QString folder = it.value();
    // In the flat layout the mapped folder is the package directory with its trailing slash. It is
    // removed because uniqueTarget adds its own separator, and its keys must have one spelling per
    // path.
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Creates one level only, so the parent must already exist. Only folders really created are
// counted, which includes the package folder itself but not folders that were there before.
bool TPackager::ensureFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkdir(folder))
        return false;
    ++m_nCreatedDirs;
    return true;
}

// Picks a free name and reserves it in "taken". Two files called Engine.sym from different source
// folders become "Engine.sym" and "Engine (2).sym", a third becomes "Engine (3).sym". Only names
// handed out in this run matter; files already on disk are not looked at.
QString TPackager::uniqueTarget(const QString &folder, const QString &fileName, QHash<QString, int> &taken) const
{
    // Names are compared without regard to case: a package must unpack on
    // systems whose file names ignore it.
    const QFileInfo info(fileName);
    QString candidate = fileName;
    for (int n = 2; taken.contains((folder + QLatin1Char('/') + candidate).toLower()); ++n) {
        const QString suffix = info.suffix();
        // completeBaseName cuts at the last dot, matching suffix(), so "a.b.sym" becomes "a.b
        // (2).sym".
        candidate = info.completeBaseName() + QStringLiteral(" (%1)").arg(n)
            + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }
    taken.insert((folder + QLatin1Char('/') + candidate).toLower(), 1);
    return folder + QLatin1Char('/') + candidate;
}

// An unsaved project has no file yet, so its name with the project extension is used. Copying,
// layout and instructions all go through this function and so agree on the name.
QString TPackager::projectFileName() const
{
    if (!m_project.fullName().isEmpty())
        return QFileInfo(m_project.fullName()).fileName();
    return m_project.name() + QStringLiteral(".vtproj");
}

bool TPackager::copyStep(const QString &P, bool *cancelled)
{
    *cancelled = false;
    // Results of an earlier run are cleared first, since the same object can create several
    // packages.
    m_strErrorText.clear();
    m_failedCopies.clear();
    m_newNames.clear();
    m_nCopiedFiles = 0;
    m_nCreatedDirs = 0;
    m_layoutCopied = false;

    if (QFileInfo::exists(P)) {
        m_project.setLastError(ProjectTexts::text("Packager_PackageDirectoryExists"));
        // An existing folder is reused after confirmation. When prompts are not allowed or there
        // is no user interface, the copy goes ahead without asking.
        if (m_bMessagePromptsAllowed && m_project.ui()
            && m_project.ui()->messageBox(ProjectTexts::text("Packager_PackageDirectoryExistsPrompt"), P,
                                          mtConfirmation, MsgButtons({mbOK, mbCancel})) != mrOk) {
            *cancelled = true;
            return false;
        }
    } else if (!ensureFolder(P)) {
        const QString error = ProjectTexts::text("Packager_ErrorCreatingDirectory");
        m_project.setLastError(error);
        m_strErrorText = P;
        // The user is told here, so the cancelled flag is set as well to keep the caller from
        // showing a second message through report.
        if (m_bMessagePromptsAllowed)
            m_project.showMessage(error, P + QStringLiteral("\n\n") + qt_error_string(), mtError, MsgButtons({mbOK}));
        *cancelled = true;
        return false;
    }

    // Created only after the prompts, and active until the function returns by whichever path, so
    // copying and saving do not leave the project with a changed saved flag.
    TProjectQuiet quiet(m_project);
    QHash<QString, int> taken;
    // Reserves the project file's name before any copying. A packaged file with the same name in
    // the same folder gets a " (2)" instead of being overwritten by the save below.
    taken.insert((withSlash(P) + projectFileName()).toLower(), 1);
    for (const QString &source : m_files) {
        if (!QFileInfo::exists(source))
            continue; // missing files are listed in the summary, not copied
        const QString folder = targetFolder(source);
        if (!ensureFolder(folder)) {
            m_strErrorText = folder + QStringLiteral("\n\n") + ProjectTexts::text("Packager_CreateDirectoryError")
                + QLatin1Char(' ') + qt_error_string();
            // A folder that cannot be created ends the run, whereas a single file that fails to
            // copy is only noted and the loop goes on.
            break;
        }
        const QString target = uniqueTarget(folder, QFileInfo(source).fileName(), taken);
        // QFile::copy refuses to overwrite, so a file left from an earlier package in the same
        // folder has to go first.
        QFile::remove(target);
        if (QFile::copy(source, target)) {
            ++m_nCopiedFiles;
            m_newNames.insert(source, target);
        } else {
            m_failedCopies << source;
        }
    }
    // Failed copies alone do not stop here: the project file is still written, and the callers
    // test m_failedCopies themselves.
    if (!m_strErrorText.isEmpty())
        return false;

    TProjectFileContext context;
    context.directory = withSlash(P);
    // The map is passed by pointer and must be complete before the save, which takes the new file
    // locations from it.
    context.pathMap = &m_newNames;
    context.updateItems = false;
    const QString savedError = m_project.lastError();
    if (!TProjectFile::save(m_project, withSlash(P) + projectFileName(), false, context)) {
        m_strErrorText = m_project.lastError();
        return false;
    }
    // Puts back the last error from before the save, so packaging a project does not replace it
    // when the save succeeds.
    m_project.setLastError(savedError);
    copyLayoutFile(P);
    // Comes last because the instructions list file sizes, including that of the project file just
    // written. An empty name means no instructions are wanted.
    if (!m_strInstructionsFileName.isEmpty())
        writeInstructions(withSlash(P) + m_strInstructionsFileName);
    return m_strErrorText.isEmpty();
}

// Copies the layout file and redirects the file names in it to the packaged copies. The text is
// handled line by line so that everything else is kept. It is optional: if the layout is missing
// or cannot be read or written, the package still succeeds and m_layoutCopied stays false.
void TPackager::copyLayoutFile(const QString &P)
{
    const QString source = TProjectFile::layoutFileName(m_project.fullName().isEmpty()
                                                            ? m_project.directory() + projectFileName()
                                                            : m_project.fullName());
    if (!QFileInfo::exists(source))
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray raw = in.readAll();
    // The byte order mark is taken off so that the first line can be recognised as a section
    // header, and is put back before writing.
    const bool bom = raw.startsWith("\xEF\xBB\xBF");
    QStringList lines = QString::fromUtf8(bom ? raw.mid(3) : raw).split(QLatin1Char('\n'));

    // Which keys of which sections hold file names (the layout's Root counts).
    QString section;
    int windows = 0;
    int closed = 0;
    // A first pass reads the window counts, because the second pass needs them to decide which
    // sections are valid.
    for (const QString &l : lines) {
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1Char('[')))
            section = t.mid(1, t.size() - 2);
        else if (section == QLatin1String("Root") && t.startsWith(QLatin1String("WindowCount=")))
            windows = t.mid(12).toInt();
        else if (section == QLatin1String("Root") && t.startsWith(QLatin1String("ClosedWindowsCount=")))
            closed = t.mid(19).toInt();
    }
    const QDir projectDir(m_project.directory());
    section.clear();
    for (QString &l : lines) {
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            section = t.mid(1, t.size() - 2);
            continue;
        }
        bool number = false;
        const int index = section.toInt(&number);
        // Open windows have plain numbers as section names. With WindowCount=3, sections [0] to
        // [2] are handled and [3] is left alone.
        const bool isWindow = number && index >= 0 && index < windows && t.startsWith(QLatin1String("FileName="));
        const bool isClosed = section.startsWith(QLatin1String("Closed")) && t.startsWith(QLatin1String("Ident="));
        if (isClosed) {
            bool ok = false;
            // The number follows the six letters of "Closed", so with ClosedWindowsCount=1 only
            // [Closed0] qualifies.
            const int c = section.mid(6).toInt(&ok);
            if (!ok || c < 0 || c >= closed)
                continue;
        } else if (!isWindow) {
            continue;
        }
        const int eq = t.indexOf(QLatin1Char('='));
        const QString key = t.left(eq);
        QString value = t.mid(eq + 1);
        if (value.isEmpty())
            continue;
        value.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The value must be brought to the form of the keys in m_newNames, which are the items'
        // full names. For a project in /work/Demo, "..\Traces\run.trc" becomes
        // /work/Traces/run.trc. A path without a match, such as a file that was not copied, keeps
        // its old text.
        const QString full = QDir::cleanPath(projectDir.absoluteFilePath(value));
        const auto it = m_newNames.constFind(full);
        if (it != m_newNames.constEnd()) {
            // Splitting at the line feed left any carriage return on the line, while the trimmed
            // text has lost it. It is added again so that the line ending does not change. The new
            // path is relative to the package folder, for example Traces/run.trc.
            const bool cr = l.endsWith(QLatin1Char('\r'));
            l = key + QLatin1Char('=') + QDir(P).relativeFilePath(it.value()) + (cr ? QStringLiteral("\r") : QString());
        }
    }
    TSaveFile out(withSlash(P) + QFileInfo(source).fileName());
    QByteArray data = lines.join(QLatin1Char('\n')).toUtf8();
    if (bom)
        data.prepend("\xEF\xBB\xBF");
    if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit())
        m_layoutCopied = true;
}

// Limits are inclusive, and kB values are cut to whole numbers: 1024 gives "1024 Bytes", 1025
// gives "1 kB" and 1572864 gives 1.5 MB with the locale's decimal separator. A negative size gives
// an empty string.
QString TPackager::sizeText(qint64 size)
{
    if (size < 0)
        return {};
    if (size <= 1024)
        return QStringLiteral("%1 Bytes").arg(size);
    if (size <= 1048576)
        return QStringLiteral("%1 kB").arg(size / 1024);
    const QLocale locale;
    if (size <= 1073741824)
        return locale.toString(double(size) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return locale.toString(double(size) / 1073741824.0, 'f', 1) + QStringLiteral(" GB");
}

// Assembles the text as a list of lines and writes it as UTF-8 with CR LF endings. It relies on
// the inventory, on m_newNames and on the packaged files being in place. A write failure is left
// in m_strErrorText, which makes copyStep return false.
void TPackager::writeInstructions(const QString &fileName)
{
    QStringList l;
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    l << QStringLiteral("Veltrix Project Package Instructions") << QString(42, QLatin1Char('=')) << QString();
    l << QStringLiteral("Project Name: ") + projectFileName() << QString();
    l << QStringLiteral("Package Date: ") + locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + locale.toString(now.time(), QLocale::LongFormat);
    const QFileInfo projectInfo(m_project.fullName());
    const auto stamp = [&](const QDateTime &t) {
        // Project file times are given in UTC, while the package date above is local time.
        const QDateTime u = t.toUTC();
        return locale.toString(u.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + locale.toString(u.time(), QLocale::ShortFormat);
    };
    if (!m_project.fullName().isEmpty() && projectInfo.exists()) {
        if (projectInfo.birthTime().isValid())
            l << QStringLiteral("Project Creation Date: ") + stamp(projectInfo.birthTime());
        l << QStringLiteral("Project Modification Date: ") + stamp(projectInfo.lastModified());
    }
    const QString version = m_project.application() ? m_project.application()->version() : QString();
    l << QStringLiteral("Package created by Veltrix v") + version << QString() << QString();
    l << QStringLiteral("Contact Information") << QStringLiteral("-------------------");
    l << QStringLiteral("Company Name: ") + m_strCompanyName << QStringLiteral("Contact:      ") + m_strContact
      << QStringLiteral("Address:      ") + m_strAddress << QString(14, QLatin1Char(' ')) + m_strAddress2
      << QString(14, QLatin1Char(' ')) + m_strAddress3 << QString()
      << QStringLiteral("Phone:        ") + m_strPhone << QStringLiteral("Fax:          ") + m_strFax
      << QStringLiteral("E-Mail:       ") + m_strEMail << QString() << QString();
    l << QStringLiteral("Special Instructions and Other Notes") << QStringLiteral("------------------------------------")
      << m_project.instructions() << QString() << QString();
    l << QStringLiteral("Connections") << QStringLiteral("-----------")
      << QStringLiteral("%1 Total, %2 Enabled, %3 Invalid")
             .arg(m_nTotalConnections).arg(m_nEnabledConnections).arg(m_nInvalidConnections);
    if (!m_strDevices.isEmpty())
        l << QStringLiteral("Mivo devices used: ") + m_strDevices;
    l << QString() << QString();
    l << QStringLiteral("Mivo nets used") << QStringLiteral("--------------");
    if (m_nets.isEmpty())
        l << QStringLiteral("None");
    for (const auto &n : m_nets)
        l << n.second.ConnectionString();
    l << QString() << QString();
    l << QStringLiteral("Filters") << QStringLiteral("-------")
      << QStringLiteral("%1 Total, %2 Unused").arg(m_nFilters).arg(m_nUnusedFilters) << QString() << QString();
    l << QStringLiteral("Add-ins used") << QStringLiteral("------------");
    if (m_AddIns.isEmpty())
        l << QStringLiteral("None");
    l << m_AddIns << QString() << QString();
    l << QStringLiteral("File Package List") << QStringLiteral("-----------------");
    int number = 1;
    const QString packagedProject = withSlash(m_strDirectory) + projectFileName();
    // Name and size are filled in by one arg call on purpose: both are replaced in a single pass,
    // so a file name containing something like "%3" is not taken for a placeholder. The project
    // file is number 1 and the copied files continue from 2.
    l << QStringLiteral("%1. %2; size: %3").arg(number++).arg(projectFileName(),
                                                               sizeText(QFileInfo(packagedProject).size()));
    // Only what is in the package is listed, under the name it has there.
    for (const QString &source : m_files) {
        const auto it = m_newNames.constFind(source);
        if (it == m_newNames.constEnd())
            continue;
        l << QStringLiteral("%1. %2; size: %3")
                 .arg(number++)
                 .arg(QFileInfo(it.value()).fileName(), sizeText(QFileInfo(it.value()).size()));
    }

    TSaveFile out(fileName);
    const QByteArray data = (l.join(kCrLf) + kCrLf).toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
        m_strErrorText = out.errorString();
}

// Creates the package in a subfolder of outDir named after the project. The result is false if
// even one file could not be copied, although the rest of the package is then in place.
bool TPackager::CreateFolderPackage(const QString &outDir)
{
    const QString P = withSlash(outDir) + m_project.name();
    setPackageDirectory(P);
    bool cancelled = false;
    const bool ok = copyStep(P, &cancelled);
    if (!cancelled)
        report(false);
    return ok && m_failedCopies.isEmpty();
}

// Builds the package in a uniquely named temporary folder and zips that. The project folder sits
// one level below it, so the folder passed to the archive contains just the project folder.
bool TPackager::CreateZipPackage(const QString &fullName)
{
    const QString W = QDir::tempPath() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QString P = W + QLatin1Char('/') + m_project.name();
    setPackageDirectory(P);
    bool ok = false;
    bool cancelled = false;
    // mkpath is needed because copyStep creates only the last folder level, so W has to exist
    // beforehand.
    if (QDir().mkpath(W)) {
        ok = copyStep(P, &cancelled);
        // The archive is also written when single files failed to copy; the return value and the
        // report then still count the run as failed.
        if (ok) {
            try {
                ZipArchive::writeFolder(W, fullName);
            } catch (const EZipError &e) {
                m_strErrorText = ProjectTexts::text("Packager_ZipError") + kCrLf + e.message();
                ok = false;
            }
        }
    } else {
        m_strErrorText = ProjectTexts::text("Packager_ErrorCreatingDirectory") + QStringLiteral(": ") + W;
    }
    // Runs after success, failure and cancelling alike, so the temporary copy does not stay
    // behind.
    QDir(W).removeRecursively();
    if (!cancelled)
        report(true);
    return ok && m_failedCopies.isEmpty();
}

// Shows one message for the whole run. A general error and the list of failed copies are joined
// with a blank line between them, and either one suppresses the success message. When prompts are
// not allowed, the caller has only the return value and the stored error text.
void TPackager::report(bool zip)
{
    if (!m_bMessagePromptsAllowed)
        return;
    QString error = m_strErrorText;
    if (!m_failedCopies.isEmpty()) {
        const QString failed = ProjectTexts::format("Packager_CopyFailedFmt", {m_failedCopies.join(kCrLf)});
        error = error.isEmpty() ? failed : error + kCrLf + kCrLf + failed;
    }
    if (!error.isEmpty()) {
        m_project.showMessage(ProjectTexts::text("Packager_ErrorCreatingPackage"), error, mtError, MsgButtons({mbOK}));
        return;
    }
    // The project file and the layout count only when they were written.
    const int files = m_nCopiedFiles + 1 + (m_layoutCopied ? 1 : 0);
    const QString text = zip ? ProjectTexts::format("Packager_ZipPackageCreatedFmt", {files, m_nCreatedDirs})
                             : ProjectTexts::format("Packager_PackageCreatedFmt", {files, m_nCreatedDirs});
    m_project.showMessage(ProjectTexts::text("Packager_PackageCreated"), text, mtInformation, MsgButtons({mbOK}));
    // For a zip run m_strDirectory names the temporary folder, which is already deleted, so only
    // folder packages are opened.
    if (!zip && m_bShowFolder && m_project.ui())
        m_project.ui()->openFolder(m_strDirectory);
}

// Interactive entry point: the wizard works on this object, and its options decide which kind of
// package follows.
void TPackager::ShowDialog()
{
    IProjectUi *ui = m_project.ui();
    if (!ui || !ui->runPackageWizard(*this))
        return;
    // Settings are stored as soon as the wizard is accepted, so they are kept even if the file or
    // folder choice below is cancelled.
    writeSettings();
    const QString last = m_project.lastPackageDir();
    if (m_bCreateZipFile) {
        const QString zip = ui->askSaveFileName(last, m_project.name(), ProjectTexts::text("Packager_ZipFilesFilter"),
                                                QStringLiteral("zip"));
        if (zip.isEmpty())
            return;
        // The remembered folder is the one containing the zip file, whereas the folder branch
        // remembers the chosen folder itself. Both are stored before packaging starts and so
        // survive a failed run.
        m_project.setLastPackageDir(QFileInfo(zip).absolutePath());
        CreateZipPackage(zip);
    } else {
        const QString folder = ui->askDirectory(last);
        if (folder.isEmpty())
            return;
        m_project.setLastPackageDir(folder);
        CreateFolderPackage(folder);
    }
}
