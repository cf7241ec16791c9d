#pragma once
// The second interface of a property set (IVTProperties2) as its own
// dispatch part. The library numbers its members 1-3, which IVTProperties
// gives to Application, Count and ObjectName; one dispatch table cannot
// hold both, so a caller that asks the set for IVTProperties2 gets this
// part, which binds and invokes by the second interface's numbers and
// hands each call to the set's own dispatch under the set's number. It
// lives inside the set and shares its identity and reference count.

#include "typelibs/Veltrix6/Properties.h"

class TProperties;

class TProperties2Dispatch final : public IVTProperties2
{
public:
    explicit TProperties2Dispatch(TProperties &owner) : m_owner(owner) {}

    // IUnknown: the set's.
    HRESULT QueryInterface(const IID &iid, void **object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // IDispatch: the second interface's members only, by their numbers.
    HRESULT GetTypeInfoCount(uint32_t *count) override;
    HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo **info) override;
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid,
                          DISPID *ids) override;
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params,
                   Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr) override;

    // IVTProperties2
    bool CanShowPropertiesDialog() override;
    bool ShowPropertiesDialog() override;
    QString ShowPropertiesDialogHint() override;

private:
    TProperties &m_owner;
};
