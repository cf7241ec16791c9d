/*
 * Holds property sets in order of arrival and finds them by cookie or position. Cookies start at
 * 1, so 0 never names a set.
 */
#include "packages/toolwindows/PropertiesList.h"

bool TPropertiesListItem::HasProperty(IVTProperty *prop) const
{
    if (!Props || !prop)
        return false;
    // The set's items are numbered from 1 to Count().
    for (int32_t i = 1; i <= Props->Count(); ++i)
        if (Props->Item(Variant(i)).get() == prop)
            return true;
    return false;
}

// The reference points into the vector: use it before the next Add, Remove or Clear.
const TPropertiesListItem &TPropertiesList::Add(IVTProperties *props)
{
    TPropertiesListItem item;
    item.Props = ComPtr<IVTProperties>(props);
    item.Cookie = ++m_nLastCookie;
    m_items.push_back(std::move(item));
    return m_items.back();
}

// An unknown cookie is ignored. Later sets move down one position but keep their cookies.
void TPropertiesList::Remove(int32_t cookie)
{
    const int index = IndexOf(cookie);
    if (index >= 0)
        m_items.erase(m_items.begin() + index);
}

int TPropertiesList::IndexOf(int32_t cookie) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Cookie == cookie)
            return int(i);
    return -1;
}

const TPropertiesListItem *TPropertiesList::GetItems(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_items[size_t(index)];
}
