/*
 * Serves IVTProperties2 for a property set by translating its numbers into the set's own. A small
 * table ties each member name to its dispid in the second interface; GetIDsOfNames searches it by
 * name and Invoke by number. Invoke then asks the set's dispatch for its number of that name and
 * passes the arguments on unchanged. Identity, reference counting and the typed methods go
 * straight to the owner, so nothing here has a state of its own.
 */
#include "common/automation/Properties2Dispatch.h"

#include "common/automation/Properties.h"

namespace {

struct TMember
{
    const char *name;
    DISPID dispid;
};

const TMember kMembers[] = {
    {"CanShowPropertiesDialog", DISPID_IVTProperties2_CanShowPropertiesDialog},
    {"ShowPropertiesDialog", DISPID_IVTProperties2_ShowPropertiesDialog},
    {"ShowPropertiesDialogHint", DISPID_IVTProperties2_ShowPropertiesDialogHint},
};

// The match ignores case. Null means the name is in no row, even if the set itself knows it, as
// with "Count".
const TMember *memberByName(const QString &name)
{
    for (const TMember &m : kMembers)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

const TMember *memberById(DISPID dispid)
{
    for (const TMember &m : kMembers)
        if (m.dispid == dispid)
            return &m;
    return nullptr;
}

} // namespace

HRESULT TProperties2Dispatch::QueryInterface(const IID &iid, void **object)
{
    return m_owner.QueryInterface(iid, object);
}

// This part is a member of the set, so a reference to it has to keep the whole set alive.
uint32_t TProperties2Dispatch::AddRef()
{
    return m_owner.AddRef();
}

uint32_t TProperties2Dispatch::Release()
{
    return m_owner.Release();
}

HRESULT TProperties2Dispatch::GetTypeInfoCount(uint32_t *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TProperties2Dispatch::GetTypeInfo(uint32_t, LCID, ITypeInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TProperties2Dispatch::GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID,
                                            DISPID *ids)
{
    if (!names || !ids)
        return E_POINTER;
    HRESULT hr = S_OK;
    // An unknown name does not end the loop, so each slot is filled: "Count",
    // "ShowPropertiesDialog" gives DISPID_UNKNOWN, then the real number, with DISP_E_UNKNOWNNAME
    // as the result.
    for (uint32_t i = 0; i < count; ++i) {
        const TMember *m = memberByName(names[i]);
        ids[i] = m ? m->dispid : DISPID_UNKNOWN;
        if (!m)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT TProperties2Dispatch::Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags,
                                     DISPPARAMS *params, Variant *result, EXCEPINFO *excepInfo,
                                     uint32_t *argErr)
{
    const TMember *m = memberById(dispid);
    // A number outside the table stops here, because the set may use it for something else: 0 is
    // its Item.
    if (!m)
        return DISP_E_MEMBERNOTFOUND;
    // The set publishes the same members under numbers of its own table.
    IDispatch *set = m_owner.dispatch();
    const QString name = QLatin1String(m->name);
    DISPID own = DISPID_UNKNOWN;
    const HRESULT hr = set->GetIDsOfNames(iid, &name, 1, lcid, &own);
    if (FAILED(hr))
        return hr;
    return set->Invoke(own, iid, lcid, flags, params, result, excepInfo, argErr);
}

bool TProperties2Dispatch::CanShowPropertiesDialog()
{
    return m_owner.CanShowPropertiesDialog();
}

bool TProperties2Dispatch::ShowPropertiesDialog()
{
    return m_owner.ShowPropertiesDialog();
}

QString TProperties2Dispatch::ShowPropertiesDialogHint()
{
    return m_owner.ShowPropertiesDialogHint();
}
