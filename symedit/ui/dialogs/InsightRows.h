#pragma once
// The rows of the Symbols Insight list: each category of the open file (and the window's
// commands and recent files) followed by its items, and the filter that the typed text runs
// over them. Captions and descriptions are case-folded once when the rows are built, and a
// text that extends the previous one only tests the rows that matched before, so that a key
// stays cheap over tens of thousands of rows.

#include "symedit/views/core/NodeData.h"

#include <QIcon>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace symedit {

class TAppSymbols;
class TErrorObject;

// Category kinds of the list.
enum TInsightCategory : int {
    icEnums = 1, icSymbols = 3, icVirtualVars = 7, icMsgKeys = 9, icMacroKeys = 11, icSignals = 13,
    icAssignedSignals = 16, icMultiplexers = 20, icVariables = 21, icCommands = 30, icRecentFiles = 32
};
using TItemKinds = std::uint64_t;   // bit n: category kind n
constexpr TItemKinds itemKind(int kind) { return TItemKinds(1) << kind; }
// "Symbols Insight" and "Assign Signal".
TItemKinds AllInsightKinds();
constexpr TItemKinds kAssignSignalKinds = itemKind(icSignals);
// The window's actions the Commands category offers, in order; only the enabled ones are listed.
const QStringList &InsightCommandNames();
// The item kind a category's items have (enum 2, symbol 4, ... recent file 33).
int InsightItemKind(int category);
// A recent file's image number by its extension: ".sym" 11, ".dbc" 12, ".arxml" 13; else -1.
int RecentFileImageIndex(const QString &path);

struct TInsightSources
{
    const TAppSymbols *model = nullptr;
    // The window's commands that are enabled now, in the list's order (objects: the actions).
    std::vector<void *> commands;
    QStringList recentFiles;
    // A command's ribbon image (none: no image).
    std::function<QIcon(void *action)> commandImage;
};

// The object Assign Signal fits its signals to: the node's symbol or multiplexer, else its
// parent's; none otherwise.
TErrorObject *InsightReferenceObject(const TTreeNodeData *node, const TTreeNodeData *parent);

class TInsightRows
{
public:
    enum TExpandRequest { erCollapse = -1, erToggle = 0, erExpand = 1 };

    // Builds every row. Without a reference all signals are listed; with one only those valid
    // for it.
    void Build(const TInsightSources &sources, TItemKinds supported, int formatVersion,
               TErrorObject *reference = nullptr);

    // Whether categories open and close (more than one category kind supported).
    bool CanToggle() const { return m_canToggle; }
    int RowCount() const { return int(m_rows.size()); }
    const TListItemData &Row(int index) const { return *m_rows[size_t(index)]; }
    // The rows shown: not hidden and showing.
    int VisibleCount() const { return int(m_visible.size()); }
    const TListItemData *VisibleRow(int n) const;
    int VisibleRowIndex(int n) const { return n >= 0 && n < VisibleCount() ? m_visible[size_t(n)] : -1; }
    // Whether the category row has items.
    bool HasItems(int rowIndex) const;
    // The visible position of the nearest expanded category row above an item (-1: none).
    int CategoryOfVisible(int n) const;

    // Applies a search text; an empty one collapses every category again.
    void Filter(const QString &text);
    const QString &FilterText() const { return m_filter; }
    // Opens or closes the category shown at n; false when nothing changed.
    bool Expand(int n, TExpandRequest request);
    // The item rows the last non-empty filter had to test (0 for a key typed before).
    int LastTested() const { return m_lastTested; }

private:
    struct TCategoryRange
    {
        int row;     // the category row
        int first;   // its first item row
        int end;     // one past its last item row
    };
    void addCategory(int category, const TInsightSources &sources, int formatVersion, TErrorObject *reference);
    void rebuildVisible();
    void hideAllItems();
    bool matches(int row, const QString &folded) const;

    std::vector<std::unique_ptr<TListItemData>> m_rows;
    std::vector<QString> m_foldedCaption, m_foldedDescription;
    std::vector<TCategoryRange> m_categories;
    std::deque<QString> m_paths;   // the recent-file rows point at these
    std::vector<int> m_visible;
    std::vector<int> m_matched;    // item rows matching m_filter
    // The folded keys typed since the last full test, each holding the one before, with their
    // matches: a longer key tests only its predecessor's matches, a backspace tests nothing.
    std::vector<std::pair<QString, std::vector<int>>> m_chain;
    QString m_filter;
    bool m_canToggle = false;
    int m_lastTested = 0;
};

} // namespace symedit
