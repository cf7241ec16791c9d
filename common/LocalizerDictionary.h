#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Lines name=value sorted by name; names compare without regard to case.
class TLocalizerDictionary
{
public:
    struct TLine
    {
        QString Name;
        QString Value;
    };

    int Count() const { return int(m_lines.size()); }
    const TLine &Line(int index) const { return m_lines.at(size_t(index)); }
    const std::vector<TLine> &Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

    // Index of the line of a name, or -1.
    int IndexOfName(const QString &name) const;
    bool Find(const QString &name, QString &value) const;
    // Replaces the value of the name's line or inserts a line at its place.
    void SetValue(const QString &name, const QString &value);
    // Adds a line unless the name has one; false when it had.
    bool AddIfAbsent(const QString &name, const QString &value);
    void Remove(const QString &name);

    bool operator==(const TLocalizerDictionary &other) const;

private:
    std::vector<TLine>::iterator lowerBound(const QString &name);
    std::vector<TLine>::const_iterator lowerBound(const QString &name) const;
    std::vector<TLine> m_lines;
};
