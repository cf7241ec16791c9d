// The rules of the document tab strip without its painting: the tabs in
// order, the selected one, which tabs fit (a hidden tab that gets selected
// moves to the front), the tab rectangles for a caption measurer, the hit
// test with a snap margin, drag reordering and the active-files order.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

enum TMDITabSetStyle : int { stNone, stVS2008, stVS2010, stVS2012 };

struct TMDITab {
    QString text;
    int imageIndex = -1;
    void *data = nullptr;
    quint64 identity = 0;   // stays with the tab when it moves
};

class TMDITabsModel
{
public:
    // Runs when a selection is made with the event on (tab index, by the user).
    std::function<void(int index, bool byUser)> onSelected;

    int Count() const { return int(m_tabs.size()); }
    const TMDITab &Tab(int index) const { return m_tabs.at(index); }
    int Add(const QString &text, void *data, int imageIndex = -1);
    int AddFirst(const QString &text, void *data, int imageIndex = -1);
    void Remove(int index);
    void SetText(int index, const QString &text);
    // Case-insensitive caption, or the window the tab stands for; -1 none.
    int IndexOf(const QString &text) const;
    int FindData(const void *data) const;

    int TabIndex() const { return m_tabIndex; }
    const TMDITab *SelectedTab() const;
    void SetTabIndex(int index) { select(index, !m_ignoreSelectEvent, false); }
    void SetTabIndexNoEvent(int index);
    void SetTabIndexFromUser(int index) { select(index, true, true); }
    void SelectNext();
    void SelectPrevious();
    void SetIgnoreSelectEvent(bool ignore) { m_ignoreSelectEvent = ignore; }

    // Tabs drawn by the last layout (those that fit before the end margin).
    int VisibleCount() const { return m_visibleCount; }
    bool HasHiddenTabs() const { return m_visibleCount < Count(); }

    // The geometry of the strip's look.
    void SetStyle(TMDITabSetStyle style) { m_style = style; }
    TMDITabSetStyle Style() const { return m_style; }
    int Padding() const { return m_style == stNone || m_style == stVS2008 ? 4 : 8; }
    // Lays the tabs out: width(text, selected) is the caption width in the
    // tab's font; images count valid image indexes.
    void Layout(const std::function<int(const QString &, bool)> &width, int imageWidth, int imageCount, int stripWidth,
                int stripHeight, int tabHeight, int startMargin, int endMargin);
    QRect TabRect(int index) const { return m_rects.value(index); }

    // The first visible tab containing the point; with margin >= 0 the tab
    // whose centre is horizontally nearest and closer than the margin.
    int TabAtPos(const QPoint &pt, int margin = -1) const;
    // Moves a tab (drag reordering); the selection follows the moved tab.
    void Move(int from, int to);
    // Tab indexes sorted by caption, ordinal and case-sensitive.
    QList<int> ActiveFilesOrder() const;
    // Brings a hidden selected tab to the front and selects it.
    void BringSelectedIntoView();

private:
    void select(int index, bool fire, bool byUser);
    void collectionChanged();

    QList<TMDITab> m_tabs;
    QList<QRect> m_rects;
    int m_tabIndex = -1;
    int m_visibleCount = 0;
    quint64 m_nextIdentity = 1;
    bool m_ignoreSelectEvent = false;
    TMDITabSetStyle m_style = stVS2008;
};
