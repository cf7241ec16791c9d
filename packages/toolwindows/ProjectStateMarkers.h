// The file tree's state markers: a small picture over the lower right corner
// of a node's image, for a missing file and for a file whose symbols are
// active.
#pragma once

#include "packages/toolwindows/TreeNodeData.h"

#include <QPixmap>
#include <QStyledItemDelegate>

class TProjectStateMarkers : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The marker of a state; null for states without one.
    static QPixmap Marker(TTreeNodeState state);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
