// A list caption with every place that matches a search text marked the way
// selected text is: the lists that filter as one types (symbols, signals)
// show with it why an entry is listed.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <utility>
#include <vector>

class QPainter;
class QRect;

// The colours of a list entry: the highlight while the list has the focus,
// the light 3D colour without it, the window colour when not selected.
struct TListEntryColors {
    QColor back, fore;
};
TListEntryColors ListEntryColors(const QPalette &palette, bool selected, bool focused);

// Start and length of each place where `search` occurs in `text`, without
// regard to case, left to right and not overlapping; none for an empty search.
std::vector<std::pair<int, int>> TextMatchRanges(const QString &text, const QString &search);

// Draws `text` left-aligned and vertically centred in `rect` in the painter's
// pen, the matches of `search` on `markBack` in `markFore`. A text wider than
// the rectangle ends in an ellipsis; matches behind it are not drawn.
void DrawTextWithSelection(QPainter *painter, const QRect &rect, const QString &text, const QString &search,
                           const QColor &markBack, const QColor &markFore);

// The same with the marks drawn as selected text: on the highlight colour,
// or on the highlight text colour when the entry is highlighted itself.
void DrawTextWithSelection(QPainter *painter, const QRect &rect, const QString &text, const QString &search,
                           const QPalette &palette, bool onHighlight);
