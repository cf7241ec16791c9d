/*
 * Checks how symbol files are printed, from page geometry through highlighting and wrapping up to
 * the window's print commands. The lower tests feed text straight to the highlighter, the wrapper
 * or the printer and look at spans, rows, pixels of an off-screen sheet or pages of a PDF. The
 * window tests trigger ribbon actions with their own print presenter, which sends the job to a PDF
 * file, so no dialog opens. The presenter is shared by the whole process, so these tests put the
 * former one back at their end. Job page ranges count from 1, while DrawPage and OnPageDrawn count
 * from 0.
 */
#include "symedit/ui/SymbolHighlighting.h"
#include "symedit/ui/SymbolPrintLayout.h"
#include "symedit/ui/SymbolPrinter.h"
#include "symedit/ui/PrintCommands.h"
#include "symedit/ui/PrintSelection.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/ui/WindowLinks.h"

#include "DocumentFixture.h"
#include "platform/registry/Registry.h"
#include "symedit/ui/SymbolTextStyle.h"
#include "veltrix/ui/editor/MemoHighlighter.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Counts page objects by their type entry in the raw file; the lookahead skips the "/Pages" tree
// node, which would add one too many. Latin-1 maps each byte to one character, so binary streams
// do not upset the search. An unreadable file gives -1, which no test expects.
int PdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

QStringList Numbered(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("Var=V%1 unsigned 0,8 // line %1").arg(i);
    return lines;
}

} // namespace

TEST(SymbolPrintLayout, PagesAndClampedRanges)
{
    // Letter at 100 dpi, 10 px lines at 1.5 spacing: 11 in - 1.5 in of margins = 950 px, 15 px a line.
    const TSymbolPrintLayout layout(QSize(850, 1100), 100, 10);
    EXPECT_EQ(layout.LinePitch(), 15);
    // In whole numbers this is 63; the 5 px left over hold no line. So 63 lines still fit one page
    // and the 64th opens a second, while an empty text keeps one page.
    EXPECT_EQ(layout.LinesPerPage(), 950 / 15);
    EXPECT_EQ(layout.PageCount(0), 1);
    EXPECT_EQ(layout.PageCount(63), 1);
    EXPECT_EQ(layout.PageCount(64), 2);
    EXPECT_EQ(layout.LineRect(0).left(), 75 + 50);   // margin and gutter
    EXPECT_EQ(layout.HeaderBaseline(), 40);
    // The footer mirrors the header: 40 px from the lower edge, 1100 - 40.
    EXPECT_EQ(layout.FooterBaseline(), 1060);
    const TSymbolPrintLayout two(QSize(850, 1100), 100, 10, 2);
    EXPECT_EQ(two.LinesPerPage(), 2 * layout.LinesPerColumn());
    // Lines fill the left column to its end first, so index 63 is the first line of the right
    // column.
    EXPECT_GT(two.LineRect(layout.LinesPerColumn()).left(), two.LineRect(0).right());
    struct Case { int from, to, count, wantFrom, wantTo; };
    // With 4 pages, 0 to 99 becomes 1 to 4, and 7 to 9 lands on page 4 at both ends. The reversed
    // range 3 to 1 comes back as it is: the ends are bounded but not swapped.
    for (const Case &c : {Case{2, 3, 5, 2, 3}, Case{0, 99, 4, 1, 4}, Case{7, 9, 4, 4, 4}, Case{3, 1, 4, 3, 1}}) {
        int from = c.from, to = c.to;
        TSymbolPrintLayout::ClampRange(from, to, c.count);
        EXPECT_EQ(from, c.wantFrom) << c.from << '-' << c.to;
        EXPECT_EQ(to, c.wantTo) << c.from << '-' << c.to;
    }
}

TEST(SymbolPrint, CommentsColouredToTheLineEnd)
{
    QTextDocument doc;
    TMemoHighlighter h(&doc);
    const QVector<QTextCharFormat> formats = SetUpSymbolHighlighting(h);
    // The comment holds an equals sign, a number and quotes, and none of them may cut its span
    // short: it runs from index 6 to the line's end at 27.
    const QString line = QStringLiteral("Len=8 // length = 8 \"bytes\"");
    // QSyntaxHighlighter reports -1 as the state before a first block, so the line is read as the
    // start of a text.
    int state = -1;
    const auto spans = h.Spans(line, -1, &state);
    const auto comment = std::find_if(spans.begin(), spans.end(), [&](const TMemoHighlighter::TSpan &s) {
        return formats.value(s.format).foreground().color() == QColor(0, 128, 0);
    });
    // Stops here if no span is green, since the next lines dereference the iterator.
    ASSERT_NE(comment, spans.end());
    EXPECT_EQ(comment->start, line.indexOf(QStringLiteral("//")));
    EXPECT_EQ(comment->start + comment->length, line.size());
}

// The symbols library's keywords print in the keyword colour, as whole words and outside
// comments; without the list nothing is blue.
TEST(SymbolPrint, KeywordsPrintInTheirColour)
{
    QTextDocument doc;
    TMemoHighlighter h(&doc);
    const QVector<QTextCharFormat> formats = SetUpSymbolHighlighting(h, {QStringLiteral("unsigned")});
    const QString line = QStringLiteral("Var=unsignedX unsigned 0,16 // unsigned");
    QList<int> blue;
    for (const TMemoHighlighter::TSpan &s : h.Spans(line, -1, nullptr))
        if (formats.value(s.format).foreground().color() == QColor(0, 0, 255))
            blue << s.start;
    // The blanks in the search text pass over the longer name and the comment's word, which ends
    // the line. The match is at 13, and + 1 steps over its leading blank.
    EXPECT_EQ(blue, QList<int>{int(line.indexOf(QStringLiteral(" unsigned ")) + 1)});

    // Draws one page with the given keywords and counts clearly blue pixels. Limits instead of one
    // exact colour let smoothed glyph edges count, while white and the greys of black text fail
    // the red and green limits or the blue one.
    const auto bluePixels = [](const QStringList &keywords) {
        TSymbolPrinter out;
        out.SetKeywords(keywords);
        TPrintJob job;
        job.Lines = {QStringLiteral("Var=Speed unsigned 0,16")};
        job.Numbers = false;
        const TSymbolPrintLayout layout(QSize(850, 1100), 100, 14);
        QImage sheet(850, 1100, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int state = -1;
        out.DrawPage(painter, layout, job, 0, sheet.size(), state);
        painter.end();
        int n = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) {
                const QColor c = sheet.pixelColor(x, y);
                n += c.blue() > 150 && c.red() < 90 && c.green() < 90;
            }
        return n;
    };
    EXPECT_EQ(bluePixels({}), 0);
    EXPECT_GT(bluePixels({QStringLiteral("unsigned")}), 0);
}

// A line longer than the text width goes on in indented rows inside the right margin, with
// its number once: nothing printed is cut at the paper's edge.
TEST(SymbolPrint, LongLinesWrapInsideTheRightMargin)
{
    // A fixed 10 px per character keeps the expected rows independent of installed fonts.
    const auto chars = [](const QString &s) { return int(s.size()) * 10; };
    struct Case { QString line; int width; QList<QPair<int, int>> rows; };
    // Each pair is a row's start and length. A blank at the break stays on the row it ends and may
    // hang over: at width 60 a continuation has 40 px, yet {5, 5} holds "bbbb" and its blank.
    const QList<Case> cases = {
        {QStringLiteral("short"), 100, {{0, 5}}},
        {QString(), 100, {{0, 0}}},
        // After the last space that fits; the continuation has 20 px less room.
        {QStringLiteral("aaaa bbbb cccc dddd"), 100, {{0, 10}, {10, 5}, {15, 4}}},
        {QStringLiteral("aaaa bbbb cccc dddd"), 60, {{0, 5}, {5, 5}, {10, 5}, {15, 4}}},
        // No space: broken after the last character that fits; never an empty row.
        {QStringLiteral("abcdefghijkl"), 50, {{0, 5}, {5, 3}, {8, 3}, {11, 1}}},
        {QStringLiteral("abc"), 5, {{0, 1}, {1, 1}, {2, 1}}},
    };
    // Width 5 is less than one character and leaves a continuation 5 - 20 = -15 px, so wrapping
    // ends only because a row takes at least one character.
    for (const Case &c : cases) {
        QList<QPair<int, int>> got;
        for (const TPrintRow &r : WrapPrintLines({c.line}, c.width, 20, chars))
            got << qMakePair(r.Start, r.Length);
        EXPECT_EQ(got, c.rows) << c.line.toStdString() << " in " << c.width;
    }

    TSymbolPrinter out;
    TPrintJob job;
    QString longLine = QStringLiteral("Var=TorqueDriver signed 0,16 /u:Nm /f:0.25 /min:-750 /max:750");
    while (longLine.size() < 400)
        longLine += QStringLiteral(" /e:VtSig_DI_torqueDriver");
    job.Lines = {QStringLiteral("[DI_torque]"), longLine, QStringLiteral("Len=8")};
    const TSymbolPrintLayout layout(QSize(850, 1100), 100, 14);
    const TPrintRows rows = out.Rows(layout, job);
    ASSERT_GT(rows.size(), 4);
    QString printed;
    for (const TPrintRow &r : rows)
        if (r.Line == 1)
            printed += job.Lines[1].mid(r.Start, r.Length);
    EXPECT_EQ(printed, longLine) << "every character is on a row once";
    EXPECT_EQ(rows.last().Line, 2);

    QImage sheet(850, 1100, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int state = -1;
    out.DrawPage(painter, layout, job, 0, sheet.size(), state);
    painter.end();
    // Tells whether a rectangle holds a pixel that is not white. The rectangle is cut to the sheet
    // first, since pixelColor() gives an invalid colour outside it, which would pass for ink.
    const auto inked = [&sheet](const QRect &r) {
        for (int y = std::max(0, r.top()); y <= std::min(sheet.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(sheet.width() - 1, r.right()); ++x)
                if (sheet.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    };
    // The lines before and after the long one take one row each, so its rows are 1 to rows.size()
    // - 2. LineRect and GutterRect are asked by row here, not by text line.
    const int rowsOfLong = int(rows.size()) - 2;
    EXPECT_FALSE(inked(QRect(QPoint(layout.TextArea().right() + 1, layout.TextArea().top()), QPoint(849, 1000))))
        << "ink beyond the right margin";
    for (int i = 1; i <= rowsOfLong; ++i)
        EXPECT_TRUE(inked(layout.LineRect(i))) << "row " << i;
    EXPECT_TRUE(inked(layout.GutterRect(1))) << "the long line's number";
    for (int i = 2; i <= rowsOfLong; ++i)
        EXPECT_FALSE(inked(layout.GutterRect(i))) << "a continuation has no number, row " << i;
    EXPECT_TRUE(inked(layout.GutterRect(rowsOfLong + 1))) << "the next line's number";
}

// The main program's "Text Editor" settings give the printout its face, size and colours;
// colours left to their default keep the built-in ones.
TEST(SymbolPrint, TheTextEditorsFontsAndColoursAreTaken)
{
    const QString key = QStringLiteral("\\Software\\Zent\\Veltrix\\6.0\\FontsAndColors\\{80FDDCF6-A897-4A13-8893-1450FCB1754F}");
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteString(QStringLiteral("FontFace"), QStringLiteral("DejaVu Sans Mono"));
        reg.WriteInteger(QStringLiteral("FontSize"), 14);
        TRegistry colors;
        ASSERT_TRUE(colors.OpenKey(key + QStringLiteral("\\ForeColors"), true));
        // The lowest byte is red in this order, the reverse of an RGB triple, so the value must
        // read back as QColor(255, 0, 0).
        colors.WriteInteger(QStringLiteral("comment"), 0x0000FF);      // red, as 00BBGGRR
        colors.WriteInteger(QStringLiteral("keyword"), 0x1FFFFFFF);    // none: the built-in blue
    }
    const TSymbolTextStyle style = TSymbolTextStyle::Read();
    EXPECT_EQ(style.Face, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(style.Size, 14);
    // Green is only the fallback handed in; a stored colour must win over it.
    EXPECT_EQ(style.ColorOf(QStringLiteral("comment"), Qt::green), QColor(255, 0, 0));
    EXPECT_FALSE(style.Fore.contains(QStringLiteral("keyword")));

    TSymbolPrinter out;
    // The style goes in together with the keywords, and the printer's font size follows from it.
    out.SetKeywords({}, style);
    EXPECT_EQ(out.TextFont().pointSize(), 14);
    QTextDocument doc;
    TMemoHighlighter h(&doc);
    const QVector<QTextCharFormat> formats = SetUpSymbolHighlighting(h, {}, style);
    QList<QColor> colours;
    for (const TMemoHighlighter::TSpan &s : h.Spans(QStringLiteral("Len=8 // eight"), -1, nullptr))
        colours << formats.value(s.format).foreground().color();
    EXPECT_TRUE(colours.contains(QColor(255, 0, 0)));
}

TEST(SymbolPrint, PageRangesPrintExactlyThosePages)
{
    QTemporaryDir dir;
    TSymbolPrinter printer;
    QList<int> drawn;
    printer.OnPageDrawn = [&](int page) { drawn << page; };
    TPrintJob job;
    job.Lines = Numbered(400);
    job.FileName = QStringLiteral("fixture.sym");
    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    {
        // The writer lives in an inner block so that it is gone before the file's pages are
        // counted.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF());
        // Four pages or more make 2 to 3 a true inner range, with pages left out on both sides.
        ASSERT_GE(printer.LayoutFor(writer).PageCount(400), 4);
        job.FromPage = 2;
        job.ToPage = 3;
        EXPECT_EQ(printer.Print(writer, job), 2);
    }
    EXPECT_EQ(drawn, (QList<int>{1, 2}));
    EXPECT_EQ(PdfPages(pdf), 2);
    // Beyond the document: clamped to its last page.
    drawn.clear();
    QPdfWriter writer(dir.filePath(QStringLiteral("beyond.pdf")));
    writer.setPageMargins(QMarginsF());
    // Asked anew for this writer: it keeps its default resolution, and the page count depends on
    // the device.
    const int count = printer.LayoutFor(writer).PageCount(400);
    job.FromPage = count + 3;
    job.ToPage = count + 9;
    EXPECT_EQ(printer.Print(writer, job), 1);
    EXPECT_EQ(drawn, (QList<int>{count - 1}));
}

TEST(SymbolPrint, WindowPrintsThroughThePresenterAndQuickPrintsAll)
{
    test::TDocumentFixture e;
    new TWindowLinks(*e.form, *e.doc);
    QString fixture = QString::fromUtf8(test::kFixture60);
    // Adds 300 symbols of five lines each, the blank one included, with distinct IDs from 300h to
    // 42Bh. The first arg() fills both %1 places.
    for (int i = 0; i < 300; ++i)
        fixture += QStringLiteral("\n[Extra%1]\nID=%2h\nLen=8\nVar=X%1 unsigned 0,8 // filler\n").arg(i).arg(0x300 + i, 0, 16);
    ASSERT_TRUE(e.doc->OpenFile(e.write(QStringLiteral("big.sym"), fixture.toUtf8()), omNormal));
    const QString pdf = e.path(QStringLiteral("out.pdf"));
    int offered = 0;
    bool dialogAsked = false;
    // Takes the dialog's place: it notes what the command offers, and returning true lets the
    // print go ahead. The lambda refers to locals of this test, so it must not stay installed
    // after it.
    const auto previous = TPrintCommands::SetPrintPresenter([&](QPrinter &p, int pageCount, bool withDialog) {
        offered = pageCount;
        dialogAsked = withDialog;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        if (withDialog) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(2, 3);
        }
        return true;
    });
    e.form->Action(QStringLiteral("File_Print"))->trigger();
    EXPECT_TRUE(dialogAsked);
    ASSERT_GE(offered, 4);
    EXPECT_EQ(PdfPages(pdf), 2);
    e.form->Action(QStringLiteral("Print_Quick"))->trigger();
    EXPECT_FALSE(dialogAsked);
    EXPECT_EQ(PdfPages(pdf), offered);
    // Cancelled: nothing is written.
    QFile::remove(pdf);
    // The file is removed by now, so finding none afterwards proves the point. The presenter
    // returned here is this test's own and is dropped; the one to restore is still in previous.
    TPrintCommands::SetPrintPresenter([](QPrinter &, int, bool) { return false; });
    e.form->Action(QStringLiteral("File_Print"))->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    TPrintCommands::SetPrintPresenter(previous);
}

// The "Selection" range is one element's lines of the text: a symbol's
// block, an enum with its values, a signal's line; a name must match whole.
TEST(SymbolPrint, TheSelectionIsTheElementsLinesOfTheText)
{
    const QStringList lines = QStringLiteral("FormatVersion=6.0\n\n{ENUMS}\nEnum=Gear\n0=\"N\"\nEnum=GearBox\n1=\"D\"\n\n"
                                             "{SIGNALS}\nSig=SpeedX unsigned 8\nSig=Speed unsigned 16\n\n{SEND}\n\n"
                                             "[Engine]\nID=10h\nVar=Torque signed 0,16\n\n[EngineB]\nLen=8\n\n")
                                  .split(u'\n');
    const struct
    {
        TNodeKind kind;
        const char *name;
        int first;
        // The blank line after a block is not part of it, and a block also ends where the next one
        // starts: Gear stops at Enum=GearBox with no blank between.
        QStringList expected;
    } cases[] = {
        {nkSymbol, "Engine", 14, {"[Engine]", "ID=10h", "Var=Torque signed 0,16"}},
        {nkSymbol, "EngineB", 18, {"[EngineB]", "Len=8"}},
        {nkEnum, "Gear", 3, {"Enum=Gear", "0=\"N\""}},
        {nkEnum, "GearBox", 5, {"Enum=GearBox", "1=\"D\""}},
        {nkSignal, "Speed", 10, {"Sig=Speed unsigned 16"}},
        {nkSymbol, "Gone", 0, {}},
        {nkNone, "Engine", 0, {}},
    };
    for (const auto &c : cases) {
        // Starts at a value no case expects, so the call must set it even when nothing is found:
        // then it is 0, with an empty list.
        int first = -1;
        EXPECT_EQ(SelectedTextLines(lines, {c.kind, QString::fromUtf8(c.name)}, first), c.expected) << c.name;
        EXPECT_EQ(first, c.first) << c.name;
    }
}

// With a symbol chosen in the navigator, the print dialog offers the
// selection, and choosing it prints that symbol's lines alone; a root
// folder offers none.
TEST(SymbolPrint, ThePrintDialogPrintsTheNavigatorsElement)
{
    test::TDocumentFixture e;
    new TWindowLinks(*e.form, *e.doc);
    QString fixture = QString::fromUtf8(test::kFixture60);
    for (int i = 0; i < 300; ++i)
        fixture += QStringLiteral("\n[Extra%1]\nID=%2h\nLen=8\nVar=X%1 unsigned 0,8\n").arg(i).arg(0x300 + i, 0, 16);
    ASSERT_TRUE(e.doc->OpenFile(e.write(QStringLiteral("big.sym"), fixture.toUtf8()), omNormal));
    QTreeWidget *tree = e.form->MainTree();
    QTreeWidgetItem *symbol = nullptr;
    // The iterator visits a parent before its children, so the match is the symbol's own item and
    // not a variable below it.
    for (QTreeWidgetItemIterator it(tree); *it && !symbol; ++it)
        if (PrintElementOf(*it).Kind == nkSymbol && PrintElementOf(*it).Name == QLatin1String("Extra7"))
            symbol = *it;
    ASSERT_NE(symbol, nullptr);
    const QString pdf = e.path(QStringLiteral("selection.pdf"));
    bool offered = false;
    const auto previous = TPrintCommands::SetPrintPresenter([&](QPrinter &p, int, bool) {
        // Asked while the presenter runs, which is when a dialog would need to know whether to
        // offer the choice.
        offered = TPrintCommands::SelectionOffered();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPrintRange(offered ? QPrinter::Selection : QPrinter::AllPages);
        return true;
    });
    tree->setCurrentItem(symbol->child(0) ? symbol->child(0) : symbol);  // a variable prints its symbol
    e.form->Action(QStringLiteral("File_Print"))->trigger();
    EXPECT_TRUE(offered);
    EXPECT_EQ(PdfPages(pdf), 1);
    // With no element to offer, the presenter falls back to all pages, and the long print replaces
    // the one-page file.
    tree->setCurrentItem(tree->topLevelItem(0));
    e.form->Action(QStringLiteral("File_Print"))->trigger();
    EXPECT_FALSE(offered) << "a root folder is no element";
    EXPECT_GE(PdfPages(pdf), 4);
    TPrintCommands::SetPrintPresenter(previous);
}
