#include "platform/com/LocalSocket.h"

#include "platform/win/SharedSegment.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 deadlineOf(int timeoutMs)
{
    return timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
}

int remainingMs(qint64 deadline)
{
    if (deadline < 0)
        return -1;
    const qint64 left = deadline - nowMs();
    return left <= 0 ? 0 : static_cast<int>(qMin<qint64>(left, INT32_MAX));
}

// Waits for events on fd until the deadline; 0 on time-out, <0 on failure.
int pollUntil(int fd, short events, qint64 deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

bool fillAddress(const QString &path, sockaddr_un &addr)
{
    const QByteArray native = QFile::encodeName(path);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (native.isEmpty() || static_cast<size_t>(native.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, native.constData(), static_cast<size_t>(native.size()));
    return true;
}

QString reason(const QString &path, int err)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

LocalSocket &LocalSocket::operator=(LocalSocket &&o) noexcept
{
    if (this != &o) {
        close();
        m_fd = o.release();
    }
    return *this;
}

int LocalSocket::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void LocalSocket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void LocalSocket::shutdown(bool readOnly)
{
    if (m_fd >= 0)
        ::shutdown(m_fd, readOnly ? SHUT_RD : SHUT_RDWR);
}

LocalSocket LocalSocket::listenAt(const QString &path, QString *error)
{
    const QString temp = path + QStringLiteral(".new");
    sockaddr_un addr;
    if (!fillAddress(temp, addr)) {
        if (error)
            *error = QStringLiteral("%1: the path is too long for a local socket").arg(path);
        return {};
    }
    LocalSocket s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!s.isOpen()) {
        if (error)
            *error = reason(path, errno);
        return {};
    }
    ::unlink(addr.sun_path);
    const QByteArray finalName = QFile::encodeName(path);
    if (::bind(s.fd(), reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::chmod(addr.sun_path, 0600) != 0 || ::listen(s.fd(), 16) != 0
        || ::rename(addr.sun_path, finalName.constData()) != 0) {
        const int err = errno;
        ::unlink(addr.sun_path);
        if (error)
            *error = reason(path, err);
        return {};
    }
    return s;
}

LocalSocket LocalSocket::connectTo(const QString &path, int timeoutMs, int *error)
{
    sockaddr_un addr;
    if (!fillAddress(path, addr)) {
        if (error)
            *error = ENAMETOOLONG;
        return {};
    }
    LocalSocket s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!s.isOpen()) {
        if (error)
            *error = errno;
        return {};
    }
    int rc = ::connect(s.fd(), reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    if (rc != 0 && (errno == EAGAIN || errno == EINPROGRESS)) {
        // A full backlog: the server is slow to accept, wait for it.
        if (pollUntil(s.fd(), POLLOUT, deadlineOf(timeoutMs)) <= 0) {
            if (error)
                *error = ETIMEDOUT;
            return {};
        }
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &err, &len);
        errno = err;
        rc = err == 0 ? 0 : -1;
    }
    if (rc != 0) {
        if (error)
            *error = errno;
        return {};
    }
    return s;
}

LocalSocket LocalSocket::accept()
{
    return LocalSocket(::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
}

bool LocalSocket::peerUid(uid_t *uid) const
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    *uid = cred.uid;
    return true;
}

LocalSocket::Status LocalSocket::transfer(char *data, size_t len, bool writing, qint64 deadline)
{
    while (len > 0) {
        const ssize_t n = writing ? ::send(m_fd, data, len, MSG_NOSIGNAL | MSG_DONTWAIT)
                                  : ::recv(m_fd, data, len, MSG_DONTWAIT);
        if (n > 0) {
            data += n;
            len -= static_cast<size_t>(n);
            continue;
        }
        if (n == 0)
            return Status::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return errno == ECONNRESET || errno == EPIPE ? Status::Closed : Status::Failed;
        const int ready = pollUntil(m_fd, writing ? POLLOUT : POLLIN, deadline);
        if (ready == 0)
            return Status::TimedOut;
        if (ready < 0)
            return Status::Failed;
    }
    return Status::Ok;
}

LocalSocket::Status LocalSocket::writeFrame(const QByteArray &frame, int timeoutMs)
{
    if (m_fd < 0)
        return Status::Closed;
    QByteArray data(4, Qt::Uninitialized);
    const auto len = static_cast<quint32>(frame.size());
    for (int i = 0; i < 4; ++i)
        data[i] = static_cast<char>((len >> (8 * i)) & 0xFF);
    data += frame;
    return transfer(data.data(), static_cast<size_t>(data.size()), true, deadlineOf(timeoutMs));
}

LocalSocket::Status LocalSocket::readFrame(QByteArray *frame, int timeoutMs)
{
    if (m_fd < 0)
        return Status::Closed;
    const qint64 deadline = deadlineOf(timeoutMs);
    unsigned char head[4];
    Status st = transfer(reinterpret_cast<char *>(head), 4, false, deadline);
    if (st != Status::Ok)
        return st;
    const quint32 len = head[0] | (head[1] << 8) | (head[2] << 16) | (quint32(head[3]) << 24);
    if (len > MaxFrame)
        return Status::Failed;
    frame->resize(static_cast<qsizetype>(len));
    return len == 0 ? Status::Ok : transfer(frame->data(), len, false, deadline);
}

LocalSocket::Status LocalSocket::waitReadable(int timeoutMs)
{
    const int n = pollUntil(m_fd, POLLIN, deadlineOf(timeoutMs));
    return n > 0 ? Status::Ok : n == 0 ? Status::TimedOut : Status::Failed;
}

QString LocalSocket::endpointFolder(QString *error)
{
    return privateFolder(QStringLiteral("veltrix-com"), error);
}

QString LocalSocket::privateFolder(const QString &name, QString *error)
{
    const QString runtime = platform::SharedSegment::runtimeFolder();
    if (runtime.isEmpty()) {
        if (error)
            *error = QStringLiteral("No private runtime folder for local endpoints");
        return QString();
    }
    const QString folder = runtime + u'/' + name;
    const QByteArray native = QFile::encodeName(folder);
    ::mkdir(native.constData(), 0700);
    // Not followed if a link: a folder planted by someone else is refused.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)) {
        if (error)
            *error = QStringLiteral("%1: not a private folder of this user").arg(folder);
        return QString();
    }
    return folder;
}
