/*
 * Draws a small badge over the icon of tree nodes whose state is invalid or active. The delegate
 * lets the standard painting run first, then reads the node's state from the model and lays the
 * badge on top.
 */
#include "packages/toolwindows/ProjectStateMarkers.h"

#include "packages/toolwindows/ProjectTreeModel.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

QPixmap TProjectStateMarkers::Marker(TTreeNodeState state)
{
    if (state != nsInvalid && state != nsActive)
        return {};
    // Each badge is drawn once, on first request, and kept for later paints; a null pixmap means
    // not drawn yet.
    static QPixmap markers[2];
    QPixmap &marker = markers[state == nsInvalid ? 0 : 1];
    if (marker.isNull()) {
        marker = QPixmap(9, 9);
        marker.fill(Qt::transparent);
        QPainter p(&marker);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(state == nsInvalid ? QColor(0xD0, 0x30, 0x30) : QColor(0x30, 0xA0, 0x40));
        // The half-pixel inset leaves room for the 1-wide outline: it spans 0 to 9, exactly the
        // pixmap.
        p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
        p.setPen(QPen(Qt::white, 1.4));
        if (state == nsInvalid) {
            p.drawLine(QPointF(3, 3), QPointF(6, 6));
            p.drawLine(QPointF(6, 3), QPointF(3, 6));
        } else {
            QPainterPath check;
            check.moveTo(2.5, 4.5);
            check.lineTo(4, 6);
            check.lineTo(6.5, 3);
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        }
    }
    return marker;
}

void TProjectStateMarkers::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QPixmap marker = Marker(TTreeNodeState(index.data(TProjectTreeModel::StateRole).toInt()));
    if (marker.isNull() || !index.data(Qt::DecorationRole).isValid())
        return;
    // Over the lower right corner of the node's image.
    QStyleOptionViewItem opt = option;
    // Fills in the index's icon and text, without which the style could not compute the
    // decoration's rectangle.
    initStyleOption(&opt, index);
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, opt.widget);
    // QRect::right() is inclusive: for a 16-pixel icon at x 0 it is 15, so the badge starts at 8
    // and overhangs by one pixel.
    painter->drawPixmap(icon.right() - marker.width() + 2, icon.bottom() - marker.height() + 2, marker);
}
