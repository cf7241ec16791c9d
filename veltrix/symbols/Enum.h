// Value tables: names for ranges of raw values. A table is either a list of
// ranges (the first entry whose range holds a value names it) or a bit mask
// (every entry whose bits are all set in a value contributes its name, joined
// with "|"). Collections own their tables; variables only refer to them.
#pragma once

#include "common/AutomationSlot.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

struct IEnum;
class TEnums;
class TSymbols;

struct TEnumValue {
    TEnumValue(int32_t ordinalMin, int32_t ordinalMax, const QString &value, const QString &comment)
        : m_nOrdinalMin(ordinalMin), m_nOrdinalMax(ordinalMax < ordinalMin ? ordinalMin : ordinalMax),
          m_strValue(value), m_strComment(comment)
    {
    }
    int32_t m_nOrdinalMin;
    int32_t m_nOrdinalMax;
    QString m_strValue;
    QString m_strComment;
};

enum TEnumSortMode { esmDefined, esmOrdinal, esmString };

class TEnum
{
public:
    // An empty table, appended to the collection when one is given.
    TEnum(TEnums *collection, const QString &name);
    // A table read from the symbols library.
    TEnum(TEnums *collection, IEnum *libraryEnum);

    QString Name() const { return m_strName; }
    QString Description() const { return m_strDescription; }
    TEnums *Collection() const { return m_collection; }
    int Count() const { return int(m_values.size()); }
    const TEnumValue &Value(int index) const { return m_values[size_t(index)]; }
    bool IsSigned() const { return m_fSigned; }
    bool HexStrings() const { return m_bHexStrings; }
    void SetHexStrings(bool v) { m_bHexStrings = v; }
    bool BitMaskMode() const { return m_bBitMaskMode; }
    void SetBitMaskMode(bool v) { m_bBitMaskMode = v; }

    bool FindStringOrdinal(const QString &text, int32_t *ordinal) const;
    bool FindOrdinalString(int32_t ordinal, QString *text) const;
    // Into a caller's buffer of capacity characters (with the terminator);
    // the text is cut to fit. Returns the characters written, -1 when not found.
    int FindOrdinalString(int32_t ordinal, char16_t *buffer, int capacity) const;
    QString FindOrdinalComment(int32_t ordinal) const;
    void GetStrings(QStringList *lines, TEnumSortMode mode, bool showOrdinals, bool isUnsigned) const;
    bool TranslateString(const QString &text, bool isUnsigned, int64_t *ordinal) const;
    void AddValue(int32_t ordinalMin, int32_t ordinalMax, const QString &value);
    TAutomationSlot &automation() { return m_auto; }

private:
    friend class TEnums;
    TEnums *m_collection = nullptr;
    QString m_strName;
    QString m_strDescription;
    std::vector<TEnumValue> m_values;
    bool m_fSigned = false;
    bool m_bHexStrings = false;
    bool m_bBitMaskMode = false;
    TAutomationSlot m_auto;
};

class TEnums
{
public:
    TEnums() = default;
    TEnums(const TEnums &) = delete;
    TEnums &operator=(const TEnums &) = delete;

    void Clear() { m_enums.clear(); }
    int IndexOf(const QString &name) const;
    int Count() const { return int(m_enums.size()); }
    TEnum *Item(int index) const { return index >= 0 && index < Count() ? m_enums[size_t(index)].get() : nullptr; }
    TEnum *Find(const QString &name) const;
    void AddEnum(std::unique_ptr<TEnum> table);
    // An empty name asks for the first free of "Enum1" .. "Enum100"; a taken
    // name, or all hundred taken, gives none.
    TEnum *AddEnum(const QString &name);
    void RemoveEnum(TEnum *table);
    // Takes the table out of the list without freeing it (automation's Remove).
    std::unique_ptr<TEnum> Release(TEnum *table);
    bool CheckEnumName(const QString &name) const { return IndexOf(name) < 0; }
    // Takes the table out of the list but keeps it alive until the
    // collection goes: variables and signals may still refer to it.
    void Detach(TEnum *table);

    // The owner of the collection: a symbol collection, or none for the
    // symbols manager's global tables.
    void SetOwner(TSymbols *owner) { m_owner = owner; }
    TSymbols *Owner() const { return m_owner; }
    TAutomationSlot &automation() { return m_auto; }

private:
    friend class TEnum;
    std::vector<std::unique_ptr<TEnum>> m_enums;
    std::vector<std::unique_ptr<TEnum>> m_detached;
    TSymbols *m_owner = nullptr;
    TAutomationSlot m_auto;
};
