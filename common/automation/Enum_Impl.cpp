/*
 * Hands out a fixed list of object references in batches, moved along by one cursor, FIndex, which
 * Next and Skip advance, Reset rewinds and Clone copies.
 */
#include "common/automation/Enum_Impl.h"

#include "platform/com/Dispatch.h"

TEnumVariant::TEnumVariant(IUnknown *parent, const QList<ComPtr<IUnknown>> &list)
    : FParent(parent), FList(list)
{
}

HRESULT TEnumVariant::Next(uint32_t celt, Variant *rgVar, uint32_t *fetched)
{
    if (celt && !rgVar)
        return E_POINTER;
    for (uint32_t i = 0; i < celt; ++i)
        rgVar[i].clear();
    uint32_t delivered = 0;
    HRESULT hr = S_OK;
    while (delivered < celt && FIndex < FList.size()) {
        ComPtr<IDispatch> item = FList.at(FIndex).as<IDispatch>();
        if (!item) {
            // Collections only hold automation objects; an item without
            // IDispatch is reported instead of being delivered as nothing.
            hr = E_NOINTERFACE;
            // The cursor stays on the failing item, while the items before it remain delivered and
            // counted in fetched.
            break;
        }
        rgVar[delivered++] = Variant(item.get());
        ++FIndex;
    }
    if (fetched)
        *fetched = delivered;
    if (FAILED(hr))
        return hr;
    // With 3 items and the cursor at 2, Next(2) delivers one item and returns S_FALSE.
    return delivered == celt ? S_OK : S_FALSE;
}

HRESULT TEnumVariant::Skip(uint32_t celt)
{
    // Added in 64 bits, so a huge celt cannot wrap and move the cursor backwards.
    const int64_t target = static_cast<int64_t>(FIndex) + celt;
    if (target <= FList.size()) {
        FIndex = static_cast<int32_t>(target);
        return S_OK;
    }
    FIndex = static_cast<int32_t>(FList.size());
    return S_FALSE;
}

HRESULT TEnumVariant::Reset()
{
    FIndex = 0;
    return S_OK;
}

HRESULT TEnumVariant::Clone(IEnumVARIANT **clone)
{
    if (!clone)
        return E_POINTER;
    *clone = nullptr;
    auto *copy = new TEnumVariant(FParent.get(), FList);
    copy->FIndex = FIndex;
    copy->AddRef();
    *clone = copy;
    return S_OK;
}
