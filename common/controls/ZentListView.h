#pragma once

#include "common/controls/ZentControls.h"

#include <QTreeWidget>

#include <functional>

class QHeaderView;

// Report-style list whose header items the owner may paint over after the
// standard drawing (sort arrows and the like), with the suite's flat border.
class TzentListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TzentListView(QWidget *parent = nullptr);

    // Called after each header item was painted, with the painter on the
    // header (carrying the list's font), the item's index, rectangle and
    // whether it is pressed.
    using DrawHeaderItemHandler =
        std::function<void(TzentListView *sender, QPainter &painter, int item, const QRect &rect, bool pressed)>;
    void SetOnDrawHeaderItem(DrawHeaderItemHandler handler);
    bool HasDrawHeaderItem() const { return bool(m_onDrawHeaderItem); }
    void DrawHeaderItem(QPainter &painter, int item, const QRect &rect, bool pressed);

    TzentViewStyle ViewStyle2() const { return m_viewStyle; }
    void SetViewStyle2(TzentViewStyle style);

private:
    DrawHeaderItemHandler m_onDrawHeaderItem;
    TzentViewStyle m_viewStyle = vsStandard;
};
