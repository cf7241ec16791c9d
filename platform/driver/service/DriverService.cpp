#include "platform/driver/service/DriverService.h"

#include "platform/driver/RecordLayout.h"
#include "platform/driver/service/DriverStore.h"
#include "platform/driver/ServiceProtocol.h"
#include "platform/ipc/PeerRoom.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

namespace Driver {

using platform::LocalSocket;

namespace {

class SharedRing : public TRingMemory {
public:
    SharedRing(int fd, void *base, size_t size) : m_fd(fd), m_base(base), m_size(size) {}
    ~SharedRing() override
    {
        munmap(m_base, m_size);
        close(m_fd);
    }
    void *base() override { return m_base; }
    int fd() const override { return m_fd; }
    size_t size() const override { return m_size; }

private:
    int m_fd;
    void *m_base;
    size_t m_size;
};

std::unique_ptr<TRingMemory> sharedRing(size_t bytes)
{
    void *base = nullptr;
    const int fd = createSharedMemory("veltrix-rcv", bytes, &base);
    if (fd < 0)
        return nullptr;
    return std::make_unique<SharedRing>(fd, base, bytes);
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

TDriverService::TDriverService(int lingerMs) : m_lingerMs(lingerMs) {}

TDriverService::~TDriverService()
{
    m_stop.store(true);
    if (m_transmit.joinable())
        m_transmit.join();
    {
        std::lock_guard lock(m_connLock);
        for (auto &c : m_conns)
            c->socket.shutdown();
    }
    for (auto &c : m_conns)
        if (c->thread.joinable())
            c->thread.join();
    m_conns.clear();
    if (m_listener.isOpen() && socketStillOurs())
        unlink(m_socketPath.c_str());
    if (m_bell)
        munmap(m_bell, sizeof(Doorbell));
    if (m_bellFd >= 0)
        close(m_bellFd);
    if (m_lockFd >= 0)
        close(m_lockFd);
}

bool TDriverService::listen(std::string &error)
{
    QString folderError;
    const QString folder = LocalSocket::privateFolder(QStringLiteral("veltrix-driver"), &folderError);
    if (folder.isEmpty()) {
        error = folderError.toStdString();
        return false;
    }
    const std::string dir = folder.toStdString();
    m_lockFd = ::open((dir + "/driver.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0 || flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        error = "another driver service runs";
        return false;
    }
    m_socketPath = dir + "/driver.sock";
    // A socket left by a service that died is replaced: we hold the lock.
    QString listenError;
    m_listener = LocalSocket::listenAt(QString::fromStdString(m_socketPath), &listenError);
    if (!m_listener.isOpen()) {
        error = "cannot listen: " + listenError.toStdString();
        return false;
    }
    struct stat st;
    if (stat(m_socketPath.c_str(), &st) == 0)
        m_socketInode = st.st_ino;
    return makeDoorbell(error);
}

bool TDriverService::makeDoorbell(std::string &error)
{
    void *bell = nullptr;
    m_bellFd = createSharedMemory("veltrix-bell", sizeof(Doorbell), &bell);
    if (m_bellFd < 0) {
        error = "no shared memory";
        return false;
    }
    m_bell = new (bell) Doorbell();
    return true;
}

void TDriverService::serveOne(LocalSocket socket)
{
    std::string error;
    if (m_bellFd < 0 && !makeDoorbell(error))
        return;
    auto c = std::make_shared<Conn>();
    c->lastActiveMs = steadyMs();
    c->socket = std::move(socket);
    c->id = m_nextId++;
    serve(c.get());
    release(c.get());
}

bool TDriverService::socketStillOurs() const
{
    struct stat st;
    return stat(m_socketPath.c_str(), &st) == 0 && st.st_ino == m_socketInode;
}

TDriverCore *TDriverService::coreFor(const std::string &device)
{
    std::lock_guard lock(m_coreLock);
    auto it = m_cores.find(device);
    if (it != m_cores.end())
        return it->second.get();
    static const char *const known[] = {"mivo_virtual", "zentcan", "mivo_isa", "mivo_dng", "mivo_pci",
                                        "mivo_usb", "mivo_pccard", "mivo_lan", "orbi_can"};
    if (std::find(std::begin(known), std::end(known), device) == std::end(known) || !TDriverStore::devicePresent(device))
        return nullptr;
    auto core = std::make_unique<TDriverCore>(TDriverStore::load(device), sharedRing);
    core->setRegistryHook([device](const std::u16string &key, const std::u16string &value, const std::u16string *data) {
        return TDriverStore::writeValue(device, key, value, data);
    });
    TDriverCore *p = core.get();
    m_cores[device] = std::move(core);
    return p;
}

void TDriverService::run()
{
    m_transmit = std::thread([this] { transmitLoop(); });
    auto idleSince = std::chrono::steady_clock::now();
    int checks = 0;
    while (!m_stop.load()) {
        if (m_listener.waitReadable(100) == LocalSocket::Status::Ok) {
            LocalSocket s = m_listener.accept();
            // Only this user's processes may talk to the driver.
            // Each connection has a thread of its own: past the cap one is
            // closed at once rather than the service run out of threads.
            const bool ours = s.isOpen() && s.peerIsThisUser();
            if (ours && !roomSoon()) {
                // Said before the close, so that the client need not take it
                // for a service on its way out and try again.
                const AnswerHeader full{0, AnswerFull, FdNone, 0};
                (void)s.writeFrame(&full, sizeof full, nullptr, 0, 100);
            } else if (ours) {
                auto c = std::make_shared<Conn>();
                c->lastActiveMs = steadyMs();
                c->socket = std::move(s);
                c->id = m_nextId++;
                Conn *raw = c.get();
                std::lock_guard lock(m_connLock);
                m_conns.push_back(c);
                c->thread = std::thread([this, raw] { serve(raw); });
            }
        }
        reapFinished();
        bool idle;
        {
            std::lock_guard lock(m_connLock);
            idle = m_conns.empty();
        }
        const auto now = std::chrono::steady_clock::now();
        if (!idle)
            idleSince = now;
        else if (now - idleSince >= std::chrono::milliseconds(m_lingerMs))
            break;
        // A socket that was removed or replaced can bring nobody any more.
        if (++checks % 10 == 0 && !socketStillOurs())
            break;
    }
    m_stop.store(true);
}

bool TDriverService::roomSoon()
{
    // A device that has just closed is seen to go by its connection's thread
    // a moment later: a client that opens right after it gets its place.
    for (int tries = 0;; ++tries) {
        if (makeRoom())
            return true;
        if (tries == 10)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool TDriverService::makeRoom()
{
    std::lock_guard lock(m_connLock);
    return platform::MakeRoomForPeer(
        m_conns, MaxConnections, [](const Conn &c) { return !c.done.load() && !c.evicted.load(); },
        [](const Conn &c) { return !c.core.load(); }, [](const Conn &c) { return c.lastActiveMs.load(); },
        [](Conn &c) {
            c.evicted = true;
            c.socket.shutdown();
        });
}

size_t TDriverService::connectionCount()
{
    std::lock_guard lock(m_connLock);
    return m_conns.size();
}

void TDriverService::reapFinished()
{
    std::vector<std::shared_ptr<Conn>> gone;
    {
        std::lock_guard lock(m_connLock);
        for (auto it = m_conns.begin(); it != m_conns.end();) {
            // Frames a writer queued before it went still go out.
            const bool finished = (*it)->done.load() && ((*it)->drained.load() || !(*it)->core.load() || m_stop.load());
            if (finished) {
                gone.push_back(*it);
                it = m_conns.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto &c : gone) {
        c->thread.join();
        release(c.get());
    }
}

void TDriverService::release(Conn *c)
{
    if (TDriverCore *core = c->core.load())
        core->removeClientsOf(c->id);
    c->socket.close();
}

TDriverService::Conn::~Conn()
{
    if (tx)
        munmap(tx, txBytes);
    if (txFd >= 0)
        close(txFd);
}

bool TDriverService::answer(Conn *c, const AnswerHeader &ans, const void *body, const int *fds, int nfds)
{
    return c->socket.writeFrame(&ans, sizeof ans, body, ans.length, CallTimeoutMs, fds, nfds) == LocalSocket::Status::Ok;
}

bool TDriverService::handleOpen(Conn *c, const uint8_t *payload, uint32_t len)
{
    AnswerHeader ans{sizeof(uint32_t) * 2, 0, FdNone, 0};
    uint32_t info[2] = {TxRingCapacity, ServiceProtocolVersion};
    const std::string name = lower(std::string(reinterpret_cast<const char *>(payload), len));
    TDriverCore *core = (c->core.load() || name.empty() || name.find('\0') != std::string::npos) ? nullptr : coreFor(name);
    void *tx = nullptr;
    const size_t txBytes = txRingBytes(TxRingCapacity);
    const int txFd = core ? createSharedMemory("veltrix-tx", txBytes, &tx) : -1;
    if (txFd < 0)
        return answer(c, ans, info, nullptr, 0);
    auto *h = new (tx) TxRingHeader();
    h->magic = RcvRingMagic;
    h->capacity = TxRingCapacity;
    h->fdNets.store(core->fdNetMask());
    c->tx = h;
    c->txFd = txFd;
    c->txBytes = txBytes;
    c->generation = core->generation();
    c->core.store(core, std::memory_order_release); // published last: the transmit thread starts on it now
    ans.ok = 1;
    ans.fdKind = FdOpen;
    const int fds[2] = {m_bellFd, txFd};
    return answer(c, ans, info, fds, 2);
}

namespace {

// The answer of one request. Small ones reuse one buffer; a large one gets
// fresh zero pages from the kernel and gives them back after its answer, so
// a request that asks for megabytes costs only what is written and leaves
// nothing resident behind.
class TAnswerSpace
{
public:
    ~TAnswerSpace() { release(); }
    uint8_t *take(size_t n)
    {
        release();
        if (n <= SmallBytes) {
            m_small.assign(n, 0);
            return m_small.data();
        }
        void *p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        m_map = p;
        m_mapBytes = n;
        return static_cast<uint8_t *>(p);
    }
    void release()
    {
        if (m_map)
            munmap(m_map, m_mapBytes);
        m_map = nullptr;
    }

private:
    static constexpr size_t SmallBytes = 64 * 1024;
    std::vector<uint8_t> m_small;
    void *m_map = nullptr;
    size_t m_mapBytes = 0;
};

} // namespace

void TDriverService::serve(Conn *c)
{
    QByteArray frame;
    TAnswerSpace space;
    for (;;) {
        // Idle as long as the client likes once its device is open; a
        // request once begun must come whole in time, and one larger than
        // any device call ends the connection (the stream is out of step
        // after it).
        const bool open = c->core.load(std::memory_order_relaxed) != nullptr;
        if (c->socket.waitReadable(open ? -1 : OpenDeadlineMs) != LocalSocket::Status::Ok
            || c->socket.readFrame(&frame, CallTimeoutMs, nullptr, MaxRequestFrame) != LocalSocket::Status::Ok)
            break;
        RequestHeader req;
        if (size_t(frame.size()) < sizeof req)
            break;
        std::memcpy(&req, frame.constData(), sizeof req);
        if (req.length != frame.size() - sizeof req)
            break;
        const auto *in = reinterpret_cast<const uint8_t *>(frame.constData()) + sizeof req;
        c->lastActiveMs = steadyMs();
        if (req.code == ReqOpen) {
            if (!handleOpen(c, in, req.length))
                break;
            continue;
        }
        AnswerHeader ans{0, 0, FdNone, 0};
        const bool record = req.code >= RecordCodeBase && req.code < RecordCodeBase + 0x400 && !(req.code & 3);
        TDriverCore *core = c->core.load(std::memory_order_relaxed); // set by this thread
        uint8_t *out = nullptr;
        if (core && record) {
            const uint32_t cap = std::min(req.outCap, MaxRequestBytes);
            out = space.take(cap);
            if (!out)
                break;
            ans.length = dispatchRecord(*core, c->id, req.code, in, req.length, out, cap);
            ans.ok = ans.length > 0;
        } else if (core && req.code == ReqPing) {
            ans.ok = 1;
        }
        int ringFd = -1;
        const uint32_t op = (req.code - RecordCodeBase) / 4;
        if (record && op == OpRegisterClient && ans.length >= 8 && load<uint32_t>(out) == Ok) {
            const uint8_t h = out[4];
            if (core->clientOwnedBy(h, c->id))
                if (TRingMemory *m = core->clientRing(h)) {
                    ringFd = m->fd();
                    ans.fdKind = FdClientRing;
                    ans.fdHandle = h;
                }
        }
        const bool sent = answer(c, ans, out, ringFd >= 0 ? &ringFd : nullptr, ringFd >= 0 ? 1 : 0);
        space.release();
        if (!sent)
            break;
    }
    c->done.store(true);
}

size_t TDriverService::drain(Conn *c, std::vector<TSendFrame> &batch)
{
    TxRingHeader *tx = c->tx;
    const uint64_t head = tx->head.load(std::memory_order_acquire);
    const uint64_t avail = head - c->txTail;
    if (avail == 0)
        return 0;
    if (head < c->txTail || avail > TxRingCapacity) {
        c->socket.shutdown(); // the peer spoiled its ring: end the connection
        c->txTail = head;
        return 0;
    }
    batch.clear();
    for (uint64_t i = 0; i < avail; ++i) {
        TxSlot s;
        std::memcpy(&s, &txSlots(tx)[(c->txTail + i) & (TxRingCapacity - 1)], sizeof s);
        TSendFrame f;
        uint32_t used = 0;
        uint32_t r = IllParamVal;
        if (s.kind == TxWrite2 && s.len == 24) {
            TCANMsg msg;
            TCANTimestamp t;
            std::memcpy(&msg, s.bytes + 2, sizeof msg);
            std::memcpy(&t, s.bytes + 16, sizeof t);
            r = TDriverCore::frameFromWrite(s.bytes[0], s.bytes[1], msg, t, f);
        } else if (s.kind == TxRecord4 && s.len <= sizeof s.bytes) {
            r = TDriverCore::frameFromRecord(s.bytes, s.len, f, used);
        }
        if (r == Ok)
            batch.push_back(f);
    }
    c->txTail = head;
    tx->tail.store(head, std::memory_order_release);
    if (!batch.empty())
        c->core.load(std::memory_order_relaxed)->sendBatch(batch.data(), batch.size());
    return size_t(avail);
}

void TDriverService::transmitLoop()
{
    prctl(PR_SET_TIMERSLACK, 1000UL); // sleeps of a few tens of microseconds
    std::vector<std::shared_ptr<Conn>> conns;
    std::vector<TSendFrame> batch;
    batch.reserve(TxRingCapacity);
    while (!m_stop.load(std::memory_order_relaxed)) {
        conns.clear();
        {
            std::lock_guard lock(m_connLock);
            conns.insert(conns.end(), m_conns.begin(), m_conns.end());
        }
        const uint32_t seq = m_bell->seq.load();
        size_t moved = 0;
        for (auto &c : conns) {
            TDriverCore *core = c->core.load(std::memory_order_acquire);
            if (!core || c->drained.load(std::memory_order_relaxed))
                continue;
            const bool closing = c->done.load(std::memory_order_acquire);
            if (core->generation() != c->generation) {
                c->generation = core->generation();
                c->tx->fdNets.store(core->fdNetMask());
            }
            moved += drain(c.get(), batch);
            if (closing)
                c->drained.store(true);
        }
        uint64_t next = 0;
        {
            std::lock_guard lock(m_coreLock);
            const uint64_t now = nowMicros();
            for (auto &[name, core] : m_cores) {
                const uint64_t due = core->tick(now);
                if (due && (!next || due < next))
                    next = due;
            }
        }
        if (moved) {
            // Traffic flows: collect the next batch a moment later rather
            // than being woken for every frame.
            timespec ts{0, 30000};
            nanosleep(&ts, nullptr);
            continue;
        }
        m_bell->sleeping.store(1, std::memory_order_seq_cst);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        bool pending = false;
        for (auto &c : conns)
            if (c->core.load(std::memory_order_acquire) && !c->drained.load(std::memory_order_relaxed)
                && c->tx->head.load() != c->txTail)
                pending = true;
        if (!pending) {
            const uint64_t now = nowMicros();
            int64_t wait = 100000;
            if (next)
                wait = next > now ? std::min<int64_t>(int64_t(next - now), wait) : 0;
            futexWait(&m_bell->seq, seq, wait);
        }
        m_bell->sleeping.store(0, std::memory_order_seq_cst);
    }
}

} // namespace Driver
