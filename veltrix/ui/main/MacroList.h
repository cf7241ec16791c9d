// The entries of the macro box: every VBS macro procedure (alphabetical)
// followed by the standard macros in their files' order, the selection by
// name, and the incremental search of the dropped-down box.
#pragma once

#include <QList>
#include <QString>

#include <functional>

struct TMacroEntry {
    enum TKind { mkVBS = 0, mkStandard = 1, mkStandardInvalid = 2 };
    QString name;
    TKind kind = mkVBS;
    void *file = nullptr;   // the macro file the entry belongs to
    // The image: 0 VBS, 1 valid standard macro, 2 one that does not compile.
    int image() const { return int(kind); }
};

class TMacroList
{
public:
    // Where the entries come from; the macro subsystems set them.
    using TSource = std::function<QList<TMacroEntry>()>;
    static void SetVBSSource(TSource source);
    static void SetStandardSource(TSource source);

    // Rebuilds the entries; answers the index of the selected name, -1 none.
    int Rebuild(const QString &selectedName);
    const QList<TMacroEntry> &Entries() const { return m_entries; }
    int IndexOf(const QString &name) const;

    // A key typed into the dropped-down box (lower-cased; backspace clears);
    // answers the entry to select, -1 when none matches (the key then goes on).
    int SearchKey(QChar key);
    void ClearSearch() { m_strSearch.clear(); }
    QString SearchText() const { return m_strSearch; }

private:
    QList<TMacroEntry> m_entries;
    QString m_strSearch;
};
