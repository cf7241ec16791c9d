/*
 * Keeps file names in fixed slots and the order of use in a separate string of slot letters, so
 * moving a file to the front changes only the string. Slot 0 is "a", slot 1 is "b" and so on; the
 * lookups turn a letter back into a slot index. The registry form mirrors this, with one value per
 * letter plus the order.
 */
#include "common/RecentFileSlots.h"

#include "platform/registry/Registry.h"

namespace {
// Gives a key the same absolute path whether or not the caller wrote the leading backslash.
QString absoluteKey(const QString &key) { return key.startsWith(u'\\') ? key : QLatin1Char('\\') + key; }
} // namespace

// The limit is clamped so that each slot has a letter from a to z: 0 becomes 1 and 40 becomes 26.
TRecentFileSlots::TRecentFileSlots(int maxSize)
    : m_files(qBound(1, maxSize, 26)), m_nMaxSize(qBound(1, maxSize, 26))
{
}

QString TRecentFileSlots::GetFile(int index) const
{
    if (index < 0 || index >= m_strSequence.size())
        return QString();
    return SlotFile(slotOfLetter(m_strSequence[index]));
}

QStringList TRecentFileSlots::Files() const
{
    QStringList files;
    for (QChar c : m_strSequence)
        if (!SlotFile(slotOfLetter(c)).isEmpty())
            files << SlotFile(slotOfLetter(c));
    return files;
}

// Searches all slots, also those whose letter ClearOrder dropped, so such a file is still found
// and gets its old slot back in Add.
int TRecentFileSlots::slotOf(const QString &fileName) const
{
    for (int i = 0; i < m_files.size(); ++i)
        if (!m_files[i].isEmpty() && m_files[i] == fileName)
            return i;
    return -1;
}

// With three slots and the order "cab", a new file takes over slot b, the last letter, and the
// order becomes "bca". With the order "ca" it takes b as the first unused letter.
void TRecentFileSlots::Add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    int slot = slotOf(fileName);
    if (slot < 0) {
        if (m_strSequence.size() < m_nMaxSize) {
            slot = 0;
            // Ends within the slots, because the order holds fewer letters than there are slots.
            while (m_strSequence.contains(QChar(u'a' + slot)))
                ++slot;
        } else {
            slot = slotOfLetter(m_strSequence.back());
        }
        m_files[slot] = fileName;
    }
    const QChar letter(u'a' + slot);
    // Dropping the letter first keeps it from standing in the order twice.
    m_strSequence.remove(letter);
    m_strSequence.prepend(letter);
}

void TRecentFileSlots::Remove(const QString &fileName)
{
    const int slot = slotOf(fileName);
    if (slot < 0)
        return;
    m_strSequence.remove(QChar(u'a' + slot));
    m_files[slot].clear();
}

void TRecentFileSlots::ReadFromRegistry(const QString &key, const TAccept &accept)
{
    TRegistry reg;
    const QString path = absoluteKey(key);
    if (!reg.KeyExists(path) || !reg.OpenKey(path, false))
        return;
    // Reached only once the key is open, so a missing key leaves the current list as it was.
    m_strSequence.clear();
    const QString order = reg.ReadStringDef(QStringLiteral("MRUList"), QString()).left(m_nMaxSize);
    for (QChar c : order) {
        // With four slots, "bzab" is read as "ba", if both values exist and are accepted: z lies
        // beyond the slots and the second b is a repeat.
        const int slot = slotOfLetter(c);
        // A damaged list may name letters twice or out of range: each counts once.
        if (slot < 0 || slot >= m_nMaxSize || m_strSequence.contains(c))
            continue;
        const QString name(c);
        if (!reg.ValueExists(name)) {
            m_files[slot].clear();
            continue;
        }
        const QString value = reg.ReadStringDef(name, QString());
        if (value.isEmpty() || (accept && !accept(value))) {
            m_files[slot].clear();
            reg.DeleteValue(name);
            continue;
        }
        m_files[slot] = value;
        m_strSequence += c;
    }
}

bool TRecentFileSlots::WriteToRegistry(const QString &key) const
{
    TRegistry reg;
    if (!reg.OpenKey(absoluteKey(key), true))
        return false;
    for (QChar c : m_strSequence)
        if (!SlotFile(slotOfLetter(c)).isEmpty())
            reg.WriteString(QString(c), SlotFile(slotOfLetter(c)));
    reg.WriteString(QStringLiteral("MRUList"), m_strSequence);
    return true;
}
