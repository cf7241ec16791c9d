#pragma once
// The one road between the suite's processes of one user: a local (Unix
// domain) stream socket in a private runtime folder, carrying framed messages
// and, beside them, file descriptors.
//
// Serving:
//     QString err;
//     const QString dir = platform::LocalSocket::privateFolder("veltrix-mine", &err); // 0700, ours
//     auto listener = platform::LocalSocket::listenAt(dir + "/my.sock", &err);        // socket 0600
//     // when listener.fd() is readable (poll it, or waitReadable):
//     platform::LocalSocket peer = listener.accept();
//     if (!peer.peerIsThisUser()) return;          // check every connection
//     QByteArray request;
//     peer.waitReadable(-1);                       // idle: as long as the peer likes
//     if (peer.readFrame(&request, 5000) != platform::LocalSocket::Status::Ok) return; // drop it
//     peer.writeFrame(reply, 5000);
// Connecting:
//     auto s = platform::LocalSocket::connectTo(dir + "/my.sock", 2000, &errnoValue);
//     if (!s.isOpen() || !s.peerIsThisUser()) ...;
//     s.writeFrame(request, 5000); s.readFrame(&reply, 5000);
//
// A frame is a 32-bit little-endian length and that many bytes. Every wait
// has a deadline (a negative time-out waits without limit and is meant only
// for an idle connection waiting for its next message), so a peer that hangs
// or dies mid-message gives TimedOut or Closed instead of a blocked caller. A
// frame longer than the reader's limit gives TooLarge; the stream is then out
// of step and the connection must be dropped. Descriptors ride with the first
// bytes of a frame and are handed to the reader of that frame, which owns them.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace platform {

class LocalSocket
{
public:
    enum class Status { Ok, Closed, TimedOut, TooLarge, Failed };

    // The default limit of a frame: a larger one comes from a broken or
    // hostile peer, and the connection is dropped rather than the memory given.
    static constexpr quint32 MaxFrame = 64u * 1024u * 1024u;
    // Descriptors one frame may carry.
    static constexpr int MaxFds = 4;

    // Descriptors received with a frame. Whoever keeps one takes it out
    // (take()); the rest close with this object.
    class ReceivedFds
    {
    public:
        ReceivedFds() = default;
        ~ReceivedFds() { closeAll(); }
        ReceivedFds(const ReceivedFds &) = delete;
        ReceivedFds &operator=(const ReceivedFds &) = delete;
        int count() const { return m_count; }
        // The i-th descriptor, still owned here (-1 when taken or absent).
        int operator[](int i) const { return i >= 0 && i < m_count ? m_fd[i] : -1; }
        int take(int i);
        void closeAll();
        void add(int fd);

    private:
        int m_fd[MaxFds] = {-1, -1, -1, -1};
        int m_count = 0;
    };

    struct Peer {
        pid_t pid = 0;
        uid_t uid = 0;
        gid_t gid = 0;
    };

    LocalSocket() = default;
    explicit LocalSocket(int fd) : m_fd(fd) {}
    ~LocalSocket() { close(); }
    LocalSocket(LocalSocket &&o) noexcept : m_fd(o.release()) {}
    LocalSocket &operator=(LocalSocket &&o) noexcept;
    LocalSocket(const LocalSocket &) = delete;
    LocalSocket &operator=(const LocalSocket &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int release();
    void close();
    // Wakes a thread blocked on this socket (it sees Closed) without closing
    // the descriptor under its feet. With readOnly a reply being written
    // still goes out.
    void shutdown(bool readOnly = false);

    // "<runtime folder>/<name>", made if missing: a folder of this user with
    // mode 0700 that is no link. Empty, with *error, when no such folder can
    // be had (someone else's folder or a link stands there).
    static QString privateFolder(const QString &name, QString *error = nullptr);

    // Binds and listens at path with mode 0600. The socket is bound under a
    // temporary name and renamed into place, so no client ever sees it with
    // looser rights, and a link planted at path is replaced, not followed.
    // Closed, with *error naming the path and the reason, on failure.
    static LocalSocket listenAt(const QString &path, QString *error);
    // Connects to path within timeoutMs; closed on failure, with *error the
    // errno (ENOENT, ECONNREFUSED: nobody serves there; ETIMEDOUT).
    static LocalSocket connectTo(const QString &path, int timeoutMs, int *error);
    // A waiting connection of a listening socket, or closed when none waits.
    LocalSocket accept();

    // The process at the other end, as the kernel saw it at connect time.
    bool peer(Peer *who) const;
    // True when the other end runs as this process's user: servers check it
    // for every connection, clients for the server they reached.
    bool peerIsThisUser() const;

    Status writeFrame(const QByteArray &frame, int timeoutMs, const int *fds = nullptr, int nfds = 0);
    // One frame of head followed by body, written without copying them.
    Status writeFrame(const void *head, size_t headLen, const void *body, size_t bodyLen, int timeoutMs,
                      const int *fds = nullptr, int nfds = 0);
    Status readFrame(QByteArray *frame, int timeoutMs, ReceivedFds *fds = nullptr, quint32 maxLen = MaxFrame);
    // Reads a frame into buf (at most cap bytes; a longer frame is TooLarge).
    Status readFrameInto(void *buf, quint32 cap, quint32 *len, int timeoutMs, ReceivedFds *fds = nullptr);
    // Waits until the socket can be read (or the peer closed it).
    Status waitReadable(int timeoutMs);

private:
    Status receive(char *data, size_t len, qint64 deadline, ReceivedFds *fds);
    Status readHead(quint32 *len, qint64 deadline, ReceivedFds *fds);

    int m_fd = -1;
};

} // namespace platform
