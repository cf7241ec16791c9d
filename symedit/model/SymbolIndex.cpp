/*
 * Finds the symbols whose identifiers clash without comparing every pair. Insert takes a snapshot
 * of the symbol into its m_indexKey and files the pointer under it. Remove and the conflict
 * queries read that snapshot, not the live symbol, so after an edit the answers follow only once
 * Update has run. The containers hold bare pointers, so a symbol has to leave the index before it
 * is destroyed. Variable names are counted in a separate table that shares nothing with the symbol
 * entries.
 */
#include "symedit/model/SymbolIndex.h"

#include "symedit/model/Symbol.h"

#include <algorithm>

namespace symedit {

namespace {

TSymbol::TIndexKey keyOf(const TSymbol &s)
{
    TSymbol::TIndexKey k;
    k.indexed = true;
    k.send = s.Direction() == dirSend;
    k.extended = s.IsExtended();
    k.type = s.SymbolType();
    // The two ends may come in either order: 0x200 with 0x100 is kept as 0x100 to 0x200, and the
    // overlap tests rely on lo <= hi.
    k.lo = std::min(s.CANIdAsInt(), s.CANIdHiAsInt());
    k.hi = std::max(s.CANIdAsInt(), s.CANIdHiAsInt());
    // Other symbols keep an empty name, so renaming one of them leaves its key equal and Update
    // has nothing to do.
    if (k.send)
        k.name = s.Name();
    return k;
}

bool sameKey(const TSymbol::TIndexKey &a, const TSymbol::TIndexKey &b)
{
    return a.indexed == b.indexed && a.send == b.send && a.extended == b.extended && a.type == b.type && a.lo == b.lo &&
           a.hi == b.hi && a.name == b.name;
}

} // namespace

void TSymbolIndex::Clear()
{
    m_send.clear();
    std::fill(std::begin(m_types), std::end(m_types), 0);
    for (TBucket &b : m_buckets) {
        b.points.clear();
        b.ranges.clear();
    }
}

// The symbol must not be indexed yet: a second Insert would overwrite the key by which Remove
// finds the first entry.
void TSymbolIndex::Insert(TSymbol *s)
{
    s->m_indexKey = keyOf(*s);
    const TSymbol::TIndexKey &k = s->m_indexKey;
    if (k.type >= 0 && k.type < 5)
        ++m_types[k.type];
    if (k.send)
        m_send[k.name].push_back(s);
    else if (k.lo == k.hi)
        bucketOf(k.extended).points.emplace(k.lo, s);
    else
        bucketOf(k.extended).ranges.push_back(s);
}

void TSymbolIndex::Remove(TSymbol *s)
{
    // The search goes by the stored key, since the symbol may already carry a new identifier,
    // direction or type.
    TSymbol::TIndexKey &k = s->m_indexKey;
    if (!k.indexed)
        return;
    if (k.type >= 0 && k.type < 5)
        --m_types[k.type];
    if (k.send) {
        auto it = m_send.find(k.name);
        if (it != m_send.end()) {
            std::erase(it.value(), s);
            if (it.value().empty())
                m_send.erase(it);
        }
    } else if (k.lo == k.hi) {
        auto &points = bucketOf(k.extended).points;
        for (auto [it, end] = points.equal_range(k.lo); it != end; ++it)
            if (it->second == s) {
                // The erase invalidates the iterator, so the loop has to end here.
                points.erase(it);
                break;
            }
    } else {
        std::erase(bucketOf(k.extended).ranges, s);
    }
    k.indexed = false;
}

bool TSymbolIndex::Update(TSymbol *s)
{
    if (s->m_indexKey.indexed && sameKey(s->m_indexKey, keyOf(*s)))
        return false;
    Remove(s);
    Insert(s);
    return true;
}

bool TSymbolIndex::Contains(const TSymbol *s) const { return s->m_indexKey.indexed; }

void TSymbolIndex::Conflicts(const TSymbol *s, std::vector<TSymbol *> &out) const
{
    const TSymbol::TIndexKey &k = s->m_indexKey;
    if (!k.indexed)
        return;
    if (k.send) {
        for (TSymbol *t : m_send.value(k.name))
            if (t != s)
                out.push_back(t);
        return;
    }
    const TBucket &b = bucketOf(k.extended);
    for (auto it = b.points.lower_bound(k.lo); it != b.points.end() && it->first <= k.hi; ++it)
        if (it->second != s)
            out.push_back(it->second);
    // Both ends count as part of a range: 10..20 and 20..30 overlap at 20.
    for (TSymbol *t : b.ranges)
        if (t != s && t->m_indexKey.lo <= k.hi && t->m_indexKey.hi >= k.lo)
            out.push_back(t);
}

bool TSymbolIndex::HasConflict(const TSymbol *s) const
{
    const TSymbol::TIndexKey &k = s->m_indexKey;
    if (!k.indexed)
        return false;
    // The list includes s itself, so only a second entry is a conflict.
    if (k.send)
        return m_send.value(k.name).size() > 1;
    const TBucket &b = bucketOf(k.extended);
    for (auto it = b.points.lower_bound(k.lo); it != b.points.end() && it->first <= k.hi; ++it)
        if (it->second != s)
            return true;
    for (TSymbol *t : b.ranges)
        if (t != s && t->m_indexKey.lo <= k.hi && t->m_indexKey.hi >= k.lo)
            return true;
    return false;
}

void TSymbolIndex::AllConflicting(std::unordered_set<const TSymbol *> &out) const
{
    for (const auto &list : m_send)
        if (list.size() > 1)
            out.insert(list.begin(), list.end());
    for (const TBucket &b : m_buckets) {
        std::vector<std::pair<std::int64_t, const TSymbol *>> order;
        order.reserve(b.points.size() + b.ranges.size());
        for (const auto &[id, s] : b.points)
            order.emplace_back(id, s);
        for (const TSymbol *s : b.ranges)
            order.emplace_back(s->m_indexKey.lo, s);
        std::sort(order.begin(), order.end(), [](const auto &x, const auto &y) {
            return x.first != y.first ? x.first < y.first : x.second->m_indexKey.hi < y.second->m_indexKey.hi;
        });
        // The highest end seen so far is compared, not just that of the previous entry. With
        // 100..200, 150..160 and 180..190, the third clashes with the first although the second
        // ends at 160. The start value lies below every 32-bit identifier, so the first entry has
        // no clash before it.
        std::int64_t maxHi = INT64_MIN;
        for (size_t i = 0; i < order.size(); ++i) {
            const auto &k = order[i].second->m_indexKey;
            const bool before = maxHi >= k.lo;
            const bool after = i + 1 < order.size() && order[i + 1].first <= k.hi;
            if (before || after)
                out.insert(order[i].second);
            maxHi = std::max<std::int64_t>(maxHi, k.hi);
        }
    }
}

void TSymbolIndex::AddName(const QString &name)
{
    if (!name.isEmpty())
        ++m_names[name];
}

void TSymbolIndex::RemoveName(const QString &name)
{
    auto it = m_names.find(name);
    // The name goes with its last holder: of two variables sharing it, the first removal leaves a
    // count of 1.
    if (it != m_names.end() && --it.value() <= 0)
        m_names.erase(it);
}

} // namespace symedit
