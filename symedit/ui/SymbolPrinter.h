#pragma once
// Prints the symbol file's text onto the pages of a printer or PDF writer: line numbers in
// the gutter, the text in the symbol file's colours, the file name and date in the header,
// "Page %d of %d" in the footer. A missing face falls back to the system's fixed font (text)
// or its default sans (header, footer, numbers).

#include "symedit/ui/SymbolPrintLayout.h"

#include <QDateTime>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextDocument>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class TMemoHighlighter;

namespace symedit {

struct TPrintJob
{
    QStringList Lines;
    QString FileName;
    QDateTime Date;
    int FromPage = 0;   // 1-based; 0 both: all pages
    int ToPage = 0;
};

class TSymbolPrinter
{
public:
    TSymbolPrinter();
    ~TSymbolPrinter();

    // The layout of the job on that device (the device's whole sheet).
    TSymbolPrintLayout LayoutFor(const QPagedPaintDevice &device) const;
    // Prints the job's pages (the range clamped to the document); returns the pages printed.
    int Print(QPagedPaintDevice &device, const TPrintJob &job) const;
    // After each printed page, with its 0-based number.
    std::function<void(int page)> OnPageDrawn;

    static QFont TextFont();
    static QFont LabelFont();

private:
    void drawLine(class QPainter &painter, const QRect &rect, const QString &line, int &state) const;

    QTextDocument m_document;
    std::unique_ptr<TMemoHighlighter> m_highlighter;
    QVector<QTextCharFormat> m_formats;
};

} // namespace symedit
