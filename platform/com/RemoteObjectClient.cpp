#include "platform/com/RemoteObjectClient.h"

#include "platform/com/ErrorInfo.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/com/RemoteWire.h"

#include <QHash>
#include <QList>

#include <atomic>
#include <mutex>

#include <unistd.h>

using namespace RemoteWire;
using platform::LocalSocket;

namespace {

std::atomic<int> g_connectTimeout{5000};
std::atomic<int> g_callTimeout{60000};

// Asked of a proxy to recognise it; answered by no other object.
constexpr IID IID_RemoteDispatchSelf = "{5B0E61C4-7C2F-4E1B-9D38-2F4A1E6B90C7}"_guid;

// Reads the error information a reply carries and makes it this thread's,
// as an in-process callee would have left it.
void takeErrorInfo(Reader &r)
{
    if (r.u8() == 0)
        return;
    const QString source = r.string();
    const QString description = r.string();
    if (r.ok())
        setErrorInfo(GUID_NULL, source, description);
}

HRESULT disconnected()
{
    setErrorInfo(GUID_NULL, QString(), QStringLiteral("The server process of the object has ended or is not answering"));
    return RPC_E_DISCONNECTED;
}

class RemoteDispatch final : public IDispatch
{
public:
    RemoteDispatch(std::shared_ptr<RemoteObjectClient> client, quint64 handle)
        : m_client(std::move(client)), m_handle(handle)
    {
    }

    quint64 handle() const { return m_handle; }
    RemoteObjectClient *client() const { return m_client.get(); }
    // One more handing-out of the same object by the server.
    void handedOut() { ++m_handedOut; }
    // Takes a reference unless the proxy is already on its way out.
    bool tryAddRef()
    {
        uint32_t n = m_refs.load();
        while (n != 0)
            if (m_refs.compare_exchange_weak(n, n + 1))
                return true;
        return false;
    }

    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_RemoteDispatchSelf) {
            *object = this;
        } else if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch *>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override
    {
        const uint32_t left = --m_refs;
        if (left == 0) {
            m_client->proxyGone(this, m_handle, m_handedOut.load());
            delete this;
        }
        return left;
    }

    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        Writer w;
        w.u8(static_cast<quint8>(Op::TypeInfoCount));
        w.u64(m_handle);
        QByteArray reply;
        HRESULT hr = m_client->exchange(w.data(), &reply);
        if (FAILED(hr))
            return hr;
        Reader r(reply);
        r.u8();
        hr = r.i32();
        const quint32 n = r.u32();
        takeErrorInfo(r);
        if (!r.ok())
            return disconnected();
        *count = n;
        return hr;
    }
    // Type information stays with the server; callers bind by name.
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid, DISPID *ids) override
    {
        if (!names || !ids)
            return E_POINTER;
        if (count == 0)
            return S_OK;
        Writer w;
        w.u8(static_cast<quint8>(Op::IdsOfNames));
        w.u64(m_handle);
        w.guid(iid);
        w.u32(lcid);
        w.u32(count);
        for (uint32_t i = 0; i < count; ++i)
            w.string(names[i]);
        QByteArray reply;
        HRESULT hr = m_client->exchange(w.data(), &reply);
        if (FAILED(hr))
            return hr;
        Reader r(reply);
        r.u8();
        hr = r.i32();
        for (uint32_t i = 0; i < count; ++i)
            ids[i] = r.i32();
        takeErrorInfo(r);
        return r.ok() ? hr : disconnected();
    }
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params, Variant *result,
                   EXCEPINFO *excepInfo, uint32_t *argErr) override;

private:
    ~RemoteDispatch() = default;

    std::shared_ptr<RemoteObjectClient> m_client;
    const quint64 m_handle;
    std::atomic<uint32_t> m_refs{0};
    std::atomic<quint64> m_handedOut{0};
};

ObjectCodec codecOf(RemoteObjectClient *client)
{
    ObjectCodec codec;
    codec.exportObject = [client](IDispatch *object, quint64 *handle) {
        *handle = client->handleOf(object);
        if (*handle)
            return S_OK;
        // The server could not call back into this process.
        setErrorInfo(GUID_NULL, QString(),
                     QStringLiteral("Only objects of the called process can be passed to it as arguments"));
        return DISP_E_TYPEMISMATCH;
    };
    codec.importObject = [client](quint64 handle) { return client->proxyFor(handle); };
    return codec;
}

HRESULT RemoteDispatch::Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params,
                               Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr)
{
    const uint32_t cArgs = params ? params->cArgs : 0;
    const uint32_t cNamed = params ? params->cNamedArgs : 0;
    if (cArgs && !params->rgvarg)
        return E_POINTER;
    if (cNamed && (!params->rgdispidNamedArgs || cNamed > cArgs))
        return E_INVALIDARG;
    const ObjectCodec codec = codecOf(m_client.get());
    Writer w;
    w.u8(static_cast<quint8>(Op::Invoke));
    w.u64(m_handle);
    w.i32(dispid);
    w.guid(iid);
    w.u32(lcid);
    w.u16(flags);
    w.u32(cArgs);
    for (uint32_t i = 0; i < cArgs; ++i) {
        const HRESULT hr = w.variant(params->rgvarg[i], codec);
        if (FAILED(hr)) {
            if (argErr)
                *argErr = i;
            return hr;
        }
    }
    w.u32(cNamed);
    for (uint32_t i = 0; i < cNamed; ++i)
        w.i32(params->rgdispidNamedArgs[i]);
    w.u8(result ? 1 : 0);

    QByteArray reply;
    HRESULT hr = m_client->exchange(w.data(), &reply);
    if (FAILED(hr))
        return hr;
    Reader r(reply);
    r.u8();
    hr = r.i32();
    const uint32_t err = r.u32();
    EXCEPINFO excep;
    excep.wCode = r.u16();
    excep.bstrSource = r.string();
    excep.bstrDescription = r.string();
    excep.bstrHelpFile = r.string();
    excep.dwHelpContext = r.u32();
    excep.scode = r.i32();
    takeErrorInfo(r);
    Variant value = r.variant(codec);
    const quint32 nRefs = r.count(6, sizeof(QPair<quint32, Variant>));
    QList<QPair<quint32, Variant>> outs;
    for (quint32 i = 0; i < nRefs && r.ok(); ++i) {
        const quint32 index = r.u32();
        outs.append({index, r.variant(codec)});
    }
    if (!r.ok())
        return disconnected();
    if (argErr)
        *argErr = err;
    if (excepInfo)
        *excepInfo = excep;
    if (result)
        *result = std::move(value);
    // The callee's writes reach the caller's variables, converted to their types.
    for (const auto &[index, out] : outs)
        if (index < cArgs && params->rgvarg[index].isByRef())
            params->rgvarg[index].assignRef(out);
    return hr;
}

} // namespace

struct RemoteObjectClient::Private
{
    std::mutex io; // one request and its reply at a time
    LocalSocket socket;
    std::atomic<bool> broken{false};
    std::mutex proxiesMutex;
    QHash<quint64, RemoteDispatch *> proxies;
    std::mutex releasesMutex;
    QList<QPair<quint64, quint64>> releases;
};

RemoteObjectClient::RemoteObjectClient() : d(std::make_unique<Private>()) {}

RemoteObjectClient::~RemoteObjectClient()
{
    std::lock_guard lock(d->io);
    flushReleases();
}

void RemoteObjectClient::setTimeouts(int connectMs, int callMs)
{
    g_connectTimeout = connectMs;
    g_callTimeout = callMs;
}

int RemoteObjectClient::connectTimeout()
{
    return g_connectTimeout;
}

std::shared_ptr<RemoteObjectClient> RemoteObjectClient::connect(const QString &path, HRESULT *hr, int *err)
{
    int error = 0;
    LocalSocket socket = LocalSocket::connectTo(path, g_connectTimeout, &error);
    if (err)
        *err = error;
    if (!socket.isOpen()) {
        *hr = error == ETIMEDOUT ? RPC_E_TIMEOUT : MK_E_UNAVAILABLE;
        return nullptr;
    }
    // Objects of another user are not ours to call, whoever planted the socket.
    if (!socket.peerIsThisUser()) {
        *hr = E_ACCESSDENIED;
        return nullptr;
    }
    QByteArray greeting;
    const LocalSocket::Status st = socket.readFrame(&greeting, g_connectTimeout);
    if (st != LocalSocket::Status::Ok) {
        *hr = st == LocalSocket::Status::TimedOut ? RPC_E_TIMEOUT : RPC_E_DISCONNECTED;
        return nullptr;
    }
    Reader r(greeting);
    const auto op = static_cast<Op>(r.u8());
    const quint32 version = r.u32();
    if (op == Op::Refused) {
        setErrorInfo(GUID_NULL, QString(), QStringLiteral("The server refused the connection of this user"));
        *hr = E_ACCESSDENIED;
        return nullptr;
    }
    if (op == Op::Busy) {
        setErrorInfo(GUID_NULL, QString(), QStringLiteral("The server serves as many connections as it can; try again later"));
        *hr = RPC_E_SERVERCALL_RETRYLATER;
        return nullptr;
    }
    if (!r.ok() || op != Op::Hello || version != ProtocolVersion) {
        *hr = RPC_E_VERSION_MISMATCH;
        return nullptr;
    }
    std::shared_ptr<RemoteObjectClient> client(new RemoteObjectClient);
    client->d->socket = std::move(socket);
    *hr = S_OK;
    return client;
}

bool RemoteObjectClient::isConnected() const
{
    return !d->broken && d->socket.isOpen();
}

void RemoteObjectClient::flushReleases()
{
    QList<QPair<quint64, quint64>> releases;
    {
        std::lock_guard lock(d->releasesMutex);
        releases.swap(d->releases);
    }
    for (const auto &[handle, count] : releases) {
        if (d->broken)
            return;
        Writer w;
        w.u8(static_cast<quint8>(Op::Release));
        w.u64(handle);
        w.u64(count);
        if (d->socket.writeFrame(w.data(), g_connectTimeout) != LocalSocket::Status::Ok)
            d->broken = true;
    }
}

HRESULT RemoteObjectClient::exchange(const QByteArray &request, QByteArray *reply)
{
    std::lock_guard lock(d->io);
    flushReleases();
    if (d->broken)
        return disconnected();
    LocalSocket::Status st = d->socket.writeFrame(request, g_callTimeout);
    if (st == LocalSocket::Status::Ok)
        st = d->socket.readFrame(reply, g_callTimeout);
    if (st == LocalSocket::Status::Ok && !reply->isEmpty() && static_cast<Op>(reply->at(0)) == Op::Reply)
        return S_OK;
    // A late reply would answer the next request: the connection is given up.
    d->broken = true;
    d->socket.shutdown();
    if (st == LocalSocket::Status::TimedOut) {
        setErrorInfo(GUID_NULL, QString(), QStringLiteral("The server process of the object did not answer in time"));
        return RPC_E_TIMEOUT;
    }
    return disconnected();
}

ComPtr<IDispatch> RemoteObjectClient::proxyFor(quint64 handle)
{
    std::lock_guard lock(d->proxiesMutex);
    RemoteDispatch *&slot = d->proxies[handle];
    if (!slot || !slot->tryAddRef()) {
        // A proxy on its way out gives its own count back; this one starts anew.
        slot = new RemoteDispatch(shared_from_this(), handle);
        slot->AddRef();
    }
    slot->handedOut();
    return ComPtr<IDispatch>::attach(slot);
}

quint64 RemoteObjectClient::handleOf(IDispatch *object)
{
    void *self = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_RemoteDispatchSelf, &self)) || !self)
        return 0;
    auto *proxy = static_cast<RemoteDispatch *>(self);
    const quint64 handle = proxy->client() == this ? proxy->handle() : 0;
    proxy->Release();
    return handle;
}

void RemoteObjectClient::proxyGone(void *proxy, quint64 handle, quint64 count)
{
    {
        std::lock_guard lock(d->proxiesMutex);
        auto it = d->proxies.find(handle);
        if (it != d->proxies.end() && *it == proxy)
            d->proxies.erase(it);
    }
    {
        std::lock_guard lock(d->releasesMutex);
        d->releases.append({handle, count});
    }
    // Sent now unless a call is under way; then before the next request.
    if (d->io.try_lock()) {
        flushReleases();
        d->io.unlock();
    }
}

HRESULT RemoteObjectClient::handleRequest(const QByteArray &request, quint64 *handle)
{
    *handle = 0;
    QByteArray reply;
    HRESULT hr = exchange(request, &reply);
    if (FAILED(hr))
        return hr;
    Reader r(reply);
    r.u8();
    hr = r.i32();
    const quint64 h = r.u64();
    takeErrorInfo(r);
    if (!r.ok())
        return disconnected();
    if (SUCCEEDED(hr) && !h)
        return E_NOINTERFACE;
    *handle = h;
    return hr;
}

HRESULT RemoteObjectClient::objectRequest(const QByteArray &request, IDispatch **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    quint64 handle = 0;
    const HRESULT hr = handleRequest(request, &handle);
    if (SUCCEEDED(hr))
        *object = proxyFor(handle).detach();
    return hr;
}

HRESULT RemoteObjectClient::lookup(const CLSID &clsid, IDispatch **object)
{
    Writer w;
    w.u8(static_cast<quint8>(Op::Lookup));
    w.guid(clsid);
    return objectRequest(w.data(), object);
}

HRESULT RemoteObjectClient::classObject(const CLSID &clsid, quint64 *factory)
{
    Writer w;
    w.u8(static_cast<quint8>(Op::ClassObject));
    w.guid(clsid);
    return handleRequest(w.data(), factory);
}

HRESULT RemoteObjectClient::create(quint64 factory, IDispatch **object)
{
    Writer w;
    w.u8(static_cast<quint8>(Op::Create));
    w.u64(factory);
    return objectRequest(w.data(), object);
}
