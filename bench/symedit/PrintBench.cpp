// The printout's figures over ≈90,000 text lines (the size of the 5,000-symbol file's text):
//   symedit.print_layout_ms        every page's layout of the text (target 30 ms)
//   symedit.print_pdf_pages_per_s  pages written into a PDF with the symbol file's colours (target 170)

#include "symedit/ui/SymbolPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace symedit;

// Lays out 90,000 generated text lines on paper and then prints the first 200 pages into a PDF,
// timing the two steps apart. The layout step works on line and page counts and draws nothing; the
// second runs the whole printer on the same job. Figures go to stdout as BENCH lines, the page
// count to stderr.
void BenchPrinting()
{
    TPrintJob job;
    job.FileName = QStringLiteral("large.sym");
    job.Date = QDateTime::currentDateTime();
    // Each message adds 18 lines (one blank, four of header, 13 variables), so the loop ends after
    // 5,000 messages with exactly 90,000.
    for (int s = 0; job.Lines.size() < 90000; ++s) {
        job.Lines << QString() << QStringLiteral("[Message%1]").arg(s) << QStringLiteral("ID=%1h").arg(0x10000 + s, 0, 16)
                  << QStringLiteral("Type=Extended") << QStringLiteral("Len=8");
        for (int v = 0; v < 13; ++v)
            job.Lines << QStringLiteral("Var=Value%1_%2 unsigned %3,4 /u:\"rpm\" /f:0.5 // signal").arg(s).arg(v).arg(v * 4);
    }
    QTemporaryDir dir;
    TSymbolPrinter printer;
    QPdfWriter measure(QDir(dir.path()).filePath(QStringLiteral("measure.pdf")));
    measure.setPageMargins(QMarginsF());
    QElapsedTimer t;
    t.start();
    const TSymbolPrintLayout layout = printer.LayoutFor(measure);
    const int pages = layout.PageCount(int(job.Lines.size()));
    // The sum is printed below so that the layout calls have a used result and can't be optimised
    // away.
    long long sum = 0;
    for (int p = 0; p < pages; ++p)
        for (int i = 0; i < layout.LinesPerPage(); ++i)
            sum += layout.LineRect(i).top() + layout.FirstLineOf(p);
    std::printf("BENCH symedit.print_layout_ms %.2f ms\n", t.nsecsElapsed() / 1e6);
    std::fprintf(stderr, "%d pages (%lld)\n", pages, sum);

    job.FromPage = 1;
    job.ToPage = 200;
    QPdfWriter writer(QDir(dir.path()).filePath(QStringLiteral("print.pdf")));
    writer.setPageMargins(QMarginsF());
    t.restart();
    const int printed = printer.Print(writer, job);
    std::printf("BENCH symedit.print_pdf_pages_per_s %.0f pages/s\n", printed / (t.nsecsElapsed() / 1e9));

}
