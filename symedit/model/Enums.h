/*
 * Declares the value table and the list that owns it. A table holds its entries by value and knows
 * its list by a plain back pointer; the list in turn points at the model root, and a table reaches
 * the signals and the format version over this chain. Either pointer may be null, which the
 * methods test before they follow it. Getters answer a bad index with 0, an empty text or null,
 * and setters ignore it.
 */
#pragma once
// Value tables: TEnum maps raw values (from 6.0 also ranges) to texts; TEnums is the root's list.

#include "symedit/model/SymTypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Declared outside symedit because the library's interfaces are global; inside the namespace these
// lines would name different types.
struct IEnum;
struct IEnums;
struct ISymbols;

namespace symedit {

class TAppSymbols;
class TEnums;

// One entry; a single value has both ends equal.
struct TEnumValue
{
    // Raw values above 2147483647 are held as negative numbers: 4294967295 is stored as -1.
    std::int32_t OrdinalMin = 0;
    std::int32_t OrdinalMax = 0;
    QString Value;
    QString Comment;
};

class TEnum
{
public:
    // Lets TEnums::Add set the name directly, without the checks and signal renames of SetName.
    friend class TEnums;
    explicit TEnum(TEnums *owner) : m_pOwner(owner) {}

    TEnums *Parent() const { return m_pOwner; }
    const QString &Name() const { return m_strName; }
    // Cleaned; refused (false) when empty or when the list's name check objects. Renames
    // the value-table name of every variable and signal that used the old name.
    bool SetName(const QString &name);
    const QString &Comment() const { return m_strComment; }
    void SetComment(const QString &c);
    int Count() const { return int(m_Values.size()); }
    bool Error() const { return m_fError; }
    // Compares the last two results, so a second check with the same outcome turns it false.
    bool ErrorChanged() const { return m_fError != m_fOldError; }
    bool Signed() const;

    std::int32_t GetOrdinalMin(int i) const { return valid(i) ? m_Values[size_t(i)].OrdinalMin : 0; }
    std::int32_t GetOrdinalMax(int i) const { return valid(i) ? m_Values[size_t(i)].OrdinalMax : 0; }
    QString GetValue(int i) const { return valid(i) ? m_Values[size_t(i)].Value : QString(); }
    QString GetComment(int i) const { return valid(i) ? m_Values[size_t(i)].Comment : QString(); }
    void SetOrdinalMin(int i, std::int32_t v);
    void SetOrdinalMax(int i, std::int32_t v);
    void SetValue(int i, const QString &v);
    void SetComment(int i, const QString &v);
    // Adding, deleting or sorting entries can invalidate references and iterators taken from here.
    const std::vector<TEnumValue> &Values() const { return m_Values; }

    void Assign(const TEnum &source, const QString &newName = QString());
    // Returns the zero-based index of the new entry.
    int Add(std::int32_t ordinal, const QString &text);
    int Add();
    std::int32_t GetNextOrdinal() const;
    void AddRange(std::int32_t min, std::int32_t max, const QString &text, const QString &comment);
    void Delete(int index);
    void GetStrings(QStringList &list, bool unsignedValues) const;
    void SortByOrdinal(TSortType order);
    bool FindOrdinal(const QString &text, std::int64_t &ordinal) const;
    QString FindValue(std::int64_t ordinal) const;
    bool FindValue(std::int64_t ordinal, QString &text) const;
    bool OrdinalExists(std::int64_t ordinal) const;
    bool ValueExists(const QString &text) const;
    QString GetOrdinalText(int index, bool hex) const;
    // True means that the name is in conflict; a table without a list has no conflicts.
    bool CheckNewName(const QString &name) const;
    bool ValidateData();
    void SetError(bool error);

    void LoadFrom(IEnum *item);
    void WriteToLibrary(IEnums *list) const;

private:
    bool valid(int i) const { return i >= 0 && i < Count(); }
    void changed();

    // Not owned; a list that is set must outlive the table.
    TEnums *m_pOwner;
    QString m_strName;
    QString m_strComment;
    std::vector<TEnumValue> m_Values;
    bool m_fOldError = false;
    bool m_fError = false;
};

class TEnums
{
public:
    explicit TEnums(TAppSymbols *owner) : m_pOwner(owner) {}

    TAppSymbols *Parent() const { return m_pOwner; }
    int Count() const { return int(m_EnumList.size()); }
    // The list keeps ownership, so the pointer ends with Delete or Clear.
    TEnum *GetEnum(int i) const { return i >= 0 && i < Count() ? m_EnumList[size_t(i)].get() : nullptr; }
    void Assign(const TEnums &source);
    void Clear();
    void GetNames(QStringList &list, bool withNone) const;
    TEnum *FindEnum(const QString &name) const;
    bool ExistingEnum(const QString &name) const { return FindEnum(name) != nullptr; }
    TEnum *Add(const QString &name);
    TEnum *Add(IEnum *item);
    TEnum *Clone(const TEnum *source);
    // Also false when the table was removed but another of the same name remains.
    bool Delete(TEnum *table);
    void Validate();
    // True (a conflict) when a non-empty name has invalid characters or another table has it
    // ignoring case.
    bool CheckName(const QString &name, const TEnum *self) const;
    void WriteToLibrary(ISymbols *lib) const;
    void Changed();

private:
    TAppSymbols *m_pOwner;
    // Held by pointer so that a table's address stays the same while the list grows; Delete and
    // CheckName identify tables by address.
    std::vector<std::unique_ptr<TEnum>> m_EnumList;
};

} // namespace symedit
