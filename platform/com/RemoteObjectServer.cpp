#include "platform/com/RemoteObjectServer.h"

#include "platform/com/RemoteRequests.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/PeerRoom.h"
#include "platform/threads/MainThread.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

using namespace RemoteWire;
using platform::LocalSocket;

namespace {
// How long the rest of a request may take once its first byte came.
constexpr int RequestTimeoutMs = 30000;
} // namespace

namespace {

struct Connection
{
    LocalSocket socket;
    RemoteExportTable table;
    std::jthread thread;
    std::atomic<bool> finished{false};
    // For the choice of a peer to drop when the table is full.
    std::atomic<bool> inRequest{false};
    std::atomic<bool> evicted{false};
    std::atomic<qint64> lastActiveMs{0};
};

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Far more than the suite's programs and scripts open at once.
constexpr size_t MaxConnections = 128;

struct RemoteObjectServer::Private
{
    PeerCheck check;
    LocalSocket listener;
    int wake = -1;
    std::jthread acceptor;
    std::mutex mutex;
    std::vector<std::shared_ptr<Connection>> connections;

    void acceptLoop(std::stop_token stop);
    void admit(LocalSocket socket);
    void reap();
    bool makeRoom();
};

namespace {

std::atomic<int> g_firstRequestTimeoutMs{10000};

// One client's requests in order, each run on the main thread.
void serveConnection(Connection *c, std::stop_token stop)
{
    RemoteRequestHandler handler(c->table);
    for (bool first = true;; first = false) {
        QByteArray request;
        // A client asks at once after the greeting (a lookup or a creation);
        // one that says nothing only takes a place. Later it may idle as long
        // as it likes; a request once begun must arrive whole in time.
        if (c->socket.waitReadable(first ? g_firstRequestTimeoutMs.load() : -1) != LocalSocket::Status::Ok
            || c->socket.readFrame(&request, RequestTimeoutMs) != LocalSocket::Status::Ok || stop.stop_requested())
            break;
        QByteArray reply;
        bool needsReply = true;
        c->inRequest = true;
        const bool ran = platform::MainThread::run([&] { reply = handler.handle(request, &needsReply); }, stop);
        c->lastActiveMs = steadyMs();
        c->inRequest = false;
        if (!ran || (needsReply && reply.isEmpty()))
            break;
        if (needsReply && c->socket.writeFrame(reply, 30000) != LocalSocket::Status::Ok)
            break;
    }
    // The client is gone (or misbehaved and is told so by the end of its
    // connection; the descriptor itself closes when the connection is reaped).
    c->socket.shutdown();
    // Its objects go on the main thread, where they live. When the server
    // stops, stop() does it instead.
    platform::MainThread::run([c] { c->table.clear(); }, stop);
    c->finished = true;
    platform::MainThread::notify();
}

} // namespace

void RemoteObjectServer::Private::admit(LocalSocket socket)
{
    LocalSocket::Peer who;
    const bool allowed = socket.peer(&who) && (check ? check(who.uid) : who.uid == ::geteuid());
    // Each connection has a thread of its own: past the cap a client is
    // turned away rather than the process run out of threads.
    reap();
    const bool room = makeRoom();
    Writer greeting;
    greeting.u8(static_cast<quint8>(!allowed ? Op::Refused : room ? Op::Hello : Op::Busy));
    greeting.u32(ProtocolVersion);
    if (socket.writeFrame(greeting.data(), 1000) != LocalSocket::Status::Ok || !allowed || !room)
        return;
    auto c = std::make_shared<Connection>();
    c->lastActiveMs = steadyMs();
    c->socket = std::move(socket);
    Connection *raw = c.get();
    c->thread = std::jthread([raw](std::stop_token stop) { serveConnection(raw, stop); });
    std::lock_guard lock(mutex);
    connections.push_back(std::move(c));
}

// True when the table has a place: a free one, or the one of the peer idle
// longest that holds no object and waits for no call, which is dropped. A
// client that holds an object (its lookup's answer, an instance it made, a
// class object) keeps its place however long it idles; so does one whose
// call runs.
bool RemoteObjectServer::Private::makeRoom()
{
    std::lock_guard lock(mutex);
    return platform::MakeRoomForPeer(
        connections, MaxConnections, [](const Connection &c) { return !c.finished && !c.evicted; },
        [](const Connection &c) { return c.table.size() == 0 && !c.inRequest; },
        [](const Connection &c) { return c.lastActiveMs.load(); },
        [](Connection &c) {
            c.evicted = true;
            c.socket.shutdown();
        });
}

void RemoteObjectServer::Private::reap()
{
    std::vector<std::shared_ptr<Connection>> done;
    {
        std::lock_guard lock(mutex);
        for (auto it = connections.begin(); it != connections.end();) {
            if ((*it)->finished) {
                done.push_back(std::move(*it));
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Finished threads join at once.
}

void RemoteObjectServer::Private::acceptLoop(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        pollfd fds[2] = {{listener.fd(), POLLIN, 0}, {wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents)
            break;
        if (fds[0].revents & POLLIN) {
            LocalSocket s = listener.accept();
            if (s.isOpen())
                admit(std::move(s));
        }
    }
}

RemoteObjectServer::RemoteObjectServer(PeerCheck check) : d(std::make_unique<Private>())
{
    d->check = std::move(check);
}

RemoteObjectServer::~RemoteObjectServer()
{
    stop();
}

bool RemoteObjectServer::listen(const QString &path, QString *error)
{
    stop();
    d->listener = LocalSocket::listenAt(path, error);
    if (!d->listener.isOpen())
        return false;
    d->wake = ::eventfd(0, EFD_CLOEXEC);
    d->acceptor = std::jthread([p = d.get()](std::stop_token stop) { p->acceptLoop(stop); });
    return true;
}

bool RemoteObjectServer::isListening() const
{
    return d->listener.isOpen();
}

void RemoteObjectServer::stop()
{
    if (d->acceptor.joinable()) {
        d->acceptor.request_stop();
        const uint64_t one = 1;
        (void)!::write(d->wake, &one, sizeof one);
        d->acceptor.join();
    }
    if (d->wake >= 0)
        ::close(d->wake);
    d->wake = -1;
    d->listener.close();
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard lock(d->mutex);
        connections.swap(d->connections);
    }
    // The reply to a call that has run still reaches its caller (a client
    // that called Quit learns that it succeeded); no new request is read.
    for (auto &c : connections) {
        c->thread.request_stop();
        c->socket.shutdown(true);
    }
    // A connection thread may wait for the main thread: serve it meanwhile.
    for (auto &c : connections) {
        platform::MainThread::waitServing([&c] { return c->finished.load(); }, 10000);
        if (c->thread.joinable())
            c->thread.join();
        c->table.clear();
    }
}

int RemoteObjectServer::HeldObjects() { return RemoteRequests::HeldObjects(); }

void RemoteObjectServer::SetFirstRequestTimeoutMs(int ms) { g_firstRequestTimeoutMs = ms; }

void RemoteObjectServer::SetAllReleasedHandler(std::function<void()> handler)
{
    RemoteRequests::SetAllReleasedHandler(std::move(handler));
}
