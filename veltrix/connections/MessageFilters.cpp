/*
 * Owns the filters in memory and carries their adding and removing over to the items of the active
 * project. AddFilter and DuplicateFilter settle a free name, store the filter, fire the event and
 * then append the project item; RemoveFilter fires, removes the item and frees the filter last.
 * m_fAddingRemoving blocks calls that come back while the project items are being changed here,
 * and m_fUpdating marks a reload by Update. Filters are destroyed through free(), so that the
 * releasing hook runs first.
 */
#include "veltrix/connections/MessageFilters.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/GermanTexts.h"

#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

namespace {

ZENT_RESOURCESTRING(MessageFilters_Filter, "Filter");
ZENT_RESOURCESTRING(MessageFilters_CopyOf, "Copy of");

const TGermanText kGermanMessageFilters[] = {
    {&MessageFilters_Filter, "Filter"},
    {&MessageFilters_CopyOf, "Kopie von"},
    {&MessageFilters_EditButtonEdit, "Bearbeiten..."},
};

void addMessageFiltersStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanMessageFilters)
        s.Add(*g.record);
}

std::unique_ptr<TMessageFilters> g_instance;

// Null without an active project. Update reads through projectItems() instead, which it checks for
// null.
TProjectItems *projectFilters()
{
    TProject *project = ConnectionsHost().ActiveProject();
    return project ? &project->messageFilters().projectItemsRequired() : nullptr;
}

// Sets a flag for a scope, also when an exception passes.
struct TFlagScope {
    explicit TFlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    // Sets false and does not restore the earlier value, so two scopes on the same flag must not
    // be nested: the end of the inner one would clear it for the outer one too.
    ~TFlagScope() { m_flag = false; }
    bool &m_flag;
};

} // namespace

namespace MessageFilterTexts {
void ApplyLanguage(int language) { ApplyGermanTexts(kGermanMessageFilters, addMessageFiltersStrings, language); }
} // namespace MessageFilterTexts

void TMessageFilters::Initialize()
{
    if (!g_instance)
        g_instance = std::make_unique<TMessageFilters>();
}

// The destructor clears the list and calls Host().releasing for each filter, so the hook must
// still be usable here. Instance() already returns null by then, as reset() empties the pointer
// before it deletes.
void TMessageFilters::Cleanup() { g_instance.reset(); }

TMessageFilters *TMessageFilters::Instance() { return g_instance.get(); }

// Lives apart from the list, so the hooks can be set before Initialize and stay set after Cleanup.
TMessageFiltersHost &TMessageFilters::Host()
{
    static TMessageFiltersHost host;
    return host;
}

bool TMessageFilters::J1939Allowed() { return Host().j1939Allowed && Host().j1939Allowed(); }

TMessageFilters::TMessageFilters() = default;

TMessageFilters::~TMessageFilters() { Clear(); }

// Counts from 0, unlike the project's items, which Update reads from 1.
TMessageFilter *TMessageFilters::Item(int index) const
{
    return index >= 0 && index < Count() ? m_filters[size_t(index)].get() : nullptr;
}

TMessageFilter *TMessageFilters::FindFilter(const QString &name) const
{
    const int i = FindIndex(name);
    return i >= 0 ? m_filters[size_t(i)].get() : nullptr;
}

// The skip argument leaves one filter out of the search, so that a filter being renamed does not
// collide with itself.
int TMessageFilters::FindIndex(const QString &name, const TMessageFilter *skip) const
{
    for (size_t i = 0; i < m_filters.size(); ++i)
        if (m_filters[i].get() != skip && m_filters[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The hook runs while the filter is still in the list and intact, so its users can still read it
// as they let go.
void TMessageFilters::free(TMessageFilter *filter)
{
    if (Host().releasing)
        Host().releasing(filter);
    for (auto it = m_filters.begin(); it != m_filters.end(); ++it)
        if (it->get() == filter) {
            // Destroys the filter and invalidates the iterator, so the loop must be left at once.
            m_filters.erase(it);
            return;
        }
}

void TMessageFilters::Clear()
{
    // free() erases from the vector, so the loop asks for the last element afresh each time and
    // holds no iterator.
    while (!m_filters.empty())
        free(m_filters.back().get());
}

void TMessageFilters::Update(TProject *project)
{
    // Keeps OnAddFilterItem from adding rules while LoadFromProjectItem reads them.
    TFlagScope updating(m_fUpdating);
    Clear();
    if (!project)
        return;
    const TProjectItems *items = project->messageFilters().projectItems();
    for (int i = 1; items && i <= items->count(); ++i) {
        TProjectItem *item = items->item(i);
        if (TMessageFilter *filter = AddFilter(item->name()))
            filter->LoadFromProjectItem(item);
    }
}

// The base itself is not tested: with "motor1" in the list, "Motor" gives "Motor2", and with an
// empty list it gives "Motor1".
QString TMessageFilters::GetUniqueName(const QString &base) const
{
    for (int n = 1; n <= 100; ++n) {
        const QString name = base + QString::number(n);
        if (FindIndex(name) < 0)
            return name;
    }
    return QString();
}

QString TMessageFilters::GetNewFilterName() const { return GetUniqueName(ZentGetResourceString(MessageFilters_Filter)); }

TProjectItem *TMessageFilters::ProjectItemOf(const QString &name)
{
    TProjectItems *items = projectFilters();
    return items ? items->find(name) : nullptr;
}

void TMessageFilters::appendToProject(const QString &name)
{
    IConnectionsHost &host = ConnectionsHost();
    if (!host.HasApplication() || host.HandlingProjectEvent())
        return;
    if (TProjectItems *items = projectFilters()) {
        // If the project calls back into AddFilter for the new item, the flag makes that call
        // return null, so no second filter appears.
        TFlagScope adding(m_fAddingRemoving);
        items->doAddItem(name, TProjectItemKind::MessageFilter);
    }
}

TMessageFilter *TMessageFilters::AddFilter(const QString &name)
{
    if (m_fAddingRemoving)
        return nullptr;
    QString newName = name.isEmpty() ? GetNewFilterName() : name;
    // A taken "Engine" becomes "Engine1", so callers should read the name from the returned
    // filter.
    if (FindIndex(newName) >= 0)
        newName = GetUniqueName(newName);
    // All hundred numbered names are taken: a nameless filter would be unreachable.
    if (newName.isEmpty())
        return nullptr;
    m_filters.push_back(std::make_unique<TMessageFilter>(this, newName));
    TMessageFilter *filter = m_filters.back().get();
    // No add event while a project opens. Listeners find the filter in the list, but its project
    // item is appended only afterwards.
    if (ConnectionsHost().HasApplication() && !ConnectionsHost().IsOpeningProject() && Host().fire)
        Host().fire(feAdd, filter);
    appendToProject(newName);
    return filter;
}

TMessageFilter *TMessageFilters::DuplicateFilter(const QString &name)
{
    TMessageFilter *templ = FindFilter(name);
    if (m_fAddingRemoving || !templ)
        return nullptr;
    // Copying "Filter1" gives "Copy of Filter1"; a second copy appends a number to that and
    // becomes "Copy of Filter11".
    QString newName = ZentGetResourceString(MessageFilters_CopyOf) + QLatin1Char(' ') + templ->Name();
    if (FindIndex(newName) >= 0)
        newName = GetUniqueName(newName);
    if (newName.isEmpty() || FindIndex(newName) >= 0)
        return nullptr;
    m_filters.push_back(std::make_unique<TMessageFilter>(*templ, newName));
    TMessageFilter *filter = m_filters.back().get();
    if (ConnectionsHost().HasApplication() && !ConnectionsHost().IsOpeningProject() && Host().fire)
        Host().fire(feAdd, filter);
    appendToProject(newName);
    // appendToProject passes only the name, so the copied content has to be written to the item
    // here.
    if (TProjectItem *item = ProjectItemOf(newName); item && !ConnectionsHost().HandlingProjectEvent())
        filter->SaveToProjectItem(item);
    return filter;
}

// The pointer is dead after this call unless it returned early. Null is accepted, because the
// overload by name passes on whatever FindFilter returns.
void TMessageFilters::RemoveFilter(TMessageFilter *filter)
{
    if (m_fAddingRemoving || !filter)
        return;
    IConnectionsHost &host = ConnectionsHost();
    try {
        if (host.HasApplication()) {
            if (!host.IsOpeningProject() && Host().fire)
                Host().fire(feRemove, filter);
            if (!host.HandlingProjectEvent())
                if (TProjectItems *items = projectFilters())
                    if (TProjectItem *item = items->find(filter->Name())) {
                        // A RemoveFilter call coming back from the project returns at once;
                        // otherwise the filter would be freed while it is still in use here.
                        TFlagScope removing(m_fAddingRemoving);
                        items->removeItem(item);
                    }
        }
    } catch (...) {
        // The filter leaves the list even when an event handler or the project throws; the caller
        // still gets the exception.
        free(filter);
        throw;
    }
    free(filter);
}

void TMessageFilters::RenameFilter(const QString &oldName, const QString &newName)
{
    TMessageFilter *filter = FindFilter(oldName);
    if (!filter)
        return;
    QString name = newName;
    // Changing "filter1" to "Filter1" passes, as the filter itself is skipped; a name held by
    // another filter gets a number.
    if (FindIndex(name, filter) >= 0)
        name = GetUniqueName(name);
    filter->SetName(name);
}

void TMessageFilters::OnAddFilterItem(TProjectItem *item)
{
    if (m_fUpdating || !item || !item->collection() || !item->collection()->parent())
        return;
    // The item's collection belongs to the filter's own item, whose name leads to the filter.
    if (TMessageFilter *filter = FindFilter(item->collection()->parent()->name()))
        filter->AddFilterItem();
}

void TMessageFilters::UpdateFiltersSymbolsObjects()
{
    // The called method must not add or remove filters, as that would invalidate this loop.
    for (const auto &f : m_filters)
        f->UpdateItemsSymbolsObjects();
}
