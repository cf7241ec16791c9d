#include "symedit/model/SymCollections.h"

namespace symedit {

int TIntRefCountList::GetNextFreeIndex()
{
    if (m_RefArray.size() < 2)
        return m_RefArray.empty() ? -1 : (AddIndex(0), 0);
    const std::int32_t least = *std::min_element(m_RefArray.begin(), m_RefArray.end());
    for (std::int32_t wanted = least;; ++wanted) {
        for (size_t i = 0; i < m_RefArray.size(); ++i) {
            if (m_RefArray[i] == wanted && int(i) != m_nLastIndex) {
                AddIndex(int(i));
                return int(i);
            }
        }
    }
}

void TIntRefCountList::AddIndex(int index)
{
    if (index < 0 || index >= int(m_RefArray.size()))
        return;
    ++m_RefArray[size_t(index)];
    m_nLastIndex = index;
}

void TIntRefCountList::RemoveIndex(int index)
{
    if (index >= 0 && index < int(m_RefArray.size()) && m_RefArray[size_t(index)] >= 1)
        --m_RefArray[size_t(index)];
}

} // namespace symedit
