/*
 * Converts sheet size, resolution, line height and margins into the pixel positions of a page's
 * rows. The constructor works out the measures once, each kept at 1 or more where it is later a
 * divisor, and the other methods only calculate from them.
 */
#include "symedit/ui/SymbolPrintLayout.h"

#include <algorithm>

namespace symedit {

TSymbolPrintLayout::TSymbolPrintLayout(QSize paper, int dpi, int lineHeight, int columns, const TPrintMargins &margins)
    : m_dpi(std::max(1, dpi)), m_columns(std::max(1, columns)), m_lineHeight(std::max(1, lineHeight))
{
    m_pitch = std::max(1, int(m_lineHeight * margins.LineSpacing + 0.5));
    m_gutter = inch(margins.Gutter);
    const int left = inch(margins.Left), right = inch(margins.Right), top = inch(margins.Top), bottom = inch(margins.Bottom);
    // A QRect built from two corners includes both, hence the -1. Margins wider than the sheet
    // give a width of 0, not a negative one.
    m_text = QRect(QPoint(left, top), QPoint(std::max(left, paper.width() - right) - 1, std::max(top, paper.height() - bottom) - 1));
    m_linesPerColumn = std::max(1, m_text.height() / m_pitch);
    m_columnWidth = std::max(1, m_text.width() / m_columns);
    m_headerY = inch(margins.HeaderFooter);
    m_footerY = paper.height() - inch(margins.HeaderFooter);
}

int TSymbolPrintLayout::PageCount(int lineCount) const
{
    // Rounds up: 101 lines at 50 a page make (101 + 49) / 50 = 3 pages. An empty text still has
    // one page.
    return std::max(1, (std::max(0, lineCount) + LinesPerPage() - 1) / LinesPerPage());
}

void TSymbolPrintLayout::ClampRange(int &from, int &to, int pageCount)
{
    from = std::clamp(from, 1, std::max(1, pageCount));
    to = std::clamp(to, 0, pageCount);
}

QRect TSymbolPrintLayout::GutterRect(int indexOnPage) const
{
    // Rows fill a column downwards before the next one starts: with 40 lines per column, index 45
    // is column 1, row 5.
    const int column = indexOnPage / m_linesPerColumn, row = indexOnPage % m_linesPerColumn;
    return QRect(m_text.left() + column * m_columnWidth, m_text.top() + row * m_pitch, m_gutter, m_lineHeight);
}

QRect TSymbolPrintLayout::LineRect(int indexOnPage) const
{
    const QRect g = GutterRect(indexOnPage);
    return QRect(g.right() + 1, g.top(), std::max(1, m_columnWidth - m_gutter), m_lineHeight);
}

} // namespace symedit
