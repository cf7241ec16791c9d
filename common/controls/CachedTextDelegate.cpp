#include "common/controls/CachedTextDelegate.h"

#include <QApplication>
#include <QCache>
#include <QFont>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <memory>
#include <tuple>

// The text as the style lays a single-line cell out: elided to the text space (margins of the
// focus frame taken off) and placed there by the cell's alignment.
struct TCachedTextDelegate::TLaidOut
{
    QTextLayout Layout;
    QPointF Offset; // from the text space's top left corner
};

namespace {

struct TLayoutKey
{
    QString Text;
    int Width;
    int Height;
    int Alignment;
    int Elide;
    int Direction;
    bool operator==(const TLayoutKey &o) const
    {
        return Width == o.Width && Height == o.Height && Alignment == o.Alignment && Elide == o.Elide &&
               Direction == o.Direction && Text == o.Text;
    }
};

size_t qHash(const TLayoutKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.Text, k.Width, k.Height, k.Alignment, k.Elide, k.Direction);
}

} // namespace

// The kept layouts, by text and space; the few thousand cells of a screenful of lists.
class TCachedTextDelegate::TLayouts
{
public:
    QCache<TLayoutKey, TLaidOut> Kept{2000};
    QFont Font; // the layouts' font; another one starts them anew
};

TCachedTextDelegate::TCachedTextDelegate(QObject *parent) : QStyledItemDelegate(parent), m_layouts(std::make_unique<TLayouts>()) {}

TCachedTextDelegate::~TCachedTextDelegate() = default;

const TCachedTextDelegate::TLaidOut &TCachedTextDelegate::laidOut(const QStyleOptionViewItem &option,
                                                                 const QString &text, const QRect &textRect) const
{
    if (!(option.font == m_layouts->Font) || option.font.resolveMask() != m_layouts->Font.resolveMask()) {
        m_layouts->Kept.clear();
        m_layouts->Font = option.font;
    }
    const TLayoutKey key{text, textRect.width(), textRect.height(), int(option.displayAlignment), int(option.textElideMode),
                   int(option.direction)};
    if (TLaidOut *kept = m_layouts->Kept.object(key)) {
        ++m_reused;
        return *kept;
    }
    ++m_made;
    auto laid = std::make_unique<TLaidOut>();
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    laid->Layout.setFont(option.font);
    laid->Layout.setTextOption(textOption);
    laid->Layout.setCacheEnabled(true);
    // One line in the space's width; elided when it is wider, as the style elides.
    auto layOut = [&](const QString &shown) {
        laid->Layout.setText(shown);
        laid->Layout.beginLayout();
        QTextLine line = laid->Layout.createLine();
        int height = 0;
        qreal natural = 0;
        if (line.isValid()) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
            height += line.height(); // whole pixels, as the style counts them
            natural = line.naturalTextWidth();
        }
        laid->Layout.endLayout();
        return std::make_pair(height, natural);
    };
    // Eliding shapes the text once more, so a text that looks too wide for the space (longer than
    // that many average letters) is elided first and laid out once. Either order gives the same
    // line: the elided text is the text itself when it fits.
    const QFontMetrics metrics(option.font);
    auto elided = [&] { return metrics.elidedText(text, option.textElideMode, textRect.width()); };
    const bool looksWide = qsizetype(metrics.averageCharWidth()) * text.size() > textRect.width();
    int height = 0;
    if (looksWide)
        height = layOut(elided()).first;
    else {
        qreal natural = 0;
        std::tie(height, natural) = layOut(text);
        if (natural > textRect.width())
            height = layOut(elided()).first;
    }
    // Across, the line's alignment places the text; down, the cell's alignment places the line.
    const QRect placed =
        QStyle::alignedRect(option.direction, option.displayAlignment, QSize(textRect.width(), height), textRect);
    laid->Offset = QPointF(0, placed.top() - textRect.top());
    TLaidOut *kept = laid.release();
    m_layouts->Kept.insert(key, kept);
    return *kept;
}

void TCachedTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The focused cell goes the style's own way: its focus frame lies over the text (translucent
    // in some styles), which a text drawn afterwards would cover.
    const bool plain = !opt.text.isEmpty() && !(opt.features & QStyleOptionViewItem::WrapText) &&
                       !(opt.state & (QStyle::State_Editing | QStyle::State_HasFocus)) &&
                       !opt.text.contains(QChar::LineSeparator) &&
                       !opt.text.contains(QLatin1Char('\n'));
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QString text = opt.text;
    // Beside an icon the text's space is what the icon and check leave of the cell, whatever the
    // text: asked without it, the style does not lay the text out just to place it.
    opt.text.clear();
    const bool beside = opt.decorationPosition == QStyleOptionViewItem::Left ||
                        opt.decorationPosition == QStyleOptionViewItem::Right;
    if (!beside)
        opt.text = text;
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // Background, selection, focus, icon and check as the style draws them; the text from the
    // kept layout, in the style's colour.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect space = textRect.adjusted(margin, 0, -margin, 0);
    if (space.width() <= 0 || space.height() <= 0)
        return;
    const TLaidOut &laid = laidOut(opt, text, space);
    painter->save();
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    laid.Layout.draw(painter, QPointF(space.topLeft()) + laid.Offset);
    painter->restore();
}
