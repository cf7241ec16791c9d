/*
 * Paints a whole row of the signals list by itself instead of leaving it to the style. The colours
 * come first, then the check box, which also decides where the text begins, then the text with its
 * matches and last the focus frame. The search text is fetched through a callback at every paint,
 * so the marks follow the search box without a copy to keep up to date.
 */
#include "veltrix/symbols/ui/SignalsExportDelegate.h"

#include "common/vtcore/CommonDataModule.h"
#include "common/vtcore/DrawTextWithSelection.h"
#include "veltrix/app/MyDekl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <utility>

namespace {

constexpr int kCaptionIndent = 2;

// 00BBGGRR, the form of the colour helpers.
QColor darkened(const QColor &c, int percent)
{
    // Red is the lowest byte: red 255, green 128, blue 0 is packed as 0x0080FF and unpacked in the
    // same order.
    const std::uint32_t v = MyDekl::DarkenColor(uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16, percent);
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

} // namespace

TSignalsExportDelegate::TSignalsExportDelegate(std::function<QString()> searchText, QObject *parent)
    : QStyledItemDelegate(parent), m_searchText(std::move(searchText))
{
}

QRect TSignalsExportDelegate::CheckRect(const QStyleOptionViewItem &option)
{
    // An option without a widget falls back on the style of the application.
    const QWidget *w = option.widget;
    const QStyle *style = w ? w->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
}

void TSignalsExportDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    // Fills the copy with the text, font and check state of the index. The features tested below
    // are set here too.
    initStyleOption(&opt, index);
    const auto *view = qobject_cast<const QAbstractItemView *>(opt.widget);
    const QPalette &pal = opt.palette;
    const bool selected = opt.state & QStyle::State_Selected;
    // The focus of the list, not of the row: the state flag of the option marks just the current
    // row.
    const bool focused = view && view->hasFocus();
    const auto [back, fore] = ListEntryColors(pal, selected, focused);
    painter->save();
    painter->fillRect(opt.rect, back);
    int x = opt.rect.left() + (index.column() == 0 ? kCaptionIndent : kSpnIndent);
    if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
        const QRect box = CheckRect(opt);
        const QPixmap image =
            ComnDataModule().image(opt.checkState == Qt::Checked ? g_nCheckBoxCheck : g_nCheckBoxNoCheck);
        // A picture for a high-resolution screen has more pixels than it covers, so it is centred
        // by its size on the screen.
        const QSize size = image.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(box.center() - QPoint(size.width() / 2, size.height() / 2), size), image);
        // The text moves right only if the box needs the room.
        x = std::max(x, box.right() + 1 + kCaptionIndent);
    }
    painter->setFont(opt.font);
    painter->setPen(fore);
    DrawTextWithSelection(painter, QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()), opt.text,
                          m_searchText ? m_searchText() : QString(), pal, selected && focused);
    if (focused && (opt.state & QStyle::State_HasFocus)) {
        painter->setPen(darkened(back, 75));
        // The outline is drawn one pixel beyond the given width and height, so the frame is made
        // smaller to stay in its row.
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
