/*
 * Paints the entries of a symbol list and supplies the small icons for them. Painting is done
 * entirely here, without the base class: background first, then the optional icon, then the text
 * with the current search text passed along for marking. The search text comes from a callback
 * asked at each paint, so the delegate keeps no copy; it does not trigger a repaint when that text
 * changes.
 */
#include "veltrix/connections/ui/SymbolsListDelegate.h"

#include "common/vtcore/DrawTextWithSelection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kImageSize = 16;
constexpr int kCaptionIndent = 2;

QPixmap drawImage(TSymbolsListDelegate::TImage image)
{
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case TSymbolsListDelegate::imCustomMessage: // a sheet with lines: a message of one's own
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        // The half coordinates centre the one-pixel pen on whole pixels, so straight edges stay
        // sharp despite antialiasing.
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        for (int y : {5, 8, 11})
            p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
        break;
    case TSymbolsListDelegate::imSymbol: { // a blue diamond
        QPainterPath path;
        path.moveTo(8, 1.5);
        path.lineTo(14.5, 8);
        path.lineTo(8, 14.5);
        path.lineTo(1.5, 8);
        path.closeSubpath();
        p.setPen(QColor(20, 60, 140));
        p.setBrush(QColor(70, 130, 220));
        p.drawPath(path);
        break;
    }
    case TSymbolsListDelegate::imMultiplexer: // a green block
        p.setPen(QColor(30, 100, 40));
        p.setBrush(QColor(90, 180, 100));
        p.drawRoundedRect(QRectF(2.5, 3.5, 11, 9), 2, 2);
        break;
    }
    return pixmap;
}

} // namespace

// Draws the picture anew on each call; nothing is cached.
QIcon TSymbolsListDelegate::Image(TImage image) { return QIcon(drawImage(image)); }

TSymbolsListDelegate::TSymbolsListDelegate(std::function<QString()> searchText, QObject *parent)
    : QStyledItemDelegate(parent), m_searchText(std::move(searchText))
{
}

void TSymbolsListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const QPalette &pal = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    // Without an item view as the widget, the entry is painted as unfocused.
    const bool focused = view && view->hasFocus();
    const auto [back, fore] = ListEntryColors(pal, selected, focused);
    painter->save();
    painter->fillRect(option.rect, back);
    int x = option.rect.left() + kCaptionIndent;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        // Centres the icon vertically: in a row 20 high it starts 2 below the top.
        const int top = option.rect.top() + (option.rect.height() - kImageSize) / 2;
        icon.paint(painter, QRect(x, top, kImageSize, kImageSize));
        // Text moves right only when there is an icon. With the row's left edge at 0, it starts at
        // 2 + 16 + 2 = 20, otherwise at 2.
        x += kImageSize + kCaptionIndent;
    }
    const QRect textRect(x, option.rect.top(), option.rect.right() - x, option.rect.height());
    painter->setFont(option.font);
    painter->setPen(fore);
    DrawTextWithSelection(painter, textRect, index.data(Qt::DisplayRole).toString(),
                          m_searchText ? m_searchText() : QString(), pal, selected && focused);
    // Undoes the font and pen changes, so they do not carry over to the next entry drawn with this
    // painter.
    painter->restore();
}
