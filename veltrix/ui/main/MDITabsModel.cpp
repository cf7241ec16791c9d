#include "veltrix/ui/main/MDITabsModel.h"

#include <algorithm>
#include <cstdlib>

int TMDITabsModel::Add(const QString &text, void *data, int imageIndex)
{
    m_tabs.append({text, imageIndex, data, m_nextIdentity++});
    // A new tab counts as drawn until the next layout says otherwise.
    ++m_visibleCount;
    collectionChanged();
    return Count() - 1;
}

int TMDITabsModel::AddFirst(const QString &text, void *data, int imageIndex)
{
    m_tabs.prepend({text, imageIndex, data, m_nextIdentity++});
    ++m_visibleCount;
    if (m_tabIndex >= 0)
        ++m_tabIndex;
    collectionChanged();
    return 0;
}

void TMDITabsModel::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_tabs.removeAt(index);
    m_visibleCount = std::min(m_visibleCount, Count());
    if (index < m_tabIndex)
        --m_tabIndex;
    collectionChanged();
}

void TMDITabsModel::SetText(int index, const QString &text)
{
    if (index >= 0 && index < Count())
        m_tabs[index].text = text;
}

int TMDITabsModel::IndexOf(const QString &text) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_tabs[i].text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TMDITabsModel::FindData(const void *data) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_tabs[i].data == data)
            return i;
    return -1;
}

const TMDITab *TMDITabsModel::SelectedTab() const
{
    return m_tabIndex >= 0 && m_tabIndex < Count() ? &m_tabs[m_tabIndex] : nullptr;
}

void TMDITabsModel::SetTabIndexNoEvent(int index)
{
    const bool old = m_ignoreSelectEvent;
    m_ignoreSelectEvent = true;
    select(index, false, false);
    m_ignoreSelectEvent = old;
}

void TMDITabsModel::SelectNext()
{
    if (Count() > 0)
        select(m_tabIndex + 1 >= Count() ? 0 : m_tabIndex + 1, true, true);
}

void TMDITabsModel::SelectPrevious()
{
    if (Count() > 0)
        select(m_tabIndex <= 0 ? Count() - 1 : m_tabIndex - 1, true, true);
}

void TMDITabsModel::select(int index, bool fire, bool byUser)
{
    if (index == m_tabIndex && index >= 0 && index < m_visibleCount)
        return;
    index = std::clamp(index, -1, Count() - 1);
    if (index >= m_visibleCount && index > 0) {
        // A tab that did not fit moves to the front, where it is seen.
        m_tabs.move(index, 0);
        index = 0;
    }
    m_tabIndex = index;
    if (fire && index >= 0 && onSelected)
        onSelected(index, byUser);
}

void TMDITabsModel::collectionChanged()
{
    // A selection beyond the last tab moves to the last tab.
    if (m_tabIndex >= Count())
        select(Count() - 1, !m_ignoreSelectEvent, false);
}

void TMDITabsModel::Layout(const std::function<int(const QString &, bool)> &width, int imageWidth, int imageCount,
                           int stripWidth, int stripHeight, int tabHeight, int startMargin, int endMargin)
{
    const int padding = Padding();
    const bool classic = m_style == stNone || m_style == stVS2008;
    int x = startMargin + (classic ? padding : 0);
    m_rects.clear();
    m_visibleCount = 0;
    bool stillFits = true;
    for (int i = 0; i < Count(); ++i) {
        const TMDITab &tab = m_tabs[i];
        int w = width(tab.text, i == m_tabIndex) + 2 * padding + 3;
        if (tab.imageIndex >= 0 && tab.imageIndex < imageCount)
            w += padding + imageWidth;
        if (classic && i + 1 == m_tabIndex)
            w += padding;
        w = std::max(w, 15);
        m_rects.append(QRect(x, stripHeight - tabHeight, w, tabHeight));
        x += w;
        if (stillFits && m_rects.last().right() < stripWidth - endMargin)
            ++m_visibleCount;
        else
            stillFits = false;
    }
}

int TMDITabsModel::TabAtPos(const QPoint &pt, int margin) const
{
    int hit = -1;
    for (int i = 0; i < m_visibleCount && i < m_rects.size(); ++i)
        if (m_rects[i].contains(pt)) {
            hit = i;
            break;
        }
    if (hit < 0 || margin < 0)
        return hit;
    int best = -1;
    int bestDistance = margin;
    for (int i = 0; i < m_visibleCount && i < m_rects.size(); ++i) {
        const int distance = std::abs(m_rects[i].center().x() - pt.x());
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TMDITabsModel::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to)
        return;
    const quint64 selected = SelectedTab() ? SelectedTab()->identity : 0;
    m_tabs.move(from, to);
    for (int i = 0; i < Count(); ++i)
        if (m_tabs[i].identity == selected)
            m_tabIndex = i;
}

QList<int> TMDITabsModel::ActiveFilesOrder() const
{
    QList<int> order;
    for (int i = 0; i < Count(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return QString::compare(m_tabs[a].text, m_tabs[b].text, Qt::CaseSensitive) < 0; });
    return order;
}

void TMDITabsModel::BringSelectedIntoView()
{
    if (m_tabIndex >= m_visibleCount && m_tabIndex > 0) {
        m_tabs.move(m_tabIndex, 0);
        m_tabIndex = 0;
    }
}
