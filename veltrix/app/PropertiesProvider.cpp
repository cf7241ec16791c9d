/*
 * Ties a small dispatch object to an owner: queries for the provider interface and the two
 * dispatch interfaces go to the base class, and the rest go to the owner.
 */
#include "veltrix/app/PropertiesProvider.h"

#include "common/automation/Properties.h"

TPropertiesProvider::TPropertiesProvider(IUnknown *owner, TMakeProperties make)
    : TAutoIntfObjectEx(&VTPropertiesTypeLib(), IID_IVTPropertiesProvider), m_owner(owner), m_make(std::move(make))
{
    setCountedObject(true);
}

ComPtr<IVTPropertiesProvider> TPropertiesProvider::create(IUnknown *owner, TMakeProperties make)
{
    return ComPtr<IVTPropertiesProvider>(static_cast<IVTPropertiesProvider *>(new TPropertiesProvider(owner, std::move(make))));
}

HRESULT TPropertiesProvider::QueryInterface(const IID &iid, void **object)
{
    // IUnknown is not in this list, so a client that compares identities gets the owner's pointer.
    // The owner is used unchecked and must not be null.
    if (iid == IID_IVTPropertiesProvider || iid == IID_IDispatch || iid == IID_IDispatchEx)
        return TAutoIntfObjectEx::QueryInterface(iid, object);
    // One object towards the client: every other interface is the owner's.
    return m_owner->QueryInterface(iid, object);
}
