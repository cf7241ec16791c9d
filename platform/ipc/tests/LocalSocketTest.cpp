// The local-socket road: private folder, peer check, frames with limits and
// deadlines, descriptors beside frames.
#include "platform/ipc/LocalSocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::LocalSocket;
using Status = LocalSocket::Status;

namespace {

// A listener and one accepted connection to it, both ends in this process.
struct Pair {
    // One thread is enough, because the kernel queues the connection at the listener before
    // accept() is called. The checks are EXPECT since the return inside ASSERT is not allowed in a
    // constructor. The path depends on the process id alone: a second Pair in a test puts its
    // socket over the first one's name, while the first connection lives on.
    Pair()
    {
        QString error;
        const QString dir = LocalSocket::privateFolder(QStringLiteral("veltrix-ipc-test"), &error);
        path = dir + QStringLiteral("/t%1.sock").arg(::getpid());
        listener = LocalSocket::listenAt(path, &error);
        EXPECT_TRUE(listener.isOpen()) << error.toStdString();
        int err = 0;
        client = LocalSocket::connectTo(path, 2000, &err);
        EXPECT_TRUE(client.isOpen()) << err;
        EXPECT_EQ(listener.waitReadable(10000), Status::Ok);
        server = listener.accept();
        EXPECT_TRUE(server.isOpen());
    }
    // Closing a socket leaves its file in the folder. When two Pairs shared the name, the later
    // unlink() just fails.
    ~Pair() { ::unlink(QFile::encodeName(path).constData()); }

    QString path;
    LocalSocket listener, client, server;
};

mode_t modeOf(const QString &path)
{
    struct stat st {};
    // 01000 lies outside the 0777 mask, so a failed lstat() can match no expected mode.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 01000;
}

} // namespace

TEST(LocalSocket, FolderAndSocketAreForThisUserOnly)
{
    Pair p;
    const QString dir = QFileInfo(p.path).absolutePath();
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(p.path), 0600u);
    EXPECT_TRUE(p.server.peerIsThisUser());
    EXPECT_TRUE(p.client.peerIsThisUser());
    LocalSocket::Peer who;
    ASSERT_TRUE(p.server.peer(&who));
    // Both ends live in this process, so the peer's pid is our own.
    EXPECT_EQ(who.pid, ::getpid());

    // A folder opened up by someone is closed again; a link in its place is refused.
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0755), 0);
    // The owner is right and only the mode is too open, so the folder is repaired and returned
    // rather than refused.
    EXPECT_EQ(LocalSocket::privateFolder(QStringLiteral("veltrix-ipc-test")), dir);
    EXPECT_EQ(modeOf(dir), 0700u);
    QTemporaryDir elsewhere;
    const QString link = QFileInfo(dir).absolutePath() + QStringLiteral("/veltrix-ipc-link%1").arg(::getpid());
    // The target is a real folder of this user, so it is the link itself that must cause the
    // refusal.
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    QString error;
    EXPECT_TRUE(LocalSocket::privateFolder(QFileInfo(link).fileName(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    QFile::remove(link);
}

TEST(LocalSocket, ListeningReplacesAPlantedLinkInsteadOfFollowingIt)
{
    QTemporaryDir target;
    const QString dir = LocalSocket::privateFolder(QStringLiteral("veltrix-ipc-test"));
    const QString path = dir + QStringLiteral("/planted%1.sock").arg(::getpid());
    const QString victim = target.path() + QStringLiteral("/victim");
    // The link dangles: victim could come into being only if something were created through it.
    ASSERT_TRUE(QFile::link(victim, path));
    QString error;
    LocalSocket l = LocalSocket::listenAt(path, &error);
    ASSERT_TRUE(l.isOpen()) << error.toStdString();
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(victim));
    ::unlink(QFile::encodeName(path).constData());
}

TEST(LocalSocket, FramesOfEverySizeArriveWhole)
{
    Pair p;
    for (const int size : {0, 1, 4096, 3 * 1024 * 1024}) {
        const QByteArray sent(size, 'x');
        // Old content shows that an empty frame clears the array rather than leaving it alone.
        QByteArray got("stale");
        // The 3 MiB frame is larger than a socket buffer normally holds, so the writer has to run
        // beside the reader; in a single thread it would wait for room until its deadline.
        std::thread writer([&] { EXPECT_EQ(p.client.writeFrame(sent, 10000), Status::Ok); });
        EXPECT_EQ(p.server.readFrame(&got, 10000), Status::Ok) << size;
        writer.join();
        EXPECT_EQ(got, sent) << size;
    }
    // Head and body of one frame go without being copied together.
    ASSERT_EQ(p.client.writeFrame("head", 4, "body", 4, 1000), Status::Ok);
    char buf[16];
    quint32 len = 0;
    ASSERT_EQ(p.server.readFrameInto(buf, sizeof buf, &len, 1000), Status::Ok);
    // The buffer gets no terminating zero, so the length, here 8, has to come from len.
    EXPECT_EQ(QByteArray(buf, int(len)), "headbody");
}

TEST(LocalSocket, AFrameAboveTheLimitIsRefusedBeforeItsBytesAreRead)
{
    Pair p;
    ASSERT_EQ(p.client.writeFrame(QByteArray(100, 'a'), 1000), Status::Ok);
    QByteArray got;
    EXPECT_EQ(p.server.readFrame(&got, 1000, nullptr, 99), Status::TooLarge);
    EXPECT_TRUE(got.isEmpty()) << "no memory is given to it";
    // A length prefix beyond the absolute limit, with no bytes behind it.
    const unsigned char huge[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    // A new Pair is needed because the refused body still lies unread in p's stream. The prefix
    // reads as 0x7FFFFFFF, or 2147483647, far above MaxFrame with its 67108864. If the length were
    // accepted, the reader would wait for a body that never comes, and the result would be
    // TimedOut.
    Pair q;
    ASSERT_EQ(::write(q.client.fd(), huge, 4), 4);
    EXPECT_EQ(q.server.readFrame(&got, 1000), Status::TooLarge);
    char small[8];
    quint32 len = 0;
    Pair r;
    // Nine bytes against a buffer of eight: the smallest excess.
    ASSERT_EQ(r.client.writeFrame(QByteArray(9, 'b'), 1000), Status::Ok);
    EXPECT_EQ(r.server.readFrameInto(small, sizeof small, &len, 1000), Status::TooLarge);
}

TEST(LocalSocket, AStalledOrVanishedPeerEndsTheWaitAtItsDeadline)
{
    Pair p;
    // Half a length prefix and then nothing: the reader gives up in time.
    ASSERT_EQ(::write(p.client.fd(), "\x08\x00", 2), 2);
    QByteArray got;
    const auto start = std::chrono::steady_clock::now();
    // The deadline holds for the whole frame, so the two bytes that do arrive do not start the
    // time-out anew.
    EXPECT_EQ(p.server.readFrame(&got, 200), Status::TimedOut);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the reader waited instead of giving up at once; the wide upper
    // one leaves room for a busy machine.
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::seconds(30));
    // A writer whose peer reads nothing stops at its deadline too.
    const QByteArray big(1024 * 1024, 'z');
    Status st = Status::Ok;
    // Nobody reads at the other end, so the socket buffer fills up and a write finds no room until
    // its deadline. The count ends the loop after 64 MiB should that never happen.
    for (int i = 0; i < 64 && st == Status::Ok; ++i)
        st = p.server.writeFrame(big, 200);
    EXPECT_EQ(st, Status::TimedOut);
    // The peer goes away: Closed, not a wait.
    p.client.close();
    // The client closed with unread data, which Linux reports here as ECONNRESET; failure() maps
    // that to Closed, just like a plain end of stream.
    EXPECT_EQ(p.server.readFrame(&got, -1), Status::Closed);
    // shutdown() wakes an idle waiter without limit.
    Pair q;
    std::thread waiter([&] { EXPECT_EQ(q.server.readFrame(&got, -1), Status::Closed); });
    // It does not matter whether the waiter has reached poll() yet, as a read that starts after
    // shutdown() finds the end of the stream as well. The descriptor stays valid until the thread
    // is joined.
    q.server.shutdown();
    waiter.join();
}

TEST(LocalSocket, DescriptorsTravelWithTheirFrame)
{
    Pair p;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const int fds[2] = {pipeFds[0], pipeFds[1]};
    ASSERT_EQ(p.client.writeFrame(QByteArray("first"), 1000, fds, 2), Status::Ok);
    ASSERT_EQ(p.client.writeFrame(QByteArray("second"), 1000), Status::Ok);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // The sender's copies are closed by now; the descriptors in flight hold their own references
    // to the pipe, so it is still open when the frame is read.
    QByteArray got;
    {
        LocalSocket::ReceivedFds received;
        ASSERT_EQ(p.server.readFrame(&got, 1000, &received), Status::Ok);
        EXPECT_EQ(got, "first");
        ASSERT_EQ(received.count(), 2);
        // Once taken out, the two are no longer closed by received and have to be closed by hand
        // below.
        const int readEnd = received.take(0);
        const int writeEnd = received.take(1);
        EXPECT_NE(::fcntl(readEnd, F_GETFD) & FD_CLOEXEC, 0) << "received descriptors close on exec";
        ASSERT_EQ(::write(writeEnd, "!", 1), 1);
        char c = 0;
        EXPECT_EQ(::read(readEnd, &c, 1), 1);
        EXPECT_EQ(c, '!');
        ::close(readEnd);
        ::close(writeEnd);
    }
    LocalSocket::ReceivedFds none;
    ASSERT_EQ(p.server.readFrame(&got, 1000, &none), Status::Ok);
    EXPECT_EQ(got, "second");
    EXPECT_EQ(none.count(), 0) << "descriptors belong to the frame they came with";
    // Descriptors nobody asked for are closed, not leaked.
    const int before = ::open("/dev/null", O_RDONLY);
    ::close(before);
    int one = ::open("/dev/null", O_RDONLY);
    ASSERT_EQ(p.client.writeFrame(QByteArray("x"), 1000, &one, 1), Status::Ok);
    ::close(one);
    ASSERT_EQ(p.server.readFrame(&got, 1000), Status::Ok);
    const int after = ::open("/dev/null", O_RDONLY);
    // open() gives the lowest free number. If before was 9, one was 9 too, and after its close the
    // descriptor received with the frame took 9 again; left open, it would push after to 10.
    EXPECT_EQ(after, before);
    ::close(after);
}

TEST(LocalSocket, AConnectionFromAnotherUserIsSeenAsSuch)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    // An open folder outside the private one, so that the other user can reach it.
    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    const QString path = open.path() + QStringLiteral("/open.sock");
    QString error;
    LocalSocket listener = LocalSocket::listenAt(path, &error);
    ASSERT_TRUE(listener.isOpen()) << error.toStdString();
    // Connecting needs write permission on the socket file, which listenAt() gives to the owner
    // alone.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const pid_t child = ::fork();
    // The child reports through its exit code: 2 when it could not change user, 3 without a
    // connection, 4 when it took the server for its own user. _exit() skips the destructors, so
    // the child neither removes the folder nor runs on into other tests.
    if (child == 0) {
        // The group goes first, because after giving up root the process may no longer change its
        // gid.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        int err = 0;
        LocalSocket s = LocalSocket::connectTo(path, 5000, &err);
        // The other user sees that the server is not one of its own.
        ::_exit(!s.isOpen() ? 3 : s.peerIsThisUser() ? 4 : 0);
    }
    ASSERT_EQ(listener.waitReadable(10000), Status::Ok);
    LocalSocket peer = listener.accept();
    ASSERT_TRUE(peer.isOpen());
    EXPECT_FALSE(peer.peerIsThisUser());
    LocalSocket::Peer who;
    // The child may have ended already; its credentials were recorded at connect() and stay with
    // the socket.
    ASSERT_TRUE(peer.peer(&who));
    EXPECT_EQ(who.uid, 65534u);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
}
