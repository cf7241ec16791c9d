#pragma once
// The calling side of cross-process object calls: one connection to a
// serving process (RemoteObjectServer), through which its active objects and
// class objects are reached. Objects arrive as proxies that implement
// IDispatch (GetTypeInfoCount, GetIDsOfNames, Invoke are forwarded; values,
// out parameters, error information and further objects travel with them).
// A proxy keeps its connection open; when the last proxy goes, the server's
// objects are released.
//
// Nothing waits for ever: a server that has ended gives RPC_E_DISCONNECTED at
// once, one that does not answer within the call time-out RPC_E_TIMEOUT, and
// the connection is then given up (later calls: RPC_E_DISCONNECTED).

#include "platform/com/Dispatch.h"

#include <QString>

#include <memory>

class RemoteObjectClient : public std::enable_shared_from_this<RemoteObjectClient>
{
public:
    // Connects to the server at path. On failure null, with *hr the reason:
    // MK_E_UNAVAILABLE when nobody serves there (*err gives the errno, so a
    // stale entry can be removed), E_ACCESSDENIED when the server refused us
    // or runs as another user, RPC_E_TIMEOUT when it did not greet in time.
    static std::shared_ptr<RemoteObjectClient> connect(const QString &path, HRESULT *hr, int *err = nullptr);
    ~RemoteObjectClient();

    // The server's active object of clsid (GetActiveObject there).
    HRESULT lookup(const CLSID &clsid, IDispatch **object);
    // The server's class object of clsid (CoGetClassObject there), as a
    // handle for create().
    HRESULT classObject(const CLSID &clsid, quint64 *factory);
    // A new instance from a class object that classObject() gave.
    HRESULT create(quint64 factory, IDispatch **object);

    bool isConnected() const;

    // Time-outs of the connection's greeting and of one call, in ms. A call
    // may run long (a macro, a dialog), so the default is generous.
    static void setTimeouts(int connectMs, int callMs);
    static int connectTimeout();

    // Used by the proxies: sends a request and waits for its reply.
    HRESULT exchange(const QByteArray &request, QByteArray *reply);
    // The proxy of a handle the server gave out; counts the handing-out.
    ComPtr<IDispatch> proxyFor(quint64 handle);
    // The handle of obj when it is a proxy of this connection, else 0.
    quint64 handleOf(IDispatch *object);
    // A proxy's last release: the server may drop the object.
    void proxyGone(void *proxy, quint64 handle, quint64 count);

private:
    RemoteObjectClient();
    HRESULT handleRequest(const QByteArray &request, quint64 *handle);
    // A request answered by an object handle: the object as a proxy.
    HRESULT objectRequest(const QByteArray &request, IDispatch **object);
    void flushReleases();

    struct Private;
    std::unique_ptr<Private> d;
};
