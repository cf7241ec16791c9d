#include "veltrix/connections/ui/SymbolsListDelegate.h"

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

QIcon TSymbolsListDelegate::Image(TImage image) { return QIcon(drawImage(image)); }

TSymbolsListDelegate::TSymbolsListDelegate(std::function<QString()> searchText, QObject *parent)
    : QStyledItemDelegate(parent), m_searchText(std::move(searchText))
{
}

std::vector<std::pair<int, int>> TSymbolsListDelegate::MatchRanges(const QString &caption, const QString &search)
{
    std::vector<std::pair<int, int>> out;
    if (search.isEmpty())
        return out;
    qsizetype from = 0;
    while (from < caption.size()) {
        const qsizetype at = caption.indexOf(search, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out.emplace_back(int(at), int(search.size()));
        from = at + search.size();
    }
    return out;
}

void TSymbolsListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const QPalette &pal = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = view && view->hasFocus();
    QColor back = pal.color(QPalette::Base), fore = pal.color(QPalette::Text);
    if (selected && focused) {
        back = pal.color(QPalette::Highlight);
        fore = pal.color(QPalette::HighlightedText);
    } else if (selected) {
        back = pal.color(QPalette::Light);
        fore = pal.color(QPalette::WindowText);
    }
    painter->save();
    painter->fillRect(option.rect, back);
    int x = option.rect.left() + kCaptionIndent;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        const int top = option.rect.top() + (option.rect.height() - kImageSize) / 2;
        icon.paint(painter, QRect(x, top, kImageSize, kImageSize));
        x += kImageSize + kCaptionIndent;
    }
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QFontMetrics fm(option.font);
    const QRect textRect(x, option.rect.top(), option.rect.right() - x, option.rect.height());
    painter->setFont(option.font);
    // The matches are drawn as selected text: on the highlight colour, or on
    // the text colour when the entry is highlighted itself.
    const QColor markBack = selected && focused ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Highlight);
    const QColor markFore = selected && focused ? pal.color(QPalette::Highlight) : pal.color(QPalette::HighlightedText);
    int drawn = 0;
    int pos = textRect.left();
    auto draw = [&](int from, int length, bool mark) {
        if (length <= 0)
            return;
        const QString part = caption.mid(from, length);
        const int w = fm.horizontalAdvance(part);
        const QRect r(pos, textRect.top(), w, textRect.height());
        if (mark)
            painter->fillRect(r.intersected(textRect), markBack);
        painter->setPen(mark ? markFore : fore);
        painter->setClipRect(textRect);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part);
        pos += w;
    };
    for (const auto &[start, length] : MatchRanges(caption, m_searchText ? m_searchText() : QString())) {
        draw(drawn, start - drawn, false);
        draw(start, length, true);
        drawn = start + length;
    }
    draw(drawn, int(caption.size()) - drawn, false);
    painter->restore();
}
