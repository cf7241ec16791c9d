/*
 * Keeps use counts that spread colour indexes evenly, and an ordered handler list that stays cheap
 * to shrink. The counter caches the least count and how many indexes have it, so a full recount
 * comes only when the last of them moves up. The handler list first marks removed entries dead in
 * m_alive and drops them later; m_events and m_alive run in step, and m_live counts the entries
 * still set.
 */
#include "symedit/model/SymCollections.h"

#include <algorithm>

namespace symedit {

int TIntRefCountList::GetNextFreeIndex()
{
    if (m_RefArray.size() < 2)
        return m_RefArray.empty() ? -1 : (AddIndex(0), 0);
    // The least use count is kept up to date, so the first index that has it is found within a
    // few steps as the indexes are handed out in turn: every variable of a file that is read
    // takes a colour.
    for (size_t i = 0; i < m_RefArray.size(); ++i) {
        if (m_RefArray[i] == m_least && int(i) != m_nLastIndex) {
            AddIndex(int(i));
            return int(i);
        }
    }
    // Only the last one handed out is least used: the least used of the others, the first of equals.
    int best = -1;
    for (size_t i = 0; i < m_RefArray.size(); ++i)
        if (int(i) != m_nLastIndex && (best < 0 || m_RefArray[i] < m_RefArray[size_t(best)]))
            best = int(i);
    // Reached with counts {1, 1, 0} when index 2 was handed out last and then released: 2 is
    // skipped and 0 is taken.
    AddIndex(best);
    return best;
}

void TIntRefCountList::AddIndex(int index)
{
    if (index < 0 || index >= int(m_RefArray.size()))
        return;
    // The old count is compared. From {1, 1, 0}, adding index 2 takes m_atLeast from 1 to 0, and
    // the recount gives least 1, held by 3.
    if (m_RefArray[size_t(index)]++ == m_least && --m_atLeast == 0)
        recountLeast();
    m_nLastIndex = index;
}

void TIntRefCountList::RemoveIndex(int index)
{
    if (index < 0 || index >= int(m_RefArray.size()) || m_RefArray[size_t(index)] < 1)
        return;
    const std::int32_t count = --m_RefArray[size_t(index)];
    // Only an index already at the least count can fall below it, so it is now alone there.
    if (count < m_least) {
        m_least = count;
        m_atLeast = 1;
    } else if (count == m_least) {
        ++m_atLeast;
    }
}

void TIntRefCountList::recountLeast()
{
    m_least = *std::min_element(m_RefArray.begin(), m_RefArray.end());
    m_atLeast = int(std::count(m_RefArray.begin(), m_RefArray.end(), m_least));
}

namespace {
// From this length on a list keeps its hash.
constexpr size_t kIndexFrom = 32;
} // namespace

void TSymbolEventList::index() const
{
    m_where.clear();
    for (size_t i = 0; i < m_events.size(); ++i) {
        if (!m_alive[i])
            continue;
        TWhere &w = m_where[keyOf(m_events[i])];
        w.Last = i;
        ++w.Count;
    }
    m_indexed = true;
}

void TSymbolEventList::Add(const TSymbolEvent &e)
{
    m_events.push_back(e);
    m_alive.push_back(1);
    ++m_live;
    if (m_indexed) {
        TWhere &w = m_where[keyOf(e)];
        w.Last = m_events.size() - 1;
        ++w.Count;
    } else if (m_events.size() >= kIndexFrom) {
        index();
    }
}

void TSymbolEventList::Remove(const TSymbolEvent &e)
{
    if (!m_indexed) {
        for (size_t i = 0; i < m_events.size(); ++i)
            if (m_alive[i] && m_events[i] == e) {
                m_alive[i] = 0;
                --m_live;
            }
    } else {
        const auto it = m_where.find(keyOf(e));
        if (it == m_where.end())
            return;
        const TWhere w = it.value();
        m_where.erase(it);
        if (w.Count == 1) {
            m_alive[w.Last] = 0;
        } else {
            for (size_t i = 0; i <= w.Last; ++i)
                if (m_alive[i] && m_events[i] == e)
                    m_alive[i] = 0;
        }
        m_live -= w.Count;
    }
    // Afterwards the last slot is live or the list is empty. No other entry moves, so the Last
    // values stay right.
    while (!m_alive.empty() && !m_alive.back()) {
        m_alive.pop_back();
        m_events.pop_back();
    }
    // With 40 different entries removed from the front, the 28th removal leaves 12 live and 40 >
    // 40 fails; the 29th leaves 11, and 40 > 38 packs the list.
    if (m_events.size() > 2 * size_t(m_live) + 16)
        closeGaps();
}

void TSymbolEventList::closeGaps() const
{
    size_t to = 0;
    for (size_t i = 0; i < m_events.size(); ++i) {
        if (!m_alive[i])
            continue;
        // The target never passes i, so no unread entry is overwritten, and walking upwards leaves
        // Last at the key's latest slot.
        m_events[to] = m_events[i];
        if (m_indexed)
            m_where[keyOf(m_events[to])].Last = to;
        ++to;
    }
    m_events.resize(to);
    m_alive.assign(to, 1);
}

const TSymbolEvent &TSymbolEventList::Item(int index) const
{
    // Gaps would shift the numbering, so they are closed first. The index must lie within 0 to
    // Count() - 1.
    if (m_events.size() != size_t(m_live))
        closeGaps();
    return m_events[size_t(index)];
}

void TSymbolEventList::Clear()
{
    m_events.clear();
    m_alive.clear();
    m_where.clear();
    // A refilled list starts without a hash again.
    m_indexed = false;
    m_live = 0;
}

std::vector<TSymbolEvent> TSymbolEventList::Snapshot() const
{
    std::vector<TSymbolEvent> live;
    live.reserve(size_t(m_live));
    for (size_t i = 0; i < m_events.size(); ++i)
        if (m_alive[i])
            live.push_back(m_events[i]);
    return live;
}

} // namespace symedit
