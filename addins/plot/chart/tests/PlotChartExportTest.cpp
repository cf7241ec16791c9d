#include "addins/plot/chart/PlotChartExport.h"
#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/chart/PlotChartStyle.h"
#include "addins/plot/model/PlotChart.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// Printing to PDF writes the chart's image through Qt's JPEG plugin, whose
// libjpeg brings thread-local storage in by dlopen. GCC 12's LeakSanitizer
// misreads that dynamic block on this glibc and its tracer crashes in the
// leak check at exit, after the tests passed (with libjpeg preloaded, so
// that its storage is static, the program is clean). This program leaves
// dynamic thread-local storage untracked: that can only add leak reports
// (blocks held from there alone), never hide one or any other error.
extern "C" const char *__asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace {

struct TFixture
{
    TPlotChart Chart;
    TPlotChartPainter Painter {Chart};
    QTemporaryDir Dir;
    TFixture()
    {
        Chart.AddChannel();
        for (int i = 0; i < 500; ++i)
            Chart.Channel(0)->AddXY(i * 0.2, i % 100);
    }
    QString Path(const QString &name) const { return Dir.filePath(name); }
};

QByteArray head(const QString &file, int n)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

TEST(PlotChartExport, ImagesByExtensionAndUnknownOnesNamed)
{
    TFixture f;
    struct
    {
        const char *Name;
        QByteArray Magic;
    } good[] = {
        {"a.bmp", "BM"}, {"a.jpg", "\xFF\xD8\xFF"}, {"a.JPEG", "\xFF\xD8\xFF"}, {"a.png", "\x89PNG"}, {"a.svg", "<?xml"},
    };
    for (const auto &g : good) {
        const QString file = f.Path(QString::fromLatin1(g.Name));
        EXPECT_TRUE(PlotChartExport::SaveImage(f.Painter, QSize(320, 200), file).isEmpty()) << g.Name;
        EXPECT_EQ(head(file, g.Magic.size()), g.Magic) << g.Name;
    }
    QImage png(f.Path("a.png"));
    EXPECT_EQ(png.size(), QSize(320, 200));

    for (const char *bad : {"old.emf", "old.gif", "old"}) {
        const QString file = f.Path(QString::fromLatin1(bad));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("keep me");
        }
        const QString error = PlotChartExport::SaveImage(f.Painter, QSize(320, 200), file);
        EXPECT_TRUE(error.contains(file)) << qPrintable(error);
        EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(QFileInfo(file).suffix()))) << qPrintable(error);
        EXPECT_EQ(head(file, 100), QByteArray("keep me"));
    }
    // A full disk: every type is refused with the system's reason, and the old file stays.
    for (const char *name : {"full.bmp", "full.jpg", "full.png", "full.svg"}) {
        const QString file = f.Path(QString::fromLatin1(name));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("keep me");
        }
        QString error;
        {
            TFileSizeLimit limit(64);
            error = PlotChartExport::SaveImage(f.Painter, QSize(320, 200), file);
        }
        EXPECT_TRUE(error.contains(file) && error.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << qPrintable(error);
        EXPECT_EQ(head(file, 100), QByteArray("keep me")) << name;
    }
    EXPECT_EQ(QDir(f.Dir.path()).entryList({"full*"}, QDir::Files).size(), 4) << "no partial files left";
    // A folder that does not exist: an error, nothing written.
    const QString missing = f.Path("no/such/a.png");
    EXPECT_FALSE(PlotChartExport::SaveImage(f.Painter, QSize(10, 10), missing).isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(PlotChartExport, ClipboardFormats)
{
    TFixture f;
    struct
    {
        PlotEnums::TClipboardFormat Format;
        QStringList Types;
    } cases[] = {
        {PlotEnums::cfMetafile, {"image/svg+xml", "image/png"}},
        {PlotEnums::cfBitmap, {"application/x-qt-image"}},
        {PlotEnums::cfJPEG, {"image/jpeg"}},
    };
    for (const auto &c : cases) {
        f.Chart.CopyToClipBoardFormat = c.Format;
        PlotChartExport::CopyToClipboard(f.Painter, QSize(200, 120));
        const QMimeData *m = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(m);
        for (const QString &t : c.Types)
            EXPECT_TRUE(m->hasFormat(t)) << qPrintable(t) << " for " << c.Format;
        if (c.Format == PlotEnums::cfJPEG) {
            EXPECT_TRUE(m->data("image/jpeg").startsWith("\xFF\xD8\xFF"));
        }
    }
}

TEST(PlotChartExport, PrintsToPdfWithOrientationAndMargins)
{
    TFixture f;
    struct
    {
        PlotEnums::TPageOrientation Orientation;
        double Margin;
        bool Landscape;
    } cases[] = {{PlotEnums::poLandscape, 1.0, true}, {PlotEnums::poPortrait, 0.5, false}, {PlotEnums::poPortrait, -3, false}};
    int n = 0;
    for (const auto &c : cases) {
        f.Chart.PrintOrientation = c.Orientation;
        f.Chart.PrintMarginLeft = f.Chart.PrintMarginTop = f.Chart.PrintMarginRight = f.Chart.PrintMarginBottom = c.Margin;
        const QString file = f.Path(QStringLiteral("p%1.pdf").arg(n++));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        PlotChartExport::SetupPrinter(f.Painter, printer);
        const QMarginsF m = printer.pageLayout().margins(QPageLayout::Inch);
        EXPECT_NEAR(m.left(), std::max(c.Margin, 0.0), 0.01);
        EXPECT_NEAR(m.bottom(), std::max(c.Margin, 0.0), 0.01);
        PlotChartExport::Print(f.Painter, QSize(640, 400), printer);
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        ASSERT_TRUE(bytes.startsWith("%PDF"));
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const auto match = box.match(QString::fromLatin1(bytes));
        ASSERT_TRUE(match.hasMatch());
        const double w = match.captured(1).toDouble(), h = match.captured(2).toDouble();
        EXPECT_EQ(w > h, c.Landscape);
        EXPECT_NEAR(std::max(w, h), 842, 2);  // A4 in points
    }
}

// The chart as an image prints it (no toolbar) on white, and its layout.
std::pair<QImage, TPlotLayoutResult> paintedChart(TPlotChart &chart, QSize size)
{
    TPlotChartPainter painter(chart);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    TPlotPaintOptions o;
    o.ToolBar = false;
    painter.Paint(p, size, o);
    p.end();
    return {img, painter.Layout(size, false)};
}

// The name column is as wide as the widest title: that title's row shows the
// same pixels as when a longer title widens the column.
TEST(PlotChartPainter, TheLegendShowsTheWidestTitleWhole)
{
    const QSize size(640, 400);
    auto nameRow = [size](const QString &title, bool longerBelow) {
        TPlotChart chart;
        chart.Legend()->ShowColumnYValue = false;
        QStringList titles(title);
        if (longerBelow)
            titles << title + "MMMM";
        for (const QString &t : titles) {
            const int i = chart.AddChannel();
            chart.Channel(i)->TitleText = t;
            chart.Channel(i)->AddXY(i, 1);
        }
        const auto painted = paintedChart(chart, size);
        const QImage &img = painted.first;
        const QRect box = painted.second.Find(chart.Legend())->Rect;
        const QFontMetrics fm(PlotChartStyle::Font(chart.Legend()->Font));
        const int top = box.top() + int(chart.Legend()->MarginTop * fm.height());
        // From the legend's left edge to the end of the widest title alone.
        return std::make_pair(box.width(), [img, box, top, h = fm.height()](int width) {
            return img.copy(box.left(), top, width, h);
        });
    };
    for (const QString title : {"VehicleSpeed", "EngineSpeed", "Temp \u00B0C", "illi", "WWW", "Kanal 1"}) {
        const auto [alone, cropAlone] = nameRow(title, false);
        const auto [wider, cropWider] = nameRow(title, true);
        ASSERT_LT(alone, wider) << title.toStdString();
        EXPECT_EQ(cropAlone(alone), cropWider(alone)) << title.toStdString();
    }
}

// The X axis' first label sits centred on its tick, out over the corner
// below the Y axis, so that the label after it keeps its room; Y axes, which
// may adjoin one another, keep theirs inside their extent.
TEST(PlotChartPainter, XAxisEndLabelsStandOutYAxisLabelsStayIn)
{
    const QSize size(640, 400);
    TPlotChart chart;
    chart.XAxis()->Min = 0;
    chart.XAxis()->Span = 10;
    chart.YAxis(0)->StopPercent = 50;
    chart.AddYAxis();
    chart.YAxis(1)->StartPercent = 50;
    const auto painted = paintedChart(chart, size);
    const QImage &img = painted.first;
    const TPlotLayoutResult &layout = painted.second;
    const QRect dv = layout.DataView;
    auto ink = [&img](const QRect &r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    const QRect xAxis = layout.Find(chart.XAxis())->Rect;
    // Left of the data view, in the X axis' row: half of the label "0".
    EXPECT_GT(ink(QRect(QPoint(dv.left() - 8, xAxis.top() + 4), QPoint(dv.left() - 1, xAxis.bottom()))), 0);
    // Between the two Y axes' halves the labels keep apart: none crosses the seam.
    const QRect upper = layout.Find(chart.YAxis(1))->Rect, lower = layout.Find(chart.YAxis(0))->Rect;
    ASSERT_LE(upper.bottom(), lower.top());
    const int seam = (upper.bottom() + lower.top()) / 2;
    EXPECT_EQ(ink(QRect(QPoint(upper.left(), seam - 1), QPoint(upper.right() - 12, seam + 1))), 0);
}

// The X axis' last label, shifted in at the chart's right edge, is drawn
// whole: nothing of it reaches the chart's last pixel column, whatever the
// width (time labels, as the plot browser shows them).
TEST(PlotChartPainter, XAxisLastLabelEndsInsideTheChart)
{
    TPlotChart chart;
    chart.XAxis()->LabelsFormatStyle = PlotEnums::tfDateTime;
    chart.XAxis()->Span = 1.0 / (24 * 60);
    chart.Legend()->Visible = false;
    for (int width = 560; width <= 800; width += 20) {
        const auto painted = paintedChart(chart, QSize(width, 400));
        const QRect xAxis = painted.second.Find(chart.XAxis())->Rect;
        int ink = 0;
        for (int y = xAxis.top() + 4; y <= xAxis.bottom(); ++y)
            ink += qGray(painted.first.pixel(width - 1, y)) < 160;
        EXPECT_EQ(ink, 0) << width;
    }
}

} // namespace

namespace {

TEST(PlotChartPainter, BadValuesDrawClampedWithoutCrashing)
{
    TPlotChart chart;
    chart.AddChannel();
    chart.Channel(0)->TraceLineWidth = -5;
    chart.Channel(0)->MarkersVisible = true;
    chart.Channel(0)->MarkersSize = -3;
    for (int i = 0; i < 100; ++i)
        chart.Channel(0)->AddXY(i, i % 3 ? -i : i);  // non-positive points on a log axis
    chart.YAxis(0)->ScaleType = PlotEnums::stLog10;
    chart.YAxis(0)->Min = -10;
    chart.YAxis(0)->Span = std::nan("");
    chart.XAxis()->Span = 0;
    chart.XAxis()->LabelsFont.Height = 0;
    chart.XAxis()->TitleShow = true;
    chart.XAxis()->TitleFont.Height = 100000;
    chart.Legend()->Font.Height = 0;
    chart.Legend()->LineColumnWidth = -20;
    chart.Legend()->StartPercent = -40;
    chart.Legend()->StopPercent = 400;
    chart.Legend()->ZOrder = 1 << 30;
    chart.Title()->ZOrder = -(1 << 30);
    chart.AddDataCursor();
    chart.DataCursor(0)->Pointer1Position = std::nan("");
    chart.DataCursor(0)->ChannelName = chart.Channel(0)->Name;
    chart.AddLimit();
    chart.Limit(0)->LineWidth = -1;
    chart.Limit(0)->Line1Position = 1e308;
    chart.AddAnnotation();
    chart.Annotation(0)->Width = -1e300;
    chart.Annotation(0)->Style = PlotEnums::asPolygon;
    chart.AddAnnotation();
    chart.Annotation(1)->Style = PlotEnums::asEllipse;
    chart.Annotation(1)->X = std::nan("");
    for (int i = 0; i < 10000; ++i)
        chart.Label(chart.AddLabel())->Caption = QStringLiteral("label");
    TPlotChartPainter painter(chart);
    for (QSize size : {QSize(640, 400), QSize(1, 1), QSize(30, 5000)}) {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        painter.Paint(p, size, TPlotPaintOptions {});
    }
    SUCCEED();
}

} // namespace
