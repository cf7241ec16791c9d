#pragma once
// The requests of the automation endpoint, apart from its sockets and
// threads: one client's table of handed-out objects and the decoding and
// dispatch of its requests (lookups, class objects, creation, the late-bound
// calls and releases) over those objects. Used on the main thread; the
// server runs every request there.

#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/RemoteWire.h"
#include "platform/com/RunningObjectTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace RemoteRequests {
// The objects all clients hold, across connections and servers.
int HeldObjects();
void HeldChanged(int delta);
void SetAllReleasedHandler(std::function<void()> handler);
// Appends the failure's error information (source, text) of the calling
// thread, as the client raises it.
void WriteErrorInfo(RemoteWire::Writer &w, HRESULT hr);
} // namespace RemoteRequests

// Objects handed to one client, each with the number of times it was handed
// out (the client gives them back with Release). Touched on the main thread
// only.
class RemoteExportTable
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
            RemoteRequests::HeldChanged(1);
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
        RemoteRequests::HeldChanged(-1);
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
            RemoteRequests::HeldChanged(-released);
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

class RemoteRequestHandler
{
public:
    explicit RemoteRequestHandler(RemoteExportTable &table) : m_table(table)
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
        RemoteWire::Reader r(request);
        const auto op = static_cast<RemoteWire::Op>(r.u8());
        *needsReply = op != RemoteWire::Op::Release;
        RemoteWire::Writer w;
        w.u8(static_cast<quint8>(RemoteWire::Op::Reply));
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
    bool dispatch(RemoteWire::Op op, RemoteWire::Reader &r, RemoteWire::Writer &w)
    {
        switch (op) {
        case RemoteWire::Op::Lookup: return lookup(r, w);
        case RemoteWire::Op::ClassObject: return classObject(r, w);
        case RemoteWire::Op::Create: return create(r, w);
        case RemoteWire::Op::TypeInfoCount: return typeInfoCount(r, w);
        case RemoteWire::Op::IdsOfNames: return idsOfNames(r, w);
        case RemoteWire::Op::Invoke: return invoke(r, w);
        case RemoteWire::Op::Release: {
            const quint64 handle = r.u64();
            const quint64 count = r.u64();
            if (r.ok())
                m_table.release(handle, count);
            return true;
        }
        default: return false;
        }
    }

    void replyObject(RemoteWire::Writer &w, HRESULT hr, const ComPtr<IUnknown> &object)
    {
        ComPtr<IDispatch> dispatch = object.as<IDispatch>();
        if (SUCCEEDED(hr) && !dispatch)
            hr = E_NOINTERFACE;
        w.i32(hr);
        w.u64(SUCCEEDED(hr) ? m_table.add(dispatch.get()) : 0);
        RemoteRequests::WriteErrorInfo(w, hr);
    }

    bool lookup(RemoteWire::Reader &r, RemoteWire::Writer &w)
    {
        const CLSID clsid = r.guid();
        if (!r.ok())
            return false;
        ComPtr<IUnknown> object;
        replyObject(w, getLocalActiveObject(clsid, object.put()), object);
        return true;
    }

    bool classObject(RemoteWire::Reader &r, RemoteWire::Writer &w)
    {
        const CLSID clsid = r.guid();
        if (!r.ok())
            return false;
        ComPtr<IClassFactory> factory;
        const HRESULT hr = getRegisteredClassObject(clsid, IID_IClassFactory, factory.putVoid());
        w.i32(hr);
        w.u64(SUCCEEDED(hr) ? m_table.addFactory(factory) : 0);
        RemoteRequests::WriteErrorInfo(w, hr);
        return true;
    }

    bool create(RemoteWire::Reader &r, RemoteWire::Writer &w)
    {
        ComPtr<IClassFactory> factory = m_table.factory(r.u64());
        if (!r.ok() || !factory)
            return false;
        ComPtr<IUnknown> object;
        replyObject(w, factory->CreateInstance(nullptr, IID_IUnknown, object.putVoid()), object);
        return true;
    }

    ComPtr<IDispatch> target(RemoteWire::Reader &r)
    {
        ComPtr<IDispatch> object = m_table.find(r.u64());
        if (!object)
            r.fail(); // a handle this client was never given
        return object;
    }

    bool typeInfoCount(RemoteWire::Reader &r, RemoteWire::Writer &w)
    {
        ComPtr<IDispatch> object = target(r);
        if (!r.ok())
            return false;
        uint32_t count = 0;
        const HRESULT hr = object->GetTypeInfoCount(&count);
        w.i32(hr);
        w.u32(count);
        RemoteRequests::WriteErrorInfo(w, hr);
        return true;
    }

    bool idsOfNames(RemoteWire::Reader &r, RemoteWire::Writer &w)
    {
        ComPtr<IDispatch> object = target(r);
        const IID iid = r.guid();
        const LCID lcid = r.u32();
        const quint32 n = r.count(4, sizeof(QString) + sizeof(DISPID));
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
        RemoteRequests::WriteErrorInfo(w, hr);
        return true;
    }

    bool invoke(RemoteWire::Reader &r, RemoteWire::Writer &w);

    RemoteExportTable &m_table;
    RemoteWire::ObjectCodec m_codec;
};
