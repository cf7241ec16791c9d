/*
 * Prints prepared text lines by running the same page routine twice over one shared TPrintInfo.
 * FilePrint expands and wraps the lines, lets OnPrint walk through them without drawing to learn
 * the page count, resets the position and walks through them again with drawing on. nCurrentLine
 * carries the place in the text from page to page, and OnPrint clears bContinuePrinting at the end
 * of the text. Between pages the event queue is served, which is when a click on Cancel in
 * TPrintStatus arrives. PageStarts works from plain numbers and takes no part in FilePrint.
 */
#include "veltrix/ui/main/PrintView.h"

#include "veltrix/app/App.h"
#include "veltrix/ui/main/MainTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room in tenths of a millimetre: 7 mm below the header, 20 mm kept at the bottom.
constexpr int kHeaderGap = 70;
constexpr int kBottomMargin = 200;

// Columns are counted in the expanded text: with tabSize 4, "ab", a tab and "c" gain two blanks,
// so "c" lands in column 4. A tab already on a multiple of 4 adds four blanks. tabSize is a
// divisor and must be above zero.
QString expandTabs(const QString &line, int tabSize)
{
    if (!line.contains(u'\t'))
        return line;
    QString out;
    for (QChar c : line) {
        if (c == u'\t')
            out += QString(tabSize - out.size() % tabSize, u' ');
        else
            out += c;
    }
    return out;
}

// Handles events until the time is up, going round again when the queue runs empty early. With
// zero or less no events are handled at all.
void serve(int ms)
{
    if (ms <= 0)
        return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms - int(t.elapsed()));
}

} // namespace

QStringList PrintPagination::PrepareLines(const QStringList &lines, int tabSize, bool wrap, int width)
{
    QStringList out;
    for (const QString &raw : lines) {
        QString line = expandTabs(raw, tabSize);
        // A width of zero or less must leave here: the hard cut below would remove nothing and the
        // loop would not end.
        if (!wrap || width <= 0 || line.size() <= width) {
            out << line;
            continue;
        }
        while (line.size() > width) {
            int cut = -1;
            // Starting at width - 1 keeps the piece within width, since the break character stays
            // at its end. With width 8, "hello world foo" becomes "hello ", "world " and "foo".
            for (int i = width - 1; i > 0; --i) {
                const QChar c = line.at(i);
                if (c == u' ' || c == u',' || c == u'-' || c == u'.') {
                    cut = i + 1;
                    break;
                }
            }
            if (cut <= 0)
                cut = width;
            out << line.left(cut);
            line = line.mid(cut);
        }
        // Never empty after a cut, because the loop cuts at most width characters from a longer
        // line.
        out << line;
    }
    return out;
}

// With pageHeight 1000, lineHeight 40 and a header, lines start at 110 and must end before 800, so
// 17 fit; 40 lines give the starts 0, 17 and 34.
QList<int> PrintPagination::PageStarts(int pageHeight, int lineHeight, bool header, int lineCount)
{
    QList<int> starts;
    int line = 0;
    // A height of zero would never move top, and the page would take in the whole text.
    lineHeight = std::max(lineHeight, 1);
    do {
        starts << line;
        int top = header ? lineHeight + kHeaderGap : 0;
        int onPage = 0;
        while (top + lineHeight < pageHeight - kBottomMargin && line < lineCount) {
            top += lineHeight;
            ++line;
            ++onPage;
        }
        if (onPage == 0 && line < lineCount)
            ++line;   // a page too small for one line still moves on
    } while (line < lineCount);
    return starts;
}

// The page count is raised to at least 1 because EndPage divides by it.
TPrintStatus::TPrintStatus(const QString &title, int pageCount, QWidget *parent)
    : QDialog(parent), m_pageCount(std::max(pageCount, 1))
{
    setObjectName(QStringLiteral("PrintStatus"));
    auto *column = new QVBoxLayout(this);
    m_title = new QLabel(ZentFormat(DlgPrtStat_IsPrinting, {title}), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_progress = new QLabel(this);
    m_progress->setAlignment(Qt::AlignCenter);
    m_percent = new QLabel(QStringLiteral("0 %"), this);
    m_percent->setAlignment(Qt::AlignCenter);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(ZentGetResourceString(Main_PrintCancelButton), this);
    m_cancel->setDefault(true);
    for (QWidget *w : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_progress),
                       static_cast<QWidget *>(m_percent), static_cast<QWidget *>(m_bar)})
        column->addWidget(w);
    column->addWidget(m_cancel, 0, Qt::AlignCenter);
    connect(m_cancel, &QPushButton::clicked, this, &TPrintStatus::CancelButtonClick);
    setMinimumSize(257, 132);
}

// repaint draws at once; an ordinary update would wait for the event loop, which does not run
// while a page is being printed.
void TPrintStatus::StartPage(int page)
{
    m_progress->setText(ZentFormat(DlgPrtStat_ProgressFmt, {QString::number(page), QString::number(m_pageCount)}));
    m_progress->repaint();
}

void TPrintStatus::EndPage(int page)
{
    // Whole-number division rounds down: page 1 of 3 shows 33, and the last page reaches 100.
    const int percent = 100 * page / m_pageCount;
    m_bar->setValue(percent);
    m_percent->setText(QStringLiteral("%1%").arg(percent));
    m_percent->repaint();
}

QString TPrintStatus::ProgressText() const
{
    return m_progress->text();
}

void TPrintStatus::CancelButtonClick()
{
    // Set before the message, so the job already counts as cancelled while the user reads it.
    // FilePrint tests the flag before starting another page.
    m_aborted = true;
    TApplication::ShowMessage(TMsgKind::Information, QString(), ZentGetResourceString(DlgPrtStat_PrintingCancelled));
    hide();
}

TPrintView::TPrintView(const QString &title) : m_Font(QStringLiteral("Courier New"), 10), m_strTitle(title) {}

// Handles one page from nCurrentLine on and leaves it at the first line of the next. The counting
// pass must advance exactly as the drawing pass does, or the page total shown would be wrong;
// overrides have to keep to this.
void TPrintView::OnPrint(QPainter &painter, TPrintInfo &info)
{
    painter.setFont(m_Font);
    const int h = QFontMetrics(m_Font, painter.device()).height();
    QRect &area = info.rectDraw;
    int top = area.top();
    const bool draw = !info.fCalcPagination;
    if (info.fHeader) {
        if (draw) {
            painter.drawText(QPoint(area.left(), top + h), m_strTitle);
            painter.fillRect(QRect(area.left(), top + h + 20, area.width(), 1), Qt::black);
        }
        // Outside the draw test, so the counting pass reserves the header's room too.
        top += h + kHeaderGap;
    }
    while (top + h < area.bottom() - kBottomMargin && info.nCurrentLine < info.lines.size()) {
        if (draw)
            painter.drawText(QRect(area.left(), top, area.width(), h), Qt::TextSingleLine, info.lines[info.nCurrentLine]);
        top += h;
        ++info.nCurrentLine;
    }
    // An empty text ends here on its first call and so still gives one page.
    if (info.nCurrentLine >= info.lines.size())
        info.bContinuePrinting = false;
    // The page number depends on the header switch and stands in the margin the loop above leaves
    // free.
    if (info.fHeader && draw)
        painter.drawText(QRect(area.left(), area.bottom() - h, area.width(), h), Qt::AlignHCenter,
                         QStringLiteral("Page %1").arg(info.nCurrentPage));
}

bool TPrintView::FilePrint(QPrinter &printer)
{
    TPrintInfo info;
    m_printerFailed = false;
    // Declining leaves before the printing flag is set, and OnEndPrinting is not called.
    if (!OnPreparePrinting(info))
        return false;
    m_fPrinting = true;
    m_pagesPrinted = 0;
    printer.setDocName(m_strTitle);
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_fPrinting = false;
        m_printerFailed = true;
        return false;
    }
    // Device units scaled to tenths of a millimetre.
    const QRectF page = printer.pageRect(QPrinter::Millimeter);
    // An inch is 254 tenths of a millimetre, so at 300 dpi one unit is about 1.18 device dots.
    const double scale = painter.device()->logicalDpiX() / 254.0;
    painter.scale(scale, painter.device()->logicalDpiY() / 254.0);
    const QRect area(0, 0, int(page.width() * 10), int(page.height() * 10));
    // Taken before the status dialog is shown, as that could become the active window itself.
    QWidget *main = QApplication::activeWindow();
    TPrintStatus *status = nullptr;
    // Shared by the normal and the exception path. OnEndPrinting comes after the painter has ended
    // and the lines are cleared, so an override can neither draw nor read the text there.
    auto cleanup = [&] {
        painter.end();
        info.lines.clear();
        if (main)
            main->setEnabled(true);
        OnEndPrinting(painter, info);
        m_fPrinting = false;
        delete status;
    };
    try {
        OnBeginPrinting(painter, info);
        QFont measured(m_Font);
        // At least 1, because it divides the area's width into characters per line.
        const int charWidth = std::max(1, QFontMetrics(measured, painter.device()).averageCharWidth());
        info.lines = PrintPagination::PrepareLines(m_lines, m_nTabSize, info.fWrapLines, area.width() / charWidth);
        // Counting pass: measure only.
        info.fCalcPagination = true;
        info.nCurrentPage = 1;
        while (true) {
            // Set afresh for each page because an OnPrint override may shrink the rectangle in
            // place.
            info.rectDraw = area;
            OnPrint(painter, info);
            if (!info.bContinuePrinting)
                break;
            ++info.nCurrentPage;
        }
        info.nEndPage = info.nCurrentPage;
        status = new TPrintStatus(m_strTitle, info.nEndPage, main);
        // The box says where the job goes: the printer's name as its caption.
        status->setWindowTitle(printer.printerName());
        status->show();
        if (main)
            main->setEnabled(false);
        // Disabling the main window disables its children as well; the dialog is a window of its
        // own and can be enabled again, which keeps Cancel usable.
        status->setEnabled(true);
        info.fCalcPagination = false;
        info.nCurrentPage = 1;
        // The counting pass left the line at the end and the continue flag false; without both
        // resets no text would be printed.
        info.nCurrentLine = 0;
        info.bContinuePrinting = true;
        while (info.bContinuePrinting && !status->Aborted()) {
            // Asked for before every page but the first, so no blank sheet follows the last.
            if (info.nCurrentPage > 1)
                printer.newPage();
            info.rectDraw = area;
            status->StartPage(info.nCurrentPage);
            OnPrint(painter, info);
            ++m_pagesPrinted;
            status->EndPage(info.nCurrentPage);
            if (onPagePrinted)
                onPagePrinted(*status, info.nCurrentPage);
            ++info.nCurrentPage;
            // The loop's own turn for events: a cancel takes effect after the current page, which
            // is already counted as printed.
            serve(pagePauseMs);
        }
        if (!status->Aborted())
            serve(endPauseMs);
        else
            printer.abort();
        status->hide();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
    return true;
}
