#pragma once
// The symbol editor's recently used files: at most MaxSize paths in the registry below
// kEditorRegKey\Symbol\<name>, in the letter form of TRecentFileSlots. Reading accepts only the
// listed extensions when asked to.

#include "common/RecentFileSlots.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace symedit {

class TRecentFileList
{
public:
    // One entry of a list view or menu, most recent first.
    struct TEntry
    {
        QString Caption;
        QString Path;        // the full path (the item's data when Caption is the file name)
        int ImageIndex = -1; // position of the file's extension among the given ones
    };

    TRecentFileList(int maxSize, bool checkTemplateFileExt, const QString &name, const QStringList &extensions);
    ~TRecentFileList();   // writes the list
    TRecentFileList(const TRecentFileList &) = delete;
    TRecentFileList &operator=(const TRecentFileList &) = delete;

    int Size() const { return m_slots.Size(); }
    int MaxSize() const { return m_slots.MaxSize(); }
    QString GetFile(int index) const { return m_slots.GetFile(index); }
    QString MostRecent() const { return m_slots.MostRecent(); }
    QStringList Files() const { return m_slots.Files(); }
    const QString &Sequence() const { return m_slots.Sequence(); }
    const QString &RegKey() const { return m_strRegKey; }
    const QStringList &Extensions() const { return m_extentions; }

    void Add(const QString &fileName) { m_slots.Add(fileName); }
    void Remove(const QString &fileName) { m_slots.Remove(fileName); }
    void ReadList();
    void WriteList() const;

    // The list view rows: the full path as caption when fullPath, else the file name; up to
    // maxCount rows (-1 all); the image chosen by the file's extension among extensions
    // (without regard to case).
    QVector<TEntry> ListEntries(int maxCount, bool fullPath, const QStringList &extensions) const;
    // The ribbon's recent items: label the path shortened to 45 characters, description the
    // full path, each with "&" doubled.
    QVector<TEntry> MenuEntries() const;

private:
    bool accepts(const QString &path) const;

    TRecentFileSlots m_slots;
    QStringList m_extentions;
    QString m_strRegKey;
    bool m_fCheckTemplateFileExt;
};

} // namespace symedit
