// The property sets the properties window holds, each under a cookie.
// Cookies count up over the life of the list and are never given twice,
// also not after Clear.
#pragma once

#include "typelibs/Veltrix6/Properties.h"

#include <vector>

struct TPropertiesListItem
{
    ComPtr<IVTProperties> Props;
    int32_t Cookie = 0;
    // Whether the property object is one of the set's items (identity).
    bool HasProperty(IVTProperty *prop) const;
};

class TPropertiesList
{
public:
    const TPropertiesListItem &Add(IVTProperties *props);
    void Remove(int32_t cookie);
    int IndexOf(int32_t cookie) const;
    // Null outside 0 to Count() - 1.
    const TPropertiesListItem *GetItems(int index) const;
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    int32_t m_nLastCookie = 0;
    std::vector<TPropertiesListItem> m_items;
};
