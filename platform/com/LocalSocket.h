#pragma once
// A connected or listening local (Unix domain) stream socket, and the framed
// reads and writes the cross-process object calls use. Every wait has a
// deadline, so a peer that hangs or dies gives an error instead of a blocked
// caller.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class LocalSocket
{
public:
    enum class Status { Ok, Closed, TimedOut, Failed };

    // A frame larger than this is a broken or hostile peer: the connection
    // is dropped rather than the memory given.
    static constexpr quint32 MaxFrame = 64u * 1024u * 1024u;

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
    // Wakes a thread blocked in readFrame() on this socket (it sees Closed)
    // without closing the descriptor under its feet. With readOnly a reply
    // being written still goes out.
    void shutdown(bool readOnly = false);

    // Binds and listens at path with mode 0600. The socket is bound under a
    // temporary name and renamed into place, so no client ever sees it with
    // looser rights. False with *error naming the path and the reason.
    static LocalSocket listenAt(const QString &path, QString *error);
    // Connects to path within timeoutMs; a closed socket on failure, with
    // *error naming the reason (ENOENT, ECONNREFUSED: nobody serves there).
    static LocalSocket connectTo(const QString &path, int timeoutMs, int *error);
    // A new connection of a listening socket, or closed when none is waiting.
    LocalSocket accept();

    // The user id of the process at the other end, or false.
    bool peerUid(uid_t *uid) const;

    // Frames are a 32-bit little-endian length and that many bytes. A
    // negative timeout waits without limit.
    Status writeFrame(const QByteArray &frame, int timeoutMs);
    Status readFrame(QByteArray *frame, int timeoutMs);
    // Waits until the socket can be read (or the peer closed it).
    Status waitReadable(int timeoutMs);

    // The folder that holds the endpoints of this user: "veltrix-com" below
    // the user's runtime folder, mode 0700, owned by the user; empty (with
    // *error) when no such private folder can be had.
    static QString endpointFolder(QString *error = nullptr);
    // The same for another name below the runtime folder ("veltrix-dde").
    static QString privateFolder(const QString &name, QString *error = nullptr);

private:
    Status transfer(char *data, size_t len, bool writing, qint64 deadline);

    int m_fd = -1;
};
