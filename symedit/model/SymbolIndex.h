#pragma once
// The indexes that replace the model's pairwise scans: identifier conflicts per frame format
// (send symbols by name, the others by point identifiers and sorted ranges) and the names of
// all variables for the unique-variable rule.

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

namespace symedit {

class TSymbol;
class TVariable;

class TSymbolIndex
{
public:
    void Clear();
    // Takes the symbol's current identifier, range, direction, type and name.
    void Insert(TSymbol *s);
    void Remove(TSymbol *s);
    // Remove and insert again when the indexed key differs from the symbol's.
    bool Update(TSymbol *s);
    bool Contains(const TSymbol *s) const;

    // The symbols the pairwise rule finds in conflict with s (s itself left out), as indexed.
    void Conflicts(const TSymbol *s, std::vector<TSymbol *> &out) const;
    bool HasConflict(const TSymbol *s) const;
    // Every indexed symbol that conflicts with another one (one sorted sweep per bucket).
    void AllConflicting(std::unordered_set<const TSymbol *> &out) const;

    // Variable names, case-sensitive, with their number of holders.
    // Indexed symbols of a type (0 to 4).
    int TypeCount(int type) const { return type >= 0 && type < 5 ? m_types[type] : 0; }

    // Only the unique-variables rule asks for names, so a file loads without counting them:
    // the counter (the model's, which knows its variables) counts them all at the first question,
    // and from then on each variable adds and removes its own name.
    void SetNameCounter(std::function<void()> count) { m_countNames = std::move(count); }
    bool NamesCounted() const { return m_namesCounted; }
    void MarkNamesCounted() { m_namesCounted = true; }
    void AddName(const QString &name);
    // Room for this many different names: a file's load sizes the index once instead of letting
    // it grow (every name hashed again at each doubling).
    void ReserveNames(qsizetype names) { m_names.reserve(names); }
    void RemoveName(const QString &name);
    int NameCount(const QString &name) const
    {
        if (!m_namesCounted && m_countNames)
            m_countNames();
        return m_names.value(name, 0);
    }
    void ClearNames()
    {
        m_names.clear();
        m_namesCounted = false;
    }

private:
    struct TBucket
    {
        std::multimap<std::int32_t, TSymbol *> points;
        std::vector<TSymbol *> ranges;
    };
    TBucket &bucketOf(bool extended) { return m_buckets[extended ? 1 : 0]; }
    const TBucket &bucketOf(bool extended) const { return m_buckets[extended ? 1 : 0]; }

    QHash<QString, std::vector<TSymbol *>> m_send;
    TBucket m_buckets[2];
    QHash<QString, int> m_names;
    int m_types[5] = {0, 0, 0, 0, 0};
    std::function<void()> m_countNames;
    bool m_namesCounted = false;
};

} // namespace symedit
