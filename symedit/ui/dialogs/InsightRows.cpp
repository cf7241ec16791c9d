/*
 * Builds a flat list of category rows, each followed by its items, and tracks which rows are
 * visible. Build collects and sorts the rows; after that, Filter and Expand leave the rows in
 * place and change just their hidden, showing and expanded flags. rebuildVisible turns those flags
 * into the visible index list, so it has to follow each change of flags. The folded caption and
 * description arrays run parallel to the rows and must grow together with them.
 */
#include "symedit/ui/dialogs/InsightRows.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"

#include <QLocale>

#include <algorithm>
#include <bit>

namespace symedit {

namespace {

// The system locale's lower case; the locale is looked up once, not per text.
QString fold(const QString &text)
{
    // Looked up at the first call and kept, so a later change of the system locale has no effect
    // on the folding.
    static const QLocale locale = QLocale::system();
    return locale.toLower(text);
}

template <class Fn>
void forEachMux(const TAppSymbols &model, Fn fn)
{
    for (int s = 0; s < model.Count(); ++s) {
        const TMultiplexors &muxes = model.GetSymbol(s)->Multiplexors();
        for (int m = 0; m < muxes.Count(); ++m)
            fn(muxes.GetMultiplexor(m));
    }
}

} // namespace

TItemKinds AllInsightKinds()
{
    TItemKinds kinds = 0;
    for (int k : {icEnums, icSymbols, icVirtualVars, icMsgKeys, icMacroKeys, icSignals, icAssignedSignals,
                  icMultiplexers, icVariables, icCommands, icRecentFiles})
        kinds |= itemKind(k);
    return kinds;
}

const QStringList &InsightCommandNames()
{
    static const QStringList names = {
        "File_New", "File_Open", "File_Save", "File_SaveAs", "File_Close", "File_Obfuscate", "File_Convert",
        "File_Print", "File_PrintPreview", "File_ImportDBC", "File_ImportARXML", "File_ExportDBC", "Tools_Options",
        "View_RefreshItemNavigator", "Print_Setup", "Print_Quick", "Edit_AddEnum", "Edit_AddSymbol",
        "Edit_EnumAddValue", "Edit_EnumEditValue", "Edit_EnumDelValue", "Edit_EnumSortByValuesAsc",
        "Edit_EnumSortByValuesDesc", "Edit_AddMultiplexer", "Edit_AddVariable", "Edit_AddSignal", "Edit_AddMsgKey",
        "Edit_AddMacroKey", "Edit_AddVirtualVariable", "Edit_AddAssignedSignal", "Elements_ConfigureColumns",
        "Elements_ResetColumns", "Layout_BringToFront", "Layout_SendToBack", "Edit_CloneItem", "Edit_RenameItem",
        "Edit_DeleteItem",
    };
    return names;
}

// Maps a category to the kind its item rows carry; the category's own row keeps the category
// number. An unknown category gives 0.
int InsightItemKind(int category)
{
    switch (category) {
    case icEnums: return nkEnum;
    case icSymbols: return nkSymbol;
    case icVirtualVars: return nkVirtualVar;
    case icMsgKeys: return nkMsgKey;
    case icMacroKeys: return nkMacroKey;
    case icSignals: return nkSignal;
    case icAssignedSignals: return nkMsgSignal;
    case icMultiplexers: return nkMux;
    case icVariables: return nkVariable;
    case icCommands: return 31;
    case icRecentFiles: return 33;
    default: return 0;
    }
}

// Compares the end of the path without regard to case, so "Net.DBC" gives 12; an extension not in
// the table gives -1.
int RecentFileImageIndex(const QString &path)
{
    static const struct { const char *extension; int image; } images[] = {{".sym", 11}, {".dbc", 12}, {".arxml", 13}};
    for (const auto &i : images)
        if (path.endsWith(QLatin1String(i.extension), Qt::CaseInsensitive))
            return i.image;
    return -1;
}

// The node itself goes before its parent, so a variable selected below a multiplexer yields that
// multiplexer. With a null result, Build lists the signals unfiltered.
TErrorObject *InsightReferenceObject(const TTreeNodeData *node, const TTreeNodeData *parent)
{
    for (const TTreeNodeData *d : {node, parent}) {
        if (d && d->Kind() == nkSymbol)
            return d->_ObjectAsSymbol();
        if (d && d->Kind() == nkMux)
            return d->_ObjectAsMultiplexer();
    }
    return nullptr;
}

void TInsightRows::Build(const TInsightSources &sources, TItemKinds supported, int formatVersion,
                         TErrorObject *reference)
{
    m_rows.clear();
    m_foldedCaption.clear();
    m_foldedDescription.clear();
    m_categories.clear();
    m_paths.clear();
    m_matched.clear();
    m_filter.clear();
    m_chain.clear();
    // Counts the supported kinds, not the categories the format finally offers. With a single kind
    // there is nothing to fold away, and its items show at once.
    m_canToggle = std::popcount(supported) > 1;

    std::vector<int> categories;
    auto offer = [&](int kind) {
        if (supported & itemKind(kind))
            categories.push_back(kind);
    };
    // Without a format version just commands and recent files can be offered.
    if (formatVersion > 0)
        for (int k : {icEnums, icSymbols, icMultiplexers, icVariables})
            offer(k);
    if (formatVersion == 0x301) {
        offer(icMsgKeys);
        offer(icMacroKeys);
    }
    if (formatVersion == 0x500)
        offer(icVirtualVars);
    if (formatVersion == 0x600) {
        offer(icSignals);
        offer(icAssignedSignals);
    }
    offer(icCommands);
    offer(icRecentFiles);
    std::vector<std::pair<QString, int>> sorted;
    for (int k : categories)
        sorted.emplace_back(TListItemData(k, nullptr).Caption(), k);
    // Categories appear by caption, not in the order offered above; the stable sort keeps that
    // order for equal captions.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &c : sorted)
        addCategory(c.second, sources, formatVersion, reference);
    rebuildVisible();
}

void TInsightRows::addCategory(int category, const TInsightSources &sources, int formatVersion,
                               TErrorObject *reference)
{
    const int itemKindOf = InsightItemKind(category);
    std::vector<std::unique_ptr<TListItemData>> items;
    auto add = [&](void *object) { items.push_back(std::make_unique<TListItemData>(itemKindOf, object)); };
    const TAppSymbols *model = sources.model;
    if (model) {
        switch (category) {
        case icEnums:
            for (int i = 0; i < model->Enums().Count(); ++i)
                add(model->Enums().GetEnum(i));
            break;
        case icSymbols:
            for (int i = 0; i < model->Count(); ++i)
                add(model->GetSymbol(i));
            break;
        case icVirtualVars:
            for (int i = 0; i < model->VirtualVariables().Count(); ++i)
                add(model->VirtualVariables().GetVariable(i));
            break;
        case icMsgKeys:
            for (int i = 0; i < model->Keys().MessageCount(); ++i)
                add(model->Keys().GetMessageKey(i));
            break;
        case icMacroKeys:
            for (int i = 0; i < model->Keys().MacroCount(); ++i)
                add(model->Keys().GetMacroKey(i));
            break;
        case icSignals:
            for (int i = 0; i < model->Signals().Count(); ++i) {
                TSignal *s = model->Signals().GetSignal(i);
                // With a reference object, just the signals valid for it are listed.
                if (!reference || s->ValidForObject(reference))
                    add(s);
            }
            break;
        case icAssignedSignals:
            forEachMux(*model, [&](TMultiplexor *m) {
                for (int i = 0; i < m->Signals().Count(); ++i)
                    add(m->Signals().GetMessageSignal(i));
            });
            break;
        case icMultiplexers:
            forEachMux(*model, [&](TMultiplexor *m) {
                if (m->IsVisible())
                    add(m);
            });
            break;
        case icVariables:
            forEachMux(*model, [&](TMultiplexor *m) {
                for (int i = 0; i < m->Variables().Count(); ++i)
                    add(m->Variables().GetVariable(i));
            });
            break;
        default: break;
        }
    }
    // Commands and recent files stand outside the model test, so they are listed with no model
    // too.
    if (category == icCommands)
        for (void *action : sources.commands)
            add(action);
    if (category == icRecentFiles)
        for (const QString &path : sources.recentFiles) {
            // The row is given the address of the stored path, so m_paths must be a container
            // whose push_back leaves earlier elements where they are.
            m_paths.push_back(path);
            add(&m_paths.back());
        }
    Q_UNUSED(formatVersion);

    // Sorts pairs of caption and position, so each caption is fetched once. Captions "B" and "A"
    // sort to (A, 1), (B, 0), and item 1 is then moved into the rows first.
    std::vector<std::pair<QString, size_t>> order;
    order.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order.emplace_back(items[i]->Caption(), i);
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    auto categoryRow = std::make_unique<TListItemData>(category, nullptr);
    const int row = int(m_rows.size());
    // Category rows get empty texts to keep the folded arrays on the same index as m_rows.
    m_foldedCaption.push_back(QString());
    m_foldedDescription.push_back(QString());
    m_rows.push_back(std::move(categoryRow));
    for (const auto &o : order) {
        std::unique_ptr<TListItemData> &item = items[o.second];
        item->SetShowing(!m_canToggle);
        m_foldedCaption.push_back(fold(o.first));
        m_foldedDescription.push_back(fold(item->Description()));
        m_rows.push_back(std::move(item));
    }
    // Holds the category's row, its first item and the end, which is exclusive. A category at row
    // 4 with three items gives 4, 5, 8; an empty one has first equal to end.
    m_categories.push_back({row, row + 1, int(m_rows.size())});
}

const TListItemData *TInsightRows::VisibleRow(int n) const
{
    const int index = VisibleRowIndex(n);
    return index >= 0 ? m_rows[size_t(index)].get() : nullptr;
}

// Counts items whether or not the filter hides them. An index that is not a category row gives
// false.
bool TInsightRows::HasItems(int rowIndex) const
{
    for (const TCategoryRange &c : m_categories)
        if (c.row == rowIndex)
            return c.end > c.first;
    return false;
}

// Takes and returns positions in the visible list, not row indexes. Walks upwards to the nearest
// expanded category; a category row, or an item with no expanded category above it, gives -1.
int TInsightRows::CategoryOfVisible(int n) const
{
    const TListItemData *row = VisibleRow(n);
    if (!row || row->IsCategory())
        return -1;
    for (int i = n - 1; i >= 0; --i) {
        const TListItemData *r = VisibleRow(i);
        if (r->IsCategory() && r->IsExpanded())
            return i;
    }
    return -1;
}

bool TInsightRows::matches(int row, const QString &folded) const
{
    return m_foldedCaption[size_t(row)].contains(folded) || m_foldedDescription[size_t(row)].contains(folded);
}

// Leaves category rows alone; Filter settles those at its end from the matches.
void TInsightRows::hideAllItems()
{
    for (auto &r : m_rows)
        if (!r->IsCategory()) {
            r->SetIsHidden(true);
            r->SetShowing(false);
        }
}

// Keeps a chain of the folded texts typed so far with their matches, so that both typing on and
// deleting avoid testing all rows again. An empty text ends the chain, shows all categories
// collapsed, and shows items just when categories cannot be toggled.
void TInsightRows::Filter(const QString &text)
{
    if (text.isEmpty()) {
        for (auto &r : m_rows) {
            r->SetIsHidden(false);
            r->SetIsExpanded(false);
            r->SetShowing(r->IsCategory() || !m_canToggle);
        }
        m_filter.clear();
        m_chain.clear();
        m_matched.clear();
        rebuildVisible();
        return;
    }
    // Folded the same way as the row texts, which makes the search ignore case.
    const QString folded = fold(text);
    // A key typed before in this chain (a backspace) takes its matches again untested.
    const auto known = std::find_if(m_chain.begin(), m_chain.end(), [&](const auto &e) { return e.first == folded; });
    if (known != m_chain.end()) {
        m_matched = known->second;
        // Drops the longer texts behind the one found. After "s", "si" and "sig", going back to
        // "si" leaves "s" and "si" in the chain.
        m_chain.erase(known + 1, m_chain.end());
        // No row was compared on this path.
        m_lastTested = 0;
        hideAllItems();
        for (int i : m_matched) {
            m_rows[size_t(i)]->SetIsHidden(false);
            m_rows[size_t(i)]->SetShowing(true);
        }
    } else {
        // A text that holds the previous one can only match rows that matched it.
        const bool narrowing = !m_chain.empty() && folded.contains(m_chain.back().first);
        std::vector<int> candidates;
        // Rows outside the candidates are still hidden from the previous pass, so narrowing needs
        // no hiding first. The previous text may stand anywhere in the new one: "xsi" narrows "si"
        // as well.
        if (narrowing) {
            candidates = m_chain.back().second;
        } else {
            m_chain.clear();
            for (const TCategoryRange &c : m_categories)
                for (int i = c.first; i < c.end; ++i)
                    candidates.push_back(i);
            hideAllItems();
        }
        m_lastTested = int(candidates.size());
        m_matched.clear();
        for (int i : candidates) {
            const bool hit = matches(i, folded);
            m_rows[size_t(i)]->SetIsHidden(!hit);
            m_rows[size_t(i)]->SetShowing(hit);
            if (hit)
                m_matched.push_back(i);
        }
        m_chain.emplace_back(folded, m_matched);
    }
    // One pass is enough because matches and categories both ascend by row. With item ranges 1 to
    // 4 and 5 to 7, ends exclusive, a single match at row 2 opens the first category and hides the
    // second.
    auto matched = m_matched.begin();
    for (const TCategoryRange &c : m_categories) {
        bool any = false;
        while (matched != m_matched.end() && *matched < c.end) {
            any = any || *matched >= c.first;
            ++matched;
        }
        m_rows[size_t(c.row)]->SetIsHidden(!any);
        m_rows[size_t(c.row)]->SetIsExpanded(any);
    }
    // Stores the text as typed; the folded form lives in the chain.
    m_filter = text;
    rebuildVisible();
}

// Takes a visible position. Returns true just when the state really changed, so expanding an open
// category or one without items gives false and leaves the visible list alone.
bool TInsightRows::Expand(int n, TExpandRequest request)
{
    const int index = VisibleRowIndex(n);
    if (!m_canToggle || index < 0 || !m_rows[size_t(index)]->IsCategory() || !HasItems(index))
        return false;
    TListItemData &category = *m_rows[size_t(index)];
    const bool open = request == erToggle ? !category.IsExpanded() : request == erExpand;
    if (open == category.IsExpanded())
        return false;
    category.SetIsExpanded(open);
    // Items hidden by the filter stay hidden: if 2 of 5 match, closing and reopening the category
    // shows those 2 again.
    for (const TCategoryRange &c : m_categories)
        if (c.row == index)
            for (int i = c.first; i < c.end; ++i)
                m_rows[size_t(i)]->SetShowing(open && !m_rows[size_t(i)]->IsHidden());
    rebuildVisible();
    return true;
}

// Position n of the result holds the row index of the nth visible row, in ascending order. A row
// needs both flags: not hidden by the filter, and showing because its category is open. Positions
// taken before this call may name other rows afterwards.
void TInsightRows::rebuildVisible()
{
    m_visible.clear();
    for (int i = 0; i < RowCount(); ++i)
        if (!m_rows[size_t(i)]->IsHidden() && m_rows[size_t(i)]->Showing())
            m_visible.push_back(i);
}

} // namespace symedit
