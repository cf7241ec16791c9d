/*
 * Edits, searches, sorts and converts value tables. Signals refer to a table by its name, not by a
 * pointer, so a rename has to walk the model and change each stored name. An edit reports itself
 * from the table to the list and from there to the root's dirty mark; loading a table and setting
 * its error flag do not. Validate marks tables that share a name, and a marked table is left out
 * when the tables are written to the symbol library.
 */
#include "symedit/model/Enums.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/SymRules.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <algorithm>

namespace symedit {

namespace {

// Hex shows the 32-bit pattern with at least two digits: 10 gives "0Ah" and -1 gives "FFFFFFFFh",
// while decimal keeps the sign.
QString ordinalText(std::int32_t v, bool hex)
{
    return hex ? QString::number(std::uint32_t(v), 16).toUpper().rightJustified(2, QLatin1Char('0')) + QLatin1Char('h')
               : QString::number(v);
}

// Every variable and signal of the model, for renames and deletes of value tables.
template <class F>
void forEachSignal(TAppSymbols *root, F f)
{
    // A table without a list, or a list without a root, has no signals to visit.
    if (!root)
        return;
    for (const auto &s : root->Signals())
        f(*s);
    for (const auto &sym : *root)
        for (const auto &m : sym->Multiplexors())
            for (const auto &v : m->Variables())
                f(*v);
    for (const auto &v : root->VirtualVariables())
        f(*v);
}

} // namespace

void TEnum::changed()
{
    if (m_pOwner)
        m_pOwner->Changed();
}

bool TEnum::Signed() const
{
    // Judged by the lower ends alone; an empty table counts as unsigned.
    return std::any_of(m_Values.begin(), m_Values.end(), [](const TEnumValue &v) { return v.OrdinalMin < 0; });
}

bool TEnum::SetName(const QString &name)
{
    // Cleaning comes first, so the check sees the name that would really be stored. CheckName gets
    // this table as well, so that a change of case only does not clash with the table itself.
    const QString clean = CleanName(name);
    if (clean.isEmpty() || (m_pOwner && m_pOwner->CheckName(clean, this)))
        return false;
    const QString old = m_strName;
    // The signals are matched by the old name with exact case. An empty stored name means "no
    // table assigned", so without the isEmpty test naming a nameless table would assign it to
    // every signal that has none.
    forEachSignal(m_pOwner ? m_pOwner->Parent() : nullptr, [&](TCustomSignal &s) {
        if (s.StoredEnumName() == old && !old.isEmpty())
            s.SetEnumName(clean);
    });
    m_strName = clean;
    changed();
    return true;
}

void TEnum::SetComment(const QString &c)
{
    m_strComment = c;
    changed();
}

void TEnum::SetOrdinalMin(int i, std::int32_t v)
{
    // A bad index is ignored and reports no change. Only one end is set: a single value 5..5
    // becomes 7..5 until SetOrdinalMax follows.
    if (valid(i)) {
        m_Values[size_t(i)].OrdinalMin = v;
        changed();
    }
}

void TEnum::SetOrdinalMax(int i, std::int32_t v)
{
    if (valid(i)) {
        m_Values[size_t(i)].OrdinalMax = v;
        changed();
    }
}

void TEnum::SetValue(int i, const QString &v)
{
    if (valid(i)) {
        m_Values[size_t(i)].Value = v;
        changed();
    }
}

void TEnum::SetComment(int i, const QString &v)
{
    if (valid(i)) {
        m_Values[size_t(i)].Comment = v;
        changed();
    }
}

void TEnum::Assign(const TEnum &source, const QString &newName)
{
    // The name is taken over without a check and without renaming signals. The entries are
    // appended to those already here, so an exact copy needs an empty table, which TEnums::Assign
    // and Clone provide.
    m_strName = newName.isEmpty() ? source.m_strName : newName;
    m_strComment = source.m_strComment;
    m_Values.insert(m_Values.end(), source.m_Values.begin(), source.m_Values.end());
    changed();
}

int TEnum::Add(std::int32_t ordinal, const QString &text)
{
    m_Values.push_back({ordinal, ordinal, text, QString()});
    changed();
    return Count() - 1;
}

std::int32_t TEnum::GetNextOrdinal() const
{
    // Counting in 64 bits keeps INT32_MAX + 1 from overflowing. Entries 0..3 and 7..9 give 10 when
    // the format has ranges and 8 when it has not; an empty table or one with only negative values
    // gives 0.
    std::int64_t next = 0;
    const bool ranges = m_pOwner && m_pOwner->Parent() && m_pOwner->Parent()->FormatVersionAsInt() >= kFormat60;
    for (const TEnumValue &v : m_Values)
        next = std::max<std::int64_t>(next, std::int64_t(ranges ? std::max(v.OrdinalMin, v.OrdinalMax) : v.OrdinalMin) + 1);
    // Once INT32_MAX is taken, the same number is returned again, so the result is then not a free
    // one.
    return std::int32_t(std::min<std::int64_t>(next, INT32_MAX));
}

int TEnum::Add() { return Add(GetNextOrdinal(), QString()); }

void TEnum::AddRange(std::int32_t min, std::int32_t max, const QString &text, const QString &comment)
{
    m_Values.push_back({min, max, text, comment});
    changed();
}

void TEnum::Delete(int index)
{
    if (valid(index)) {
        // Later entries move down by one, so an index kept by a caller may then point at another
        // entry.
        m_Values.erase(m_Values.begin() + index);
        changed();
    }
}

void TEnum::GetStrings(QStringList &list, bool unsignedValues) const
{
    // Appends without clearing the list and shows lower ends only. With unsignedValues an entry
    // stored as -1 reads "4294967295 - text".
    for (const TEnumValue &v : m_Values)
        list << (unsignedValues ? QString::number(std::uint32_t(v.OrdinalMin)) : QString::number(v.OrdinalMin)) +
                    QStringLiteral(" - ") + v.Value;
}

void TEnum::SortByOrdinal(TSortType order)
{
    // A stable sort gives what repeated exchanges of adjacent pairs give.
    std::stable_sort(m_Values.begin(), m_Values.end(), [order](const TEnumValue &a, const TEnumValue &b) {
        // Entries with equal lower ends keep their order, so FindValue still finds the same one of
        // them after the sort.
        return order == stpAscending ? a.OrdinalMin < b.OrdinalMin : a.OrdinalMin > b.OrdinalMin;
    });
    changed();
}

bool TEnum::FindOrdinal(const QString &text, std::int64_t &ordinal) const
{
    // The first entry with exactly this text wins, and its lower end is returned. A miss also sets
    // 0, so only the return value tells it from a real 0.
    for (const TEnumValue &v : m_Values)
        if (v.Value == text) {
            ordinal = v.OrdinalMin;
            return true;
        }
    ordinal = 0;
    return false;
}

QString TEnum::FindValue(std::int64_t ordinal) const
{
    // A missing entry and an entry with an empty text both give an empty string; the overload that
    // returns bool tells them apart.
    QString t;
    FindValue(ordinal, t);
    return t;
}

bool TEnum::FindValue(std::int64_t ordinal, QString &text) const
{
    // Only lower ends are compared: for a range 1..3, 1 finds the text and 2 does not. The 64-bit
    // argument is not wrapped either, so 4294967295 does not find an entry stored as -1.
    for (const TEnumValue &v : m_Values)
        if (v.OrdinalMin == ordinal) {
            text = v.Value;
            return true;
        }
    text.clear();
    return false;
}

bool TEnum::OrdinalExists(std::int64_t ordinal) const
{
    QString t;
    return FindValue(ordinal, t);
}

bool TEnum::ValueExists(const QString &text) const
{
    std::int64_t o;
    return FindOrdinal(text, o);
}

QString TEnum::GetOrdinalText(int index, bool hex) const
{
    if (!valid(index))
        return {};
    const TEnumValue &v = m_Values[size_t(index)];
    QString text = ordinalText(v.OrdinalMin, hex);
    const bool ranges = m_pOwner && m_pOwner->Parent() && m_pOwner->Parent()->FormatVersionAsInt() == kFormat60;
    // A range 1..3 reads "1...3", or "01h...03h" in hex; a single value is shown once.
    if (ranges && v.OrdinalMax != v.OrdinalMin)
        text += QStringLiteral("...") + ordinalText(v.OrdinalMax, hex);
    return text;
}

bool TEnum::CheckNewName(const QString &name) const { return m_pOwner && m_pOwner->CheckName(name, this); }

bool TEnum::ValidateData()
{
    // The old flag is saved before the check overwrites it, since ErrorChanged compares the two.
    // The result is the error flag itself: true means a conflict.
    m_fOldError = m_fError;
    m_fError = CheckNewName(m_strName);
    return m_fError;
}

void TEnum::SetError(bool error)
{
    m_fOldError = m_fError;
    m_fError = error;
}

void TEnum::LoadFrom(IEnum *item)
{
    m_strName = item->GetName();
    m_strComment = item->GetComment();
    const int n = item->GetCount();
    // A negative count would turn into a huge size_t, hence the lower bound of 0.
    m_Values.reserve(size_t(std::max(n, 0)));
    // The library's entries are numbered from 1.
    for (int i = 1; i <= n; ++i) {
        TEnumValue v;
        try {
            item->GetRange(i, v.OrdinalMin, v.OrdinalMax);
        } catch (const std::exception &) {
            // An entry whose range cannot be read becomes a single value with both ends equal.
            v.OrdinalMin = v.OrdinalMax = item->GetOrdinalAt(i);
        }
        v.Value = item->GetTextAt(i);
        v.Comment = item->GetValueComment(i);
        m_Values.push_back(std::move(v));
    }
}

void TEnum::WriteToLibrary(IEnums *list) const
{
    if (m_fError || !list)
        return;
    ComPtr<IEnum> item = list->Add(m_strName);
    if (!item)
        return;
    item->SetComment(m_strComment.left(255));
    for (const TEnumValue &v : m_Values) {
        try {
            // When the library refuses a range, only its lower end is written: 1..3 then becomes
            // the value 1.
            item->AddRange(v.OrdinalMin, v.OrdinalMax, v.Value, v.Comment);
        } catch (const std::exception &) {
            item->AddValue(v.OrdinalMin, v.Value, v.Comment);
        }
    }
}

void TEnums::Changed()
{
    if (m_pOwner)
        m_pOwner->MarkRootDirty(false);
}

void TEnums::Assign(const TEnums &source)
{
    // The source must be another list, because its tables would be destroyed here before they are
    // copied.
    Clear();
    for (const auto &e : source.m_EnumList)
        Add(e->Name())->Assign(*e, e->Name());
}

void TEnums::Clear()
{
    // Destroys the tables, so pointers to them become invalid; signals keep the table names they
    // have stored.
    while (!m_EnumList.empty())
        m_EnumList.pop_back();
    Changed();
}

void TEnums::GetNames(QStringList &list, bool withNone) const
{
    list.clear();
    for (const auto &e : m_EnumList)
        list << e->Name();
    list.sort();
    // Added after the sort so that it stays the first line.
    if (withNone)
        list.prepend(ZentGetResourceString(SYMObj_None));
}

TEnum *TEnums::FindEnum(const QString &name) const
{
    // Case matters here, unlike in CheckName: "gear" does not find "Gear", though it is refused as
    // a new name beside it.
    for (const auto &e : m_EnumList)
        if (e->Name() == name)
            return e.get();
    return nullptr;
}

TEnum *TEnums::Add(const QString &name)
{
    auto e = std::make_unique<TEnum>(this);
    // The name is neither cleaned nor checked, so duplicates can enter the list; Validate marks
    // them.
    e->m_strName = name;
    m_EnumList.push_back(std::move(e));
    Changed();
    return m_EnumList.back().get();
}

TEnum *TEnums::Add(IEnum *item)
{
    if (!item)
        return nullptr;
    auto e = std::make_unique<TEnum>(this);
    // Loaded before it joins the list, so an exception while reading leaves the list as it was.
    e->LoadFrom(item);
    m_EnumList.push_back(std::move(e));
    Changed();
    return m_EnumList.back().get();
}

TEnum *TEnums::Clone(const TEnum *source)
{
    if (!source)
        return nullptr;
    const QString name = CopyName(source->Name(), [this](const QString &n) { return ExistingEnum(n); });
    TEnum *e = Add(name);
    e->Assign(*source, name);
    return e;
}

bool TEnums::Delete(TEnum *table)
{
    auto it = std::find_if(m_EnumList.begin(), m_EnumList.end(), [table](const auto &p) { return p.get() == table; });
    if (it == m_EnumList.end())
        return false;
    // The name is copied because erase destroys the table. The result is true only when no other
    // table of that name remains, so false can also follow a successful delete.
    const QString name = table->Name();
    m_EnumList.erase(it);
    Changed();
    return !ExistingEnum(name);
}

void TEnums::Validate()
{
    QHash<QString, int> count;
    for (const auto &e : m_EnumList)
        ++count[e->Name()];
    // A second pass is needed because the first of two equal names is known as a duplicate only
    // after the whole list is counted. Both get the flag.
    for (const auto &e : m_EnumList)
        e->SetError(count.value(e->Name()) > 1);
}

bool TEnums::CheckName(const QString &name, const TEnum *self) const
{
    // An empty name is no conflict here, which is why SetName tests for it separately.
    if (name.isEmpty())
        return false;
    static const TCharSet first = TCharSet(NameChars());
    if (HasInvalidChars(name, TCharCheck::AllInSet, NameChars(), first))
        return true;
    for (const auto &e : m_EnumList)
        if (e.get() != self && e->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TEnums::WriteToLibrary(ISymbols *lib) const
{
    if (!lib)
        return;
    // If this yields null, each table's WriteToLibrary returns without writing.
    ComPtr<IEnums> list = lib->GetEnums();
    for (const auto &e : m_EnumList)
        e->WriteToLibrary(list.get());
}

} // namespace symedit
