/*
 * Carries the reference counting, slot ownership and call-by-name logic that the templates in the
 * header forward to. A name is resolved to a DISPID and then invoked, both through MetaTypeInfo.
 * Both steps test for disconnection first and for type information second, so a client that
 * outlives the model gets RPC_E_DISCONNECTED.
 */
#include "common/automation/ComObjEx.h"

#include "platform/com/OleException.h"

TAutoIntfObjectExBase::TAutoIntfObjectExBase(const TypeLib *typeLib, const IID &dispIntf)
{
    // If either argument is missing, construction still succeeds, but m_hasTypeInfo stays false
    // and later lookups find no names.
    if (typeLib && !dispIntf.isNull()) {
        if (!typeLib->findInterface(dispIntf))
            throw EOleSysError(TYPE_E_ELEMENTNOTFOUND,
                               QStringLiteral("Interface %1 is not described by type library %2")
                                   .arg(dispIntf.toString(), typeLib->name()));
        m_DispIID = dispIntf;
        m_hasTypeInfo = true;
    }
}

uint32_t TAutoIntfObjectExBase::countedAddRef()
{
    return static_cast<uint32_t>(m_nRefCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t TAutoIntfObjectExBase::countedRelease()
{
    // fetch_sub returns the old count, so an old value of 1 gives left == 0 and destroys the
    // object. After that only the local may be read, not the member.
    const int32_t left = m_nRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        destroySelf();
    return static_cast<uint32_t>(left);
}

HRESULT TAutoIntfObjectExBase::SafeCallException()
{
    return handleSafeCallException(m_DispIID);
}

HRESULT TAutoIntfObjectExBase::dispGetTypeInfo(uint32_t index, ITypeInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    // Without type information there is nothing to hand out; an error result
    // keeps callers from dereferencing a null info.
    if (!m_hasTypeInfo)
        return E_NOTIMPL;
    *info = MetaTypeInfo::create(metaObject(), m_DispIID).detach();
    return S_OK;
}

namespace {

void releaseAdopted(QObject *object)
{
    auto *automation = dynamic_cast<TAutoIntfObjectExBase *>(object);
    // Disconnect must come first because the release may delete the object. With two client
    // references the count drops from 3 to 2, and the survivors see a disconnected object.
    automation->disconnect();
    automation->ObjRelease();
}

} // namespace

void TAutoIntfObjectExBase::adoptInto(TAutomationSlot &slot)
{
    // Without this flag AddRef and Release from clients would change nothing. The slot's own
    // reference takes a new object from 0 to 1.
    m_bCountedObject = true;
    countedAddRef();
    slot.reset(this, &releaseAdopted);
}

void TAutoIntfObjectExBase::checkConnected() const
{
    if (isDisconnected())
        throw EOleSysError(RPC_E_DISCONNECTED);
}

HRESULT TAutoIntfObjectExBase::dispGetIDsOfNames(const QString *names, uint32_t count, DISPID *ids)
{
    if (isDisconnected())
        return RPC_E_DISCONNECTED;
    if (!m_hasTypeInfo) {
        for (uint32_t i = 0; ids && i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    return MetaTypeInfo::idsOfNames(metaObject(), names, count, ids);
}

HRESULT TAutoIntfObjectExBase::dispInvoke(DISPID dispid, uint16_t flags, DISPPARAMS *params,
                                          Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr)
{
    if (isDisconnected())
        return RPC_E_DISCONNECTED;
    if (!m_hasTypeInfo)
        return DISP_E_MEMBERNOTFOUND;
    // A put reaches the member as put and put-by-reference alike, so that a
    // client's choice of Let or Set does not matter.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
        flags = DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF;
    return MetaTypeInfo::invoke(this, m_DispIID, dispid, flags, params, result, excepInfo, argErr);
}

HRESULT TAutoIntfObjectExBase::dispGetDispID(const QString &name, DISPID *id)
{
    if (!id)
        return E_POINTER;
    return dispGetIDsOfNames(&name, 1, id);
}

HRESULT TAutoIntfObjectExBase::supportsErrorInfo(const IID &iid) const
{
    // setFactoryInfo in TAutoObjectEx replaces m_DispIID, so for factory-made objects this
    // compares with the error IID.
    return iid == m_DispIID ? S_OK : S_FALSE;
}
