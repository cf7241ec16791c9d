#pragma once
// The letter form of a most-recently-used file list, shared by the main program's document
// lists and the symbol editor's list: MaxSize slots named "a", "b", ..., an order string of
// slot letters (most recent first), and the registry form the shell uses for such lists
// (value "MRUList" for the order, one string value per letter for its path).
// Paths compare exactly: files whose names differ only in case are different files here.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class TRecentFileSlots
{
public:
    // Between 1 and 26 slots (one letter each).
    explicit TRecentFileSlots(int maxSize);

    int MaxSize() const { return m_nMaxSize; }
    int Size() const { return int(m_strSequence.size()); }
    const QString &Sequence() const { return m_strSequence; }
    // The file of the index-th letter of the order; empty outside the order.
    QString GetFile(int index) const;
    QString MostRecent() const { return GetFile(0); }
    QString SlotFile(int slot) const { return slot >= 0 && slot < m_files.size() ? m_files[slot] : QString(); }
    // The files in the order of use, empty slots left out.
    QStringList Files() const;
    bool Contains(const QString &fileName) const { return slotOf(fileName) >= 0; }

    // Puts the file in front: its own slot when listed, else a free slot, else the least
    // recently used one.
    void Add(const QString &fileName);
    // Empties the file's slot and drops its letter; nothing when it is not listed.
    void Remove(const QString &fileName);
    // Empties the order only; the slots keep their names until reused.
    void ClearOrder() { m_strSequence.clear(); }

    // Reads the list from the current user's key (nothing when the key is missing). accept
    // decides on each stored path; a refused or empty path empties its slot and its value is
    // deleted. Letters beyond the slots and repeated letters are skipped.
    using TAccept = std::function<bool(const QString &path)>;
    void ReadFromRegistry(const QString &key, const TAccept &accept);
    // Writes the path of every listed letter, then "MRUList"; false when the key cannot be
    // opened. Values of letters no longer listed stay and are ignored on reading.
    bool WriteToRegistry(const QString &key) const;

private:
    int slotOf(const QString &fileName) const;
    int slotOfLetter(QChar c) const { return c.unicode() - u'a'; }

    QVector<QString> m_files;
    QString m_strSequence;
    int m_nMaxSize;
};
