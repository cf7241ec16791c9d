// Plot files: writing and reading the plot text (both reader profiles), the
// CSV export in both forms, the memory a point takes, and reading the key
// lines of a large chart. With --dump [--browser] FILE it prints what FILE
// gives a new chart in the plot dump format instead (other readers of the
// format are compared with it).
#include "addins/plot/model/PlotComp.h"
#include "addins/plot/model/PlotCsvExport.h"
#include "addins/plot/model/PlotDump.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <time.h>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The targets are per core: time is the thread's processor time, so that other
// work on a shared machine does not count.
struct TCpuClock
{
    using time_point = double;
    static double now()
    {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
};
using Clock = TCpuClock;

double seconds(double since) { return Clock::now() - since; }

int dump(const QString &fileName, TPlotProfile profile)
{
    QFile file(fileName);
    QByteArray out;
    if (!file.open(QIODevice::ReadOnly)) {
        out = QByteArray("profile ") + (profile == TPlotProfile::Plotter ? "plotter" : "browser") +
              "\nfiletype -\nerror unreadable 0 " + PlotDump::EscapeText(fileName).toUtf8() + '\n';
    } else {
        out = PlotDump::DumpPlotFile(file.readAll(), profile);
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return out.endsWith("\nok\n") ? 0 : 1;
}

// Ten channels of a million points each: date-time X values (a sample every
// millisecond from day 45000) and measured-looking Y values.
void fill(TPlotChart &chart, int channels, uint64_t points)
{
    for (int c = 0; c < channels; ++c) {
        TPlotChannel &ch = *chart.Channel(chart.AddChannel());
        ch.TitleText = QStringLiteral("Signal %1").arg(c);
        uint64_t seed = 88172645463325252ull + uint64_t(c);
        for (uint64_t i = 0; i < points; ++i) {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            const double x = 45000.0 + double(i) / 86400000.0;
            const double y = std::round(std::sin(double(i) * 1e-3 + c) * 1e4) / 100.0 + double(seed % 100) / 1e4;
            if (i % 100000 == 99999)
                ch.AddNull(x);
            else
                ch.AddXY(x, y);
        }
    }
}

void benchHeader()
{
    TPlotChart chart;
    for (int i = 1; i < 20; ++i)
        chart.AddYAxis();
    for (int c = 0; c < 50; ++c)
        chart.AddChannel();
    QByteArray text;
    PlotComp::SavePlotToStream(chart, text);
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        TPlotChart back;
        const auto start = Clock::now();
        PlotComp::LoadPlotFromStream(back, text);
        best = std::min(best, seconds(start));
    }
    std::printf("BENCH plot_file.header_ms %.3f ms\n", best * 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--dump") == 0) {
        const bool browser = argc >= 4 && std::strcmp(argv[2], "--browser") == 0;
        return dump(QString::fromLocal8Bit(argv[browser ? 3 : 2]), browser ? TPlotProfile::Browser : TPlotProfile::Plotter);
    }
    const uint64_t points = argc >= 2 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    TPlotChart chart;
    fill(chart, 10, points);
    uint64_t bytes = 0;
    for (int c = 0; c < chart.ChannelCount(); ++c)
        bytes += chart.Channel(c)->Points().AllocatedBytes();
    std::printf("BENCH plot_file.bytes_per_point %.2f B\n", double(bytes) / double(10 * points));

    QByteArray text;
    auto start = Clock::now();
    PlotComp::SavePlotToStream(chart, text);
    const double mb = double(text.size()) / 1e6;
    std::printf("BENCH plot_file.write_mb_per_s %.0f MB/s\n", mb / seconds(start));
    std::printf("BENCH plot_file.text_mb %.1f MB\n", mb);

    for (const TPlotProfile profile : {TPlotProfile::Plotter, TPlotProfile::Browser}) {
        TPlotChart back;
        start = Clock::now();
        PlotComp::LoadPlotFromStream(back, text, profile);
        std::printf("BENCH plot_file.read_mb_per_s.%s %.0f MB/s\n",
                    profile == TPlotProfile::Plotter ? "plotter" : "browser", mb / seconds(start));
    }
    QTemporaryDir dir;
    for (const int form : {0, 1}) {
        chart.CsvOptions.TimeColumn = form;
        const QString file = dir.filePath(QStringLiteral("plot.csv"));
        QString error;
        start = Clock::now();
        if (!PlotCsvExport::ExportCSV(chart, file, TFormatSettings(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("BENCH plot_file.csv_mb_per_s.%s %.0f MB/s\n", form ? "common" : "individual",
                    double(QFileInfo(file).size()) / 1e6 / seconds(start));
    }
    benchHeader();
    return 0;
}
