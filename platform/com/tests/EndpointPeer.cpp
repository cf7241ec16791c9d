// The other process of the endpoint tests.
//   EndpointPeer serve <clsid> [refuse]  publishes a Probe as the active
//       object of <clsid> and a class object that makes new ones, and serves
//       until Quit is called (or a minute has passed); "refuse" turns every
//       peer away as if it were another user.
//   EndpointPeer /automation  as a program started for a client: serves the
//       class named by ENDPOINT_PEER_CLASS with a single-use class object.
//   EndpointPeer hold <clsid>  takes objects of the served Probe and ends
//       without releasing them, as a crashing client does.
#include "platform/com/RemoteObjectServer.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/LocalObjectEndpoint.h"
#include "platform/com/MetaTypeInfo.h"
#include "platform/com/OleException.h"
#include "platform/threads/MainThread.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>

#include <unistd.h>

namespace {

// main picks the mode and runs serve, which publishes objects and stays in the event loop, or
// hold, which is a client of such a process. Calls reach a Probe through ProbeDispatch, which
// hands names and arguments to MetaTypeInfo to be matched with Probe's properties and invokable
// methods. The root, its children and the factory's objects are all ProbeDispatch instances, and
// this counter lets a client ask how many are left. The exit code is 64 for bad arguments, 2 when
// publishing or finding the object fails, and 3 for an exception or a missing child.
std::atomic<int> g_alive{0};

class ProbeDispatch;

// Failures name the probe as their source, as the automation bases name
// their class.
class Probe : public QObject, public SafeCallHandler
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)

public:
    explicit Probe(QString name) : m_name(std::move(name)) {}
    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    Q_INVOKABLE Variant Echo(const Variant &v) { return v; }
    // The parameters are plain references, so the new values go back to the caller: 21 and "hi"
    // become 42 and "hi!". Both results depend on what came in, which shows that values travel
    // both ways, while any changes its type as well.
    Q_INVOKABLE void Fill(int &number, QString &text, Variant &any)
    {
        number *= 2;
        text += QStringLiteral("!");
        any = Variant(2.5);
    }
    Q_INVOKABLE ComPtr<IDispatch> Child(const QString &name);
    // Reads the name with a dispatch call, so the object must be one that this process can call.
    Q_INVOKABLE QString NameOf(IDispatch *object) { return dispatchGet(object, QStringLiteral("Name")).toString(); }
    Q_INVOKABLE void Fail(const QString &text) { throw EOleSysError(E_INVALIDARG, text); }
    HRESULT SafeCallException() override { return handleSafeCallException(IID_IDispatch, QStringLiteral("Probe")); }
    Q_INVOKABLE bool OnMainThread() { return platform::MainThread::isMainThread(); }
    Q_INVOKABLE int Alive() { return g_alive; }
    Q_INVOKABLE int Pid() { return static_cast<int>(::getpid()); }
    Q_INVOKABLE int Held() { return RemoteObjectServer::HeldObjects(); }
    // Ends the process in the middle of the call: no reply is sent and no destructor or exit
    // handler runs.
    Q_INVOKABLE void Exit() { ::_exit(7); }
    // Blocks the thread that runs the call, so other work for that thread waits until ms
    // milliseconds have passed.
    Q_INVOKABLE void Stall(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }
    // The zero timer runs quit from the event loop, after this call has returned, so the caller is
    // not cut off by its own request.
    Q_INVOKABLE void Quit() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }

private:
    QString m_name;
};

class ProbeDispatch : public ComObject<IDispatch>
{
public:
    explicit ProbeDispatch(const QString &name) : m_probe(name) { ++g_alive; }
    ~ProbeDispatch() override { --g_alive; }

    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        *count = 1;
        return S_OK;
    }
    // detach() gives up the local pointer without releasing it, so the reference passes to the
    // caller.
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **info) override
    {
        *info = MetaTypeInfo::create(&Probe::staticMetaObject, IID_IDispatch).detach();
        return S_OK;
    }
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override
    {
        return MetaTypeInfo::idsOfNames(&Probe::staticMetaObject, names, count, ids);
    }
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *info, uint32_t *argErr) override
    {
        return MetaTypeInfo::invoke(&m_probe, IID_IDispatch, id, flags, params, result, info, argErr);
    }

private:
    // Held by value, so the Probe lives exactly as long as the object whose references the clients
    // hold.
    Probe m_probe;
};

// Defined down here because it needs the complete ProbeDispatch, which in turn needs the complete
// Probe for its member.
ComPtr<IDispatch> Probe::Child(const QString &name)
{
    return makeComObject<ProbeDispatch>(name);
}

class ProbeFactory : public ComObject<IClassFactory>
{
public:
    HRESULT CreateInstance(IUnknown *, const IID &iid, void **object) override
    {
        // The temporary pointer keeps the new object alive until QueryInterface has returned. If
        // the interface is refused, the object is destroyed at the end of the statement.
        return makeComObject<ProbeDispatch>(QStringLiteral("created"))->QueryInterface(iid, object);
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

int serve(const CLSID &clsid, bool refuse, uint32_t use, bool quitWhenReleased = false)
{
    // As the program does when its window was closed while clients held objects.
    if (quitWhenReleased)
        RemoteObjectServer::SetAllReleasedHandler([] { QCoreApplication::quit(); });
    RemoteObjectServer::PeerCheck check;
    if (refuse)
        check = [](uid_t) { return false; };
    // Declared before the registrations, so it still exists when both are revoked at the end of
    // the function. Without "refuse" the check it gets is empty.
    LocalObjectEndpoint::Installation endpoint(check);
    uint32_t rot = 0, cls = 0;
    {
        // The inner scope ends before the event loop starts, so this function itself keeps neither
        // object alive while it serves.
        ComPtr<IDispatch> root = makeComObject<ProbeDispatch>(QStringLiteral("root"));
        ComPtr<IClassFactory> factory = makeComObject<ProbeFactory>();
        // The endpoint's own error is read as well, so two successful registrations are not enough
        // when it reports a problem.
        if (FAILED(RegisterActiveObject(root.get(), clsid, ACTIVEOBJECT_WEAK, &rot))
            || FAILED(CoRegisterClassObject(clsid, factory.get(), CLSCTX_LOCAL_SERVER, use, &cls))
            || !endpoint.endpoint().lastError().isEmpty()) {
            std::fprintf(stderr, "cannot publish: %s\n", qPrintable(endpoint.endpoint().lastError()));
            return 2;
        }
    }
    QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
    const int rc = QCoreApplication::exec();
    CoRevokeClassObject(cls);
    RevokeActiveObject(rot);
    return rc;
}

int hold(const CLSID &clsid)
{
    LocalObjectEndpoint::Installation endpoint;
    ComPtr<IUnknown> root;
    if (FAILED(GetActiveObject(clsid, root.put())))
        return 2;
    ComPtr<IDispatch> dispatch = root.as<IDispatch>();
    Variant child = dispatchCall(dispatch.get(), QStringLiteral("Child"), {Variant("held")});
    // _exit skips the destructors, which leaves the references to the root and the child
    // unreleased. It also skips the flushing of stdio buffers, so that is done first.
    std::fflush(nullptr);
    ::_exit(child.toDispatch() ? 0 : 3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    CLSID clsid;
    // Comes before the count check below, which would turn two arguments away. The command line
    // has no class id here, so it is read from the environment.
    if (args.size() == 2 && args[1] == QLatin1String("/automation"))
        return GUID::tryParse(qEnvironmentVariable("ENDPOINT_PEER_CLASS"), clsid) ? serve(clsid, false, REGCLS_SINGLEUSE) : 64;
    // The program's name counts as the first argument, so three are the least: name, mode and
    // class id. Options after them are found by contains and may come in any order.
    if (args.size() < 3 || !GUID::tryParse(args[2], clsid))
        return 64;
    try {
        // Set before serve publishes anything, so the first connection already meets the shorter
        // deadline.
        if (args.contains(QStringLiteral("quickdeadline")))
            RemoteObjectServer::SetFirstRequestTimeoutMs(300);
        if (args[1] == QLatin1String("serve"))
            return serve(clsid, args.contains(QStringLiteral("refuse")), REGCLS_MULTIPLEUSE,
                         args.contains(QStringLiteral("quitwhenreleased")));
        if (args[1] == QLatin1String("hold"))
            return hold(clsid);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    return 64;
}

#include "EndpointPeer.moc"
