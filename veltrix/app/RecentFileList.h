// TRecentFileList: a most-recently-used list of file names in the current
// user's registry, in the letter form of TRecentFileSlots. The document types
// keep one each below their settings key; other lists (export files) have no
// type.
#pragma once

#include "common/RecentFileSlots.h"
#include "veltrix/app/DocumentTypesIntf.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class TDocTemplate;
class QComboBox;

class TRecentFileList : public IRecentFileList
{
public:
    // strMRUSubKey below the type's settings key, or below
    // "Software\Zent\Veltrix\6.0" for a list without a type.
    TRecentFileList(int nSize, bool fCheckTemplateFileExt, const QString &strMRUSubKey,
                    const TDocTemplate *owner);
    ~TRecentFileList() override;   // writes the list

    void Add(const QString &fileName) override;
    void Remove(const QString &fileName) override;
    bool Contains(const QString &fileName) const override { return ContainsFile(fileName); }
    // Empties the order only; the slots keep their names until reused.
    void Clear();
    QString MostRecent() const;
    bool ContainsFile(const QString &fileName) const;
    // The files in the order of use, most recent first, empty ones left out.
    QStringList Files() const;
    QString Sequence() const { return m_slots.Sequence(); }
    QString RegKey() const { return m_strRegKey; }

    void ReadList();
    void WriteList() const;

    // Fills a combo box in one update: the most recent file as its text, the
    // files of the order (most recent first) as its items, each with its
    // leading folder shortened by collapse (to an argument variable); as many
    // drop-down rows as the order has letters.
    void FilesToComboBox(QComboBox *combo, const std::function<QString(const QString &)> &collapse = {}) const;

private:
    TRecentFileSlots m_slots;
    QString m_strRegKey;
    const TDocTemplate *m_template;
    bool m_fCheckTemplateFileExt;
};
