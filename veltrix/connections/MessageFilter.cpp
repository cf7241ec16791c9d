/*
 * Keeps the rules of a message filter and decides with them which frames pass. Two things are
 * derived from the rule list, the per-bus pointers in m_busRules and the flags in
 * m_OnlyExcludeItems, and decideFrame reads only these, so they must be renewed when rules change.
 * Edits go through Changed, which notifies, saves to the project item and renews the derived
 * state, unless a BeginUpdate bracket postpones it. The lock is not recursive: Changed,
 * SaveToProjectItem and UpdateOnlyExcludeItems must be called without it.
 */
#include "veltrix/connections/MessageFilter.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageFilters.h"

#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

using Guard = std::lock_guard<std::mutex>;

TMessageFilter::TMessageFilter(TMessageFilters *collection, const QString &name)
    : m_collection(collection), m_strName(name)
{
}

TMessageFilter::TMessageFilter(const TMessageFilter &templ, const QString &name)
    : m_collection(templ.m_collection), m_fEnabled(templ.m_fEnabled), m_strName(name),
      m_strDescription(templ.m_strDescription)
{
    // Keeps the source's rules still while they are copied. The update count, properties cookie
    // and automation object are not taken over; the copy starts with its own.
    Guard guard(templ.m_lock);
    for (const auto &item : templ.m_items)
        m_items.push_back(std::make_unique<TMessageFilterItem>(this, *item));
    std::copy(std::begin(templ.m_OnlyExcludeItems), std::end(templ.m_OnlyExcludeItems), m_OnlyExcludeItems);
    // The lists must point to the copied rules, not to those of `templ`, so they are built anew.
    // Its own lock is not needed, as no other thread can know this object yet.
    RebuildRulesLocked();
}

TMessageFilter::~TMessageFilter()
{
    // The properties window and automation are detached first, while the rules still exist.
    RemovePropertySet(m_nPropsCookie);
    m_automation.reset();
    Guard guard(m_lock);
    m_items.clear();
}

QString TMessageFilter::FileNameCompatibleName() const
{
    // Spaces and control characters go too: "Rx: Bus 1/2" becomes "RxBus12". The result is not
    // unique, as "A B" and "AB" give the same text, and it can be empty.
    static const QString invalid = QStringLiteral("\\/:*?\"<>| ");
    QString out;
    for (QChar c : m_strName)
        if (!invalid.contains(c) && c.unicode() >= 32)
            out += c;
    return out;
}

void TMessageFilter::SetName(const QString &name)
{
    TProject *project = ConnectionsHost().ActiveProject();
    if (name.isEmpty() || name == m_strName || !project)
        return;
    QString newName = name;
    if (m_collection && m_collection->FindIndex(newName, this) >= 0)
        newName = m_collection->GetUniqueName(newName);
    // The name is tested again because GetUniqueName may have replaced it.
    if (newName.isEmpty() || newName == m_strName)
        return;
    // The project item is renamed before m_strName changes: the old name is needed to find it
    // here, and Changed then looks it up under the new one.
    if (TProjectItems *items = project->messageFilters().projectItems())
        items->renameItem(m_strName, newName);
    m_strName = newName;
    Changed();
}

void TMessageFilter::SetEnabled(bool v)
{
    if (v != m_fEnabled) {
        m_fEnabled = v;
        Changed();
    }
}

void TMessageFilter::SetDescription(const QString &text)
{
    if (text != m_strDescription) {
        m_strDescription = text;
        Changed();
    }
}

// ---- items ----

TMessageFilterItem *TMessageFilter::Item(int index) const
{
    Guard guard(m_lock);
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].get() : nullptr;
}

// The filter owns the returned rule; the pointer holds until RemoveFilterItem, ClearItems or the
// filter's end.
TMessageFilterItem *TMessageFilter::AddFilterItem()
{
    TMessageFilterItem *item = nullptr;
    {
        Guard guard(m_lock);
        m_items.push_back(std::make_unique<TMessageFilterItem>(this));
        item = m_items.back().get();
        RebuildRulesLocked();
    }
    // Called after the lock is released, since Changed takes it again and would otherwise
    // deadlock.
    Changed();
    return item;
}

void TMessageFilter::RemoveFilterItem(TMessageFilterItem *item)
{
    if (!item)
        return;
    bool found = false;
    {
        Guard guard(m_lock);
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->get() == item) {
                m_items.erase(it);
                found = true;
                break;
            }
        // Must happen under the same lock as the erase, or m_busRules would keep a pointer to the
        // deleted rule.
        RebuildRulesLocked();
    }
    // A rule that is not in this filter causes no notice and no save.
    if (found)
        Changed();
}

void TMessageFilter::ClearItems()
{
    {
        Guard guard(m_lock);
        m_items.clear();
        RebuildRulesLocked();
    }
    // Unlike adding or removing a rule, this neither notifies nor saves; it only renews the
    // derived state.
    UpdateOnlyExcludeItems();
}

// ---- decisions ----

template <class Decide> bool TMessageFilter::decideFrame(int bus, Decide decide) const
{
    // A disabled filter lets every frame through, even one with a bus number out of range.
    if (!m_fEnabled)
        return true;
    if (bus < 1 || bus > 16)
        return false;
    // The first rule that decides ends the walk, so order matters: an exclude rule placed after an
    // include rule that accepts the frame is not asked.
    for (const TMessageFilterItem *item : m_busRules[bus - 1]) {
        const bool answer = decide(*item);
        // For an exclude rule the answer false means drop the frame, and true means go on to the
        // next rule. For an include rule true passes the frame, and false goes on.
        if (item->Exclude()) {
            if (!answer)
                return false;
        } else if (answer) {
            return true;
        }
    }
    // No rule decided. With only exclude rules on the bus the frame passes; with an include rule
    // that did not match, or with no rule at all, it is dropped.
    return m_OnlyExcludeItems[bus - 1];
}

void TMessageFilter::RebuildRulesLocked()
{
    // Enabled and AppliesTo are evaluated now and not per frame, so a rule whose bus or enabled
    // state changes later has no effect on decisions until the next rebuild.
    for (int b = 1; b <= 16; ++b) {
        std::vector<const TMessageFilterItem *> &rules = m_busRules[b - 1];
        rules.clear();
        for (const auto &p : m_items)
            if (p->Enabled() && p->AppliesTo(b))
                rules.push_back(p.get());
    }
}

template <class Answer> bool TMessageFilter::anyItem(Answer answer) const
{
    // Looks at the enabled state of the rules but not at that of the filter, and makes no
    // difference between include and exclude. It takes no lock itself.
    for (const auto &p : m_items)
        if (p->Enabled() && answer(*p))
            return true;
    return false;
}

bool TMessageFilter::FilterRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol)
{
    IFilterSymbols *symbols = TMessageFilters::Host().symbols;
    return decideFrame(bus, [&](const TMessageFilterItem &i) { return i.FilterRxMessage(bus, msg, symbol, mux, symbols); });
}

bool TMessageFilter::FilterRxMessageLocked(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol)
{
    // FilterRxMessage itself must stay free of this lock, or this call would block on itself.
    Guard guard(m_lock);
    return FilterRxMessage(bus, msg, mux, symbol);
}

bool TMessageFilter::FilterTxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol)
{
    IFilterSymbols *symbols = TMessageFilters::Host().symbols;
    return decideFrame(bus, [&](const TMessageFilterItem &i) { return i.FilterTxMessage(bus, msg, symbol, mux, symbols); });
}

bool TMessageFilter::FilterErrorWarning(int bus)
{
    return anyItem([bus](const TMessageFilterItem &i) { return i.FilterErrorWarning(bus); });
}

bool TMessageFilter::FilterErrorFrame(int bus)
{
    return anyItem([bus](const TMessageFilterItem &i) { return i.FilterErrorFrame(bus); });
}

bool TMessageFilter::FilterEvent(int bus)
{
    return anyItem([bus](const TMessageFilterItem &i) { return i.FilterEvent(bus); });
}

bool TMessageFilter::UsesBus(int bus)
{
    return anyItem([bus](const TMessageFilterItem &i) { return i.AppliesTo(bus); });
}

bool TMessageFilter::RefersToBus(const std::function<bool(int)> &test)
{
    // `test` runs while the lock is held, so it must not call members of this filter that take it,
    // such as Item.
    Guard guard(m_lock);
    return anyItem([&test](const TMessageFilterItem &i) {
        if (i.Bus() != 0)
            return test(i.Bus());
        for (int b = 1; b <= 16; ++b)
            if (test(b))
                return true;
        return false;
    });
}

// ---- change ----

bool TMessageFilter::EndUpdate()
{
    // Lowers the count without letting it fall below 0, even when threads compete: a failed
    // exchange reloads `count` and the test is repeated.
    int count = m_nUpdateCount.load();
    do {
        if (count <= 0) {
            m_nUpdateCount = 0;
            return false;
        }
    } while (!m_nUpdateCount.compare_exchange_weak(count, count - 1));
    // The outermost bracket has closed: with a count of 2 the first EndUpdate only rebuilds the
    // rules, and the second runs Changed, which by then sees 0 and goes ahead.
    if (count == 1) {
        Changed();
    } else {
        // Rules loaded inside the bracket are decided on at once.
        Guard guard(m_lock);
        RebuildRulesLocked();
    }
    return true;
}

void TMessageFilter::Changed()
{
    if (m_nUpdateCount > 0)
        return;
    IConnectionsHost &host = ConnectionsHost();
    if (host.HasApplication()) {
        if (!host.IsOpeningProject() && TMessageFilters::Host().fire)
            TMessageFilters::Host().fire(feChanged, this);
        // While a project event is being handled nothing is written back to the project item.
        if (!host.HandlingProjectEvent())
            if (TProjectItem *item = TMessageFilters::ProjectItemOf(m_strName)) {
                item->beginUpdate();
                SaveToProjectItem(item);
                item->endUpdate();
            }
    }
    UpdateOnlyExcludeItems();
    if (m_nPropsCookie > 0)
        RefreshPropertySets();
}

void TMessageFilter::UpdateOnlyExcludeItems()
{
    bool result[16] = {};
    {
        Guard guard(m_lock);
        for (int b = 1; b <= 16; ++b) {
            bool any = false, include = false;
            for (const auto &p : m_items)
                if (p->Enabled() && p->AppliesTo(b)) {
                    any = true;
                    include = include || !p->Exclude();
                }
            // With a single exclude rule for bus 3, bus 3 gets true. Bus 4, with no rules, gets
            // false, and so does a bus with at least one include rule.
            result[b - 1] = any && !include;
        }
        // Lists and flags change under one lock, so a decision that takes it sees both from the
        // same state.
        RebuildRulesLocked();
        std::copy(std::begin(result), std::end(result), m_OnlyExcludeItems);
    }
}

void TMessageFilter::UpdateItemsSymbolsObjects()
{
    Guard guard(m_lock);
    for (const auto &p : m_items)
        p->UpdateSymbolsObjects(TMessageFilters::Host().symbols);
}

// ---- project item ----

void TMessageFilter::LoadFromProjectItem(TProjectItem *pItem)
{
    if (!pItem || !pItem->object())
        return;
    // Each AddFilterItem below would otherwise notify and save a half-loaded filter. Rules already
    // present stay; loaded ones are appended.
    BeginUpdate();
    const TVTAttributes &a = pItem->object()->attributes();
    bool found = false;
    const bool enabled = a.getBoolAttribute(QStringLiteral("Enabled"), &found);
    // A missing attribute keeps the present state, so a new filter stays enabled.
    if (found)
        m_fEnabled = enabled;
    m_strDescription = a.value(QStringLiteral("Description"));
    // Older projects kept these three options on the filter itself.
    const bool rtr = a.getBoolAttribute(QStringLiteral("RTR"));
    const bool warnings = a.getBoolAttribute(QStringLiteral("ErrorWarnings"));
    const bool frames = a.getBoolAttribute(QStringLiteral("ErrorFrames"));
    if (rtr || warnings || frames) {
        // Added before the children, so this rule comes ahead of them in decision order.
        TMessageFilterItem *options = AddFilterItem();
        options->SetType(fikOptions);
        options->SetRTR(rtr);
        options->SetErrorWarnings(warnings);
        options->SetErrorFrames(frames);
    }
    const TProjectItems *children = pItem->projectItems();
    // Project items are counted from 1.
    for (int i = 1; children && i <= children->count(); ++i) {
        TMessageFilterItem *item = AddFilterItem();
        item->LoadFromProjectItem(children->item(i));
        if (item->Is50Style()) {
            // `item` stays valid when the list grows, because the vector moves the owning pointers
            // and not the rules.
            TMessageFilterItem *extended = AddFilterItem();
            // The extended rule is derived first, while `item` still holds the old range; the next
            // call changes it.
            extended->MakeExtendedRangeOf(*item);
            item->TakeOldRangeStandardPart();
        } else if (item->Type() == fikJ1939 && !TMessageFilters::J1939Allowed()) {
            RemoveFilterItem(item);
        }
    }
    // The rules were filled in after they were added, so the per-bus lists are out of date until
    // this call renews them.
    EndUpdate();
}

void TMessageFilter::SaveToProjectItem(TProjectItem *pItem)
{
    if (!pItem || !pItem->object())
        return;
    pItem->beginUpdate();
    TVTAttributes &a = pItem->object()->attributes();
    a.clear();
    if (!m_strDescription.isEmpty())
        a.setStringAttribute(QStringLiteral("Description"), m_strDescription);
    TProjectItems &children = pItem->projectItemsRequired();
    children.clearSilently();
    TProject *project = pItem->project();
    // Remembers whether events were on, so that a project that had them off stays silent
    // afterwards.
    const bool events = project && project->fireEvents();
    if (project)
        project->disableEvents();
    {
        // The children are written in list order, which loading relies on to restore the decision
        // order.
        Guard guard(m_lock);
        for (const auto &item : m_items)
            item->SaveToProjectItem(children.append(TProjectItemKind::MessageFilterItem));
    }
    if (project && events)
        project->enableEvents();
    pItem->endUpdate();
}
