#include "platform/win/SharedSegment.h"

#include <QFile>
#include <QHash>
#include <QDir>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uint32_t kMagic = 0x56584e4f; // "VXNO"
constexpr std::uint32_t kLayoutVersion = 1;

// Leads every block; a block whose header does not match was never finished
// (its creator died while setting it up) and is set up again.
struct Header {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint64_t size;
};

constexpr std::size_t kHeaderSize = 64; // keeps the payload cache-line aligned

std::mutex g_mapLock;
QHash<QString, void *> g_maps;

QString systemError(const char *what, const QString &path)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

void *mapFile(const QString &path, std::size_t size, const SharedSegment::Initializer &init, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = systemError("cannot open", path);
        return nullptr;
    }
    const std::size_t total = kHeaderSize + size;
    void *base = MAP_FAILED;
    // The exclusive lock makes creation atomic: a second opener waits here
    // until the first has set the block up.
    if (::flock(fd, LOCK_EX) != 0) {
        *error = systemError("cannot lock", path);
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            *error = systemError("cannot inspect", path);
        } else if (st.st_uid != ::geteuid()) {
            *error = QStringLiteral("%1 belongs to another user").arg(path);
        } else if (static_cast<std::size_t>(st.st_size) < total && ::ftruncate(fd, static_cast<off_t>(total)) != 0) {
            *error = systemError("cannot size", path);
        } else {
            base = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (base == MAP_FAILED) {
                *error = systemError("cannot map", path);
            } else {
                auto *header = static_cast<Header *>(base);
                if (header->magic == kMagic && (header->version != kLayoutVersion || header->size != size)) {
                    // Another build's layout: taking it over would corrupt a live object.
                    *error = QStringLiteral("%1 has another layout").arg(path);
                    ::munmap(base, total);
                    base = MAP_FAILED;
                } else if (header->magic != kMagic) {
                    std::memset(base, 0, total);
                    init(static_cast<char *>(base) + kHeaderSize);
                    header->size = size;
                    header->version = kLayoutVersion;
                    header->magic = kMagic;
                }
            }
        }
        ::flock(fd, LOCK_UN);
    }
    ::close(fd); // the mapping stays valid without the descriptor
    return base == MAP_FAILED ? nullptr : static_cast<char *>(base) + kHeaderSize;
}

} // namespace

namespace {

// A folder of ours that no other user can enter: owned by us, a real folder
// (no symbolic link planted in /tmp), and 0700, which we set when it is ours
// but looser.
bool isPrivateFolder(const QByteArray &path, bool followLink)
{
    struct stat st {};
    if ((followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st)) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace

QString SharedSegment::runtimeFolder()
{
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && isPrivateFolder(xdg, true))
        return QFile::decodeName(xdg);
    const QByteArray fallback = QFile::encodeName(QDir::tempPath()) + "/veltrix-runtime-" + QByteArray::number(::geteuid());
    ::mkdir(fallback.constData(), 0700);
    return isPrivateFolder(fallback, false) ? QFile::decodeName(fallback) : QString();
}

QString SharedSegment::fileName(const QString &kind, const QString &name)
{
    // As on Windows, "Local\X" is the plain name "X"; "Global\X" is its own
    // object (both are per user here, as every process of the suite runs as
    // the same user).
    const QString local = QStringLiteral("Local\\");
    const QByteArray utf8 = (name.startsWith(local) ? name.mid(local.size()) : name).toUtf8();
    QString encoded;
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.' || u == '_' || u == '-')
            encoded += QLatin1Char(c);
        else
            encoded += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    }
    return QStringLiteral("veltrix-%1-%2").arg(kind, encoded);
}

void *SharedSegment::open(const QString &kind, const QString &name, std::size_t size, const Initializer &init,
                          QString *error)
{
    if (name.isEmpty()) {
        *error = QStringLiteral("a shared %1 needs a name").arg(kind);
        return nullptr;
    }
    const QString folder = runtimeFolder();
    if (folder.isEmpty()) {
        *error = QStringLiteral("no runtime folder for %1 \"%2\"").arg(kind, name);
        return nullptr;
    }
    const QString path = folder + QLatin1Char('/') + fileName(kind, name);
    std::lock_guard<std::mutex> guard(g_mapLock);
    if (void *known = g_maps.value(path))
        return known;
    void *data = mapFile(path, size, init, error);
    if (data)
        g_maps.insert(path, data);
    return data;
}

} // namespace platform
