/*
 * Sends and receives length-prefixed messages over Unix domain stream sockets, turning the
 * time-out of a call into one monotonic deadline. Reads take the 4-byte length through readHead()
 * and then the bytes through receive(); both writeFrame() forms end in one sendmsg() loop.
 * Transfers are tried first without blocking, and only EAGAIN leads to pollUntil(). The object's
 * state is its descriptor, with -1 for closed, and nothing is buffered between calls, so a frame
 * call that stops midway leaves the stream out of step. listenAt() needs the folder of its path to
 * exist, such as one made by privateFolder().
 */
#include "platform/ipc/LocalSocket.h"

#include "platform/win/SharedSegment.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The steady clock keeps deadlines right when the wall clock is set; its values are only good for
// comparing with each other.
qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A fixed point in time lets all waits of one call share the time-out: with 200 ms, a prefix that
// takes 150 ms leaves 50 for the body. -1 stands for no limit.
qint64 deadlineOf(int timeoutMs)
{
    return timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
}

// Gives poll() its time-out: for deadline 10000 it is 600 at time 9400 and 0 at time 10050, which
// makes poll() look once without sleeping. The clamp to 0 matters because a negative value means
// waiting forever.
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
        // A signal restarts the wait with the time still left, so repeated signals cannot stretch
        // it.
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
    // The terminating zero needs a place too, hence >=: a name exactly as long as sun_path is
    // refused rather than cut.
    if (native.isEmpty() || static_cast<size_t>(native.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, native.constData(), static_cast<size_t>(native.size()));
    return true;
}

QString reason(const QString &path, int err)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

// Descriptors that came along go to fds; unasked-for ones are closed.
void keepDescriptors(msghdr &msg, LocalSocket::ReceivedFds *fds)
{
    for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        // cmsg_len counts the header as well; without CMSG_LEN(0) only the payload is left, so 8
        // bytes of 4-byte ints are two descriptors.
        const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int received;
            std::memcpy(&received, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
            if (fds)
                fds->add(received);
            else
                ::close(received);
        }
    }
}

// A reset or broken connection is reported like an end of stream, so callers have one status for a
// peer that is gone.
LocalSocket::Status failure(int err)
{
    return err == ECONNRESET || err == EPIPE ? LocalSocket::Status::Closed : LocalSocket::Status::Failed;
}

} // namespace

// The caller must close what it takes. m_count stays as it is, so the other indexes keep their
// meaning: with two descriptors, take(1) still gives the second after take(0), and a repeated
// take(0) gives -1.
int LocalSocket::ReceivedFds::take(int i)
{
    if (i < 0 || i >= m_count)
        return -1;
    const int fd = m_fd[i];
    m_fd[i] = -1;
    return fd;
}

void LocalSocket::ReceivedFds::closeAll()
{
    // Slots emptied by take() hold -1 and are skipped, since those descriptors now belong to
    // someone else.
    for (int i = 0; i < m_count; ++i)
        if (m_fd[i] >= 0)
            ::close(m_fd[i]);
    m_count = 0;
}

// Takes ownership in either case: when the slots are full the descriptor is closed at once, as
// nobody else would do it.
void LocalSocket::ReceivedFds::add(int fd)
{
    if (m_count < MaxFds)
        m_fd[m_count++] = fd;
    else
        ::close(fd);
}

LocalSocket &LocalSocket::operator=(LocalSocket &&o) noexcept
{
    // Without the self check, close() would drop the very descriptor that release() is about to
    // hand over.
    if (this != &o) {
        close();
        m_fd = o.release();
    }
    return *this;
}

// Ownership passes to the caller. The -1 left behind keeps the destructor from closing the
// descriptor, and both move operations rest on that.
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
    // Makes a second close() harmless; the old number may by then belong to another open file.
    m_fd = -1;
}

void LocalSocket::shutdown(bool readOnly)
{
    // m_fd is kept, so the descriptor still has to be closed by close() or the destructor.
    if (m_fd >= 0)
        ::shutdown(m_fd, readOnly ? SHUT_RD : SHUT_RDWR);
}

QString LocalSocket::privateFolder(const QString &name, QString *error)
{
    const QString runtime = SharedSegment::runtimeFolder();
    // A slash would make name more than one path component, and mkdir() creates only the last one.
    if (runtime.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/'))) {
        if (error)
            *error = QStringLiteral("No private runtime folder for local sockets");
        return QString();
    }
    const QString folder = runtime + QLatin1Char('/') + name;
    const QByteArray native = QFile::encodeName(folder);
    ::mkdir(native.constData(), 0700);
    // lstat: a link planted in place of the folder is refused, not followed.
    struct stat st {};
    // The result of mkdir() is not looked at, since an existing folder is fine; what lstat() finds
    // decides. A folder of this user with mode 0755 has bits 055 set within 077 and is tightened
    // to 0700. The order matters: chmod() follows links, so it comes after the checks for a link
    // and for the owner.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)) {
        if (error)
            *error = QStringLiteral("%1: not a private folder of this user").arg(folder);
        return QString();
    }
    return folder;
}

LocalSocket LocalSocket::listenAt(const QString &path, QString *error)
{
    // The length is checked on this name, which is four bytes longer, so a path that would fit
    // only without the suffix is refused.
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
    // Rights are narrowed and listen() is done before rename() shows the socket at path, so a
    // client that finds it there can connect at once. rename() replaces a link or an old socket
    // file in one step, with no moment at which the name is absent.
    if (::bind(s.fd(), reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::chmod(addr.sun_path, 0600) != 0 || ::listen(s.fd(), 64) != 0
        || ::rename(addr.sun_path, finalName.constData()) != 0) {
        // Saved first, because unlink() may overwrite errno.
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
    // The socket stays non-blocking after the connection is made; receive() and writeFrame() do
    // their waiting in pollUntil().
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
    // Both flags are asked for here because on Linux an accepted socket does not inherit them from
    // the listener. A failed accept4() gives -1 and so a closed object.
    return LocalSocket(::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
}

bool LocalSocket::peer(Peer *who) const
{
    ucred cred{};
    socklen_t len = sizeof cred;
    // On failure *who is left untouched, so its fields mean something only after true.
    if (m_fd < 0 || ::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    who->pid = cred.pid;
    who->uid = cred.uid;
    who->gid = cred.gid;
    return true;
}

bool LocalSocket::peerIsThisUser() const
{
    Peer who;
    // A failed query counts as a different user. The comparison is with the effective uid, the one
    // SO_PEERCRED reports for the other end.
    return peer(&who) && who.uid == ::geteuid();
}

// Fills exactly len bytes or tells why not; on any status but Ok, part of data may already be
// written. recvmsg() comes before the wait, so bytes that are already there are read even when the
// deadline has passed. Asking for no more than len leaves the start of the next frame in the
// socket.
LocalSocket::Status LocalSocket::receive(char *data, size_t len, qint64 deadline, ReceivedFds *fds)
{
    while (len > 0) {
        iovec iov{data, len};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * MaxFds)];
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(m_fd, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        // Done before any return, because descriptors that arrived are already open in this
        // process and need an owner.
        if (n >= 0)
            keepDescriptors(msg, fds);
        if (n > 0) {
            data += n;
            len -= static_cast<size_t>(n);
            continue;
        }
        // As len is above 0 here, zero bytes mean the end of the stream, even halfway through a
        // frame.
        if (n == 0)
            return Status::Closed;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return failure(errno);
        const int ready = pollUntil(m_fd, POLLIN, deadline);
        if (ready == 0)
            return Status::TimedOut;
        if (ready < 0)
            return Status::Failed;
    }
    return Status::Ok;
}

LocalSocket::Status LocalSocket::writeFrame(const QByteArray &frame, int timeoutMs, const int *fds, int nfds)
{
    return writeFrame(frame.constData(), static_cast<size_t>(frame.size()), nullptr, 0, timeoutMs, fds, nfds);
}

LocalSocket::Status LocalSocket::writeFrame(const void *head, size_t headLen, const void *body, size_t bodyLen,
                                            int timeoutMs, const int *fds, int nfds)
{
    if (m_fd < 0)
        return Status::Closed;
    // The sum must fit the 32-bit prefix and the descriptors must fit the control buffer. Nothing
    // has been sent yet, so the stream is still in step after this refusal. MaxFrame is the
    // reader's limit and is not applied here.
    if (headLen + bodyLen > 0xFFFFFFFFu || nfds < 0 || nfds > MaxFds)
        return Status::TooLarge;
    const qint64 deadline = deadlineOf(timeoutMs);
    const auto total = static_cast<quint32>(headLen + bodyLen);
    unsigned char prefix[4];
    // Shifting gives little-endian order on any machine: 300 (0x12C) goes out as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        prefix[i] = static_cast<unsigned char>((total >> (8 * i)) & 0xFF);
    iovec parts[3] = {{prefix, 4}, {const_cast<void *>(head), headLen}, {const_cast<void *>(body), bodyLen}};
    iovec *iov = parts;
    int count = 3;
    bool fdsSent = nfds == 0;
    while (count > 0) {
        msghdr msg{};
        msg.msg_iov = iov;
        msg.msg_iovlen = static_cast<size_t>(count);
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * MaxFds)];
        if (!fdsSent) {
            // The descriptors go with the first bytes, so that the reader of
            // this frame is the one that receives them.
            msg.msg_control = control;
            msg.msg_controllen = CMSG_SPACE(sizeof(int) * static_cast<size_t>(nfds));
            cmsghdr *c = CMSG_FIRSTHDR(&msg);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(sizeof(int) * static_cast<size_t>(nfds));
            std::memcpy(CMSG_DATA(c), fds, sizeof(int) * static_cast<size_t>(nfds));
        }
        // MSG_NOSIGNAL turns a vanished peer into EPIPE; otherwise SIGPIPE would by default end
        // the process.
        ssize_t n = ::sendmsg(m_fd, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return failure(errno);
            const int ready = pollUntil(m_fd, POLLOUT, deadline);
            if (ready == 0)
                return Status::TimedOut;
            if (ready < 0)
                return Status::Failed;
            continue;
        }
        // The first successful send carried the descriptors; attaching them again after a partial
        // write would deliver duplicates.
        fdsSent = true;
        // Drops the parts that are done and moves into the one partly sent. With a 4-byte head and
        // body and 6 bytes sent, the prefix goes, n becomes 2, and the head continues 2 bytes
        // further with 2 left. The >= also drops empty parts when n is 0, so an empty frame ends
        // after its prefix.
        while (count > 0 && static_cast<size_t>(n) >= iov->iov_len) {
            n -= static_cast<ssize_t>(iov->iov_len);
            ++iov;
            --count;
        }
        if (count > 0) {
            iov->iov_base = static_cast<char *>(iov->iov_base) + n;
            iov->iov_len -= static_cast<size_t>(n);
        }
    }
    return Status::Ok;
}

LocalSocket::Status LocalSocket::readHead(quint32 *len, qint64 deadline, ReceivedFds *fds)
{
    if (m_fd < 0)
        return Status::Closed;
    unsigned char head[4];
    const Status st = receive(reinterpret_cast<char *>(head), 4, deadline, fds);
    // The top byte is made unsigned first, since from 0x80 up its shifted value does not fit an
    // int. *len is written only on Ok.
    if (st == Status::Ok)
        *len = head[0] | (head[1] << 8) | (head[2] << 16) | (quint32(head[3]) << 24);
    return st;
}

LocalSocket::Status LocalSocket::readFrame(QByteArray *frame, int timeoutMs, ReceivedFds *fds, quint32 maxLen)
{
    const qint64 deadline = deadlineOf(timeoutMs);
    quint32 len = 0;
    Status st = readHead(&len, deadline, fds);
    if (st != Status::Ok)
        return st;
    // Checked before resize(), so a length that is merely announced costs no memory. maxLen can
    // lower the limit but not lift it above MaxFrame.
    if (len > maxLen || len > MaxFrame)
        return Status::TooLarge;
    frame->resize(static_cast<qsizetype>(len));
    return len == 0 ? Status::Ok : receive(frame->data(), len, deadline, fds);
}

LocalSocket::Status LocalSocket::readFrameInto(void *buf, quint32 cap, quint32 *len, int timeoutMs, ReceivedFds *fds)
{
    const qint64 deadline = deadlineOf(timeoutMs);
    // *len gets the announced length even when TooLarge follows; cap is the only limit applied
    // here.
    Status st = readHead(len, deadline, fds);
    if (st != Status::Ok)
        return st;
    if (*len > cap)
        return Status::TooLarge;
    return *len == 0 ? Status::Ok : receive(static_cast<char *>(buf), *len, deadline, fds);
}

LocalSocket::Status LocalSocket::waitReadable(int timeoutMs)
{
    if (m_fd < 0)
        return Status::Closed;
    // Reads nothing. poll() also returns for a hang-up, so after Ok the next read may still give
    // Closed.
    const int n = pollUntil(m_fd, POLLIN, deadlineOf(timeoutMs));
    return n > 0 ? Status::Ok : n == 0 ? Status::TimedOut : Status::Failed;
}

} // namespace platform
