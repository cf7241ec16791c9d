/*
 * Keeps captions in one comma-joined string and splits it to compare whole entries, so a caption
 * must not contain a comma itself.
 */
#include "packages/toolwindows/ExpandedList.h"

#include <QStringList>

void TExpandedList::SetText(const QString &text)
{
    m_text = text.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char(','));
}

bool TExpandedList::Contains(const QString &caption) const
{
    // Splitting an empty text gives one empty entry, which an empty caption would match.
    if (caption.isEmpty())
        return false;
    return m_text.split(QLatin1Char(',')).contains(caption);
}

void TExpandedList::Add(const QString &caption)
{
    if (caption.isEmpty() || Contains(caption))
        return;
    if (!m_text.isEmpty())
        m_text += QLatin1Char(',');
    m_text += caption;
}

void TExpandedList::Remove(const QString &caption)
{
    QStringList entries = m_text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    entries.removeAll(caption);
    m_text = entries.join(QLatin1Char(','));
}
