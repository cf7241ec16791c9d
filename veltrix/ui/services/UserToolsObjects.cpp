/*
 * Offers the user tools through the IUserTools and IUserTool interfaces in two forms. The host
 * objects read and change the TUserTools list directly, while the copies hold their own values for
 * editing. Clone leads from either form to a copy, and Assign leads back, with UserToolValues
 * reading the source through the interface alone, so either form can be the source. Indices are
 * one-based at the interface and zero-based inside, and the change is made at that border.
 */
#include "veltrix/ui/services/UserToolsObjects.h"

#include <algorithm>

namespace {

// A view of the host's tool at a position.
class TUserToolObject final : public ComObject<IUserTool>
{
public:
    // Remembers a position and not a tool. If the list is reordered elsewhere, the same object
    // then shows whichever tool has come to that position.
    TUserToolObject(TUserTools *tools, int index) : m_tools(tools), m_index(index) {}
    QString GetDisplayName() override { return valid() ? tool().DisplayName : QString(); }
    QString GetCommand() override { return valid() ? tool().Command : QString(); }
    void Run(const QString &activeDocument) override
    {
        if (valid())
            m_tools->RunAndReport(m_index, activeDocument);
    }
    void SetDisplayName(const QString &value) override { change(&TUserTool::DisplayName, value); }
    void SetCommand(const QString &value) override { change(&TUserTool::Command, value); }
    QString GetArgs() override { return valid() ? tool().Arguments : QString(); }
    void SetArgs(const QString &value) override { change(&TUserTool::Arguments, value); }
    QString GetDirectory() override { return valid() ? tool().InitialFolder : QString(); }
    void SetDirectory(const QString &value) override { change(&TUserTool::InitialFolder, value); }
    bool GetAskArgument() override { return valid() && tool().AskArgument; }
    void SetAskArgument(bool value) override { change(&TUserTool::AskArgument, value); }
    bool GetMultipleInstances() override { return valid() && tool().MultipleInstances; }
    void SetMultipleInstances(bool value) override { change(&TUserTool::MultipleInstances, value); }
    int32_t GetIndex() override { return m_index + 1; }
    // Moves the tool by rebuilding the whole list and replacing it in one call. Index 9 for the
    // first of three tools A, B, C is limited to position 2 and gives B, C, A.
    void SetIndex(int32_t index) override
    {
        if (!valid())
            return;
        std::vector<TUserTool> all;
        for (int i = 0; i < m_tools->GetCount(); ++i)
            all.push_back(m_tools->Tool(i));
        const int to = std::clamp(index - 1, 0, int(all.size()) - 1);
        // A copy is taken because erase shifts or destroys the element it came from.
        const TUserTool moved = all[size_t(m_index)];
        all.erase(all.begin() + m_index);
        all.insert(all.begin() + to, moved);
        m_tools->SetTools(all);
        // Follows the tool to its new place, so that later calls on this object still mean the
        // same one.
        m_index = to;
    }
    bool IsSaved() override { return true; }   // the host's list is what is stored
    QString ExpandArguments(const QString &text) override { return m_tools ? m_tools->ExpandText(text) : text; }

private:
    // Checked at each access, since the list can shrink or be destroyed while a caller holds this
    // object. Getters then return empty or false values and setters do nothing.
    bool valid() const { return m_tools && m_index >= 0 && m_index < m_tools->GetCount(); }
    const TUserTool &tool() const { return m_tools->Tool(m_index); }
    // Changes one field, chosen by a member pointer, on a copy and stores the whole tool through
    // SetTool, because the list gives out only const references.
    template <class T> void change(T TUserTool::*field, const T &value)
    {
        if (!valid())
            return;
        TUserTool t = tool();
        t.*field = value;
        m_tools->SetTool(m_index, t);
    }
    // Turns null when the list is destroyed, which valid then sees.
    QPointer<TUserTools> m_tools;
    int m_index;
};

// Makes a one-based number zero-based: 1 gives 0. Other variant types give -1, as does the number
// 0, and callers take a negative result as no position.
int toIndex(const Variant &index)
{
    return index.valueType() == VT_I2 || index.valueType() == VT_I4 ? index.toInt() - 1 : -1;
}

} // namespace

std::vector<TUserTool> UserToolValues(IUserTools *tools)
{
    std::vector<TUserTool> values;
    // A null list gives an empty vector. The count is read once, before the loop.
    for (int i = 1, n = tools ? tools->Count() : 0; i <= n; ++i) {
        ComPtr<IUserTool> t = tools->Item(Variant(int32_t(i)));
        if (!t)
            continue;
        TUserTool v;
        v.DisplayName = t->GetDisplayName();
        v.Command = t->GetCommand();
        v.Arguments = t->GetArgs();
        v.InitialFolder = t->GetDirectory();
        v.AskArgument = t->GetAskArgument();
        v.MultipleInstances = t->GetMultipleInstances();
        values.push_back(v);
    }
    return values;
}

// --- working copy ---------------------------------------------------------------

int32_t TUserToolCopy::GetIndex() { return m_list ? m_list->IndexOf(this) + 1 : 0; }

void TUserToolCopy::SetIndex(int32_t index)
{
    // A tool without a list has no position to change. Move limits the index, so a value past the
    // end puts the tool last.
    if (m_list)
        m_list->Move(this, index - 1);
}

TUserToolsCopy::~TUserToolsCopy()
{
    // Tools the dialog still holds must not reach back into a freed list.
    for (auto &item : m_items)
        item->Detach();
}

// Each new tool gets a pointer back to this list, which it uses for its index. That pointer is why
// tools are detached before they leave the list.
void TUserToolsCopy::Append(const TUserTool &tool) { m_items.push_back(makeComObject<TUserToolCopy>(tool, m_host.data(), this)); }

std::vector<TUserTool> TUserToolsCopy::Tools() const
{
    std::vector<TUserTool> values;
    for (const auto &item : m_items)
        values.push_back(item->Tool());
    return values;
}

int TUserToolsCopy::IndexOf(const TUserToolCopy *tool) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == tool)
            return int(i);
    // GetIndex adds one to this result, so a tool that is not in the list reports 0.
    return -1;
}

void TUserToolsCopy::Move(TUserToolCopy *tool, int index)
{
    const int from = IndexOf(tool);
    if (from < 0)
        return;
    const int to = std::clamp(index, 0, int(m_items.size()) - 1);
    // This reference keeps the tool alive when erase drops the one in the vector. The limit on the
    // target was taken from the full size, so after the erase it is at most the end, where insert
    // is allowed.
    ComPtr<TUserToolCopy> keep = m_items[size_t(from)];
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, keep);
}

ComPtr<IUserTool> TUserToolsCopy::Item(const Variant &index)
{
    // Only numbers find a tool here; a text gives -1 and so null, unlike in the host list, which
    // also searches by name.
    const int i = toIndex(index);
    if (i < 0 || i >= Count())
        return nullptr;
    return ComPtr<IUserTool>(m_items[size_t(i)].get());
}

ComPtr<IUserTool> TUserToolsCopy::Add()
{
    Append(TUserTool{});
    // Marks only tools added through this method; Clone and Assign append theirs without the mark.
    m_items.back()->MarkChanged();
    return ComPtr<IUserTool>(m_items.back().get());
}

void TUserToolsCopy::Remove(int32_t index)
{
    if (index < 1 || index > Count())
        return;
    // A caller may still hold the removed tool, so it is cut off from the list before the list
    // drops its reference.
    m_items[size_t(index - 1)]->Detach();
    m_items.erase(m_items.begin() + (index - 1));
}

ComPtr<IUserTools> TUserToolsCopy::Clone()
{
    auto copy = makeComObject<TUserToolsCopy>(m_host.data());
    for (const auto &item : m_items)
        copy->Append(item->Tool());
    return ComPtr<IUserTools>(copy.get());
}

// Replaces the contents with new tool objects; those handed out earlier are detached. A null
// source leaves the list empty.
void TUserToolsCopy::Assign(IUserTools *source)
{
    for (auto &item : m_items)
        item->Detach();
    m_items.clear();
    for (const TUserTool &t : UserToolValues(source))
        Append(t);
}

// --- host list ------------------------------------------------------------------

ComPtr<IUserTool> TUserToolsObject::Item(const Variant &index)
{
    if (!m_tools)
        return nullptr;
    int i = toIndex(index);
    // A text is first compared with the display names, ignoring case, and the first match wins.
    // Only when none matches is it passed to FindExe.
    if (index.valueType() == VT_BSTR) {
        const QString text = index.toString();
        for (int t = 0; t < m_tools->GetCount() && i < 0; ++t)
            if (m_tools->Tool(t).DisplayName.compare(text, Qt::CaseInsensitive) == 0)
                i = t;
        if (i < 0)
            i = m_tools->FindExe(text);
    }
    // One check covers both ways of searching, including the -1 of a number or text that led
    // nowhere.
    if (i < 0 || i >= m_tools->GetCount())
        return nullptr;
    return makeComObject<TUserToolObject>(m_tools.data(), i);
}

ComPtr<IUserTool> TUserToolsObject::Add()
{
    if (!m_tools)
        return nullptr;
    m_tools->Add(TUserTool{});
    // The count, taken as a one-based index, is the last position, so the caller gets a view of
    // the tool at the end.
    return Item(Variant(int32_t(m_tools->GetCount())));
}

void TUserToolsObject::Remove(int32_t index)
{
    if (m_tools)
        m_tools->Remove(index - 1);
}

// Without a host list the result is an empty copy, not null.
ComPtr<IUserTools> TUserToolsObject::Clone()
{
    auto copy = makeComObject<TUserToolsCopy>(m_tools.data());
    for (int i = 0, n = m_tools ? m_tools->GetCount() : 0; i < n; ++i)
        copy->Append(m_tools->Tool(i));
    return ComPtr<IUserTools>(copy.get());
}

void TUserToolsObject::Assign(IUserTools *source)
{
    if (!m_tools || !source)
        return;
    // The values are collected in full before SetTools replaces the list, so a source that is a
    // view of this same list is read while it is still intact. A null source changes nothing here.
    m_tools->SetTools(UserToolValues(source));
}
