// A named message filter: an ordered list of rules that decides per frame
// whether it passes. Changes happen on the main thread under the filter's
// lock; the main thread's per-frame decision reads without it (nothing else
// changes the rules meanwhile), every other thread takes it.
#pragma once

#include "veltrix/connections/MessageFilterItem.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class TMessageFilters;
class TProjectItem;

class TMessageFilter final : public IMessageFilter
{
public:
    TMessageFilter(TMessageFilters *collection, const QString &name);
    // A copy of `templ` under a new name (duplicates, the tracer's background pass).
    TMessageFilter(const TMessageFilter &templ, const QString &name);
    ~TMessageFilter() override;

    TMessageFilters *Collection() const { return m_collection; }
    QString Name() const override { return m_strName; }
    bool Enabled() const override { return m_fEnabled; }
    const QString &Description() const { return m_strDescription; }
    // Without spaces and characters a file name cannot hold.
    QString FileNameCompatibleName() const;
    void SetName(const QString &name);
    void SetEnabled(bool v);
    void SetDescription(const QString &text);

    int ItemCount() const { return int(m_items.size()); }
    TMessageFilterItem *Item(int index) const;
    TMessageFilterItem *AddFilterItem();
    void RemoveFilterItem(TMessageFilterItem *item);
    void ClearItems();

    // Decisions on the main thread (no lock).
    bool FilterRxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol) override;
    bool FilterTxMessage(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol);
    bool FilterErrorWarning(int bus);
    bool FilterErrorFrame(int bus) override;
    bool FilterEvent(int bus);
    bool UsesBus(int bus) override;
    // The receive decision for another thread (automation, workers).
    bool FilterRxMessageLocked(int bus, const TMsgBuff &msg, TMultiplexer *mux, TSymbol *symbol);
    // Whether an enabled item refers to a bus for which `test` holds (0 asks 1..16).
    bool RefersToBus(const std::function<bool(int bus)> &test);

    void BeginUpdate() { ++m_nUpdateCount; }
    // False when the count was already 0 (nothing happens then).
    bool EndUpdate();
    void Changed();
    void UpdateOnlyExcludeItems();
    void UpdateItemsSymbolsObjects();
    bool OnlyExcludeItems(int bus) const { return bus >= 1 && bus <= 16 && m_OnlyExcludeItems[bus - 1]; }

    void LoadFromProjectItem(TProjectItem *item);
    void SaveToProjectItem(TProjectItem *item);
    TAutomationSlot &automation() { return m_automation; }
    // The cookie of the filter's set in the properties window; 0 when not shown.
    int32_t PropsCookie() const { return m_nPropsCookie; }
    void SetPropsCookie(int32_t cookie) { m_nPropsCookie = cookie; }
    // Held by main-thread changes of the rules.
    std::mutex &Lock() const { return m_lock; }
    // Renews the per-bus rule lists; the caller holds the lock.
    void RebuildRulesLocked();

private:
    template <class Decide> bool decideFrame(int bus, Decide decide) const;
    template <class Answer> bool anyItem(Answer answer) const;

    TMessageFilters *m_collection;
    std::atomic<int> m_nUpdateCount{0};
    int32_t m_nPropsCookie = 0;
    bool m_fEnabled = true;
    QString m_strName, m_strDescription;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<TMessageFilterItem>> m_items;
    bool m_OnlyExcludeItems[16] = {};
    // Per bus the enabled rules that apply to it, in decision order: a rule of
    // another bus never decides, so the decision walks only these.
    std::vector<const TMessageFilterItem *> m_busRules[16];
    TAutomationSlot m_automation;  // last: disconnected before anything else goes
};
