#pragma once
// The small containers of the model: the owning object list searchable by name and unique
// identifier, the handler list a signal notifies, and the colour-index usage counter.

#include <QHash>
#include <QString>
#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace symedit {

// An owning, ordered list of model objects. T provides ListName(qualified) and UniqueID().
template <class T>
class TSymbolObjects
{
public:
    int Count() const { return int(m_items.size()); }
    T *GetItem(int index) const { return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr; }
    void Reserve(int count) { m_items.reserve(size_t(std::max(count, 0))); }
    T *Add(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }
    // Frees the item; false when it is not in the list.
    bool Delete(const T *item)
    {
        const int i = IndexOf(item);
        if (i < 0)
            return false;
        m_items.erase(m_items.begin() + i);
        return true;
    }
    std::unique_ptr<T> Take(const T *item)
    {
        const int i = IndexOf(item);
        if (i < 0)
            return nullptr;
        std::unique_ptr<T> p = std::move(m_items[size_t(i)]);
        m_items.erase(m_items.begin() + i);
        return p;
    }
    void Clear()
    {
        while (!m_items.empty())
            m_items.pop_back(); // last first
    }
    int IndexOf(const T *item) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return int(i);
        return -1;
    }
    // The first item whose (qualified) name equals name ignoring case.
    T *Find(const QString &name, bool qualified) const
    {
        for (const auto &p : m_items)
            if (p->ListName(qualified).compare(name, Qt::CaseInsensitive) == 0)
                return p.get();
        return nullptr;
    }
    bool Exists(const QString &name, bool qualified) const { return Find(name, qualified) != nullptr; }
    // The item whose identifier equals the GUID text (any case).
    T *FindUnique(const QString &id) const
    {
        const QUuid want = QUuid::fromString(id);
        if (want.isNull())
            return nullptr;
        for (const auto &p : m_items)
            if (p->Uuid() == want)
                return p.get();
        return nullptr;
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

// A list of model objects that does not own them (the warning list, search results).
template <class T>
class TSymbolObjectRefs
{
public:
    int Count() const { return int(m_items.size()); }
    T *GetItem(int index) const { return index >= 0 && index < Count() ? m_items[size_t(index)] : nullptr; }
    void Add(T *item) { m_items.push_back(item); }
    void Clear() { m_items.clear(); }
    T *FindUnique(const QString &id) const
    {
        const QUuid want = QUuid::fromString(id);
        for (T *p : m_items)
            if (!want.isNull() && p->Uuid() == want)
                return p;
        return nullptr;
    }

private:
    std::vector<T *> m_items;
};

// Told by a signal about changes of its byte order (0), data type (1) and bit length (2).
class ISignalListener
{
public:
    virtual ~ISignalListener() = default;
    // False refuses the change.
    virtual bool SignalChanging(int kind, int newValue) = 0;
    virtual void SignalChanged(int kind, bool changed) = 0;
};

// One handler: its object and which of its two handlers (0 changing, 1 changed).
struct TSymbolEvent
{
    ISignalListener *Object = nullptr;
    int Code = 0;
    bool operator==(const TSymbolEvent &o) const { return Object == o.Object && Code == o.Code; }
};

// The handlers in the order they came. A shared signal may have thousands of placements, each
// of which leaves when it goes: in a long list an entry is found through a hash and leaves a
// gap, and the gaps are closed once they make up half the list, so that emptying the list stays
// linear. Most signals have a few placements: their lists are searched and keep no hash (an
// empty hash's first table takes kilobytes, tens of thousands of signals would pay for it).
class TSymbolEventList
{
public:
    void Add(const TSymbolEvent &e);
    // Removes every entry equal to e, also adjacent duplicates.
    void Remove(const TSymbolEvent &e);
    int Count() const { return m_live; }
    const TSymbolEvent &Item(int index) const;
    void Clear();
    // A copy, so that handlers may remove themselves while the list is walked.
    std::vector<TSymbolEvent> Snapshot() const;

private:
    using TKey = std::pair<ISignalListener *, int>;
    struct TWhere
    {
        size_t Last = 0; // the latest entry of the key
        int Count = 0;
    };
    static TKey keyOf(const TSymbolEvent &e) { return {e.Object, e.Code}; }
    void closeGaps() const;
    void index() const;

    mutable std::vector<TSymbolEvent> m_events;
    mutable std::vector<char> m_alive;
    mutable QHash<TKey, TWhere> m_where; // kept once the list grew long
    mutable bool m_indexed = false;
    int m_live = 0;
};

// Hands out colour indexes evenly: the least used one that was not handed out last.
class TIntRefCountList
{
public:
    explicit TIntRefCountList(int count) : m_atLeast(std::max(count, 0)), m_RefArray(size_t(std::max(count, 0)), 0) {}
    int GetNextFreeIndex();
    void AddIndex(int index);
    void RemoveIndex(int index);
    int LastIndex() const { return m_nLastIndex; }
    int RefCount(int index) const { return index >= 0 && index < int(m_RefArray.size()) ? m_RefArray[size_t(index)] : 0; }

private:
    void recountLeast();

    int m_nLastIndex = -1;
    std::int32_t m_least = 0; // the least use count
    int m_atLeast;            // how many indexes have it
    std::vector<std::int32_t> m_RefArray;
};

} // namespace symedit
