// The program's message filters: the filters of the open project, kept in
// step with its MessageFilters items, looked up by name (without regard to
// case) by the connections, the receive list and the tracers. Used on the
// main thread only.
#pragma once

#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/ReceiveSeams.h"

#include "common/ZentResourceStrings.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TProject;
class TProjectItem;

enum TMessageFilterEvent { feAdd, feRemove, feChanged };

// What the filters need of the program; each part may be missing.
struct TMessageFiltersHost {
    IFilterSymbols *symbols = nullptr;
    std::function<bool()> j1939Allowed;
    // The project is being closed or the main window is closing.
    std::function<bool()> closing;
    std::function<void(TMessageFilterEvent, TMessageFilter *)> fire;
    // Called before a filter is freed, so that its users let go of it.
    std::function<void(TMessageFilter *)> releasing;
    // The filter's edit dialog; true when the user confirmed.
    std::function<bool(TMessageFilter *)> showDialog;
    bool Closing() const { return closing && closing(); }
};

// The caption of the edit button of a filter's rules in the properties window.
ZENT_RESOURCESTRING(MessageFilters_EditButtonEdit, "Edit...");

namespace MessageFilterTexts {
void ApplyLanguage(int language);
}

class TMessageFilters final : public IMessageFilterList
{
public:
    static void Initialize();
    static void Cleanup();
    static TMessageFilters *Instance();
    static TMessageFiltersHost &Host();
    static bool J1939Allowed();

    TMessageFilters();
    ~TMessageFilters() override;

    int Count() const { return int(m_filters.size()); }
    TMessageFilter *Item(int index) const;
    IMessageFilter *Find(const QString &name) override { return FindFilter(name); }
    TMessageFilter *FindFilter(const QString &name) const;
    int FindIndex(const QString &name, const TMessageFilter *skip = nullptr) const;

    void Clear();
    // Reloads every filter from the project (none: no filters).
    void Update(TProject *project);
    TMessageFilter *AddFilter(const QString &name);
    TMessageFilter *DuplicateFilter(const QString &name);
    void RemoveFilter(TMessageFilter *filter);
    void RemoveFilter(const QString &name) { RemoveFilter(FindFilter(name)); }
    void RenameFilter(const QString &oldName, const QString &newName);
    // A filter item the project added below a filter's item.
    void OnAddFilterItem(TProjectItem *item);
    void UpdateFiltersSymbolsObjects();

    // "Filter1".. "Filter100", the first one free; empty when all are taken.
    QString GetUniqueName(const QString &base) const;
    QString GetNewFilterName() const;

    // The filter's project item in the open project, or none.
    static TProjectItem *ProjectItemOf(const QString &name);

    TAutomationSlot &automation() { return m_automation; }

private:
    void appendToProject(const QString &name);
    void free(TMessageFilter *filter);

    std::vector<std::unique_ptr<TMessageFilter>> m_filters;
    bool m_fUpdating = false;
    bool m_fAddingRemoving = false;
    TAutomationSlot m_automation;  // last: disconnected before anything else goes
};
