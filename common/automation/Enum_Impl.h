#pragma once
// TEnumVariant: the enumerator every automation collection returns from
// _NewEnum. It walks a snapshot of the collection's items taken at creation,
// so items added or removed later do not reach it, and it holds the
// collection alive while it lives.

#include "platform/com/ComObject.h"
#include "platform/com/EnumVariant.h"

#include <QList>

class TEnumVariant final : public ComObject<IEnumVARIANT>
{
public:
    // The snapshot: a copy of the list of item references.
    TEnumVariant(IUnknown *parent, const QList<ComPtr<IUnknown>> &list);
    template <class T>
    static ComPtr<IEnumVARIANT> create(IUnknown *parent, const QList<T *> &items)
    {
        QList<ComPtr<IUnknown>> list;
        list.reserve(items.size());
        for (T *item : items)
            list.append(queryInterface<IUnknown>(item));
        return ComPtr<IEnumVARIANT>(new TEnumVariant(parent, list));
    }

    HRESULT Next(uint32_t celt, Variant *rgVar, uint32_t *fetched) override;
    HRESULT Skip(uint32_t celt) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumVARIANT **clone) override;

private:
    // The parent is declared first so that it is released last: the items
    // of the snapshot may belong to it (uncounted), and releasing them after
    // the parent freed them would touch freed memory.
    ComPtr<IUnknown> FParent;
    int32_t FIndex = 0;
    QList<ComPtr<IUnknown>> FList;
};
