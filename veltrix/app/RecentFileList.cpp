/*
 * Keeps a list of recent files in step with a registry key: the constructor works out the key and
 * reads the list, the destructor writes it back. The order and the names live in m_slots, to which
 * the list operations are handed on. Changes made in between reach the registry only through
 * WriteList.
 */
#include "veltrix/app/RecentFileList.h"

#include "platform/registry/RegistryBatch.h"

#include "veltrix/app/DocTemplate.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>

TRecentFileList::TRecentFileList(int nSize, bool fCheckTemplateFileExt, const QString &strMRUSubKey,
                                 const TDocTemplate *owner)
    : m_slots(nSize), m_template(owner), m_fCheckTemplateFileExt(fCheckTemplateFileExt)
{
    // A leading backslash is dropped because the formats below put their own separator in front;
    // "\Files" and "Files" therefore lead to the same key.
    QString sub = strMRUSubKey;
    if (sub.startsWith(u'\\'))
        sub.remove(0, 1);
    m_strRegKey = owner ? QStringLiteral("%1\\%2\\%3").arg(QLatin1String(kSettingsRoot), owner->RegSubKey(), sub)
                        : QStringLiteral("%1\\%2").arg(QLatin1String(kSettingsRoot), sub);
    // Must come last: ReadList uses the key built above as well as the template and the flag.
    ReadList();
}

TRecentFileList::~TRecentFileList()
{
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        WriteList();
    } catch (...) {
        // The registry could not be written at shutdown: the list is lost, the program is not.
    }
}

void TRecentFileList::Add(const QString &fileName) { m_slots.Add(fileName); }

void TRecentFileList::Remove(const QString &fileName) { m_slots.Remove(fileName); }

void TRecentFileList::Clear() { m_slots.ClearOrder(); }

QString TRecentFileList::MostRecent() const { return m_slots.MostRecent(); }

bool TRecentFileList::ContainsFile(const QString &fileName) const { return m_slots.Contains(fileName); }

QStringList TRecentFileList::Files() const { return m_slots.Files(); }

void TRecentFileList::ReadList()
{
    // Left empty, the filter is passed on as no function at all. Otherwise only the last extension
    // counts: "a.b.txt" is tested as ".txt", and a name without one as ".".
    TRecentFileSlots::TAccept accept;
    if (m_template && m_fCheckTemplateFileExt)
        accept = [this](const QString &path) {
            return m_template->MatchOpenFilterExt(QLatin1Char('.') + QFileInfo(path).suffix());
        };
    m_slots.ReadFromRegistry(m_strRegKey, accept);
}

void TRecentFileList::WriteList() const
{
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    m_slots.WriteToRegistry(m_strRegKey);
}

void TRecentFileList::FilesToComboBox(QComboBox *combo, const std::function<QString(const QString &)> &collapse) const
{
    if (!combo)
        return;
    // Keeps the combo box's own signals from reaching its listeners while it is emptied and
    // refilled, so that they don't take the rebuild for a choice by the user.
    const QSignalBlocker blocker(combo);
    combo->setUpdatesEnabled(false);
    combo->clear();
    combo->setMaxVisibleItems(qMax(1, m_slots.Size()));
    for (const QString &file : Files())
        combo->addItem(collapse ? collapse(file) : file);
    const QString recent = MostRecent();
    // An editable box shows the recent name as text. A fixed one can only select an item, and
    // index 0 is the most recent file because Files() starts with it; -1 selects nothing.
    if (combo->isEditable())
        combo->setEditText(collapse && !recent.isEmpty() ? collapse(recent) : recent);
    else
        combo->setCurrentIndex(recent.isEmpty() ? -1 : 0);
    combo->setUpdatesEnabled(true);
}
