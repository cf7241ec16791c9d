/*
 * Compares a file's modification time with a recorded one and, if they differ, goes through the
 * reload question, the save question and the reload before it records the time anew. OnActivation
 * does this first and then derives the file type from the write permission. Without an earlier
 * Record of an existing file no change is reported.
 */
#include "symedit/ui/OutsideChangeCheck.h"

#include <QFileInfo>

namespace symedit {

namespace {

QDateTime TimeOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace

void TOutsideChangeCheck::Record(const QString &fileName) { m_recorded = TimeOf(fileName); }

bool TOutsideChangeCheck::ChangedOutside(const QString &fileName) const
{
    const QDateTime now = TimeOf(fileName);
    return now.isValid() && m_recorded.isValid() && now != m_recorded;
}

TFileType TOutsideChangeCheck::CheckFileReadOnly(const QString &fileName, TFileType type)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return type;
    const bool readOnly = !info.isWritable();
    if (readOnly && type == ftNormal)
        return ftReadOnly;
    if (!readOnly && type == ftReadOnly)
        return ftNormal;
    return type;
}

TFileType TOutsideChangeCheck::OnActivation(const QString &fileName, TFileType type, bool modified)
{
    if (m_fInsideFileCheck || fileName.isEmpty())
        return type;
    m_fInsideFileCheck = true;
    checkChanged(fileName, modified);
    const TFileType result = CheckFileReadOnly(fileName, type);
    m_fInsideFileCheck = false;
    return result;
}

void TOutsideChangeCheck::checkChanged(const QString &fileName, bool modified)
{
    if (!ChangedOutside(fileName))
        return;
    // An unset AskReload counts as No: the document stays and the new time is recorded.
    const bool reload = AskReload && AskReload(fileName);
    if (reload && modified && SaveAsQuestion && SaveAsQuestion() == saCancel) {
        Record(fileName); // kept as it is; this change is not asked about again
        return;
    }
    if (!reload) {
        Record(fileName);
        return;
    }
    if (Reload)
        Reload();
    // Without this the next activation would compare with the old time and ask again.
    Record(fileName);
}

} // namespace symedit
