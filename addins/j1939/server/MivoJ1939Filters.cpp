/*
 * Keeps a node's filters as an ordered list of COM objects beside the filter table of its core,
 * which does the filtering. Add changes the table first and creates an object only when the table
 * grew; Remove, Clear and OpenThroughout drop the objects first and then change the table. Each
 * filter points back to its collection without counting it, so the collection unlinks a filter
 * before releasing it. Indexes are 1-based throughout.
 */
#include "addins/j1939/server/MivoJ1939Filters.h"

#include "addins/j1939/J1939Core.h"
#include "common/automation/Enum_Impl.h"
#include "platform/com/OleException.h"

#include <utility>

// ---------------------------------------------------------------- filter

CMivoJ1939Filter::CMivoJ1939Filter() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939Filter) {}

// Links the filter and stores its values. The collection pointer is not counted, so Unlink must be
// called before the collection goes.
void CMivoJ1939Filter::Setup(CMivoJ1939Filters *collection, int32_t mask, int32_t pgn, uint8_t priority,
                             uint8_t source, uint8_t destination)
{
    m_collection = collection;
    m_mask = mask;
    m_pgn = pgn;
    m_priority = priority;
    m_source = source;
    m_destination = destination;
}

void CMivoJ1939Filter::checkLinked() const
{
    if (!m_collection)
        throw EOleSysError(E_POINTER);
}

// Returns a counted reference, so a caller can hold the collection longer than this filter does.
ComPtr<IMivoJ1939Filters> CMivoJ1939Filter::Collection()
{
    checkLinked();
    return ComPtr<IMivoJ1939Filters>(static_cast<IMivoJ1939Filters *>(m_collection));
}

uint8_t CMivoJ1939Filter::DestinationAddress()
{
    checkLinked();
    return m_destination;
}

uint8_t CMivoJ1939Filter::SourceAddress()
{
    checkLinked();
    return m_source;
}

uint8_t CMivoJ1939Filter::Priority()
{
    checkLinked();
    return m_priority;
}

int32_t CMivoJ1939Filter::PGN()
{
    checkLinked();
    return m_pgn;
}

TFilterMask CMivoJ1939Filter::Flags()
{
    checkLinked();
    return TFilterMask(m_mask);
}

TFilterMask CMivoJ1939Filter::GetAllData(uint8_t &da, uint8_t &sa, uint8_t &priority, int32_t &pgn)
{
    checkLinked();
    da = m_destination;
    sa = m_source;
    priority = m_priority;
    pgn = m_pgn;
    return TFilterMask(m_mask);
}

// Late-bound form: the typed overload fills plain locals first, so the caller's variants stay
// untouched if the filter is unlinked and the call throws.
int32_t CMivoJ1939Filter::GetAllData(Variant &da, Variant &sa, Variant &priority, Variant &pgn)
{
    uint8_t d = 0, s = 0, p = 0;
    int32_t g = 0;
    const TFilterMask mask = GetAllData(d, s, p, g);
    da = Variant(d);
    sa = Variant(s);
    priority = Variant(p);
    pgn = Variant(g);
    return mask;
}

// ------------------------------------------------------------ collection

CMivoJ1939Filters::CMivoJ1939Filters() : TAutoObjectEx(&J1939AddIn6TypeLib(), IID_IMivoJ1939Filters) {}

CMivoJ1939Filters::~CMivoJ1939Filters() { releaseAll(); }

// Empties the list before any filter is released, so code reached from a release finds no stale
// pointers in it. A filter that a client still holds lives on, unlinked, and answers E_POINTER.
void CMivoJ1939Filters::releaseAll()
{
    const QList<CMivoJ1939Filter *> filters = std::exchange(m_filters, {});
    for (CMivoJ1939Filter *f : filters) {
        f->Unlink();
        f->ObjRelease();
    }
}

clsJ1939Core &CMivoJ1939Filters::core() const
{
    if (!m_core)
        throw EOleSysError(E_POINTER);
    return *m_core;
}

// The enumerator gets its own list of counted references, so later Add or Remove calls do not
// alter a running enumeration.
ComPtr<IUnknown> CMivoJ1939Filters::NewEnum()
{
    QList<ComPtr<IUnknown>> items;
    for (CMivoJ1939Filter *f : std::as_const(m_filters))
        items << ComPtr<IUnknown>(f->dispatch());
    return ComPtr<IUnknown>(new TEnumVariant(static_cast<IMivoJ1939Filters *>(this), items));
}

// An index of 0 or below gives E_INVALIDARG, one past the end E_FAIL. Index 1 is the first filter.
ComPtr<IMivoJ1939Filter> CMivoJ1939Filters::Item(int32_t index)
{
    if (index <= 0)
        throw EOleSysError(E_INVALIDARG);
    if (m_filters.isEmpty() || index > m_filters.size())
        throw EOleSysError(E_FAIL);
    return ComPtr<IMivoJ1939Filter>(static_cast<IMivoJ1939Filter *>(m_filters.at(index - 1)));
}

ComPtr<IMivoJ1939Filter> CMivoJ1939Filters::Add(int32_t flag, int32_t pgn, uint8_t priority, uint8_t source,
                                                uint8_t destination)
{
    clsJ1939FilterTable &table = core().FilterTable();
    // The count tells a new entry from a call that succeeded without adding one: if it stays at 3,
    // say, no object is made.
    const int before = table.FilterCount();
    TJ1939FilterItem item;
    item.pgn = uint32_t(pgn);
    item.priority = priority;
    item.source = source;
    item.destination = destination;
    // A refused mask, a duplicate or a refusal of the driver is no error of
    // Add: no filter object, and the node's LastError says why.
    if (!table.AddFilter(flag, item) || table.FilterCount() <= before)
        return nullptr;
    auto *filter = new CMivoJ1939Filter;
    filter->Initialize();
    filter->Setup(this, flag, pgn, priority, source, destination);
    // This is the list's own reference, given back in releaseAll or Remove; the returned ComPtr
    // holds another.
    filter->ObjAddRef();
    m_filters.append(filter);
    return ComPtr<IMivoJ1939Filter>(static_cast<IMivoJ1939Filter *>(filter));
}

bool CMivoJ1939Filters::Remove(int32_t index)
{
    clsJ1939Core &c = core();
    if (index <= 0 || index > m_filters.size())
        throw EOleSysError(E_INVALIDARG);
    // The filter leaves the list first, so the filters behind it move down by one index.
    CMivoJ1939Filter *filter = m_filters.takeAt(index - 1);
    uint8_t da = 0, sa = 0, prio = 0;
    int32_t pgn = 0;
    // The values must be read while the filter is still linked, since GetAllData throws after
    // Unlink, and before the release, which may destroy the object.
    const int32_t mask = filter->GetAllData(da, sa, prio, pgn);
    filter->Unlink();
    filter->ObjRelease();
    TJ1939FilterItem item;
    item.pgn = uint32_t(pgn);
    item.priority = prio;
    item.source = sa;
    item.destination = da;
    // The table entry is found by mask and values, not by index, so the item is rebuilt just as
    // Add built it.
    return c.FilterTable().RemoveFilter(mask, item);
}

bool CMivoJ1939Filters::Clear()
{
    // Fetching the core first makes a collection without one throw before its list is touched.
    clsJ1939Core &c = core();
    releaseAll();
    return c.FilterTable().ClearFilters();
}

bool CMivoJ1939Filters::OpenThroughout()
{
    clsJ1939Core &c = core();
    releaseAll();
    return c.FilterTable().OpenThroughout();
}

bool CMivoJ1939Filters::IsOpenThroughout() { return core().FilterTable().IsOpenThroughout(); }

bool CMivoJ1939Filters::Get(int32_t index, int32_t &flag, int32_t &pgn, uint8_t &priority, uint8_t &source,
                            uint8_t &destination)
{
    // Called only for its check: a collection without a core throws, while a bad index merely
    // returns false.
    core();
    if (index < 1 || index > m_filters.size())
        return false;
    // The filter hands out destination, source, priority and PGN, the reverse of this method's
    // parameter order.
    flag = m_filters.at(index - 1)->GetAllData(destination, source, priority, pgn);
    return true;
}

bool CMivoJ1939Filters::Get(int32_t index, Variant &flag, Variant &pgn, Variant &priority, Variant &source,
                            Variant &destination)
{
    int32_t f = 0, g = 0;
    uint8_t p = 0, s = 0, d = 0;
    // The variants are written only when the filter exists; otherwise they keep what the caller
    // had in them.
    const bool found = Get(index, f, g, p, s, d);
    if (found) {
        flag = Variant(f);
        pgn = Variant(g);
        priority = Variant(p);
        source = Variant(s);
        destination = Variant(d);
    }
    return found;
}

ComPtr<IMivoJ1939Node> CMivoJ1939Filters::Parent()
{
    core();
    return ComPtr<IMivoJ1939Node>(m_node);
}
