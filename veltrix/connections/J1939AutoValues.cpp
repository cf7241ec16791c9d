/*
 * Converts the choice of SPNs between list, text and checked rows. An empty list already stands
 * for every SPN, so each path that ends with nothing chosen stores -1 instead.
 */
#include "veltrix/connections/J1939AutoValues.h"

#include "veltrix/connections/ConnectionsHost.h"

#include <QStringList>

TJ1939AutoValues TJ1939AutoValues::CreateWithDefaults() { return TJ1939AutoValues(ConnectionsHost().DefaultJ1939AutoValues()); }

QString TJ1939AutoValues::AsString() const
{
    if (m_SPNs.isEmpty())
        return QStringLiteral("All");
    if (m_SPNs.size() == 1 && m_SPNs.first() == -1)
        return QString();
    QStringList parts;
    for (int spn : m_SPNs)
        parts << QString::number(spn);
    return parts.join(QLatin1Char(','));
}

// The old list goes first, so no earlier SPN survives. "10, x, 20" gives 10 and 20; "x" alone
// gives -1.
void TJ1939AutoValues::SetAsString(const QString &text)
{
    m_SPNs.clear();
    if (text.trimmed().isEmpty()) {
        m_SPNs << -1;
        return;
    }
    if (text.trimmed().compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        return;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int spn = part.trimmed().toInt(&ok);
        if (ok)
            m_SPNs << spn;
    }
    // Nothing valid in the text: no SPN, not every one.
    if (m_SPNs.isEmpty())
        m_SPNs << -1;
}

bool TJ1939AutoValues::CheckSPN(int spn) const { return m_SPNs.isEmpty() || m_SPNs.contains(spn); }

void TJ1939AutoValues::SetFromSelection(const QList<QPair<int, bool>> &items)
{
    m_SPNs.clear();
    bool all = true;
    for (const auto &item : items) {
        if (item.second)
            m_SPNs << item.first;
        else
            all = false;
    }
    // Without items, all stays true and the result is every SPN. With 10 checked and 20 not, the
    // list is 10 alone.
    if (all)
        m_SPNs.clear();
    else if (m_SPNs.isEmpty())
        m_SPNs << -1;
}
