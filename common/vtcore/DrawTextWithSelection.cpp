#include "common/vtcore/DrawTextWithSelection.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>

TListEntryColors ListEntryColors(const QPalette &palette, bool selected, bool focused)
{
    if (selected && focused)
        return {palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)};
    if (selected)
        return {palette.color(QPalette::Light), palette.color(QPalette::WindowText)};
    return {palette.color(QPalette::Base), palette.color(QPalette::Text)};
}

std::vector<std::pair<int, int>> TextMatchRanges(const QString &text, const QString &search)
{
    std::vector<std::pair<int, int>> out;
    if (search.isEmpty())
        return out;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(search, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out.emplace_back(int(at), int(search.size()));
        from = at + search.size();
    }
    return out;
}

void DrawTextWithSelection(QPainter *painter, const QRect &rect, const QString &text, const QString &search,
                           const QColor &markBack, const QColor &markFore)
{
    const QFontMetrics fm = painter->fontMetrics();
    const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(rect.width(), 0));
    // What stands of the text itself: all of it, or the part before the ellipsis.
    const int kept = shown == text ? int(text.size()) : std::max(int(shown.size()) - 1, 0);
    const QColor fore = painter->pen().color();
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    int x = rect.left();
    auto draw = [&](const QString &part, bool mark) {
        if (part.isEmpty())
            return;
        const int w = fm.horizontalAdvance(part);
        const QRect r(x, rect.top(), w, rect.height());
        if (mark)
            painter->fillRect(QRect(x, rect.top() + (rect.height() - fm.height()) / 2, w, fm.height()), markBack);
        painter->setPen(mark ? markFore : fore);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, part);
        x += w;
    };
    int drawn = 0;
    for (auto [start, length] : TextMatchRanges(text, search)) {
        if (start >= kept)
            break;
        length = std::min(length, kept - start);
        draw(text.mid(drawn, start - drawn), false);
        draw(text.mid(start, length), true);
        drawn = start + length;
    }
    draw(shown.mid(drawn), false);
    painter->restore();
}

void DrawTextWithSelection(QPainter *painter, const QRect &rect, const QString &text, const QString &search,
                           const QPalette &palette, bool onHighlight)
{
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor highlightText = palette.color(QPalette::HighlightedText);
    DrawTextWithSelection(painter, rect, text, search, onHighlight ? highlightText : highlight,
                          onHighlight ? highlight : highlightText);
}
