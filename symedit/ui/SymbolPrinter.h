#pragma once
// Prints the symbol file's text onto the pages of a printer or PDF writer: line numbers in
// the gutter, the text in the symbol file's colours, the file name and date in the header,
// "Page %d of %d" in the footer. A missing face falls back to the system's fixed font (text)
// or its default sans (header, footer, numbers).

#include "symedit/ui/SymbolPrintLayout.h"
#include "symedit/ui/SymbolPrintRows.h"
#include "symedit/ui/SymbolTextStyle.h"

#include <QDateTime>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextDocument>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class TMemoHighlighter;

namespace symedit {

struct TPrintJob
{
    QStringList Lines;
    QString FileName;
    QDateTime Date;
    int FromPage = 0;   // 1-based; 0 both: all pages
    int ToPage = 0;
    bool Numbers = true;          // line numbers in the gutter
    int FirstLineNumber = 1;      // of Lines[0]: a printed selection keeps the file's numbers
    QStringList Keywords;         // the symbols library's keywords, printed in their colour
    TSymbolTextStyle Style;       // face, size and colours of the text
    TPrintMargins Margins;
};

class TSymbolPrinter
{
public:
    TSymbolPrinter();
    ~TSymbolPrinter();

    // The layout of the job on that device (the device's whole sheet).
    TSymbolPrintLayout LayoutFor(const QPagedPaintDevice &device, const TPrintMargins &margins = {}) const;
    // The job's lines broken into the rows that fit the layout's text width; the pages hold rows.
    TPrintRows Rows(const TSymbolPrintLayout &layout, const TPrintJob &job) const;
    // Prints the job's pages (the range clamped to the document); returns the pages printed.
    int Print(QPagedPaintDevice &device, const TPrintJob &job) const;
    // Draws one 0-based page of the job as the device would print it (the preview draws
    // it scaled): the painter's coordinates are the sheet's pixels at the layout's resolution.
    // state: the open comment or quote at the start of the line of the page's first row; on
    // return, that of the next page's first row.
    void DrawPage(QPainter &painter, const TSymbolPrintLayout &layout, const TPrintJob &job, const TPrintRows &rows,
                  int page, QSize sheet, int &state) const;
    void DrawPage(QPainter &painter, const TSymbolPrintLayout &layout, const TPrintJob &job, int page, QSize sheet,
                  int &state) const;
    // The highlighting state after the given line, starting from state (-1: none open).
    int StateAfter(const QString &line, int state) const;
    // The state at the line of row to, from state at the line of row from (rows past the end:
    // after the last line).
    int StateAtRow(const TPrintJob &job, const TPrintRows &rows, int from, int to, int state) const;
    // After each printed page, with its 0-based number.
    std::function<void(int page)> OnPageDrawn;

    // The words to print in the keyword colour (the symbols library's list), and the text's
    // face, size and colours (the main program's text editor's).
    void SetKeywords(const QStringList &keywords, const TSymbolTextStyle &style = {});

    QFont TextFont() const;
    static QFont LabelFont();

private:
    // Draws the row's part of its line; state: the one at the line's start.
    void drawRow(QPainter &painter, const QRect &rect, const QString &line, const TPrintRow &row, int state) const;

    QTextDocument m_document;
    std::unique_ptr<TMemoHighlighter> m_highlighter;
    QVector<QTextCharFormat> m_formats;
    TSymbolTextStyle m_style;
};

} // namespace symedit
