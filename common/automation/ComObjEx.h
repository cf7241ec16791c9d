#pragma once
// The bases of every automation object of the suite.
//
// An automation class is a QObject that derives from one of these templates
// with its typed interfaces (from typelibs/) as template arguments, and
// publishes its members with Q_PROPERTY / Q_INVOKABLE; the IDispatch part is
// generic (platform/com/MetaTypeInfo.h). Objects are owned by their reference
// count or by their creator, never by a QObject parent:
//  - TAutoIntfObjectEx: not creatable by a class factory; created uncounted.
//    Its creator frees it, or sets CountedObject at once and hands out the
//    first reference (from then on the last Release frees it).
//  - TAutoObjectEx: a coclass object made by a class factory; counted from
//    Initialize on, its failures name the class's ProgID as source.
//  - TInterfacedObjectEx: a plain interface object with switchable counting.
//  - TNotCountedInterfacedObject: never counted; its creator frees it.
// A coclass that may be aggregated derives from
// ComAggregatable<TAutoObjectEx<...>> (platform/com/ComAggregatable.h) and
// registers aggregatedAutomationCreator beside automationCreator.
//
// Interface methods have natural C++ signatures and throw; at the dispatch
// boundary SafeCallException turns the exception into a result code and
// error information naming DispIID.

#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MetaTypeInfo.h"
#include "platform/com/TypeLib.h"
#include "common/AutomationSlot.h"

#include <QObject>

#include <atomic>

// The non-template part: fields, counting and the dispatch implementation.
class TAutoIntfObjectExBase : public QObject, public SafeCallHandler
{
public:
    bool CountedObject() const { return m_bCountedObject; }
    void setCountedObject(bool counted) { m_bCountedObject = counted; }
    const IID &DispIID() const { return m_DispIID; }

    // The object's own IDispatch (no reference taken).
    virtual IDispatch *dispatch() = 0;

    // AddRef/Release for owners that hold the object by class pointer.
    uint32_t ObjAddRef() { return countedAddRef(); }
    uint32_t ObjRelease() { return countedRelease(); }

    // The exception being handled (call inside a catch block) as a result
    // code plus error information on this thread.
    HRESULT SafeCallException() override;

    // Puts this object into a model object's slot: from now on it is
    // counted, the slot holds one reference, and when the model object goes
    // the object is disconnected and that reference dropped.
    void adoptInto(TAutomationSlot &slot);
    // The object's model is gone: calls by name answer RPC_E_DISCONNECTED,
    // typed calls that reach the model throw it (see checkConnected).
    void disconnect() { m_disconnected.store(true); }
    bool isDisconnected() const { return m_disconnected.load(); }
    // Throws EOleSysError RPC_E_DISCONNECTED once disconnected.
    void checkConnected() const;

protected:
    // typeLib may be null; with a library and a non-null dispIntf the
    // interface must be described by it (else EOleSysError
    // TYPE_E_ELEMENTNOTFOUND and the object is not constructed).
    TAutoIntfObjectExBase(const TypeLib *typeLib, const IID &dispIntf);
    ~TAutoIntfObjectExBase() override = default;

    uint32_t countedAddRef();
    uint32_t countedRelease();
    virtual void destroySelf() { delete this; }

    HRESULT dispGetTypeInfo(uint32_t index, ITypeInfo **info);
    HRESULT dispGetIDsOfNames(const QString *names, uint32_t count, DISPID *ids);
    HRESULT dispInvoke(DISPID dispid, uint16_t flags, DISPPARAMS *params, Variant *result,
                       EXCEPINFO *excepInfo, uint32_t *argErr);
    HRESULT dispGetDispID(const QString &name, DISPID *id);
    HRESULT supportsErrorInfo(const IID &iid) const;

    bool m_bCountedObject = false;
    std::atomic<int32_t> m_nRefCount{0};
    IID m_DispIID;
    bool m_hasTypeInfo = false;
    std::atomic<bool> m_disconnected{false};
};

// IUnknown, IDispatch, IDispatchEx and ISupportErrorInfo for the typed
// interfaces Intfs (each deriving from IDispatch or IUnknown).
template <class... Intfs>
class TAutoIntfObjectEx : public TAutoIntfObjectExBase,
                          public IDispatchEx,
                          public ISupportErrorInfo,
                          public Intfs...
{
public:
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // Most derived first: the class's own interfaces, then the base's.
        if (!findOwn<Intfs...>(iid, object)) {
            if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IDispatchEx)
                *object = static_cast<IDispatchEx *>(this);
            else if (iid == IID_ISupportErrorInfo)
                *object = static_cast<ISupportErrorInfo *>(this);
            else
                return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return m_bCountedObject ? countedAddRef() : 1; }
    uint32_t Release() override { return m_bCountedObject ? countedRelease() : 1; }
    IDispatch *dispatch() override { return static_cast<IDispatchEx *>(this); }

    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t index, LCID, ITypeInfo **info) override
    {
        return dispGetTypeInfo(index, info);
    }
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID,
                          DISPID *ids) override
    {
        return dispGetIDsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID dispid, const IID &, LCID, uint16_t flags, DISPPARAMS *params,
                   Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr) override
    {
        return dispInvoke(dispid, flags, params, result, excepInfo, argErr);
    }

    HRESULT GetDispID(const QString &name, uint32_t, DISPID *id) override
    {
        return dispGetDispID(name, id);
    }
    HRESULT InvokeEx(DISPID id, LCID lcid, uint16_t flags, DISPPARAMS *params, Variant *result,
                     EXCEPINFO *excepInfo, IUnknown *) override
    {
        if (result)
            *result = Variant();
        if (excepInfo)
            *excepInfo = EXCEPINFO();
        uint32_t argErr = 0;
        return Invoke(id, GUID_NULL, lcid, flags, params, result, excepInfo, &argErr);
    }
    HRESULT DeleteMemberByName(const QString &, uint32_t) override { return E_NOTIMPL; }
    HRESULT DeleteMemberByDispID(DISPID) override { return E_NOTIMPL; }
    HRESULT GetMemberProperties(DISPID, uint32_t, uint32_t *) override { return E_NOTIMPL; }
    HRESULT GetMemberName(DISPID, QString *) override { return E_NOTIMPL; }
    HRESULT GetNextDispID(uint32_t, DISPID, DISPID *) override { return E_NOTIMPL; }
    HRESULT GetNameSpaceParent(IUnknown **parent) override
    {
        if (parent)
            *parent = nullptr;
        return E_NOTIMPL;
    }

    HRESULT InterfaceSupportsErrorInfo(const IID &iid) override { return supportsErrorInfo(iid); }

protected:
    TAutoIntfObjectEx(const TypeLib *typeLib, const IID &dispIntf)
        : TAutoIntfObjectExBase(typeLib, dispIntf)
    {
    }

private:
    template <class I = void, class... More>
    bool findOwn(const IID &iid, void **object)
    {
        if constexpr (std::is_void_v<I>) {
            return false;
        } else {
            if (interfaceMatches<I>(iid) && iid != IID_IUnknown) {
                *object = static_cast<I *>(this);
                return true;
            }
            return findOwn<More...>(iid, object);
        }
    }
};

// A coclass object: created by a class factory (or directly), counted from
// Initialize on; its error information names the factory's ProgID, error IID
// and help file.
template <class... Intfs>
class TAutoObjectEx : public TAutoIntfObjectEx<Intfs...>
{
public:
    // Called by the class factory right after construction.
    virtual void Initialize() { this->m_bCountedObject = true; }

    void setFactoryInfo(const QString &progId, const IID &errorIID, const QString &helpFile)
    {
        m_progId = progId;
        this->m_DispIID = errorIID;
        m_helpFile = helpFile;
    }

    HRESULT SafeCallException() override
    {
        return handleSafeCallException(this->m_DispIID, m_progId, m_helpFile);
    }

    // The module that made the object stays loaded while the object lives.
    void attachServer(TComServer *server)
    {
        m_server = server;
        if (m_server)
            m_server->lock();
    }

protected:
    TAutoObjectEx(const TypeLib *typeLib, const IID &dispIntf)
        : TAutoIntfObjectEx<Intfs...>(typeLib, dispIntf)
    {
    }
    ~TAutoObjectEx() override
    {
        if (m_server)
            m_server->unlock();
    }

private:
    QString m_progId;
    QString m_helpFile;
    TComServer *m_server = nullptr;
};

// A new coclass object T (default constructible, derived from
// TAutoObjectEx) as its class factory makes it: tied to the module, its
// ProgID and error interface named, and Initialize run (which switches
// counting on). No reference is taken yet.
template <class T>
T *newFactoryObject(TComServer &server, const QString &progId, const IID &errorIID, const QString &helpFile)
{
    T *object = new T;
    object->attachServer(&server);
    object->setFactoryInfo(progId, errorIID, helpFile);
    object->Initialize();
    return object;
}

// The class-factory creator of a coclass T.
template <class T>
TComServer::Creator automationCreator(const QString &progId, const IID &errorIID,
                                      const QString &helpFile = QString())
{
    return [progId, errorIID, helpFile](TComServer &server) -> IUnknown * {
        return static_cast<IDispatchEx *>(newFactoryObject<T>(server, progId, errorIID, helpFile));
    };
}

// The creator for an outer unknown of a coclass T that may be aggregated
// (T derives from ComAggregatable<TAutoObjectEx<...>>); it goes into
// TComServer::ClassEntry::createAggregated beside automationCreator.
template <class T>
TComServer::AggregateCreator aggregatedAutomationCreator(const QString &progId, const IID &errorIID,
                                                         const QString &helpFile = QString())
{
    return [progId, errorIID, helpFile](TComServer &server, IUnknown *outer) -> IUnknown * {
        return newFactoryObject<T>(server, progId, errorIID, helpFile)->aggregateInto(outer);
    };
}

// Reference counting of a plain interface object that the creator can switch
// off (CountedObject false: AddRef and Release return 1 and change nothing).
template <class... Intfs>
class TInterfacedObjectEx : public Intfs...
{
public:
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!find<Intfs...>(iid, object))
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override
    {
        return m_bCountedObject ? static_cast<uint32_t>(++m_nRefCount) : 1;
    }
    uint32_t Release() override
    {
        if (!m_bCountedObject)
            return 1;
        const int32_t left = --m_nRefCount;
        if (left == 0)
            delete this;
        return static_cast<uint32_t>(left);
    }

    bool CountedObject() const { return m_bCountedObject; }
    void setCountedObject(bool counted) { m_bCountedObject = counted; }

    virtual ~TInterfacedObjectEx() = default;

protected:
    TInterfacedObjectEx() = default;

private:
    template <class I, class... More>
    bool find(const IID &iid, void **object)
    {
        if (interfaceMatches<I>(iid)) {
            *object = static_cast<I *>(this);
            return true;
        }
        if constexpr (sizeof...(More) > 0)
            return find<More...>(iid, object);
        else
            return false;
    }

    bool m_bCountedObject = false;
    std::atomic<int32_t> m_nRefCount{0};
};

// Never counted: interface references do not keep it alive, its creator
// frees it (for objects embedded in or owned by another object).
template <class... Intfs>
class TNotCountedInterfacedObject : public TInterfacedObjectEx<Intfs...>
{
public:
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

protected:
    TNotCountedInterfacedObject() = default;
};
