#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// The in-memory form of one registry root: a tree of keys, each holding typed
// values. Key and value names are matched without regard to case, as the
// Windows registry does, but keep the case they were created with.

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct RegValue
{
    QString name;                // as created; empty = the key's default value
    TRegDataType type = TRegDataType::rdString;
    QString text;                // rdString, rdExpandString
    qint32 number = 0;           // rdInteger
    QByteArray bytes;            // rdBinary

    // Size in bytes as the Windows registry reports it (strings in UTF-16
    // with their terminating zero), which callers use to size buffers.
    int dataSize() const;
    bool operator==(const RegValue &other) const;
};

class RegKey
{
public:
    explicit RegKey(QString name = QString()) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }

    RegKey *child(const QString &name) const;
    RegKey &addChild(const QString &name);   // existing child or a new one
    bool removeChild(const QString &name);
    QStringList childNames() const;          // ordered without regard to case
    bool hasChildren() const { return !m_children.empty(); }
    template <typename F> void forEachChild(F f) const
    {
        for (const auto &entry : m_children)
            f(*entry.second);
    }

    const RegValue *value(const QString &name) const;
    void setValue(RegValue value);            // keeps the stored name's case
    bool removeValue(const QString &name);
    QStringList valueNames() const;           // in the order of creation
    const std::vector<RegValue> &values() const { return m_values; }

    // Walks a path of key names; nullptr when a key is missing.
    RegKey *find(const QStringList &path);
    const RegKey *find(const QStringList &path) const;
    // Walks a path of key names, creating the missing keys.
    RegKey &make(const QStringList &path);

    bool operator==(const RegKey &other) const;

    // The comparison form of a name: code point by code point upper case,
    // without the length-changing mappings of full case conversion.
    static QString foldName(const QString &name);

private:
    QString m_name;
    std::map<QString, std::unique_ptr<RegKey>> m_children;   // by folded name
    std::vector<RegValue> m_values;
    std::vector<QString> m_foldedValueNames;   // beside m_values, for lookups

    qsizetype findValue(const QString &name) const;   // -1 when missing
};

// Splits a key path at backslashes; empty parts (leading, trailing or doubled
// backslashes) are dropped, so "\Software\Zent\" names the same key as
// "Software\Zent".
QStringList splitKeyPath(const QString &path);
