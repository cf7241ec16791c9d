#pragma once
// How the symbol file's text is laid out on printed pages: margins and the line-number gutter
// in inches, 1.5 line spacing, header and footer 0.4 in from the paper's edge, columns.
// Pure arithmetic in device pixels, so that the printer, the PDF and the preview agree.

#include <QRect>

namespace symedit {

struct TPrintMargins
{
    double Gutter = 0.5, Left = 0.75, Right = 0.5, Top = 0.75, Bottom = 0.75;   // inches
    double HeaderFooter = 0.4;   // from the paper's edge
    double LineSpacing = 1.5;    // a multiple of the line height
};

class TSymbolPrintLayout
{
public:
    // paper: the whole sheet in device pixels at dpi; lineHeight: the text font's in pixels.
    TSymbolPrintLayout(QSize paper, int dpi, int lineHeight, int columns = 1, const TPrintMargins &margins = {});

    int Dpi() const { return m_dpi; }
    int LinePitch() const { return m_pitch; }
    int LinesPerColumn() const { return m_linesPerColumn; }
    int LinesPerPage() const { return m_linesPerColumn * m_columns; }
    int PageCount(int lineCount) const;
    // The 1-based page range clamped to the document (from > to after clamping: nothing).
    static void ClampRange(int &from, int &to, int pageCount);

    // Where a line of a page goes (its text starts after the gutter) and its number.
    QRect LineRect(int indexOnPage) const;
    QRect GutterRect(int indexOnPage) const;
    int FirstLineOf(int page) const { return page * LinesPerPage(); }
    int HeaderBaseline() const { return m_headerY; }
    int FooterBaseline() const { return m_footerY; }
    QRect TextArea() const { return m_text; }

private:
    int inch(double v) const { return int(v * m_dpi + 0.5); }

    int m_dpi;
    int m_columns;
    int m_pitch;
    int m_lineHeight;
    int m_linesPerColumn;
    int m_gutter;
    int m_columnWidth;
    int m_headerY, m_footerY;
    QRect m_text;
};

} // namespace symedit
