#include "platform/com/RemoteObjectServer.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/com/RemoteWire.h"
#include "platform/com/RunningObjectTable.h"
#include "platform/ipc/PeerRoom.h"
#include "platform/threads/MainThread.h"

#include <QHash>
#include <QList>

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

// The objects all clients hold, across connections and servers; changed on
// the main thread only, read anywhere.
std::atomic<int> g_held{0};
std::function<void()> &allReleasedHandler()
{
    static std::function<void()> handler;
    return handler;
}

void heldChanged(int delta)
{
    if (g_held.fetch_add(delta) + delta == 0 && delta < 0)
        if (const std::function<void()> handler = allReleasedHandler())
            handler();
}

// Objects handed to one client, each with the number of times it was handed
// out (the client gives them back with Release). Touched on the main thread
// only.
class ExportTable
{
public:
    quint64 add(IDispatch *object)
    {
        ComPtr<IUnknown> identity = queryInterface<IUnknown>(object);
        if (!identity)
            return 0;
        auto it = m_byIdentity.constFind(identity.get());
        quint64 handle = it != m_byIdentity.cend() ? *it : 0;
        if (!handle) {
            handle = m_next++;
            m_byIdentity.insert(identity.get(), handle);
            m_entries.insert(handle, Entry{ComPtr<IDispatch>(object), identity, 0});
            ++m_size;
            heldChanged(1);
        }
        ++m_entries[handle].refs;
        return handle;
    }
    // Class objects a client took; they stay until its connection ends.
    quint64 addFactory(ComPtr<IClassFactory> factory)
    {
        const quint64 handle = m_next++;
        m_factories.insert(handle, std::move(factory));
        ++m_size;
        return handle;
    }
    ComPtr<IClassFactory> factory(quint64 handle) const { return m_factories.value(handle); }
    // Objects and class objects held; read on any thread.
    int size() const { return m_size.load(); }
    ComPtr<IDispatch> find(quint64 handle) const
    {
        auto it = m_entries.constFind(handle);
        return it == m_entries.cend() ? nullptr : it->object;
    }
    void release(quint64 handle, quint64 count)
    {
        auto it = m_entries.find(handle);
        if (it == m_entries.end())
            return;
        if (count < it->refs) {
            it->refs -= count;
            return;
        }
        m_byIdentity.remove(it->identity.get());
        m_entries.erase(it);
        --m_size;
        heldChanged(-1);
    }
    void clear()
    {
        // Objects may call back into the table's owner while they die: empty
        // it first, release afterwards.
        QHash<quint64, Entry> entries;
        QHash<quint64, ComPtr<IClassFactory>> factories;
        entries.swap(m_entries);
        factories.swap(m_factories);
        m_byIdentity.clear();
        m_size = 0;
        const int released = int(entries.size());
        entries.clear();
        factories.clear();
        if (released > 0)
            heldChanged(-released);
    }

private:
    struct Entry
    {
        ComPtr<IDispatch> object;
        ComPtr<IUnknown> identity;
        quint64 refs = 0;
    };
    QHash<quint64, Entry> m_entries;
    QHash<IUnknown *, quint64> m_byIdentity;
    QHash<quint64, ComPtr<IClassFactory>> m_factories;
    quint64 m_next = 1;
    std::atomic<int> m_size{0};
};

struct Connection
{
    LocalSocket socket;
    ExportTable table;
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

// Appends the failure's error information (source, text) of the calling
// thread, as the client raises it.
void writeErrorInfo(Writer &w, HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    if (FAILED(hr) && GetErrorInfo(0, info.put()) == S_OK && info) {
        QString source, description;
        info->GetSource(&source);
        info->GetDescription(&description);
        w.u8(1);
        w.string(source);
        w.string(description);
        return;
    }
    w.u8(0);
}

class RequestHandler
{
public:
    explicit RequestHandler(ExportTable &table) : m_table(table)
    {
        m_codec.exportObject = [this](IDispatch *object, quint64 *handle) {
            *handle = m_table.add(object);
            return *handle ? S_OK : E_NOINTERFACE;
        };
        m_codec.importObject = [this](quint64 handle) { return m_table.find(handle); };
    }

    // The reply to request, or an empty frame when the request is malformed
    // (the connection is then dropped). Release requests get no reply.
    QByteArray handle(const QByteArray &request, bool *needsReply)
    {
        Reader r(request);
        const auto op = static_cast<Op>(r.u8());
        *needsReply = op != Op::Release;
        Writer w;
        w.u8(static_cast<quint8>(Op::Reply));
        SetErrorInfo(0, nullptr);
        bool ok = false;
        try {
            ok = dispatch(op, r, w);
        } catch (...) {
            ok = false;
        }
        return ok && r.ok() && r.atEnd() ? w.data() : QByteArray();
    }

private:
    bool dispatch(Op op, Reader &r, Writer &w)
    {
        switch (op) {
        case Op::Lookup: return lookup(r, w);
        case Op::ClassObject: return classObject(r, w);
        case Op::Create: return create(r, w);
        case Op::TypeInfoCount: return typeInfoCount(r, w);
        case Op::IdsOfNames: return idsOfNames(r, w);
        case Op::Invoke: return invoke(r, w);
        case Op::Release: {
            const quint64 handle = r.u64();
            const quint64 count = r.u64();
            if (r.ok())
                m_table.release(handle, count);
            return true;
        }
        default: return false;
        }
    }

    void replyObject(Writer &w, HRESULT hr, const ComPtr<IUnknown> &object)
    {
        ComPtr<IDispatch> dispatch = object.as<IDispatch>();
        if (SUCCEEDED(hr) && !dispatch)
            hr = E_NOINTERFACE;
        w.i32(hr);
        w.u64(SUCCEEDED(hr) ? m_table.add(dispatch.get()) : 0);
        writeErrorInfo(w, hr);
    }

    bool lookup(Reader &r, Writer &w)
    {
        const CLSID clsid = r.guid();
        if (!r.ok())
            return false;
        ComPtr<IUnknown> object;
        replyObject(w, getLocalActiveObject(clsid, object.put()), object);
        return true;
    }

    bool classObject(Reader &r, Writer &w)
    {
        const CLSID clsid = r.guid();
        if (!r.ok())
            return false;
        ComPtr<IClassFactory> factory;
        const HRESULT hr = getRegisteredClassObject(clsid, IID_IClassFactory, factory.putVoid());
        w.i32(hr);
        w.u64(SUCCEEDED(hr) ? m_table.addFactory(factory) : 0);
        writeErrorInfo(w, hr);
        return true;
    }

    bool create(Reader &r, Writer &w)
    {
        ComPtr<IClassFactory> factory = m_table.factory(r.u64());
        if (!r.ok() || !factory)
            return false;
        ComPtr<IUnknown> object;
        replyObject(w, factory->CreateInstance(nullptr, IID_IUnknown, object.putVoid()), object);
        return true;
    }

    ComPtr<IDispatch> target(Reader &r)
    {
        ComPtr<IDispatch> object = m_table.find(r.u64());
        if (!object)
            r.fail(); // a handle this client was never given
        return object;
    }

    bool typeInfoCount(Reader &r, Writer &w)
    {
        ComPtr<IDispatch> object = target(r);
        if (!r.ok())
            return false;
        uint32_t count = 0;
        const HRESULT hr = object->GetTypeInfoCount(&count);
        w.i32(hr);
        w.u32(count);
        writeErrorInfo(w, hr);
        return true;
    }

    bool idsOfNames(Reader &r, Writer &w)
    {
        ComPtr<IDispatch> object = target(r);
        const IID iid = r.guid();
        const LCID lcid = r.u32();
        const quint32 n = r.count(4);
        QList<QString> names;
        for (quint32 i = 0; i < n && r.ok(); ++i)
            names.append(r.string());
        if (!r.ok() || n == 0)
            return false;
        QList<DISPID> ids(n, DISPID_UNKNOWN);
        const HRESULT hr = object->GetIDsOfNames(iid, names.constData(), n, lcid, ids.data());
        w.i32(hr);
        for (DISPID id : ids)
            w.i32(id);
        writeErrorInfo(w, hr);
        return true;
    }

    bool invoke(Reader &r, Writer &w);

    ExportTable &m_table;
    ObjectCodec m_codec;
};

// The callee's out parameters are written into these; the reply carries
// them back to the caller's variables.
struct RefSlot
{
    Variant value;
    int16_t i2 = 0;
    int32_t i4 = 0;
    int64_t i8 = 0;
    double r8 = 0;
    QString text;
    VARIANT_BOOL b = VARIANT_FALSE;

    // A reference of the caller's type (vt without VT_BYREF) to a copy of v.
    Variant refer(VARTYPE vt, const Variant &v)
    {
        switch (vt) {
        case VT_I2: i2 = v.toShort(); return Variant::byRef(&i2);
        case VT_I4: i4 = v.toInt(); return Variant::byRef(&i4);
        case VT_I8: i8 = v.toInt64(); return Variant::byRef(&i8);
        case VT_R8: r8 = v.toDouble(); return Variant::byRef(&r8);
        case VT_BSTR: text = v.toString(); return Variant::byRef(&text);
        case VT_BOOL: b = v.toBool() ? VARIANT_TRUE : VARIANT_FALSE; return Variant::byRefBool(&b);
        default: value = v; return Variant::byRef(&value);
        }
    }
};

bool RequestHandler::invoke(Reader &r, Writer &w)
{
    ComPtr<IDispatch> object = target(r);
    const DISPID dispid = r.i32();
    const IID iid = r.guid();
    const LCID lcid = r.u32();
    const quint16 flags = r.u16();
    const quint32 cArgs = r.count(2);
    std::vector<Variant> args(cArgs);
    std::vector<RefSlot> refSlots(cArgs);
    QList<quint32> refs;
    for (quint32 i = 0; i < cArgs && r.ok(); ++i) {
        VARTYPE vt = VT_EMPTY;
        Variant v = r.variant(m_codec, &vt);
        if (vt & VT_BYREF) {
            args[i] = refSlots[i].refer(vt & ~VT_BYREF, v);
            refs.append(i);
        } else {
            args[i] = std::move(v);
        }
    }
    const quint32 cNamed = r.count(4);
    QList<DISPID> named;
    for (quint32 i = 0; i < cNamed && r.ok(); ++i)
        named.append(r.i32());
    const bool wantResult = r.u8() != 0;
    if (!r.ok() || cNamed > cArgs)
        return false;

    DISPPARAMS params;
    params.rgvarg = args.data();
    params.cArgs = cArgs;
    params.rgdispidNamedArgs = named.data();
    params.cNamedArgs = cNamed;
    Variant result;
    EXCEPINFO excep;
    uint32_t argErr = 0;
    HRESULT hr = object->Invoke(dispid, iid, lcid, flags, &params, wantResult ? &result : nullptr, &excep, &argErr);

    Writer body;
    HRESULT encoded = body.variant(result, m_codec);
    body.u32(static_cast<quint32>(refs.size()));
    for (quint32 i : refs) {
        body.u32(i);
        if (SUCCEEDED(encoded))
            encoded = body.variant(args[i].dereferenced(), m_codec);
    }
    if (FAILED(encoded) && SUCCEEDED(hr)) {
        // The call ran but its result cannot travel: say so, not "success".
        hr = encoded;
        setErrorInfo(GUID_NULL, QString(), QStringLiteral("The result of the call cannot be passed to another process"));
        body = Writer();
        body.u16(VT_EMPTY);
        body.u32(0);
    }
    w.i32(hr);
    w.u32(argErr);
    w.u16(excep.wCode);
    w.string(excep.bstrSource);
    w.string(excep.bstrDescription);
    w.string(excep.bstrHelpFile);
    w.u32(excep.dwHelpContext);
    w.i32(excep.scode);
    writeErrorInfo(w, hr);
    w.raw(body.data());
    return true;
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
    RequestHandler handler(c->table);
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

int RemoteObjectServer::HeldObjects() { return g_held.load(); }

void RemoteObjectServer::SetFirstRequestTimeoutMs(int ms) { g_firstRequestTimeoutMs = ms; }

void RemoteObjectServer::SetAllReleasedHandler(std::function<void()> handler)
{
    allReleasedHandler() = std::move(handler);
}
