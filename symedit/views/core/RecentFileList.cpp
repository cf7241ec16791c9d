/*
 * Keeps the recent file list in step with the registry and prepares its rows for list views and
 * menus. The slots object holds the paths, and this class adds the extension filter, the captions
 * and the image choice. The list is read once at construction and written at destruction, so
 * changes in between reach the registry only then or through an explicit WriteList.
 */
#include "symedit/views/core/RecentFileList.h"

#include "common/AfxTools.h"
#include "symedit/views/core/EditorKeys.h"

#include <QFileInfo>

namespace symedit {

namespace {

// The extension with its dot, as the lists name them; empty without one.
QString extensionOf(const QString &path)
{
    // QFileInfo takes the part after the last dot, so "a.b.sym" gives ".sym".
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString doubledAmpersands(QString text) { return text.replace(QLatin1String("&"), QLatin1String("&&")); }

} // namespace

TRecentFileList::TRecentFileList(int maxSize, bool checkTemplateFileExt, const QString &name,
                                 const QStringList &extensions)
    : m_slots(maxSize), m_extentions(extensions),
      m_strRegKey(QStringLiteral("%1\\%2\\%3").arg(kEditorRegKey, QStringLiteral("Symbol"), name)),
      m_fCheckTemplateFileExt(checkTemplateFileExt)
{
    // Reading calls accepts, which uses the extensions and the check flag, so it must wait until
    // all members are set.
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

bool TRecentFileList::accepts(const QString &path) const
{
    if (!m_fCheckTemplateFileExt)
        return true;
    const QString ext = extensionOf(path).toLower();
    for (const QString &allowed : m_extentions)
        if (allowed.toLower().contains(ext))
            return true;
    return false;
}

void TRecentFileList::ReadList()
{
    m_slots.ReadFromRegistry(m_strRegKey, [this](const QString &path) { return accepts(path); });
}

void TRecentFileList::WriteList() const { m_slots.WriteToRegistry(m_strRegKey); }

QVector<TRecentFileList::TEntry> TRecentFileList::ListEntries(int maxCount, bool fullPath,
                                                              const QStringList &extensions) const
{
    QVector<TEntry> rows;
    for (const QString &path : Files()) {
        // A limit of 0 gives no rows, and any negative one lifts the limit.
        if (maxCount >= 0 && rows.size() >= maxCount)
            break;
        TEntry e;
        e.Path = path;
        e.Caption = fullPath ? path : QFileInfo(path).fileName();
        const QString ext = extensionOf(path);
        for (int i = 0; i < extensions.size(); ++i)
            if (extensions[i].compare(ext, Qt::CaseInsensitive) == 0) {
                // The first equal extension wins. Without one the index stays -1.
                e.ImageIndex = i;
                break;
            }
        rows << e;
    }
    return rows;
}

QVector<TRecentFileList::TEntry> TRecentFileList::MenuEntries() const
{
    QVector<TEntry> items;
    for (const QString &path : Files()) {
        QString label = path;
        // Shortening comes before doubling, so the added "&" signs do not count towards the 45
        // characters and no pair is cut apart.
        AfxAbbreviateName(label, 45, true);
        items << TEntry{doubledAmpersands(label), doubledAmpersands(path), -1};
    }
    return items;
}

} // namespace symedit
