#include "symedit/model/SymCollections.h"

namespace symedit {

int TIntRefCountList::GetNextFreeIndex()
{
    if (m_RefArray.size() < 2)
        return m_RefArray.empty() ? -1 : (AddIndex(0), 0);
    // The least used index other than the last one handed out, the first of equals.
    int best = -1;
    for (int i = 0; i < int(m_RefArray.size()); ++i)
        if (i != m_nLastIndex && (best < 0 || m_RefArray[size_t(i)] < m_RefArray[size_t(best)]))
            best = i;
    AddIndex(best);
    return best;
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
