/*
 * Deletes old update folders below the common application data folder and keeps up to three with
 * the highest versions. Without arguments it opens the folder, lists its sub-folders, chooses by
 * name and removes the chosen ones; with arguments it only prints text. One descriptor serves both
 * listing and deleting, so both work on the same folder even if its path changes meanwhile. Names
 * stay raw bytes for deleting and are decoded only for the choice.
 */
#include "tools/UpdateCleanup/UpdateCleanup.h"

#include "platform/win/ShellFolders.h"
#include "tools/UpdateCleanup/DescriptorTree.h"
#include "tools/UpdateCleanup/UpdateCleanupTexts.h"

#include <QFile>
#include <QSet>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UpdateCleanup {

namespace {

bool isBlank(QChar c)
{
    // What a format blank and "%d" skip; line breaks never reach here.
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// One "%d": blanks, an optional sign, at least one digit, within 32 bits.
bool readNumber(const QString &text, qsizetype &pos, int &value)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    const qsizetype first = pos;
    qint64 magnitude = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        magnitude = magnitude * 10 + (text[pos++].unicode() - u'0');
        // Checked after each digit, so the 64-bit number cannot overflow however long the text is.
        // One above the int maximum passes here because -2147483648 is valid; without the minus it
        // is refused below.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (pos == first)
        return false;
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = int(signedValue);
    return true;
}

// One of the three kept places. Until it is filled it has a default version, which a folder's
// version must exceed to get in.
struct TSlot
{
    QString Name = QStringLiteral("0");
    TUpdateVersion Version;
};

// Keeps the slots sorted, highest first. With 5.0.0, 4.0.0 and 2.0.0 held, 3.0.0 takes the last
// slot and 2.0.0 drops out. An equal version moves on to the next slot, so the one listed first
// ranks higher.
void rank(std::array<TSlot, 3> &kept, const QString &name, const TUpdateVersion &version)
{
    for (size_t i = 0; i < kept.size(); ++i) {
        if (version > kept[i].Version) {
            for (size_t j = kept.size() - 1; j > i; --j)
                kept[j] = kept[j - 1];
            kept[i] = {name, version};
            return;
        }
    }
}

bool isFolderEntry(int fd, const dirent *entry)
{
    // Some file systems report no type, and then fstatat decides. Either way a link to a folder
    // does not count as one.
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_DIR;
    struct stat st;
    return ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// Text after the third number is not looked at: "Update 9.0.0-old" reads as 9.0.0. Blanks may
// stand before a number but not before a dot. `version` is written only when all three parts were
// read.
bool ParseUpdateVersion(const QString &name, TUpdateVersion &version)
{
    static const QString prefix = QStringLiteral("Update");
    if (!name.startsWith(prefix, Qt::CaseSensitive) || name.contains(u'\n') || name.contains(u'\r'))
        return false;
    qsizetype pos = prefix.size();
    TUpdateVersion v;
    int *parts[] = {&v.Major, &v.Minor, &v.Build};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= name.size() || name[pos] != u'.')
                return false;
            ++pos;
        }
        if (!readNumber(name, pos, *parts[i]))
            return false;
    }
    version = v;
    return true;
}

// A name that does not parse, such as "Backup", takes no slot and so is listed for deletion.
QStringList CollectFoldersToDelete(const QStringList &folderNames)
{
    std::array<TSlot, 3> kept;
    for (const QString &name : folderNames) {
        TUpdateVersion version;
        if (ParseUpdateVersion(name, version))
            rank(kept, name, version);
    }
    QStringList result;
    for (const QString &name : folderNames) {
        if (name == u"." || name == u"..")
            continue;
        if (name == kept[0].Name || name == kept[1].Name || name == kept[2].Name)
            continue;
        result.append(name);
    }
    return result;
}

QString UpdateFolderPath()
{
    const QString data = platform::ShellFolders::path(platform::ShellFolders::CommonAppData);
    if (data.isEmpty())
        return QString();
    return data + u'/' + QLatin1String(kUpdateSubPath) + u'/';
}

// Returns a descriptor the caller must close, or -1 with errno, which Run uses to tell a link from
// a missing folder. Links are followed only in programData itself, not in the parts below it.
int OpenUpdateFolder(const QString &programData)
{
    if (programData.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    int fd = ::open(QFile::encodeName(programData).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray &part : QByteArray(kUpdateSubPath).split('/')) {
        if (fd < 0)
            break;
        const int next = ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close() may change errno, so the reason openat gave is put back after it.
        const int error = errno;
        ::close(fd);
        fd = next;
        errno = error;
    }
    return fd;
}

// The result still holds "." and "..", which CollectFoldersToDelete drops. A failure gives an
// empty list, so nothing is deleted.
std::vector<QByteArray> ListFolders(int folderFd)
{
    std::vector<QByteArray> names;
    // The stream gets a descriptor of its own: the caller's stays open for deleting.
    const int fd = folderFd >= 0 ? ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0) : -1;
    if (fd < 0)
        return names;
    // From here closedir closes the descriptor too. A duplicate shares its read position with the
    // caller's descriptor, so the stream is rewound before reading.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (isFolderEntry(fd, entry))
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

// Goes on after a folder that cannot be removed. shownPath appears only in messages; the removal
// works through folderFd. The caller's list is empty afterwards.
int DeleteFolders(int folderFd, const QString &shownPath, std::vector<QByteArray> &names, std::FILE *errors)
{
    int deleted = 0;
    for (const QByteArray &name : names) {
        DescriptorTree::TRemoveFailure failure;
        if (DescriptorTree::RemoveFolder(folderFd, name, &failure)) {
            ++deleted;
            continue;
        }
        if (errors) {
            const QByteArray where = failure.Entry == "." ? QByteArray() : " (at \"" + failure.Entry + "\")";
            std::fprintf(errors, "UpdateCleanup: cannot delete \"%s%s\"%s: %s\n",
                         QFile::encodeName(shownPath).constData(), name.constData(), where.constData(),
                         failure.Reason.toLocal8Bit().constData());
        }
    }
    names.clear();
    return deleted;
}

// Returns 0 on every path: a folder that cannot be deleted does not change the exit code.
int Run()
{
    const QString programData = platform::ShellFolders::path(platform::ShellFolders::CommonAppData);
    if (programData.isEmpty())
        return 0;
    const int fd = OpenUpdateFolder(programData);
    if (fd < 0) {
        // No update folder is the usual case; a link in its place is worth a word.
        if (errno == ELOOP || errno == ENOTDIR)
            std::fprintf(stderr, "UpdateCleanup: \"%s\" is not a folder of its own (a link?); nothing is deleted\n",
                         QFile::encodeName(UpdateFolderPath()).constData());
        return 0;
    }
    const std::vector<QByteArray> listed = ListFolders(fd);
    // One character per byte: names that are not valid UTF-8 stay apart
    // (decoded as UTF-8, "Update 9.0.0\xfe" and "Update 9.0.0\xff" would
    // become one name, and the second would be kept with the first). The
    // choice looks only at ASCII, so it reads every name as before.
    QStringList decoded;
    decoded.reserve(qsizetype(listed.size()));
    for (const QByteArray &name : listed)
        decoded.append(QString::fromLatin1(name));
    const QStringList chosen = CollectFoldersToDelete(decoded);
    const QSet<QString> doomed(chosen.cbegin(), chosen.cend());
    std::vector<QByteArray> toDelete;
    // Both lists have the same order, so index i leads from the decoded name back to the bytes
    // needed for deleting.
    for (size_t i = 0; i < listed.size(); ++i) {
        if (doomed.contains(decoded[qsizetype(i)]))
            toDelete.push_back(listed[i]);
    }
    DeleteFolders(fd, UpdateFolderPath(), toDelete);
    ::close(fd);
    return 0;
}

int Main(const QStringList &arguments, std::FILE *out, std::FILE *errors)
{
    if (arguments.isEmpty())
        return Run();
    ApplyLanguage();
    const QString &first = arguments.first();
    const bool help = first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("/?");
    if (help && arguments.size() == 1) {
        const QString folder = UpdateFolderPath();
        std::fputs(ZentFormat(UpdateCleanup_UsageFmt, {folder.isEmpty() ? QStringLiteral("-") : folder}).toLocal8Bit().constData(),
                   out);
        return 0;
    }
    // For "--help x" the extra word is reported, not the switch; at(1) exists because a lone help
    // switch has already returned.
    const QString &unknown = help ? arguments.at(1) : first;
    std::fputs(ZentFormat(UpdateCleanup_UnknownArgumentFmt, {unknown}).toLocal8Bit().constData(), errors);
    return kExitUnknownArgument;
}

} // namespace UpdateCleanup
