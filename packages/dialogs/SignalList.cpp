/*
 * Turns signals or plain name and SPN pairs into list items whose sort and search texts are
 * computed once, then gives filtered, sorted views of them. A view holds raw pointers, so the list
 * that owns the items must outlive it. Separate helpers bring a stored rectangle or filter
 * position back into range.
 */
#include "packages/dialogs/SignalList.h"

#include <algorithm>

namespace {

// Other letters, such as umlauts, keep their case and sort by code unit.
QString sortKey(const QString &name)
{
    QString key = name;
    for (QChar &c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return key;
}

QString displayName(IVTSignal *signal, TSignalNameKind kind)
{
    switch (kind) {
    case nkQualified:
        return signal->Name();
    case nkLong: {
        const QString longName = signal->LongName();
        return longName.isEmpty() ? signal->ShortName() : longName;
    }
    default:
        return signal->ShortName();
    }
}

} // namespace

TSignalNameKind ConvertDisplayMode(int mode, int hostSetting)
{
    switch (mode) {
    case dmShort: return nkShort;
    case dmQualified: return nkQualified;
    case dmLong: return nkLong;
    default: return hostSetting == 1 ? nkQualified : hostSetting == 2 ? nkLong : nkShort;
    }
}

TListItemData::TListItemData(IVTSignal *signal, TSignalNameKind kind)
    : TListItemData(displayName(signal, kind), signal->SPN(), signal)
{
}

// The sort key is fixed here, so changing m_strDisplayName later leaves the order as it was.
TListItemData::TListItemData(const QString &name, int spn, IVTSignal *signal)
    : m_pSignal(signal), m_strDisplayName(name), m_nSPN(spn), m_strSortKey(sortKey(name)),
      m_strSPNText(spn > 0 ? QString::number(spn) : QString())
{
}

bool TListItemData::MatchesSearchText(const QString &text) const
{
    return m_strDisplayName.contains(text, Qt::CaseInsensitive) || (m_nSPN > 0 && m_strSPNText.contains(text));
}

std::vector<TListItemData *> SearchAndSort(const std::vector<std::unique_ptr<TListItemData>> &items,
                                           const QString &text)
{
    std::vector<TListItemData *> filtered;
    filtered.reserve(items.size());
    for (const auto &item : items)
        if (text.isEmpty() || item->MatchesSearchText(text))
            filtered.push_back(item.get());
    // std::sort is not stable: items with equal keys may come out in any order.
    std::sort(filtered.begin(), filtered.end(), [](const TListItemData *a, const TListItemData *b) { return a->Less(*b); });
    return filtered;
}

QRect ClampToDesktop(const QRect &stored, const QRect &desktop)
{
    int left = stored.left(), top = stored.top();
    if (left < desktop.left())
        left = desktop.left();
    // With a desktop from 0 to 1920, left 1800 and width 400 give 1520; width 2000 gives -80, off
    // the left edge.
    if (left + stored.width() > desktop.left() + desktop.width())
        left = desktop.left() + desktop.width() - stored.width();
    if (top < desktop.top())
        top = desktop.top();
    if (top + stored.height() > desktop.top() + desktop.height())
        top = desktop.top() + desktop.height() - stored.height();
    return QRect(left, top, stored.width(), stored.height());
}

int CheckFilterMode(int mode, int entries)
{
    // Without entries the result is still 0, which is then no valid index.
    if (mode < 0 || entries <= 0)
        return 0;
    return mode >= entries ? entries - 1 : mode;
}
