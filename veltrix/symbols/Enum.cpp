/*
 * Looks up value tables in both directions, text to number and number to text, and keeps the
 * collections that own them. Each lookup walks the entries in definition order, so the first match
 * wins where ranges or names overlap; bit mask mode instead combines entries. A table made with a
 * collection enters itself into that collection's list, which from then on owns it. Leaving the
 * list goes through Release, which hands ownership back; RemoveEnum lets the table die, while
 * Detach keeps it alive.
 */
#include "veltrix/symbols/Enum.h"

#include "mivosym/automation/MivoSymIntf.h"
#include "veltrix/app/MyDekl.h"

#include <algorithm>
#include <numeric>

namespace {

// Capacity includes the terminator, the result does not: "Running" into 5 characters writes "Runn"
// and returns 4. With no capacity nothing is written, not even the terminator.
int copyText(const QString &text, char16_t *buffer, int capacity)
{
    if (capacity <= 0)
        return 0;
    const int n = std::min<int>(int(text.size()), capacity - 1);
    std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), n, buffer);
    buffer[n] = 0;
    return n;
}

} // namespace

TEnum::TEnum(TEnums *collection, const QString &name) : m_strName(name)
{
    if (collection) {
        m_collection = collection;
        // The list's unique_ptr takes over this object, so whoever created it with new must not
        // delete it.
        collection->m_enums.emplace_back(this);
    }
}

TEnum::TEnum(TEnums *collection, IEnum *e)
{
    m_strName = e->GetName();
    m_strDescription = e->GetComment();
    MyDekl::ExpandTabs(m_strDescription, 4);
    const int count = e->GetCount();
    // The library counts its entries from 1.
    for (int i = 1; i <= count; ++i) {
        int32_t lo = 0, hi = 0;
        e->GetRange(i, lo, hi);
        // One negative lower bound marks the whole table as signed.
        if (lo < 0)
            m_fSigned = true;
        m_values.emplace_back(lo, hi, e->GetTextAt(i), e->GetValueComment(i));
    }
    if (collection) {
        m_collection = collection;
        collection->m_enums.emplace_back(this);
    }
}

// Case is ignored, and *ordinal is left untouched when nothing matches. A range is represented by
// its lower bound.
bool TEnum::FindStringOrdinal(const QString &text, int32_t *ordinal) const
{
    if (!m_bBitMaskMode) {
        for (const TEnumValue &v : m_values)
            if (v.m_strValue.compare(text, Qt::CaseInsensitive) == 0) {
                *ordinal = v.m_nOrdinalMin;
                return true;
            }
        return false;
    }
    int32_t result = 0;
    bool found = false;
    // Unknown parts are skipped and one known part is enough: with A=1 and B=4, "a|B" gives 5 and
    // "A|x" gives 1.
    for (const QString &part : text.split(QLatin1Char('|'))) {
        for (const TEnumValue &v : m_values)
            if (v.m_strValue.compare(part, Qt::CaseInsensitive) == 0) {
                result |= v.m_nOrdinalMin;
                found = true;
                break;
            }
    }
    if (found)
        *ordinal = result;
    return found;
}

bool TEnum::FindOrdinalString(int32_t ordinal, QString *text) const
{
    text->clear();
    if (!m_bBitMaskMode) {
        for (const TEnumValue &v : m_values)
            if (v.m_nOrdinalMin <= ordinal && ordinal <= v.m_nOrdinalMax) {
                *text = v.m_strValue;
                return true;
            }
        return false;
    }
    bool found = false;
    for (const TEnumValue &v : m_values)
        if ((v.m_nOrdinalMin & ordinal) == v.m_nOrdinalMin) {
            if (found)
                text->append(QLatin1Char('|'));
            text->append(v.m_strValue);
            found = true;
        }
    return found;
}

// Returns -1 without touching the buffer when nothing matches; 0 can still mean an entry with an
// empty text.
int TEnum::FindOrdinalString(int32_t ordinal, char16_t *buffer, int capacity) const
{
    if (!m_bBitMaskMode) {
        // The decoding path: no text is built, the entry's own text is copied.
        for (const TEnumValue &v : m_values)
            if (v.m_nOrdinalMin <= ordinal && ordinal <= v.m_nOrdinalMax)
                return copyText(v.m_strValue, buffer, capacity);
        return -1;
    }
    QString text;
    return FindOrdinalString(ordinal, &text) ? copyText(text, buffer, capacity) : -1;
}

// Looks at ranges even in bit mask mode, where comments are not joined.
QString TEnum::FindOrdinalComment(int32_t ordinal) const
{
    for (const TEnumValue &v : m_values)
        if (v.m_nOrdinalMin <= ordinal && ordinal <= v.m_nOrdinalMax)
            return v.m_strComment;
    return QString();
}

void TEnum::GetStrings(QStringList *lines, TEnumSortMode mode, bool showOrdinals, bool isUnsigned) const
{
    lines->clear();
    // Positions are sorted rather than the entries, so the table keeps its definition order, on
    // which the lookups depend. The stable sort leaves equal entries in that order too.
    std::vector<int> order(m_values.size());
    std::iota(order.begin(), order.end(), 0);
    if (mode == esmOrdinal)
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return m_values[a].m_nOrdinalMin < m_values[b].m_nOrdinalMin; });
    else if (mode == esmString)
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            return m_values[a].m_strValue.compare(m_values[b].m_strValue, Qt::CaseInsensitive) < 0;
        });
    // Hexadecimal takes precedence over the sign choice: -1 shows as FFFFFFFFh, otherwise as
    // 4294967295 when unsigned and -1 when signed.
    auto ordinal = [&](int32_t v) {
        if (m_bHexStrings)
            return QString::number(uint32_t(v), 16).toUpper() + QLatin1Char('h');
        return isUnsigned ? QString::number(uint32_t(v)) : QString::number(v);
    };
    for (int i : order) {
        const TEnumValue &v = m_values[size_t(i)];
        if (!showOrdinals)
            lines->append(v.m_strValue);
        else if (v.m_nOrdinalMin < v.m_nOrdinalMax)
            lines->append(ordinal(v.m_nOrdinalMin) + QStringLiteral("..") + ordinal(v.m_nOrdinalMax) +
                          QStringLiteral(" - ") + v.m_strValue);
        else
            lines->append(ordinal(v.m_nOrdinalMin) + QStringLiteral(" - ") + v.m_strValue);
    }
}

// Widens the 32-bit result: a stored -1 becomes 4294967295 for an unsigned variable and stays -1
// for a signed one.
bool TEnum::TranslateString(const QString &text, bool isUnsigned, int64_t *ordinal) const
{
    int32_t v = 0;
    if (!FindStringOrdinal(text, &v))
        return false;
    *ordinal = isUnsigned ? int64_t(uint32_t(v)) : int64_t(v);
    return true;
}

void TEnum::AddValue(int32_t ordinalMin, int32_t ordinalMax, const QString &value)
{
    QString text = value;
    // The separator may not occur inside a name, or FindStringOrdinal would split the name into
    // parts that match no entry.
    if (m_bBitMaskMode)
        text.remove(QLatin1Char('|'));
    m_values.emplace_back(ordinalMin, ordinalMax, text, QString());
}

int TEnums::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < m_enums.size(); ++i)
        if (m_enums[i]->m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TEnum *TEnums::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : m_enums[size_t(i)].get();
}

// Takes the table under the name it has; unlike the overload by name, this one does not check for
// duplicates.
void TEnums::AddEnum(std::unique_ptr<TEnum> table)
{
    table->m_collection = this;
    m_enums.push_back(std::move(table));
}

TEnum *TEnums::AddEnum(const QString &name)
{
    QString n = name;
    if (n.isEmpty()) {
        for (int i = 1; i <= 100 && n.isEmpty(); ++i)
            if (CheckEnumName(QStringLiteral("Enum%1").arg(i)))
                n = QStringLiteral("Enum%1").arg(i);
        if (n.isEmpty())
            return nullptr;
    } else if (!CheckEnumName(n)) {
        return nullptr;
    }
    // The constructor puts the new table into m_enums, so the returned pointer is only borrowed.
    return new TEnum(this, n);
}

void TEnums::RemoveEnum(TEnum *table)
{
    // The returned owner is dropped here, which destroys the table at once.
    Release(table);
}

std::unique_ptr<TEnum> TEnums::Release(TEnum *table)
{
    auto it = std::find_if(m_enums.begin(), m_enums.end(), [table](const auto &e) { return e.get() == table; });
    if (it == m_enums.end())
        return nullptr;
    std::unique_ptr<TEnum> out = std::move(*it);
    m_enums.erase(it);
    // A released table no longer names a collection, so Collection() gives null, for detached
    // tables as well.
    out->m_collection = nullptr;
    return out;
}

void TEnums::Detach(TEnum *table)
{
    if (std::unique_ptr<TEnum> kept = Release(table))
        m_detached.push_back(std::move(kept));
}
