/*
 * Keeps one parsed tree per registry root in memory and carries it to and from that root's file.
 * Reads compare the file's signature with the remembered one and parse again only when it differs.
 * Changes take the mutex, then the file lock, refresh the tree, run the caller's function and
 * replace the file. A batch stretches that sequence over several calls and puts off the write to
 * its outermost end. After a failed write the tree is marked as not loaded, so memory falls back
 * to the file.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/registry/ERegistryException.h"
#include "platform/registry/RegistryFormat.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcRegistry, "veltrix.registry")

namespace {

const char kFileName[] = "registry.ini";
// The lock has a file of its own because each write replaces registry.ini by a rename: a lock on
// the old inode would not stop a process that opens the new one.
const char kLockName[] = "registry.lock";
const int kLockTimeoutMs = 10000;

QString hiveName(RegHive hive)
{
    return hive == RegHive::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                        : QStringLiteral("HKEY_LOCAL_MACHINE");
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Folders of the current user's root stay private: it holds user names and
// the protected proxy password. The machine's root is readable by all users.
mode_t fileMode(RegHive hive)
{
    return hive == RegHive::CurrentUser ? 0600 : 0644;
}

QFile::Permissions folderPermissions(RegHive hive)
{
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (hive == RegHive::LocalMachine)
        p |= QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    return p;
}

} // namespace

// The exclusive lock that serialises writers of one root across processes.
// flock() is released by the kernel when a process dies, so a crashed
// writer never leaves the registry locked.
class FileLock
{
public:
    FileLock(const QString &path, mode_t mode)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
        // The lock file may belong to another user and be only readable here; flock() works on a
        // read-only descriptor too, so writers still exclude each other.
        if (m_fd < 0)
            m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            throw ERegistryException(QStringLiteral("Cannot open the registry lock file %1: %2")
                                         .arg(path, systemError(errno)));
        // Polls instead of blocking so that the wait can end: each failed try adds 2, so the limit
        // of 10000 is reached after 5000 sleeps of 2 ms, about 10 s. The real wait can be longer,
        // as a sleep may overrun.
        for (int waited = 0; ::flock(m_fd, LOCK_EX | LOCK_NB) != 0; waited += 2) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                const int error = errno;
                ::close(m_fd);
                throw ERegistryException(QStringLiteral("Cannot lock the registry file %1: %2")
                                             .arg(path, systemError(error)));
            }
            if (waited >= kLockTimeoutMs) {
                ::close(m_fd);
                throw ERegistryException(
                    QStringLiteral("The registry is locked by another process for more than %1 s: %2")
                        .arg(kLockTimeoutMs / 1000)
                        .arg(path));
            }
            QThread::msleep(2);
        }
    }
    ~FileLock() { ::close(m_fd); }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    int m_fd = -1;
};

namespace {

// Writes data to a temporary file in the folder of fileName and renames it
// over fileName; on any failure the old file is untouched.
void writeAtomically(const QString &fileName, const QByteArray &data, mode_t mode)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    // mkostemp() replaces the XXXXXX in place, so tmpl then holds the real name for the later
    // unlink() and rename().
    QByteArray tmpl = QFile::encodeName(folder + QStringLiteral("/.registry.ini.XXXXXX"));
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        throw ERegistryException(QStringLiteral("Cannot write the registry file %1: %2")
                                     .arg(fileName, systemError(errno)));
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(tmpl.constData());
        throw ERegistryException(QStringLiteral("Cannot write the registry file %1: %2; "
                                                "the old file is kept")
                                     .arg(fileName, systemError(error)));
    };
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        p += n;
        left -= n;
    }
    // mkostemp() creates the file for its owner only, so the machine's root needs its mode widened
    // here. The data must reach the disk before the rename, or a power cut could leave the final
    // name on an incomplete file.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmpl.constData());
        throw ERegistryException(QStringLiteral("Cannot write the registry file %1: %2; "
                                                "the old file is kept")
                                     .arg(fileName, systemError(error)));
    }
    if (::rename(tmpl.constData(), QFile::encodeName(fileName).constData()) != 0) {
        const int error = errno;
        ::unlink(tmpl.constData());
        throw ERegistryException(QStringLiteral("Cannot replace the registry file %1: %2; "
                                                "the old file is kept")
                                     .arg(fileName, systemError(error)));
    }
    // Make the rename itself durable; a failure here loses nothing.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

RegistryStore::RegistryStore() = default;
RegistryStore::~RegistryStore() = default;

RegistryStore &RegistryStore::instance()
{
    static RegistryStore store;
    return store;
}

QString RegistryStore::folder(RegHive hive)
{
    const QString sub = hive == RegHive::CurrentUser ? QStringLiteral("CurrentUser")
                                                     : QStringLiteral("LocalMachine");
    const QString base = qEnvironmentVariable("VELTRIX_REGISTRY_DIR");
    if (!base.isEmpty())
        return QDir::cleanPath(base + QLatin1Char('/') + sub);
    if (hive == RegHive::LocalMachine) {
        const QString machine = qEnvironmentVariable("VELTRIX_MACHINE_REGISTRY_DIR");
        if (!machine.isEmpty())
            return QDir::cleanPath(machine);
        return QStringLiteral("/etc/veltrix/registry/LocalMachine");
    }
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/veltrix/registry/") + sub);
}

QString RegistryStore::fileName(RegHive hive)
{
    return folder(hive) + QLatin1Char('/') + QLatin1StringView(kFileName);
}

// A failing stat() gives the default signature, with exists false. A rename brings in another
// inode, and times in nanoseconds help to tell apart edits of equal size within one second: 5 s
// and 20 ns become 5000000020.
RegistryStore::FileSignature RegistryStore::signatureOf(const QString &fileName)
{
    FileSignature s;
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = qint64(st.st_dev);
    s.inode = qint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

void RegistryStore::refresh(Cache &c, RegHive hive)
{
    const QString name = fileName(hive);
    // The signature is taken before the file is opened. If another process replaces the file in
    // between, the remembered signature is the older one and the next access parses again; taken
    // afterwards, it could hide stale content.
    const FileSignature signature = signatureOf(name);
    if (c.loaded && c.fileName == name && c.signature == signature)
        return;
    c.fileName = name;
    c.signature = signature;
    // Set even when the file is missing or cannot be read, so that the outcome is remembered and
    // its faults are not logged again at each access. A chmod changes ctime and so leads to a new
    // try.
    c.loaded = true;
    c.root = RegKey();
    c.errors.clear();
    c.unreadable = false;
    c.backedUp = false;
    if (!signature.exists)
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        c.unreadable = true;
        c.errors.append(QStringLiteral("%1: cannot be read: %2").arg(name, file.errorString()));
    } else {
        RegistryFormat::ParseResult parsed = RegistryFormat::parse(file.readAll(), name);
        c.root = std::move(parsed.root);
        c.errors = std::move(parsed.errors);
    }
    for (const QString &error : std::as_const(c.errors))
        qCWarning(lcRegistry).noquote() << error;
}

void RegistryStore::read(RegHive hive, const std::function<void(const RegKey &)> &f)
{
    Cache &c = cache(hive);
    QMutexLocker locker(&c.mutex);
    // Inside a batch the tree may hold changes not yet written, so it is not compared with the
    // file. Outside one, no file lock is needed: the rename shows a reader either the whole old
    // file or the whole new one.
    if (c.batchDepth == 0)
        refresh(c, hive);
    f(c.root);
}

void RegistryStore::writeFile(Cache &c, RegHive hive)
{
    if (!c.errors.isEmpty() && !c.backedUp && c.signature.exists) {
        const QString backup = c.fileName + QStringLiteral(".broken");
        // QFile::copy() does not overwrite, so an earlier backup has to go first.
        QFile::remove(backup);
        if (!QFile::copy(c.fileName, backup))
            throw ERegistryException(QStringLiteral("The registry file %1 has faults and cannot be "
                                                    "copied to %2 before it is rewritten; it is kept")
                                         .arg(c.fileName, backup));
        qCWarning(lcRegistry).noquote() << QStringLiteral("%1: the faulty file was saved as %2")
                                               .arg(c.fileName, backup);
        c.backedUp = true;
    }
    try {
        writeAtomically(c.fileName, RegistryFormat::write(c.root, hiveName(hive)), fileMode(hive));
    } catch (const ERegistryException &e) {
        c.writeFailure = e.Message();
        throw;
    }
    c.writeFailure.clear();
    // Without the new signature, the next access would take this process's own write for a foreign
    // one and parse the file again.
    c.signature = signatureOf(c.fileName);
    c.errors.clear();
}

QString RegistryStore::writeFailure(RegHive hive)
{
    Cache &c = cache(hive);
    QMutexLocker locker(&c.mutex);
    return c.writeFailure;
}

std::unique_ptr<FileLock> RegistryStore::lockFile(RegHive hive)
{
    const QString dir = folder(hive);
    if (!QFileInfo::exists(dir)) {
        if (!QDir().mkpath(dir))
            throw ERegistryException(QStringLiteral("Cannot create the registry folder %1").arg(dir));
        QFile::setPermissions(dir, folderPermissions(hive));
    }
    return std::make_unique<FileLock>(dir + QLatin1Char('/') + QLatin1StringView(kLockName),
                                      fileMode(hive));
}

// The refresh has to follow the file lock, or another process could write between the two and its
// values would be lost. Outside a batch, f must not call modify() for the same root: the recursive
// mutex lets the thread in, but the second lock descriptor conflicts with the first until the
// timeout.
void RegistryStore::modify(RegHive hive, const std::function<bool(RegKey &)> &f)
{
    Cache &c = cache(hive);
    QMutexLocker locker(&c.mutex);
    std::unique_ptr<FileLock> lock;
    if (c.batchDepth == 0) {
        lock = lockFile(hive);
        refresh(c, hive);
    }
    // An unreadable file leaves an empty tree; writing that back would replace everything the file
    // holds.
    if (c.unreadable)
        throw ERegistryException(c.errors.value(0));
    if (!f(c.root))
        return;
    if (c.batchDepth > 0) {
        c.batchDirty = true;
        return;
    }
    try {
        writeFile(c, hive);
    } catch (...) {
        // The tree holds the change that was not written: read the file
        // again at the next access.
        c.loaded = false;
        throw;
    }
}

void RegistryStore::beginBatch(RegHive hive)
{
    Cache &c = cache(hive);
    // Locked by hand because the mutex stays held after the return, until the matching endBatch()
    // on the same thread. Nested batches lock it again and only raise the depth. If the file lock
    // fails, the depth is still 0 and no endBatch() may follow.
    c.mutex.lock();
    if (c.batchDepth == 0) {
        try {
            c.batchLock = lockFile(hive);
        } catch (...) {
            c.mutex.unlock();
            throw;
        }
        c.batchDirty = false;
        refresh(c, hive);
    }
    ++c.batchDepth;
}

void RegistryStore::endBatch(RegHive hive)
{
    Cache &c = cache(hive);
    // Declared before the file lock below, so it is destroyed after it: the file lock is released
    // first and the mutex last, also when the write throws.
    struct Unlock
    {
        QRecursiveMutex &m;
        ~Unlock() { m.unlock(); }
    } unlock{c.mutex};
    // With two nested batches the inner end lowers the depth from 2 to 1 and returns; the outer
    // one reaches 0 and writes.
    if (c.batchDepth == 0 || --c.batchDepth > 0)
        return;
    std::unique_ptr<FileLock> lock = std::move(c.batchLock);
    if (!c.batchDirty)
        return;
    c.batchDirty = false;
    try {
        writeFile(c, hive);
    } catch (...) {
        c.loaded = false;
        throw;
    }
}

bool RegistryStore::canWrite(RegHive hive)
{
    QString path = folder(hive);
    // The folder is made on the first write: what counts is whether the
    // nearest existing folder above it lets this process create it.
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return false;
        path = parent;
    }
    // The folder's rights count even when registry.ini exists, since a write creates a temporary
    // file there and renames it.
    if (::access(QFile::encodeName(path).constData(), W_OK | X_OK) != 0)
        return false;
    const QString file = fileName(hive);
    return !QFileInfo::exists(file) || ::access(QFile::encodeName(file).constData(), W_OK) == 0;
}

QStringList RegistryStore::loadErrors(RegHive hive)
{
    Cache &c = cache(hive);
    QMutexLocker locker(&c.mutex);
    if (c.batchDepth == 0)
        refresh(c, hive);
    return c.errors;
}

// Waits for each mutex, so a batch running on another thread ends before its root is marked.
void RegistryStore::forget()
{
    for (Cache &c : m_caches) {
        QMutexLocker locker(&c.mutex);
        c.loaded = false;
    }
}
