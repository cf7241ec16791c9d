// The plot browser with a large plot: ten channels of a million points
// (about 270 MB of plot text) opened to the first painted frame, against the
// model's plain read of the same file, and exported to CSV. Wall-clock time,
// since opening includes drawing. An optional argument gives the points per
// channel.
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotComp.h"
#include "common/AfxMessageBox.h"
#include "plotbrowser/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Date-time X values (a sample every millisecond) and measured-looking Y values.
QByteArray MakePlot(int channels, uint64_t points)
{
    TPlotChart chart;
    for (int c = 0; c < channels; ++c) {
        TPlotChannel &ch = *chart.Channel(chart.AddChannel());
        ch.TitleText = QStringLiteral("Signal %1").arg(c);
        for (uint64_t i = 0; i < points; ++i) {
            const double x = 45000.0 + double(i) / 86400000.0;
            ch.AddXY(x, std::round(std::sin(double(i) * 1e-3 + c) * 1e4) / 100.0 + double(i % 97) / 1e4);
        }
    }
    QByteArray bytes;
    PlotComp::SavePlotToStream(chart, bytes);
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const uint64_t points = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    QTemporaryDir dir;
    const QString plot = dir.filePath(QStringLiteral("big.plt"));
    {
        const QByteArray bytes = MakePlot(10, points);
        QFile f(plot);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    int boxes = 0;
    SetMessageBoxPresenter([&boxes](const TMessageBoxRequest &) {
        ++boxes;
        return int(mrOk);
    });

    QElapsedTimer t;
    t.start();
    {
        QFile f(plot);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        TPlotChart chart;
        PlotComp::LoadPlotFile(chart, f.readAll());
    }
    const double plain = double(t.nsecsElapsed()) * 1e-9;

    PlotBrowser::TMainForm form;
    form.resize(1024, 700);
    form.show();
    QApplication::processEvents();
    t.restart();
    form.OpenPlotFile(plot);
    form.ChartWidget()->repaint();
    const double open = double(t.nsecsElapsed()) * 1e-9;

    const QString csv = dir.filePath(QStringLiteral("big.csv"));
    t.restart();
    form.ExportCSVTo(csv);
    const double export_s = double(t.nsecsElapsed()) * 1e-9;
    const double mb = double(QFileInfo(csv).size()) / 1e6;

    std::printf("BENCH plot_browser.file_mb %.1f MB\n", double(QFileInfo(plot).size()) / 1e6);
    std::printf("BENCH plot_browser.plain_read_s %.3f s\n", plain);
    std::printf("BENCH plot_browser.open_s %.3f s\n", open);
    std::printf("BENCH plot_browser.open_ratio %.2f x\n", open / plain);
    std::printf("BENCH plot_browser.csv_mb_per_s %.1f MB/s\n", mb / export_s);
    return boxes == 0 ? 0 : 1;
}
