// The expanded-state list of a tree: node captions joined by commas, in the
// order the nodes were expanded. A caption is in the list only when it
// equals one entry exactly, so "Sub" and "Subsystem" stay apart.
#pragma once

#include <QString>

class TExpandedList
{
public:
    TExpandedList() = default;
    explicit TExpandedList(const QString &text) { SetText(text); }

    const QString &Text() const { return m_text; }
    // A stored list as it was written; empty entries are dropped.
    void SetText(const QString &text);
    bool Contains(const QString &caption) const;
    void Add(const QString &caption);
    void Remove(const QString &caption);

private:
    QString m_text;
};
