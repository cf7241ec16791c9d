#include "veltrix/app/RecentFileList.h"

#include "platform/registry/Registry.h"
#include "veltrix/app/DocTemplate.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>

TRecentFileList::TRecentFileList(int nSize, bool fCheckTemplateFileExt, const QString &strMRUSubKey,
                                 const TDocTemplate *owner)
    : m_files(qBound(1, nSize, 26)), m_nMaxSize(qBound(1, nSize, 26)), m_template(owner),
      m_fCheckTemplateFileExt(fCheckTemplateFileExt)
{
    QString sub = strMRUSubKey;
    if (sub.startsWith(u'\\'))
        sub.remove(0, 1);
    m_strRegKey = owner ? QStringLiteral("%1\\%2\\%3").arg(QLatin1String(kSettingsRoot), owner->RegSubKey(), sub)
                        : QStringLiteral("%1\\%2").arg(QLatin1String(kSettingsRoot), sub);
    ReadList();
}

TRecentFileList::~TRecentFileList()
{
    try {
        WriteList();
    } catch (...) {
        // The registry could not be written at shutdown: the list is lost, the program is not.
    }
}

int TRecentFileList::slotOf(const QString &fileName) const
{
    for (int i = 0; i < m_files.size(); ++i)
        if (!m_files[i].isEmpty() && m_files[i].compare(fileName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TRecentFileList::Add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    int slot = slotOf(fileName);
    if (slot < 0) {
        if (m_strSequence.size() < m_nMaxSize) {
            slot = 0;
            while (m_strSequence.contains(QChar(u'a' + slot)))
                ++slot;
        } else {
            slot = m_strSequence.back().unicode() - u'a';
        }
        m_files[slot] = fileName;
    }
    const QChar letter(u'a' + slot);
    m_strSequence.remove(letter);
    m_strSequence.prepend(letter);
}

void TRecentFileList::Remove(const QString &fileName)
{
    const int slot = slotOf(fileName);
    if (slot < 0)
        return;
    m_strSequence.remove(QChar(u'a' + slot));
    m_files[slot].clear();
}

void TRecentFileList::Clear() { m_strSequence.clear(); }

QString TRecentFileList::MostRecent() const
{
    if (m_strSequence.isEmpty())
        return QString();
    const int slot = m_strSequence.front().unicode() - u'a';
    return slot >= 0 && slot < m_files.size() ? m_files[slot] : QString();
}

bool TRecentFileList::ContainsFile(const QString &fileName) const { return slotOf(fileName) >= 0; }

QStringList TRecentFileList::Files() const
{
    QStringList files;
    for (QChar c : m_strSequence)
        if (!m_files[c.unicode() - u'a'].isEmpty())
            files << m_files[c.unicode() - u'a'];
    return files;
}

void TRecentFileList::ReadList()
{
    TRegistry reg;
    if (!reg.KeyExists(QLatin1Char('\\') + m_strRegKey) || !reg.OpenKey(QLatin1Char('\\') + m_strRegKey, false))
        return;
    m_strSequence.clear();
    const QString order = reg.ReadStringDef(QStringLiteral("MRUList"), QString()).left(m_nMaxSize);
    for (QChar c : order) {
        const int slot = c.unicode() - u'a';
        // A damaged list may name letters twice or out of range: each counts once.
        if (slot < 0 || slot >= m_nMaxSize || m_strSequence.contains(c))
            continue;
        const QString name(c);
        if (!reg.ValueExists(name)) {
            m_files[slot].clear();
            continue;
        }
        const QString value = reg.ReadStringDef(name, QString());
        if (m_template) {
            const bool foreign = m_fCheckTemplateFileExt &&
                                 !m_template->MatchOpenFilterExt(QLatin1Char('.') + QFileInfo(value).suffix());
            if (foreign || value.isEmpty()) {
                m_files[slot].clear();
                reg.DeleteValue(name);
                continue;
            }
        }
        m_files[slot] = value;
        m_strSequence += c;
    }
}

void TRecentFileList::WriteList() const
{
    TRegistry reg;
    if (!reg.OpenKey(QLatin1Char('\\') + m_strRegKey, true))
        return;
    for (QChar c : m_strSequence)
        reg.WriteString(QString(c), m_files[c.unicode() - u'a']);
    reg.WriteString(QStringLiteral("MRUList"), m_strSequence);
}

void TRecentFileList::FilesToComboBox(QComboBox *combo, const std::function<QString(const QString &)> &collapse) const
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->setUpdatesEnabled(false);
    combo->clear();
    combo->setMaxVisibleItems(qMax(1, int(m_strSequence.size())));
    for (const QString &file : Files())
        combo->addItem(collapse ? collapse(file) : file);
    const QString recent = MostRecent();
    if (combo->isEditable())
        combo->setEditText(collapse && !recent.isEmpty() ? collapse(recent) : recent);
    else
        combo->setCurrentIndex(recent.isEmpty() ? -1 : 0);
    combo->setUpdatesEnabled(true);
}
