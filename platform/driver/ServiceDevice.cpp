#include "platform/driver/ServiceDevice.h"

#include "platform/driver/DriverCore.h"
#include "platform/driver/EntryCodec.h"
#include "platform/driver/ServiceProtocol.h"

#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

extern char **environ;

namespace Driver {

namespace {

using platform::LocalSocket;

// A connection to this user's service; closed when none listens (or the
// socket is not served by this user).
LocalSocket connectService()
{
    if (serviceFolder().empty())
        return {};
    LocalSocket s = LocalSocket::connectTo(QString::fromStdString(serviceSocketPath()), CallTimeoutMs, nullptr);
    if (s.isOpen() && !s.peerIsThisUser())
        s.close();
    return s;
}

std::string lowerName(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Once per process: every later open fails the same way at once.
void reportMissingService()
{
    static std::once_flag once;
    std::call_once(once, [] { std::fprintf(stderr, "%s\n", missingServiceText().c_str()); });
}

// How often an idle reader looks whether the service is still there.
constexpr int64_t IdleCheckNs = 200'000'000;
constexpr int64_t WriteCheckNs = 1'000'000;

int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isRecordCode(uint32_t code) { return code >= RecordCodeBase && code < RecordCodeBase + 0x400 && !(code & 3); }

} // namespace

bool TServiceDevice::startService()
{
    const std::string program = findServiceProgram();
    if (program.empty())
        return false;
    // The program puts itself in the background once it listens, so this
    // waits only for that moment and leaves no child behind.
    char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>("--background"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::unique_ptr<TServiceDevice> TServiceDevice::open(const std::string &name)
{
    if (name.empty() || name.size() > 64)
        return nullptr;
    // A service that has just lingered out may still accept a connection and
    // then close it unanswered, and a service started in that moment can find
    // the old one still holding the lock; so a failed greeting is tried again,
    // with a fresh service when none listens, until the deadline. A service
    // that answers and refuses is not asked again. A start can also find an
    // old service that still holds the lock on its way out and so report
    // success while nobody will listen: while none listens, the start is
    // tried again every 200 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        LocalSocket s = connectService();
        if (!s.isOpen() && findServiceProgram().empty()) {
            // Nobody listens and nothing can be started: waiting cannot help.
            reportMissingService();
            return nullptr;
        }
        if (!s.isOpen()) {
            startService();
            auto restart = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            while (!(s = connectService()).isOpen() && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (std::chrono::steady_clock::now() >= restart) {
                    startService();
                    restart = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
                }
            }
        }
        bool answered = false;
        if (s.isOpen()) {
            if (auto dev = greet(std::move(s), name, answered))
                return dev;
        }
        if (answered || std::chrono::steady_clock::now() >= until)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool TServiceDevice::lost() const
{
    return m_lost.load(std::memory_order_acquire) || m_lossesAtOpen != driverLosses();
}

void TServiceDevice::markLost()
{
    if (!m_lost.exchange(true))
        reportDriverLoss();
}

void TServiceDevice::checkAliveWhileIdle()
{
    const int64_t now = steadyNs();
    if (now < m_nextIdleCheck.load(std::memory_order_relaxed) || m_lost.load(std::memory_order_relaxed))
        return;
    m_nextIdleCheck.store(now + IdleCheckNs, std::memory_order_relaxed);
    // A call in flight may have its answer waiting on the socket: only an
    // idle connection tells anything by being readable.
    std::unique_lock lock(m_callLock, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    // The service never speaks unasked: readable means closed.
    pollfd p{m_socket.fd(), POLLIN | POLLRDHUP, 0};
    if (p.fd < 0 || (::poll(&p, 1, 0) > 0 && p.revents))
        markLost();
}

bool TServiceDevice::aliveForWrite()
{
    if (lost())
        return false;
    const int64_t now = steadyNs();
    if (now < m_nextWriteCheck.load(std::memory_order_relaxed))
        return true;
    m_nextWriteCheck.store(now + WriteCheckNs, std::memory_order_relaxed);
    // The service never speaks unasked, but a call's answer may be waiting:
    // only the peer's end of the stream tells, and it needs no lock.
    pollfd p{m_socket.fd(), POLLRDHUP, 0};
    if (p.fd < 0 || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))))
        markLost();
    return !lost();
}

std::unique_ptr<TServiceDevice> TServiceDevice::greet(LocalSocket socket, const std::string &name, bool &answered)
{
    std::unique_ptr<TServiceDevice> dev(new TServiceDevice());
    dev->m_lossesAtOpen = driverLosses();
    dev->m_socket = std::move(socket); // closed by the destructor whatever happens below
    RequestHeader req{uint32_t(name.size()), ReqOpen, 0, ServiceProtocolVersion};
    struct {
        AnswerHeader ans;
        uint32_t info[2];
    } reply{};
    quint32 len = 0;
    LocalSocket::ReceivedFds fds;
    // A full service answers unasked and closes: its answer may wait here
    // even when the request could not go.
    const bool sent =
        dev->m_socket.writeFrame(&req, sizeof req, name.data(), name.size(), CallTimeoutMs) == LocalSocket::Status::Ok;
    if (dev->m_socket.readFrameInto(&reply, sizeof reply, &len, sent ? CallTimeoutMs : 0, &fds) != LocalSocket::Status::Ok)
        return nullptr;
    answered = true; // a refusal from a live service is final
    if (len != sizeof reply || reply.ans.length != sizeof reply.info || !reply.ans.ok || reply.ans.fdKind != FdOpen
        || fds.count() != 2)
        return nullptr;
    const uint32_t *info = reply.info;
    const size_t txBytes = txRingBytes(info[0]);
    dev->m_bellMap = {mapSharedMemory(fds[0], sizeof(Doorbell)), sizeof(Doorbell)};
    dev->m_txMap = {mapSharedMemory(fds[1], txBytes), txBytes};
    if (!dev->m_bellMap.base || !dev->m_txMap.base || info[0] == 0 || (info[0] & (info[0] - 1)))
        return nullptr;
    struct stat bell {};
    if (fstat(fds[0], &bell) != 0)
        return nullptr;
    dev->m_owner = {(uint64_t(bell.st_dev) << 32) ^ uint64_t(bell.st_ino), lowerName(name)};
    dev->m_bell = static_cast<Doorbell *>(dev->m_bellMap.base);
    dev->m_tx = static_cast<TxRingHeader *>(dev->m_txMap.base);
    return dev;
}

TServiceDevice::~TServiceDevice()
{
    m_events.stopAll(); // before the rings they watch are unmapped
    m_socket.close(); // the service removes the clients of this connection
    for (Mapping m : {m_txMap, m_bellMap})
        if (m.base)
            munmap(m.base, m.size);
    m_mappings.clear();
}

bool TServiceDevice::call(uint32_t code, const void *in, uint32_t inLen, void *out, uint32_t outLen,
                          uint32_t &bytesReturned)
{
    bytesReturned = 0;
    if (inLen > MaxRequestBytes || (inLen && !in))
        return false;
    outLen = out ? std::min(outLen, MaxRequestBytes) : 0;
    std::lock_guard lock(m_callLock);
    RequestHeader req{inLen, code, outLen, 0};
    const size_t cap = sizeof(AnswerHeader) + outLen;
    if (m_answer.size() < cap)
        m_answer.resize(cap);
    quint32 len = 0;
    LocalSocket::ReceivedFds fds;
    // The service never sends more than asked for: a longer answer is TooLarge.
    if (m_socket.writeFrame(&req, sizeof req, in, inLen, CallTimeoutMs) != LocalSocket::Status::Ok
        || m_socket.readFrameInto(m_answer.data(), quint32(cap), &len, CallTimeoutMs, &fds) != LocalSocket::Status::Ok
        || len < sizeof(AnswerHeader)) {
        m_socket.shutdown(); // out of step with the service: this connection is done
        markLost();
        return false;
    }
    AnswerHeader ans;
    std::memcpy(&ans, m_answer.data(), sizeof ans);
    if (ans.length != len - sizeof ans)
        return false;
    if (ans.length)
        std::memcpy(out, m_answer.data() + sizeof ans, ans.length);
    bytesReturned = ans.length;
    if (ans.fdKind == FdClientRing && fds.count() == 1 && ans.fdHandle >= 1 && ans.fdHandle <= MaxClient) {
        const size_t bytes = rcvRingBytes(TDriverCore::RingCapacity);
        void *base = mapSharedMemory(fds[0], bytes, true);
        if (base) {
            auto mapping = std::make_shared<TRcvRingMapping>(base, bytes);
            RcvRingHeader *ring = mapping->ring();
            if (ring->magic == RcvRingMagic && ring->capacity == TDriverCore::RingCapacity) {
                std::lock_guard ringLock(m_ringLock);
                m_mappings.push_back(mapping);
                m_rings[ans.fdHandle].store(ring);
                m_registeredHere.fetch_or(uint64_t(1) << (ans.fdHandle - 1));
                RcvRingDirectory::publish(m_owner, uint8_t(ans.fdHandle), mapping);
            }
        }
    }
    return ans.ok != 0;
}

RcvRingHeader *TServiceDevice::ownRing(uint8_t hClient)
{
    if (hClient < 1 || hClient > MaxClient)
        return nullptr;
    RcvRingHeader *r = m_rings[hClient].load(std::memory_order_acquire);
    if (r && r->alive.load(std::memory_order_acquire))
        return r;
    return adoptRing(hClient, r);
}

RcvRingHeader *TServiceDevice::writerRing(uint8_t hClient)
{
    if (hClient < 1 || hClient > MaxClient || !(m_registeredHere.load() >> (hClient - 1) & 1))
        return nullptr;
    RcvRingHeader *r = m_rings[hClient].load(std::memory_order_acquire);
    return r && r->alive.load(std::memory_order_acquire) ? r : nullptr;
}

RcvRingHeader *TServiceDevice::adoptRing(uint8_t hClient, RcvRingHeader *stale)
{
    // Only a handle this connection has no live ring for comes here: the
    // client was registered through another connection of this process (then
    // this connection reads it in place from now on), in another process, or
    // not at all (then the service answers over the socket).
    std::shared_ptr<TRcvRingMapping> m = RcvRingDirectory::find(m_owner, hClient);
    if (!m || m->ring() == stale)
        return nullptr;
    std::lock_guard lock(m_ringLock);
    if (std::find(m_mappings.begin(), m_mappings.end(), m) == m_mappings.end())
        m_mappings.push_back(m);
    m_rings[hClient].store(m->ring(), std::memory_order_release);
    return m->ring();
}

void TServiceDevice::ringBell()
{
    // The frame is in the ring before we look whether the service sleeps;
    // the service says it sleeps before it looks at the rings a last time.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_bell->sleeping.load(std::memory_order_relaxed)) {
        m_bell->seq.fetch_add(1, std::memory_order_seq_cst);
        futexWake(&m_bell->seq);
    }
}

bool TServiceDevice::pushTx(uint16_t kind, const uint8_t *bytes, uint16_t len)
{
    const uint64_t cap = TxRingCapacity;
    const uint64_t head = m_tx->head.load(std::memory_order_relaxed);
    if (head - m_tx->tail.load(std::memory_order_acquire) >= cap)
        return false;
    TxSlot &s = txSlots(m_tx)[head & (cap - 1)];
    s.kind = kind;
    s.len = len;
    std::memcpy(s.bytes, bytes, len);
    m_tx->head.store(head + 1, std::memory_order_release);
    return true;
}

bool TServiceDevice::fastWrite(const uint8_t *in, uint32_t inLen, uint8_t *out, uint32_t &bytes)
{
    if (inLen < 24)
        return false;
    RcvRingHeader *ring = writerRing(in[0]);
    if (!ring || in[1] < 1 || in[1] > MaxNet || !(ring->netsMask.load(std::memory_order_relaxed) >> (in[1] - 1) & 1))
        return false;
    TCANMsg msg;
    TCANTimestamp t;
    std::memcpy(&msg, in + 2, sizeof msg);
    std::memcpy(&t, in + 16, sizeof t);
    TSendFrame f;
    uint32_t r = TDriverCore::frameFromWrite(in[0], in[1], msg, t, f);
    if (r == Ok && !aliveForWrite())
        r = NoDriver;
    if (r == Ok) {
        std::lock_guard lock(m_txLock);
        r = pushTx(TxWrite2, in, 24) ? uint32_t(Ok) : uint32_t(QXmtFull);
    }
    if (r == Ok)
        ringBell();
    else if (r == QXmtFull)
        checkAliveWhileIdle(); // a service that died stops draining the ring
    store<uint32_t>(out, lost() ? uint32_t(NoDriver) : r);
    bytes = 4;
    return true;
}

bool TServiceDevice::fastWriteEx(const uint8_t *in, uint32_t inLen, uint8_t *out, uint32_t outLen, uint32_t &bytes)
{
    if (inLen < 4 || outLen < 8)
        return false;
    const uint32_t count = load<uint32_t>(in);
    if (count > inLen - 4)
        return false;
    // Only a stream of frames of this connection's clients on nets they are
    // connected to takes the fast road; anything else gets the service's
    // own answer.
    const uint8_t *p = in + 4;
    const uint64_t fdNets = m_tx->fdNets.load(std::memory_order_relaxed);
    for (uint32_t at = 0; at < count;) {
        TSendFrame f;
        uint32_t used = 0;
        if (TDriverCore::frameFromRecord(p + at, count - at, f, used) != Ok || used > sizeof(TxSlot::bytes))
            return false;
        RcvRingHeader *ring = writerRing(f.client);
        if (!ring || f.net < 1 || f.net > MaxNet || !(ring->netsMask.load(std::memory_order_relaxed) >> (f.net - 1) & 1))
            return false;
        if ((f.entry.flags & FlagFD) && !(fdNets >> (f.net - 1) & 1))
            return false;
        at += used;
    }
    uint32_t done = 0, r = aliveForWrite() ? uint32_t(Ok) : uint32_t(NoDriver);
    if (r == Ok) {
        std::lock_guard lock(m_txLock);
        while (done < count) {
            const uint16_t size = load<uint16_t>(p + done);
            if (!pushTx(TxRecord4, p + done, size)) {
                r = QXmtFull;
                break;
            }
            done += size;
        }
    }
    if (done)
        ringBell();
    if (r == QXmtFull)
        checkAliveWhileIdle();
    store<uint32_t>(out, lost() ? uint32_t(NoDriver) : r);
    store<uint32_t>(out + 4, done);
    bytes = 8;
    return true;
}

bool TServiceDevice::ioControl(uint32_t code, const void *inV, uint32_t inLen, void *outV, uint32_t outLen,
                               uint32_t &bytesReturned)
{
    bytesReturned = 0;
    const auto *in = static_cast<const uint8_t *>(inV);
    auto *out = static_cast<uint8_t *>(outV);
    if (!isRecordCode(code))
        return false; // caller addresses mean nothing in another process
    const uint32_t op = (code - RecordCodeBase) / 4;
    if (in && out) {
        switch (op) {
        case OpWrite:
            if (outLen >= 4 && fastWrite(in, inLen, out, bytesReturned))
                return true;
            break;
        case OpWriteEx:
            if (fastWriteEx(in, inLen, out, outLen, bytesReturned))
                return true;
            break;
        case OpRead:
            if (RcvRingHeader *ring = inLen >= 1 && outLen >= 28 ? ownRing(in[0]) : nullptr) {
                TCANMsg msg;
                uint8_t net = 0;
                TCANTimestamp t{};
                std::memset(out, 0, 28);
                const uint32_t r = ringRead(ring, msg, net, t);
                if (r & QRcvEmpty)
                    checkAliveWhileIdle();
                store<uint32_t>(out, lost() ? uint32_t(NoDriver) : r);
                std::memcpy(out + 4, &msg, sizeof msg);
                out[18] = net;
                std::memcpy(out + 19, &t, sizeof t);
                bytesReturned = 28;
                return true;
            }
            break;
        case OpReadMulti:
            if (RcvRingHeader *ring = inLen >= 8 && outLen >= 8 ? ownRing(in[0]) : nullptr) {
                const int32_t max = load<int32_t>(in + 4);
                if (max < 0)
                    break;
                const uint32_t fit = (outLen - 8) / sizeof(TMultiReadEntry);
                uint32_t count = 0;
                const uint32_t r = ringReadMulti(ring, std::min<uint32_t>({uint32_t(max), uint32_t(MaxReadMulti), fit}),
                                                 reinterpret_cast<TMultiReadEntry *>(out + 8), count);
                if (count == 0)
                    checkAliveWhileIdle();
                store<uint32_t>(out, count == 0 && lost() ? uint32_t(NoDriver) : r);
                store<uint32_t>(out + 4, count);
                bytesReturned = 8 + count * sizeof(TMultiReadEntry);
                return true;
            }
            break;
        case OpReadEx:
            if (RcvRingHeader *ring = inLen >= 8 && outLen >= 8 ? ownRing(in[0]) : nullptr) {
                const uint32_t want = std::min<uint32_t>(load<uint32_t>(in + 4), outLen - 8);
                uint32_t got = 0;
                const uint32_t r = ringReadRecords(ring, out + 8, want, got);
                if (got == 0)
                    checkAliveWhileIdle();
                store<uint32_t>(out, got == 0 && lost() ? uint32_t(NoDriver) : r);
                store<uint32_t>(out + 4, got);
                bytesReturned = 8 + got;
                return true;
            }
            break;
        default: break;
        }
    }
    if (lost())
        return false;
    const bool ok = call(code, in, inLen, out, outLen, bytesReturned);
    const bool done = ok && out && bytesReturned >= 4 && load<uint32_t>(out) == Ok;
    if (done && op == OpRemoveClient && in && inLen >= 1 && in[0] >= 1 && in[0] <= MaxClient) {
        m_events.stop(in[0]);
        m_registeredHere.fetch_and(~(uint64_t(1) << (in[0] - 1)));
        m_rings[in[0]].store(nullptr);
    }
    uint8_t hClient = 0;
    uint32_t handle = 0;
    if (done && rcvEventParamOf(code, in, inLen, hClient, handle))
        m_events.watch(hClient, ownRing(hClient), handle);
    return ok;
}

bool TServiceDevice::waitForReceive(uint8_t hClient, int timeoutMs)
{
    RcvRingHeader *ring = ownRing(hClient);
    if (!ring)
        return false;
    ring->waiters.fetch_add(1);
    const uint32_t seq = ring->wakeSeq.load();
    if (ring->head.load() == ring->tail.load() && ring->alive.load())
        futexWait(&ring->wakeSeq, seq, int64_t(timeoutMs) * 1000);
    ring->waiters.fetch_sub(1);
    return true;
}

} // namespace Driver
