/*
 * Keeps a process-wide list of published objects behind one mutex and finds them by class, first
 * in this process and then through the installed endpoint. Registration hands out a cookie, and
 * revocation uses that cookie to find the entry again. Functions that call the endpoint copy its
 * shared_ptr under the lock and make the call after unlocking, so an endpoint can itself use
 * getLocalActiveObject without a deadlock and stays alive through the call even if it is replaced
 * meanwhile.
 */
#include "platform/com/RunningObjectTable.h"

#include <QList>
#include <QMutex>

namespace {

struct Entry
{
    uint32_t cookie;
    CLSID clsid;
    ComPtr<IUnknown> object;
};

struct Table
{
    QMutex mutex;
    QList<Entry> entries;
    // Counts on with each registration and does not go back on a revoke: register, revoke,
    // register hands out 1 and then 2.
    uint32_t nextCookie = 1;
    std::shared_ptr<RunningObjectEndpoint> endpoint;
};

Table &table()
{
    static Table t;
    return t;
}

} // namespace

HRESULT RegisterActiveObject(IUnknown *object, const CLSID &clsid, uint32_t, uint32_t *cookie)
{
    if (!object || !cookie)
        return E_POINTER;
    Table &t = table();
    std::shared_ptr<RunningObjectEndpoint> endpoint;
    {
        QMutexLocker lock(&t.mutex);
        *cookie = t.nextCookie++;
        t.entries.append(Entry{*cookie, clsid, ComPtr<IUnknown>(object)});
        endpoint = t.endpoint;
    }
    if (endpoint)
        endpoint->published(clsid);
    return S_OK;
}

HRESULT RevokeActiveObject(uint32_t cookie)
{
    Table &t = table();
    // Declared outside the locked block so that the table's reference is dropped after the mutex
    // is free: a last Release may destroy the object, and its destructor may call back into this
    // table.
    ComPtr<IUnknown> released;
    CLSID clsid;
    std::shared_ptr<RunningObjectEndpoint> endpoint;
    {
        QMutexLocker lock(&t.mutex);
        qsizetype i = 0;
        while (i < t.entries.size() && t.entries[i].cookie != cookie)
            ++i;
        if (i == t.entries.size())
            return E_INVALIDARG;
        released = std::move(t.entries[i].object);
        clsid = t.entries[i].clsid;
        t.entries.removeAt(i);
        endpoint = t.endpoint;
    }
    if (endpoint)
        endpoint->revoked(clsid);
    return S_OK;
}

HRESULT getLocalActiveObject(const CLSID &clsid, IUnknown **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    Table &t = table();
    QMutexLocker lock(&t.mutex);
    // Searches from the newest entry back: with cookies 1 and 2 for the same class the object of 2
    // is found, and once 2 is revoked the object of 1 is found again.
    for (qsizetype i = t.entries.size() - 1; i >= 0; --i) {
        if (t.entries[i].clsid == clsid) {
            *object = ComPtr<IUnknown>(t.entries[i].object).detach();
            return S_OK;
        }
    }
    return MK_E_UNAVAILABLE;
}

HRESULT GetActiveObject(const CLSID &clsid, IUnknown **object)
{
    const HRESULT hr = getLocalActiveObject(clsid, object);
    // Success and E_POINTER both end here; only a class without a local registration goes on to
    // the endpoint.
    if (hr != MK_E_UNAVAILABLE)
        return hr;
    Table &t = table();
    std::shared_ptr<RunningObjectEndpoint> endpoint;
    {
        QMutexLocker lock(&t.mutex);
        endpoint = t.endpoint;
    }
    if (endpoint) {
        if (ComPtr<IUnknown> remote = endpoint->lookup(clsid)) {
            *object = remote.detach();
            return S_OK;
        }
    }
    return MK_E_UNAVAILABLE;
}

void setRunningObjectEndpoint(std::shared_ptr<RunningObjectEndpoint> endpoint)
{
    Table &t = table();
    QMutexLocker lock(&t.mutex);
    t.endpoint = std::move(endpoint);
}

HRESULT getRemoteClassObject(const CLSID &clsid, const IID &iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    Table &t = table();
    std::shared_ptr<RunningObjectEndpoint> endpoint;
    {
        QMutexLocker lock(&t.mutex);
        endpoint = t.endpoint;
    }
    return endpoint ? endpoint->classObject(clsid, iid, object) : REGDB_E_CLASSNOTREG;
}

bool hasRunningObjectEndpoint()
{
    Table &t = table();
    QMutexLocker lock(&t.mutex);
    return t.endpoint != nullptr;
}
