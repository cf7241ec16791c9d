// The running-object table across processes: a peer process (EndpointPeer)
// publishes a Probe object; this process reaches it by class id and calls it
// by name.
#include "platform/com/ComObject.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/LocalObjectEndpoint.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/com/OleException.h"
#include "platform/com/RemoteObjectClient.h"
#include "platform/com/RemoteWire.h"
#include "platform/com/SafeArray.h"
#include "platform/registry/Registry.h"
#include "platform/win/ChildProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

#include <thread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::LocalSocket;

namespace {

CLSID freshClassId()
{
    // Parallel test runs may share the runtime folder: a class id of our own.
    return GUID::fromString(QUuid::createUuid().toString());
}

QString entryOf(const CLSID &clsid)
{
    return LocalObjectEndpoint::folder() + QLatin1Char('/') + clsid.toString();
}

// The peer process serving a Probe under a class id of its own.
class Peer
{
public:
    explicit Peer(QStringList extra = {}) : Peer(freshClassId(), std::move(extra)) {}
    Peer(const CLSID &served, QStringList extra) : clsid(served)
    {
        started = process.start(QStringLiteral(ENDPOINT_PEER),
                                QStringList{QStringLiteral("serve"), clsid.toString()} + extra);
        // Published once the entry names this peer's socket.
        const QString socket = QString::number(process.pid()) + QStringLiteral(".sock");
        auto published = [&] { return QFileInfo(entryOf(clsid)).symLinkTarget().endsWith(u'/' + socket); };
        QElapsedTimer t;
        t.start();
        while (started && !published() && process.isRunning() && t.elapsed() < 30000)
            QThread::msleep(10);
        started = started && published();
    }
    ~Peer()
    {
        if (process.isRunning())
            process.kill();
    }

    ComPtr<IDispatch> root() const
    {
        ComPtr<IUnknown> object;
        const HRESULT hr = GetActiveObject(clsid, object.put());
        EXPECT_EQ(hr, S_OK) << hresultText(hr).toStdString();
        return object.as<IDispatch>();
    }

    CLSID clsid;
    platform::ChildProcess process;
    bool started = false;
};

// An object of this process, which the peer could not call back.
class LocalOnly : public ComObject<IDispatch>
{
public:
    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
};

// Restores the client time-outs that a test shortened.
struct Timeouts
{
    Timeouts(int connectMs, int callMs) { RemoteObjectClient::setTimeouts(connectMs, callMs); }
    ~Timeouts() { RemoteObjectClient::setTimeouts(5000, 60000); }
};

HRESULT invokeByName(IDispatch *object, const QString &name, QList<Variant> args, Variant *result,
                     EXCEPINFO *excep = nullptr)
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id);
    if (FAILED(hr))
        return hr;
    EXCEPINFO local;
    return tryDispatchInvoke(object, id, DISPATCH_METHOD, args, result, excep ? excep : &local, nullptr);
}

} // namespace

TEST(LocalObjectEndpoint, CallsByNameCarryEveryKindOfValue)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer peer;
    ASSERT_TRUE(peer.started) << peer.process.errorString().toStdString();
    ComPtr<IDispatch> root = peer.root();
    ASSERT_TRUE(root);

    SafeArray ints(VT_I4, 3, -2);
    ints.set(-2, Variant(int32_t(-7)));
    ints.set(0, Variant(int32_t(2147483647)));
    SafeArray grid(VT_VARIANT, {{2, 0}, {2, 1}});
    grid.put({0, 1}, Variant(QStringLiteral("a")));
    grid.put({1, 1}, Variant::fromBytes(QByteArray("\0\1\2", 3)));
    grid.put({0, 2}, Variant::null());
    grid.put({1, 2}, Variant(1.0 / 3));
    const QList<Variant> values = {
        Variant(),
        Variant::null(),
        Variant(true),
        Variant(false),
        Variant::i1(-128),
        Variant(uint8_t(255)),
        Variant(int16_t(-32768)),
        Variant(uint16_t(65535)),
        Variant(int32_t(-2147483647 - 1)),
        Variant(uint32_t(4294967295u)),
        Variant(int64_t(INT64_MIN)),
        Variant(uint64_t(UINT64_MAX)),
        Variant(1.5f),
        Variant(-1.0 / 3),
        Variant::currency(-123456789),
        Variant::date(45000.75),
        Variant(QString()),
        Variant(QStringLiteral("Grüße \U0001F600 \"quoted\"")),
        Variant::error(DISP_E_PARAMNOTFOUND),
        Variant::fromBytes(QByteArray(100000, '\0') + QByteArray("\xff\x80", 2)),
        Variant(ints),
        Variant(grid),
    };
    for (const Variant &v : values) {
        const Variant back = dispatchCall(root.get(), QStringLiteral("Echo"), {v});
        EXPECT_EQ(back, v) << v.debugText().toStdString() << " came back as " << back.debugText().toStdString();
    }
    dispatchPut(root.get(), QStringLiteral("Name"), Variant(QStringLiteral("renamed")));
    EXPECT_EQ(dispatchGet(root.get(), QStringLiteral("Name")).toString(), QStringLiteral("renamed"));
    uint32_t count = 0;
    EXPECT_EQ(root->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
}

TEST(LocalObjectEndpoint, OutParametersReachTheCallersVariables)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer peer;
    ASSERT_TRUE(peer.started);
    ComPtr<IDispatch> root = peer.root();
    ASSERT_TRUE(root);

    int32_t number = 21;
    QString text = QStringLiteral("hi");
    Variant any(QStringLiteral("before"));
    dispatchCall(root.get(), QStringLiteral("Fill"), {Variant::byRef(&number), Variant::byRef(&text), Variant::byRef(&any)});
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text, QStringLiteral("hi!"));
    EXPECT_EQ(any, Variant(2.5));
}

TEST(LocalObjectEndpoint, ObjectsFromCallsAreUsableAndReleased)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer peer;
    ASSERT_TRUE(peer.started);
    ComPtr<IDispatch> root = peer.root();
    ASSERT_TRUE(root);
    const int before = dispatchCall(root.get(), QStringLiteral("Alive")).toInt();
    {
        ComPtr<IDispatch> child = dispatchCall(root.get(), QStringLiteral("Child"), {Variant("first")}).toDispatch();
        ASSERT_TRUE(child);
        EXPECT_EQ(dispatchGet(child.get(), QStringLiteral("Name")).toString(), QStringLiteral("first"));
        // Handed back, the proxy is the serving process's own object again.
        EXPECT_EQ(dispatchCall(root.get(), QStringLiteral("NameOf"), {Variant(child)}).toString(), QStringLiteral("first"));
        // Inside a returned array as well.
        const Variant list = dispatchCall(root.get(), QStringLiteral("Echo"), {Variant(SafeArray::fromList({Variant(child)}))});
        EXPECT_TRUE(sameObject(list.array().at(0).toDispatch().get(), child.get()));
        EXPECT_EQ(dispatchCall(root.get(), QStringLiteral("Alive")).toInt(), before + 1);
    }
    EXPECT_EQ(dispatchCall(root.get(), QStringLiteral("Alive")).toInt(), before);

    // A client that dies holding objects leaves nothing behind.
    platform::ChildProcess holder;
    ASSERT_TRUE(holder.start(QStringLiteral(ENDPOINT_PEER), {QStringLiteral("hold"), peer.clsid.toString()}));
    ASSERT_TRUE(holder.waitForExit(10000));
    EXPECT_EQ(holder.exitCode(), 0);
    QElapsedTimer t;
    t.start();
    while (dispatchCall(root.get(), QStringLiteral("Alive")).toInt() != before && t.elapsed() < 30000)
        QThread::msleep(10);
    EXPECT_EQ(dispatchCall(root.get(), QStringLiteral("Alive")).toInt(), before);
}

TEST(LocalObjectEndpoint, FailuresCarryCodeTextAndSource)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer peer;
    ASSERT_TRUE(peer.started);
    ComPtr<IDispatch> root = peer.root();
    ASSERT_TRUE(root);

    try {
        dispatchCall(root.get(), QStringLiteral("Fail"), {Variant("value 7 is out of range")});
        ADD_FAILURE() << "no exception";
    } catch (const EOleException &e) {
        EXPECT_EQ(e.errorCode(), E_INVALIDARG);
        EXPECT_EQ(e.message(), QStringLiteral("value 7 is out of range"));
        EXPECT_EQ(e.source(), QStringLiteral("Probe"));
    }
    const QString unknown = QStringLiteral("NoSuchMember");
    DISPID id = 0;
    EXPECT_EQ(root->GetIDsOfNames(GUID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    EXPECT_TRUE(dispatchCall(root.get(), QStringLiteral("OnMainThread")).toBool());

    // An object of this process cannot be called back from there: refused
    // before anything is sent, with a reason.
    Variant result;
    EXPECT_EQ(invokeByName(root.get(), QStringLiteral("NameOf"), {Variant(root.get())}, &result), S_OK);
    ComPtr<IDispatch> local = makeComObject<LocalOnly>();
    EXPECT_EQ(invokeByName(root.get(), QStringLiteral("NameOf"), {Variant(local)}, &result), DISP_E_TYPEMISMATCH);
}

TEST(LocalObjectEndpoint, ClassObjectCreatesInTheServingProcess)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer peer;
    ASSERT_TRUE(peer.started);
    ComPtr<IDispatch> created;
    ASSERT_EQ(CoCreateInstance(peer.clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, created.putVoid()), S_OK);
    EXPECT_EQ(dispatchGet(created.get(), QStringLiteral("Name")).toString(), QStringLiteral("created"));
    EXPECT_EQ(CoCreateInstance(freshClassId(), nullptr, CLSCTX_ALL, IID_IDispatch, created.putVoid()), REGDB_E_CLASSNOTREG);
    ComPtr<IUnknown> none;
    EXPECT_EQ(GetActiveObject(freshClassId(), none.put()), MK_E_UNAVAILABLE);
}

TEST(LocalObjectEndpoint, OnlyTheUsersOwnProcessesGetIn)
{
    LocalObjectEndpoint::Installation endpoint;
    // The peer's credential check turns us away as if we were another user.
    Peer peer({QStringLiteral("refuse")});
    ASSERT_TRUE(peer.started);
    HRESULT hr = S_OK;
    EXPECT_FALSE(RemoteObjectClient::connect(entryOf(peer.clsid), &hr));
    EXPECT_EQ(hr, E_ACCESSDENIED);
    ComPtr<IUnknown> object;
    EXPECT_EQ(GetActiveObject(peer.clsid, object.put()), MK_E_UNAVAILABLE);

    // Nobody else may even reach the socket.
    struct stat folder {}, socket {};
    ASSERT_EQ(::stat(QFile::encodeName(LocalObjectEndpoint::folder()).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(entryOf(peer.clsid)).constData(), &socket), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(socket.st_mode & 0777, 0600u);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
}

TEST(LocalObjectEndpoint, AServerThatEndsGivesCleanErrors)
{
    LocalObjectEndpoint::Installation endpoint;
    enum class End { Quits, ExitInCall, Killed, Stalls };
    for (End end : {End::Quits, End::ExitInCall, End::Killed, End::Stalls}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Only the stalled server is meant to meet the call time-out; a
        // server that ends must be seen as gone well before it, however
        // slowly its process winds down (under a sanitizer an exit can take
        // more than a second).
        const bool stalls = end == End::Stalls;
        Timeouts timeouts(20000, stalls ? 1000 : 20000);
        Peer peer;
        ASSERT_TRUE(peer.started);
        ComPtr<IDispatch> root = peer.root();
        ASSERT_TRUE(root);
        ComPtr<IDispatch> child = dispatchCall(root.get(), QStringLiteral("Child"), {Variant("c")}).toDispatch();
        QElapsedTimer t;
        t.start();
        Variant result;
        HRESULT hr = S_OK;
        if (end == End::Quits) {
            // A normal end while this client still holds its objects.
            EXPECT_EQ(invokeByName(root.get(), QStringLiteral("Quit"), {}, &result), S_OK);
            ASSERT_TRUE(peer.process.waitForExit(5000));
            EXPECT_EQ(peer.process.exitCode(), 0);
            EXPECT_EQ(invokeByName(root.get(), QStringLiteral("Alive"), {}, &result), RPC_E_DISCONNECTED);
        } else if (end == End::ExitInCall) {
            hr = invokeByName(root.get(), QStringLiteral("Exit"), {}, &result);
            EXPECT_EQ(hr, RPC_E_DISCONNECTED);
        } else if (end == End::Killed) {
            peer.process.kill();
            hr = invokeByName(root.get(), QStringLiteral("Alive"), {}, &result);
            EXPECT_EQ(hr, RPC_E_DISCONNECTED);
        } else {
            hr = invokeByName(root.get(), QStringLiteral("Stall"), {Variant(int32_t(5000))}, &result);
            EXPECT_EQ(hr, RPC_E_TIMEOUT);
        }
        EXPECT_LT(t.elapsed(), stalls ? 4000 : 15000);
        // The connection is given up: other objects of it fail at once.
        t.restart();
        EXPECT_EQ(invokeByName(child.get(), QStringLiteral("Alive"), {}, &result), RPC_E_DISCONNECTED);
        EXPECT_LT(t.elapsed(), 500);
        ComPtr<IErrorInfo> info;
        ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
        QString text;
        info->GetDescription(&text);
        EXPECT_FALSE(text.isEmpty());
        if (end != End::Stalls) {
            // Once the process is gone, its entry is found stale and removed.
            ASSERT_TRUE(peer.process.waitForExit(5000));
            ComPtr<IUnknown> object;
            EXPECT_EQ(GetActiveObject(peer.clsid, object.put()), MK_E_UNAVAILABLE);
            EXPECT_FALSE(QFileInfo(entryOf(peer.clsid)).isSymLink());
        }
    }
}

// Two programs serve the class: when the newer one ends, the older one is
// found again, and once both are gone the class is unavailable.
TEST(LocalObjectEndpoint, AnOlderServerIsFoundAgainWhenTheNewerOneEnds)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer older;
    ASSERT_TRUE(older.started);
    {
        Peer newer(older.clsid, {});
        ASSERT_TRUE(newer.started);
        Variant result;
        EXPECT_EQ(invokeByName(newer.root().get(), QStringLiteral("Quit"), {}, &result), S_OK);
        ASSERT_TRUE(newer.process.waitForExit(10000));
    }
    ComPtr<IUnknown> object;
    ASSERT_EQ(GetActiveObject(older.clsid, object.put()), S_OK);
    Variant pid;
    ASSERT_EQ(invokeByName(object.as<IDispatch>().get(), QStringLiteral("Pid"), {}, &pid), S_OK);
    EXPECT_EQ(pid.toInt(), int(older.process.pid()));
    object = nullptr;
    older.process.kill();
    ASSERT_TRUE(older.process.waitForExit(10000));
    EXPECT_EQ(GetActiveObject(older.clsid, object.put()), MK_E_UNAVAILABLE);
}

// The serving process counts the objects its clients hold and learns when
// the last one is given back: a program asked to close while clients use it
// waits for that.
TEST(LocalObjectEndpoint, HeldObjectsAreCountedAndTheLastReleaseIsTold)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer peer({QStringLiteral("quitwhenreleased")});
    ASSERT_TRUE(peer.started);
    {
        ComPtr<IDispatch> root = peer.root();
        ASSERT_TRUE(root);
        const int held = dispatchCall(root.get(), QStringLiteral("Held")).toInt();
        EXPECT_GE(held, 1);
        {
            ComPtr<IDispatch> child = dispatchCall(root.get(), QStringLiteral("Child"), {Variant("c")}).toDispatch();
            ASSERT_TRUE(child);
            EXPECT_EQ(dispatchCall(root.get(), QStringLiteral("Held")).toInt(), held + 1);
        }
        EXPECT_EQ(dispatchCall(root.get(), QStringLiteral("Held")).toInt(), held);
        EXPECT_TRUE(peer.process.isRunning());
    }
    ASSERT_TRUE(peer.process.waitForExit(20000));
    EXPECT_EQ(peer.process.exitCode(), 0);
}

TEST(LocalObjectEndpoint, AClassNobodyServesStartsItsProgram)
{
    LocalObjectEndpoint::Installation endpoint;
    const CLSID clsid = freshClassId();
    const auto registerProgram = [&clsid](const QString &program) {
        TRegistry reg;
        reg.SetRootKey(HKEY_CLASSES_ROOT);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\CLSID\\") + clsid.toString() + QStringLiteral("\\LocalServer32"), true));
        reg.WriteString(QString(), program);
    };
    registerProgram(QStringLiteral(ENDPOINT_PEER));
    qputenv("ENDPOINT_PEER_CLASS", clsid.toString().toLatin1());

    // Each started program serves one client (single-use class object): the
    // second client gets a program of its own.
    QList<ComPtr<IDispatch>> created;
    for (int i = 0; i < 2; ++i) {
        ComPtr<IDispatch> object;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, object.putVoid()), S_OK);
        created.append(object);
    }
    const int first = dispatchCall(created[0].get(), QStringLiteral("Pid")).toInt();
    const int second = dispatchCall(created[1].get(), QStringLiteral("Pid")).toInt();
    EXPECT_NE(first, second);
    for (const ComPtr<IDispatch> &object : created) {
        Variant result;
        EXPECT_EQ(invokeByName(object.get(), QStringLiteral("Quit"), {}, &result), S_OK);
    }

    registerProgram(QStringLiteral("/nonexistent/server"));
    ComPtr<IDispatch> none;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, none.putVoid()), CO_E_SERVER_EXEC_FAILURE);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
    QString text;
    info->GetDescription(&text);
    EXPECT_TRUE(text.contains(QStringLiteral("/nonexistent/server"))) << text.toStdString();
}

TEST(LocalObjectEndpoint, ABrokenRequestDropsOnlyItsConnection)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer peer;
    ASSERT_TRUE(peer.started);
    const auto frame = [](auto build) {
        RemoteWire::Writer w;
        build(w);
        return w.data();
    };
    const QList<QByteArray> bad = {
        QByteArray(),
        frame([](RemoteWire::Writer &w) { w.u8(0x55); }),
        // A call on a handle this connection was never given.
        frame([](RemoteWire::Writer &w) { w.u8(quint8(RemoteWire::Op::TypeInfoCount)); w.u64(1); }),
        // A lookup cut short in its class id.
        frame([](RemoteWire::Writer &w) { w.u8(quint8(RemoteWire::Op::Lookup)); w.u32(7); }),
        // A call claiming more arguments than the frame holds.
        frame([](RemoteWire::Writer &w) { w.u8(quint8(RemoteWire::Op::Invoke)); w.u64(1); w.i32(0); w.guid(GUID_NULL); w.u32(0); w.u16(1); w.u32(1000000); }),
    };
    for (const QByteArray &request : bad) {
        LocalSocket s = LocalSocket::connectTo(entryOf(peer.clsid), 2000, nullptr);
        ASSERT_TRUE(s.isOpen());
        QByteArray reply;
        ASSERT_EQ(s.readFrame(&reply, 2000), LocalSocket::Status::Ok); // the greeting
        ASSERT_EQ(s.writeFrame(request, 2000), LocalSocket::Status::Ok);
        EXPECT_EQ(s.readFrame(&reply, 2000), LocalSocket::Status::Closed) << request.toHex().toStdString();
    }
    ComPtr<IDispatch> root = peer.root();
    ASSERT_TRUE(root);
    EXPECT_EQ(dispatchGet(root.get(), QStringLiteral("Name")).toString(), QStringLiteral("root"));
}

TEST(LocalObjectEndpoint, SilentPeersMakeRoomForNewClientsAndAreDroppedAfterTheirDeadline)
{
    // Each connection is a thread of the serving process, so the places are
    // counted; silent connections of the same user once took every place and
    // told every later client "busy".
    LocalObjectEndpoint::Installation endpoint;
    Peer peer;
    ASSERT_TRUE(peer.started);
    std::vector<LocalSocket> flood;
    int admitted = 0;
    for (int i = 0; i < 200; ++i) {
        LocalSocket s = LocalSocket::connectTo(entryOf(peer.clsid), 2000, nullptr);
        ASSERT_TRUE(s.isOpen());
        QByteArray greeting;
        ASSERT_EQ(s.readFrame(&greeting, 5000), LocalSocket::Status::Ok);
        admitted += RemoteWire::Op(quint8(greeting.at(0))) == RemoteWire::Op::Hello;
        flood.push_back(std::move(s));
    }
    EXPECT_EQ(admitted, 200) << "the longest idle made room each time";
    QByteArray reply;
    EXPECT_EQ(flood.front().readFrame(&reply, 2000), LocalSocket::Status::Closed) << "the first was dropped";
    // A client with work to do gets in at once and its object answers.
    ComPtr<IUnknown> object;
    ASSERT_EQ(GetActiveObject(peer.clsid, object.put()), S_OK);
    ComPtr<IDispatch> root = object.as<IDispatch>();
    ASSERT_TRUE(root);
    EXPECT_EQ(dispatchGet(root.get(), QStringLiteral("Name")).toString(), QStringLiteral("root"));
    flood.clear();

    // The client holding the object kept its place through all of it.
    EXPECT_EQ(dispatchGet(root.get(), QStringLiteral("Name")).toString(), QStringLiteral("root"));

    // A peer that asks nothing within its deadline is dropped by itself.
    Peer quick(QStringList{QStringLiteral("quickdeadline")});
    ASSERT_TRUE(quick.started);
    LocalSocket silent = LocalSocket::connectTo(entryOf(quick.clsid), 2000, nullptr);
    ASSERT_TRUE(silent.isOpen());
    ASSERT_EQ(silent.readFrame(&reply, 2000), LocalSocket::Status::Ok);
    EXPECT_EQ(silent.readFrame(&reply, 5000), LocalSocket::Status::Closed);
}

namespace {

// A client speaking the wire format itself, as a hostile peer of this user
// may: it sends what it likes.
class RawClient
{
public:
    explicit RawClient(const Peer &peer) : m_socket(LocalSocket::connectTo(entryOf(peer.clsid), 2000, nullptr))
    {
        QByteArray greeting;
        m_ok = m_socket.isOpen() && m_socket.readFrame(&greeting, 5000) == LocalSocket::Status::Ok;
        RemoteWire::Writer w;
        w.u8(quint8(RemoteWire::Op::Lookup));
        w.guid(peer.clsid);
        const QByteArray reply = call(w.data());
        RemoteWire::Reader r(reply);
        r.u8();
        m_ok = m_ok && r.i32() == S_OK;
        root = r.u64();
    }
    bool ok() const { return m_ok; }
    // The reply, or an empty frame when the connection was closed.
    QByteArray call(const QByteArray &request)
    {
        QByteArray reply;
        if (m_socket.writeFrame(request, 10000) != LocalSocket::Status::Ok
            || m_socket.readFrame(&reply, 30000) != LocalSocket::Status::Ok)
            return {};
        return reply;
    }
    DISPID idOf(const QString &name)
    {
        RemoteWire::Writer w;
        w.u8(quint8(RemoteWire::Op::IdsOfNames));
        w.u64(root);
        w.guid(GUID_NULL);
        w.u32(0);
        w.u32(1);
        w.string(name);
        const QByteArray reply = call(w.data());
        RemoteWire::Reader r(reply);
        r.u8();
        return r.i32() == S_OK ? r.i32() : DISPID_UNKNOWN;
    }
    // The head of an Invoke of Echo on the root object, up to its argument count.
    RemoteWire::Writer invoke(quint32 cArgs)
    {
        const DISPID echo = idOf(QStringLiteral("Echo"));
        RemoteWire::Writer w;
        w.u8(quint8(RemoteWire::Op::Invoke));
        w.u64(root);
        w.i32(echo);
        w.guid(GUID_NULL);
        w.u32(0);
        w.u16(DISPATCH_METHOD);
        w.u32(cArgs);
        return w;
    }
    quint64 root = 0;

private:
    LocalSocket m_socket;
    bool m_ok = false;
};

// The peak of a process's resident memory since the last reset, in bytes.
qint64 peakResident(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

void resetPeakResident(qint64 pid)
{
    QFile refs(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QByteArray padded(RemoteWire::Writer w, qsizetype size)
{
    QByteArray data = w.data();
    data.resize(size, '\0');
    return data;
}

} // namespace

// Counts a peer claims are measured by what they would cost the serving
// process, before any of it is allocated: a large frame that claims millions
// of empty arguments, names or array elements is refused, while the main
// thread goes on answering other clients.
TEST(LocalObjectEndpoint, ClaimsOfAFrameAreRefusedBeforeTheServerAllocates)
{
    LocalObjectEndpoint::Installation endpoint;
    constexpr qsizetype MiB = 1024 * 1024;
    struct Case
    {
        const char *what;
        std::function<QByteArray(RawClient &)> frame;
    };
    const Case cases[] = {
        {"60 MiB Invoke of 31 M empty arguments",
         [](RawClient &c) {
             constexpr quint32 n = 30 * MiB;
             RemoteWire::Writer w = c.invoke(n);
             return padded(w, w.data().size() + 2 * qsizetype(n) + 5); // VT_EMPTY each, no named, no result
         }},
        {"60 MiB IdsOfNames of 15 M empty names",
         [](RawClient &c) {
             constexpr quint32 n = 15 * MiB;
             RemoteWire::Writer w;
             w.u8(quint8(RemoteWire::Op::IdsOfNames));
             w.u64(c.root);
             w.guid(GUID_NULL);
             w.u32(0);
             w.u32(n);
             return padded(w, w.data().size() + 4 * qsizetype(n));
         }},
        {"4 MiB Invoke of an array of 4 Mi empties",
         [](RawClient &c) {
             // Empties take no bytes; a string after them fills the frame.
             constexpr quint32 n = 4 * MiB - 64;
             RemoteWire::Writer w = c.invoke(2);
             w.u16(VT_ARRAY | VT_EMPTY);
             w.u8(1);
             w.u32(n);
             w.i32(0);
             w.u16(VT_BSTR);
             w.u32(n / 2);
             return padded(w, w.data().size() + n + 5);
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        Peer peer;
        ASSERT_TRUE(peer.started);
        RawClient hostile(peer);
        RawClient other(peer);
        ASSERT_TRUE(hostile.ok() && other.ok());
        const QByteArray frame = test.frame(hostile);
        ComPtr<IDispatch> root = peer.root();
        resetPeakResident(peer.process.pid());
        const qint64 before = peakResident(peer.process.pid());
        std::atomic<bool> done{false};
        QByteArray reply;
        std::thread sender([&] {
            reply = hostile.call(frame);
            done = true;
        });
        // Meanwhile the main thread answers every other call at once.
        qint64 slowest = 0;
        do {
            QElapsedTimer t;
            t.start();
            EXPECT_EQ(dispatchGet(root.get(), QStringLiteral("Name")).toString(), QStringLiteral("root"));
            slowest = std::max(slowest, t.elapsed());
            QThread::msleep(5);
        } while (!done);
        sender.join();
        const qint64 growth = peakResident(peer.process.pid()) - before;
        std::printf("BENCH endpoint_refusal_growth %lld bytes (%s)\nBENCH endpoint_refusal_slowest_call %lld ms\n",
                    static_cast<long long>(growth), test.what, static_cast<long long>(slowest));
        EXPECT_TRUE(reply.isEmpty()) << "the frame was taken";
#if !defined(__SANITIZE_THREAD__)
        // ThreadSanitizer's shadow of the frame's own buffer alone is larger
        // than the bound: the plain and AddressSanitizer builds check it.
        EXPECT_LT(growth, 150 * 1000 * 1000);
#endif
        EXPECT_LT(slowest, 100);
        EXPECT_EQ(dispatchGet(root.get(), QStringLiteral("Name")).toString(), QStringLiteral("root"));
    }
    // Bytes cost what they are: a frame of them, as large as frames go, still travels.
    Peer peer;
    ASSERT_TRUE(peer.started);
    const QByteArray bytes(48 * MiB, 'x');
    EXPECT_EQ(dispatchCall(peer.root().get(), QStringLiteral("Echo"), {Variant::fromBytes(bytes)}).array().bytes(), bytes);
}

namespace {

// The entries of the endpoint folder that belong to the process pid.
QStringList entriesOfProcess(qint64 pid)
{
    const QString folder = LocalObjectEndpoint::folder();
    const QString sock = QString::number(pid) + QStringLiteral(".sock");
    QStringList found;
    for (const QFileInfo &e : QDir(folder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (e.fileName() == sock || e.fileName().endsWith(u'@' + QString::number(pid)) || QFile::symLinkTarget(e.absoluteFilePath()).endsWith(u'/' + sock))
            found.append(e.fileName());
    return found;
}

} // namespace

// A process killed outright leaves its socket and links behind; the next
// process that serves removes them, and no client is sent to the dead one,
// while a live server's entries stay.
TEST(LocalObjectEndpoint, EntriesOfEndedProcessesAreRemoved)
{
    LocalObjectEndpoint::Installation endpoint;
    Peer live;
    Peer killed;
    ASSERT_TRUE(live.started && killed.started);
    const qint64 deadPid = killed.process.pid();
    killed.process.kill();
    ASSERT_TRUE(killed.process.waitForExit(5000));
    ASSERT_EQ(entriesOfProcess(deadPid).size(), 3) << qPrintable(entriesOfProcess(deadPid).join(u' '));

    // This process starts serving.
    uint32_t cookie = 0;
    const CLSID own = freshClassId();
    ASSERT_EQ(RegisterActiveObject(makeComObject<LocalOnly>().get(), own, ACTIVEOBJECT_WEAK, &cookie), S_OK);
    EXPECT_TRUE(entriesOfProcess(deadPid).isEmpty()) << qPrintable(entriesOfProcess(deadPid).join(u' '));
    EXPECT_EQ(entriesOfProcess(live.process.pid()).size(), 3);
    ComPtr<IUnknown> object;
    EXPECT_EQ(GetActiveObject(killed.clsid, object.put()), MK_E_UNAVAILABLE);
    EXPECT_EQ(GetActiveObject(live.clsid, object.put()), S_OK);
    RevokeActiveObject(cookie);
}
