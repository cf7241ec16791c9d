/*
 * Draws wrapped and coloured rows of text page by page on a paint device. Print takes the layout,
 * breaks the lines into rows once and calls DrawPage for each page in order. One highlighting
 * state is passed along by reference, so a comment or quote left open on one page goes on in the
 * next. SetKeywords has to come before the layout is taken, because the style's face and size
 * decide the line height and where lines break.
 */
#include "symedit/ui/SymbolPrinter.h"

#include "symedit/ui/SymbolHighlighting.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "veltrix/ui/editor/MemoHighlighter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace symedit {

namespace {

// If the family is not installed, the fallback's family stays, but the size asked for is applied
// in both cases.
QFont FontOr(const QString &family, int points, const QFont &fallback)
{
    QFont f = fallback;
    if (QFontDatabase::hasFamily(family))
        f.setFamily(family);
    f.setPointSize(points);
    return f;
}

// The font in pixels of a device of that resolution: a preview that scales a page down draws
// the very glyph sizes and line breaks that the printer gets.
QFont AtResolution(QFont font, int dpi)
{
    // A point is 1/72 inch: 10 points at 600 dpi give 83.3, rounded to 83 pixels.
    font.setPixelSize(std::max(1, int(font.pointSizeF() * dpi / 72.0 + 0.5)));
    return font;
}

} // namespace

// The highlighter gets the address of m_document, which is declared before it and so is built
// earlier and destroyed later. Keep that order of the members.
TSymbolPrinter::TSymbolPrinter() : m_highlighter(std::make_unique<TMemoHighlighter>(&m_document))
{
    m_formats = SetUpSymbolHighlighting(*m_highlighter);
}

// Defined here because the header only forward-declares TMemoHighlighter, and unique_ptr needs the
// complete type to delete it.
TSymbolPrinter::~TSymbolPrinter() = default;

void TSymbolPrinter::SetKeywords(const QStringList &keywords, const TSymbolTextStyle &style)
{
    m_style = style;
    // Rules and formats are replaced together: a span's format number is an index into m_formats,
    // so renewing one without the other would mix up the colours.
    m_formats = SetUpSymbolHighlighting(*m_highlighter, keywords, style);
}

QFont TSymbolPrinter::TextFont() const
{
    // A face that is not installed gives way to Courier New, then to the system's fixed font.
    const QFont fixed = FontOr(QStringLiteral("Courier New"), m_style.Size, QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return FontOr(m_style.Face, m_style.Size, fixed);
}

QFont TSymbolPrinter::LabelFont() { return FontOr(QStringLiteral("Tahoma"), 8, QFont()); }

TSymbolPrintLayout TSymbolPrinter::LayoutFor(const QPagedPaintDevice &device, const TPrintMargins &margins) const
{
    // Measured at the same resolution that the layout hands on as Dpi(), so the row height suits
    // the font that DrawPage sets.
    const QFontMetrics metrics(AtResolution(TextFont(), device.logicalDpiY()));
    return TSymbolPrintLayout(QSize(device.width(), device.height()), device.logicalDpiY(), metrics.height(), 1, margins);
}

TPrintRows TSymbolPrinter::Rows(const TSymbolPrintLayout &layout, const TPrintJob &job) const
{
    const QFontMetrics metrics(AtResolution(TextFont(), layout.Dpi()));
    // A continued row starts four characters in; the line number stands only at the first.
    const int indent = metrics.horizontalAdvance(QStringLiteral("    "));
    // The rows of a layout are equally wide, so the first one's rectangle stands for them all.
    return WrapPrintLines(job.Lines, layout.LineRect(0).width(), indent,
                          [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
}

// Walks through the whole line span by span but draws just the characters from row.Start up to
// end. The painter must already have the text font set, since the widths are measured with it.
void TSymbolPrinter::drawRow(QPainter &painter, const QRect &rect, const QString &line, const TPrintRow &row,
                             int state) const
{
    const QFontMetrics metrics(painter.font(), painter.device());
    const int baseline = rect.top() + metrics.ascent();
    const int end = row.Start + row.Length;
    // The same four spaces that Rows took off the width of a continued row; a wider indent here
    // would push the text past the right margin.
    int x = rect.left() + (row.Continued() ? metrics.horizontalAdvance(QStringLiteral("    ")) : 0);
    // Counts the characters of the line passed so far, drawn or not, while x moves on only for
    // drawn ones.
    int at = 0;
    // The colours come from the whole line; only the row's part of it is drawn.
    const auto put = [&](int length, const QColor &color) {
        // For a row covering characters 40 to 80, a span from 30 to 50 is cut to 40 to 50, and one
        // from 0 to 10 draws nothing but still advances at.
        const int from = std::max(at, row.Start), to = std::min(at + length, end);
        // A negative length, from a span that starts before at, draws nothing and must not move
        // the position back.
        at += std::max(0, length);
        if (from >= to)
            return;
        const QString piece = line.mid(from, to - from);
        painter.setPen(color);
        painter.drawText(x, baseline, piece);
        x += metrics.horizontalAdvance(piece);
    };
    const QColor plain = m_style.ColorOf(QStringLiteral("text"), Qt::black);
    for (const TMemoHighlighter::TSpan &span : m_highlighter->Spans(line, state, nullptr)) {
        put(span.start - at, plain);
        // value() gives an empty format for a number outside the list, which then falls to the
        // plain colour, as does a format without a foreground.
        const QTextCharFormat &f = m_formats.value(span.format);
        put(span.length, f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : plain);
    }
    // What follows the last span; for a line without spans this is the whole line.
    put(int(line.size()) - at, plain);
}

int TSymbolPrinter::StateAfter(const QString &line, int state) const { return m_highlighter->StateAfter(line, state); }

int TSymbolPrinter::StateAtRow(const TPrintJob &job, const TPrintRows &rows, int from, int to, int state) const
{
    const auto lineOf = [&](int row) { return row < rows.size() ? rows[row].Line : int(job.Lines.size()); };
    for (int line = lineOf(from); line < lineOf(to) && line < job.Lines.size(); ++line)
        state = StateAfter(job.Lines[line], state);
    return state;
}

void TSymbolPrinter::DrawPage(QPainter &painter, const TSymbolPrintLayout &layout, const TPrintJob &job, int page,
                              QSize sheet, int &state) const
{
    // Breaks the whole job into rows at each call; a caller drawing several pages does better to
    // keep the rows and use the other overload.
    DrawPage(painter, layout, job, Rows(layout, job), page, sheet, state);
}

void TSymbolPrinter::DrawPage(QPainter &painter, const TSymbolPrintLayout &layout, const TPrintJob &job,
                              const TPrintRows &rows, int page, QSize sheet, int &state) const
{
    const int count = layout.PageCount(int(rows.size()));
    const QFont text = AtResolution(TextFont(), layout.Dpi()), label = AtResolution(LabelFont(), layout.Dpi());
    const QString date = QLocale().toString(job.Date.date(), QLocale::ShortFormat);
    const QRect area = layout.TextArea();
    painter.setFont(label);
    painter.setPen(Qt::black);
    // The header box ends at the header position and is aligned to its bottom; the footer box
    // starts at the footer position and is aligned to its top.
    painter.drawText(QRect(area.left(), 0, area.width(), layout.HeaderBaseline()), Qt::AlignLeft | Qt::AlignBottom, job.FileName);
    painter.drawText(QRect(area.left(), 0, area.width(), layout.HeaderBaseline()), Qt::AlignRight | Qt::AlignBottom, date);
    painter.drawText(QRect(area.left(), layout.FooterBaseline(), area.width(), sheet.height() - layout.FooterBaseline()),
                     Qt::AlignHCenter | Qt::AlignTop, ZentFormat(Doc_PrintPageOf, {page + 1, count}));
    const int first = layout.FirstLineOf(page);
    const int last = std::min(int(rows.size()), first + layout.LinesPerPage());
    for (int index = first; index < last; ++index) {
        const TPrintRow &row = rows[index];
        const int i = index - first;
        // The incoming state already belongs to the first row, so it advances only from the second
        // row on, before that row is drawn.
        if (index > first)
            state = StateAtRow(job, rows, index - 1, index, state);
        if (job.Numbers && !row.Continued()) {
            painter.setFont(label);
            painter.setPen(Qt::darkGray);
            // Pulling the right edge in by half a line pitch keeps the number clear of the text,
            // which starts right after the gutter.
            painter.drawText(layout.GutterRect(i).adjusted(0, 0, -layout.LinePitch() / 2, 0), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(row.Line + job.FirstLineNumber));
        }
        // Set for each row, because the line number before it may have switched the painter to the
        // label font.
        painter.setFont(text);
        if (row.Line < job.Lines.size())
            drawRow(painter, layout.LineRect(i), job.Lines[row.Line], row, state);
    }
    // The loop leaves the state at the last row's line; this step takes it to the next page's
    // first row. A page without rows leaves it as it was.
    if (last > first)
        state = StateAtRow(job, rows, last - 1, last, state);
}

int TSymbolPrinter::Print(QPagedPaintDevice &device, const TPrintJob &job) const
{
    const TSymbolPrintLayout layout = LayoutFor(device, job.Margins);
    const TPrintRows rows = Rows(layout, job);
    const int count = layout.PageCount(int(rows.size()));
    int from = job.FromPage, to = job.ToPage;
    if (from == 0 && to == 0)
        to = count;
    TSymbolPrintLayout::ClampRange(from, to, count);
    if (from > to)
        return 0;
    // The open comment or quote at the first printed row comes from the lines before it.
    int state = StateAtRow(job, rows, 0, layout.FirstLineOf(from - 1), -1);
    // Created only after the return for an empty range, so that such a range starts no output on
    // the device.
    QPainter painter(&device);
    int printed = 0;
    for (int page = from - 1; page < to; ++page) {
        // The device begins on a fresh page, so a new one is asked for only between pages;
        // otherwise the output would have a blank sheet.
        if (printed > 0)
            device.newPage();
        DrawPage(painter, layout, job, rows, page, QSize(device.width(), device.height()), state);
        if (OnPageDrawn)
            OnPageDrawn(page);
        ++printed;
    }
    return printed;
}

} // namespace symedit
